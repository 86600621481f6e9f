/*
 * Lays out the puzzle screen's cards in two columns and keeps the memory display current.
 * ListLevel uses the card already in the scene for level 1, clones it for each further level up to
 * the stored current level, then places the plus card and sizes the parent. The clones are held in
 * _objects, which lets Clear_n_SetPuzzleList destroy them and list again from the first card. A
 * repeating timer works out the memory count from that same list.
 */
#include "puzzle_pins/PuzzleLevelsController.h"

#include "core/Keys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefabs.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "puzzle_pins/HeroPuzzleLevelChecker.h"
#include "puzzle_pins/PuzzleLockUnlock.h"

namespace Glintfield::Scripts::Puzzle {

namespace Keys = Scripts::Core::Keys;

namespace {
// A catalogue longer than the pictures shows the fallback rather than reading past the list.
engine::SpriteRef Preview(const std::vector<engine::SpriteRef>& pictures, int k, const engine::SpriteRef& fallback) {
    return k >= 0 && k < static_cast<int>(pictures.size()) ? pictures[static_cast<std::size_t>(k)] : fallback;
}
// Cards hang from the top of the list, so a longer list only grows downwards.
void Place(engine::GameObject* card, engine::Vector2 at) {
    if (auto* rt = card ? card->GetComponent<engine::RectTransform>() : nullptr) {
        rt->SetAnchors({0.5f, 1}, {0.5f, 1});
        rt->SetAnchoredPosition(at);
    }
}
}  // namespace

engine::Vector2 PuzzleLevelsController::CardPosition(int k) {
    // Odd cards go left and even ones right, and the integer division gives both cards of a pair
    // the same row. Cards 1 and 2 sit at y = -135, and card 3 starts the next row at -385.
    return {k % 2 == 1 ? -150.0f : 150.0f, -kCardRow / 2 - 10.0f - kCardRow * static_cast<float>((k - 1) / 2)};
}

void PuzzleLevelsController::Awake() {
    // The checker outlives scene loads, so a request made by a card earlier would otherwise still
    // be set.
    if (HeroPuzzleLevelChecker* checker = HeroPuzzleLevelChecker::Instance.get()) checker->isLevelStartFromPuzzleScreen = false;
}

void PuzzleLevelsController::OnEnable() {
    // The first listing is left to Start. ListLevel appends without clearing, so listing in both
    // places would double the clones.
    if (listed_) Clear_n_SetPuzzleList();
}

void PuzzleLevelsController::Start() {
    ListLevel();
    InvokeRepeating("Memory", [this] { DisplayPuzzleMemory(); }, 0.1f, 0.1f);
}

void PuzzleLevelsController::ListLevel() {
    const int n = engine::PlayerPrefs::GetInt(Keys::HeroPuzzle_CurrentLevel_, 0);
    engine::GameObject* first = levelObject.get();
    if (!first) return;
    listed_ = true;
    if (auto* card = first->GetComponent<PuzzleLockUnlock>()) card->SetLevelNumber(1, Preview(levelPreviewImg, 0, fallbackPreview));
    Place(first, CardPosition(1));
    engine::Transform* parent = levelParentObject ? levelParentObject->transform() : first->transform()->parent();
    for (int k = 2; k <= n; ++k) {
        engine::GameObject* copy = engine::Instantiate(*first, parent);
        // Named by number so each card has a path of its own.
        copy->set_name(first->name() + " " + std::to_string(k));
        _objects.emplace_back(copy);
        if (auto* card = copy->GetComponent<PuzzleLockUnlock>()) card->SetLevelNumber(k, Preview(levelPreviewImg, k - 1, fallbackPreview));
        Place(copy, CardPosition(k));
    }
    if (engine::GameObject* plus = plusObject.get()) {
        plus->SetActive(true);
        plus->transform()->SetAsLastSibling();
        // The first card shows even when n is 0, so the plus card never takes a place before the
        // second.
        Place(plus, CardPosition(std::max(n, 1) + 1));
    }
    // The list is as tall as its rows, so a scroll view around it reaches the last card.
    if (auto* rt = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr) {
        // Cards plus the plus card, two to a row, rounded up: n = 4 makes five items and 3 rows, a
        // height of 770.
        const int rows = (std::max(n, 1) + 2) / 2;
        rt->SetSizeDelta({rt->sizeDelta().x, kCardRow * static_cast<float>(rows) + 20.0f});
    }
}

void PuzzleLevelsController::DisplayPuzzleMemory() {
    const int limit = engine::PlayerPrefs::GetInt(Keys::PuzzleMemoryLimit, 0);
    // The first card is not in _objects, hence the added one.
    const int shown = static_cast<int>(_objects.size()) + 1;
    if (engine::Text* t = memoryCount.get()) t->set_text(std::to_string(shown) + "/" + std::to_string(limit));
    if (engine::UIImage* bar = memoryProgress.get()) bar->set_fillAmount(PuzzleLockUnlock::BarFill(shown, limit));
}

void PuzzleLevelsController::Clear_n_SetPuzzleList() {
    for (const auto& h : _objects) {
        if (engine::GameObject* go = h.get()) engine::Destroy(go);
    }
    // Emptied before listing again, or the memory count would include the destroyed clones.
    _objects.clear();
    ListLevel();
}

}  // namespace Glintfield::Scripts::Puzzle
