#pragma once
// A score number shown where a piece or block was destroyed, tinted by the piece's colour, gone
// after 0.3 s. Pop-ups live under the "CanvasScore" object when the scene has one.
#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Glintfield::Scripts::TargetScripts {

class ScorePopup : public engine::Component {
public:
    static constexpr float kLifetime = 0.3f;
    // In canvas units: "CanvasScore" is a world-space canvas at 100 units to the world unit.
    static constexpr float kFontSize = 46;
    static constexpr float kBoxWidth = 160;
    int value = 0;
    int color = 0;

    // Tints by piece colour, and their outlines.
    static const std::array<engine::Color, 6>& scoresColors();
    static const std::array<engine::Color, 6>& scoresColorsOutline();

    static ScorePopup* Show(int value, engine::Vector3 position, int color);
};

}  // namespace Glintfield::Scripts::TargetScripts
