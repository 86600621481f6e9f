#pragma once
// Ranges the game can show: the piece art has six colours and two ingredients, and the camera fits
// boards of up to 12 squares a side.
namespace Glintfield::Scripts::Level {

struct LevelLimits {
    static constexpr int kMinColors = 2;
    static constexpr int kMaxColors = 6;
    static constexpr int kIngredientKinds = 2;
    static constexpr int kMaxBoardSide = 12;
    static constexpr int kMaxSolidLayers = 3;
};

}  // namespace Glintfield::Scripts::Level
