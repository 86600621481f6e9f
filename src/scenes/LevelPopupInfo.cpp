/*
 * Reads the chosen level and its stars from PlayerPrefs and its limit from the level manager, then
 * writes them into children found by path, so those paths must match the popup's hierarchy.
 */
#include "scenes/LevelPopupInfo.h"

#include <string>

#include "core/Keys.h"
#include "match3/core/LevelManager.h"
#include "match3/level/LevelData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace Glintfield::Scenes {

namespace {
// A missing child, or one without a Text, is skipped silently and keeps whatever it showed before.
void SetText(engine::Transform& root, std::string_view path, const std::string& text) {
    if (engine::Transform* t = root.Find(path)) {
        if (auto* label = t->gameObject().GetComponent<engine::Text>()) label->set_text(text);
    }
}
}  // namespace

void LevelPopupInfo::OnEnable() {
    // An unset, zero or negative stored level becomes 1.
    const int level = std::max(1, engine::PlayerPrefs::GetInt(Scripts::Core::Keys::OpenLevel, 1));
    engine::Transform& root = *transform();
    SetText(root, "Image/Ribbon/Title", "Level " + std::to_string(level));
    const int stars = engine::PlayerPrefs::GetInt(Scripts::Core::Keys::LevelStarsCount(level));
    // Sets both states, so no star lingers from another level: with 2 saved, Star3 goes off.
    for (int i = 1; i <= 3; ++i) {
        if (engine::Transform* star = root.Find("Image/Star" + std::to_string(i))) star->gameObject().SetActive(stars >= i);
    }
    const Scripts::Core::LevelManager* lm = Scripts::Core::LM();
    // Stays when no level data is loaded.
    std::string goal = "Reach the targets";
    if (lm && lm->levelData) {
        const auto& data = *lm->levelData;
        goal = data.limitType == Scripts::Core::LIMIT::TIME ? "Reach the targets in " + std::to_string(data.limit) + " seconds"
                                                            : "Reach the targets in " + std::to_string(data.limit) + " moves";
    }
    SetText(root, "Image/Goal", goal);
}

}  // namespace Glintfield::Scenes
