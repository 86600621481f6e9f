/*
 * Turns scores into shares of the third star's score, for the bar's fill and the star markers
 * alike, so the fill reaches a marker just as that star's score is reached. Markers are placed
 * once at the start, while the fill is set on every update.
 */
#include "match3/targets/ProgressBarScript.h"

#include <algorithm>

#include "match3/core/LevelManager.h"
#include "match3/level/LevelData.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UIImage.h"

namespace Glintfield::Scripts::TargetScripts {

float ProgressBarScript::Fill(int score, int star3) {
    // Avoids a division by zero: a level with no third star score shows a full bar.
    if (star3 <= 0) return 1.0f;
    return std::clamp(static_cast<float>(score) / static_cast<float>(star3), 0.0f, 1.0f);
}

float ProgressBarScript::MarkerX(int starScore, int star3) const { return width * Fill(starScore, star3); }

void ProgressBarScript::Start() { Place(); }

void ProgressBarScript::Place() {
    const Core::LevelManager* lm = Core::LM();
    const Level::LevelData* level = lm ? lm->levelData.get() : nullptr;
    if (!level) return;
    const int scores[2] = {level->star1, level->star2};
    for (std::size_t i = 0; i < 2; ++i) {
        if (engine::GameObject* m = starMarkers[i].get()) {
            const auto p = m->transform()->localPosition();
            // MarkerX measures from the bar's left end but local x from its middle, hence the half
            // width taken off: 500 of 2000 on a width of 300 gives 75, placed at -75.
            m->transform()->SetLocalPosition({MarkerX(scores[i], level->star3) - width * 0.5f, p.y, p.z});
        }
    }
}

void ProgressBarScript::Update() {
    const Core::LevelManager* lm = Core::LM();
    const Level::LevelData* level = lm ? lm->levelData.get() : nullptr;
    if (!level) return;
    if (engine::UIImage* img = image.get()) img->set_fillAmount(Fill(Core::LevelManager::Score, level->star3));
}

}  // namespace Glintfield::Scripts::TargetScripts
