/*
 * Shows the levels page by page on one set of slots, which Start collects once. Awake chooses the
 * page first, and each page change rewrites the slots' numbers and lock pictures from currentPage
 * and the stored "LockLevel". A chosen slot goes through LoadLevel, which hands an open level to
 * the openLevel callback.
 */
#include "hero/LevelSelector.h"

#include <algorithm>

#include "core/Keys.h"
#include "platform/engine/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

namespace Glintfield::HeroGame {

namespace Keys = Scripts::Core::Keys;

namespace {
// Searches all descendants depth first and keeps the last match, so a match inside a child
// replaces the child itself. The starting transform is not tested; no match gives null.
engine::Transform* LastNamed(engine::Transform* t, const char* name) {
    engine::Transform* found = nullptr;
    for (engine::Transform* c : t->children()) {
        if (c->gameObject().name() == name) found = c;
        if (engine::Transform* deeper = LastNamed(c, name)) found = deeper;
    }
    return found;
}
}  // namespace

// The page holding the highest open level: level 20 is on the first page, 21 on the second.
void LevelSelector::Awake() {
    const int lock = engine::PlayerPrefs::GetInt(Keys::LockLevel, 0);
    // Level 45 gives 44 / 20, page index 2, if there are that many pages. The inner max keeps the
    // upper limit from falling below 0 when totalPage is 0, as clamp requires ordered limits.
    currentPage = std::clamp((lock - 1) / kSlots, 0, std::max(0, totalPage - 1));
}

void LevelSelector::Start() {
    levelItemLst.clear();
    if (engine::Transform* holder = LastNamed(transform(), "Holder")) {
        for (engine::Transform* c : holder->children()) levelItemLst.emplace_back(&c->gameObject());
    }
    ShowLevelItemInfo();
}

void LevelSelector::ShowLevelItemInfo() {
    if (engine::Text* t = pageText.get()) t->set_text("PAGE " + std::to_string(currentPage + 1));
    const int lock = engine::PlayerPrefs::GetInt(Keys::LockLevel, 0);
    for (std::size_t j = 0; j < levelItemLst.size(); ++j) {
        engine::GameObject* slot = levelItemLst[j].get();
        if (!slot) continue;
        // Slot index 4 on page index 1 is level 25.
        const int level = static_cast<int>(j) + 1 + currentPage * kSlots;
        if (engine::Transform* text = slot->transform()->Find("LevelText")) {
            if (auto* label = text->gameObject().GetComponent<engine::Text>()) label->set_text(std::to_string(level));
        }
        if (engine::Transform* panel = slot->transform()->Find("Panel")) {
            if (auto* image = panel->gameObject().GetComponent<engine::UIImage>()) image->sprite = lock < level ? lockLevel : unlockLevel;
        }
    }
}

void LevelSelector::NextPage() {
    if (currentPage >= totalPage - 1) return;
    ++currentPage;
    ShowLevelItemInfo();
}

void LevelSelector::PrePage() {
    if (currentPage <= 0) return;
    --currentPage;
    ShowLevelItemInfo();
}

void LevelSelector::LoadLevel(int n) {
    // Here n counts from 1, matching the number shown: 5 on page index 1 is level 25.
    const int level = n + currentPage * kSlots;
    if (engine::PlayerPrefs::GetInt(Keys::LockLevel, 0) >= level && openLevel) openLevel(level);
}

}  // namespace Glintfield::HeroGame
