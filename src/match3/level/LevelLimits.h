#pragma once
// Ranges the game can show: the piece art has six colours and two ingredients, and the camera fits
// boards of up to 12 squares a side. The rest are bounds far above any shipped level that keep a
// broken file from building a huge board or a level that can never be won.
namespace Glintfield::Scripts::Level {

struct LevelLimits {
    static constexpr int kMinColors = 2;
    static constexpr int kMaxColors = 6;
    static constexpr int kIngredientKinds = 2;
    static constexpr int kMaxBoardSide = 12;
    static constexpr int kMaxSolidLayers = 3;
    // Bounds of the other counts a level file gives, checked before anything is built from them.
    static constexpr int kMaxBoards = 10;
    static constexpr int kMaxLayers = 10;        // layers of one square, and a legacy blockLayer or obstacleLayer
    static constexpr int kMaxLimit = 9999;       // moves or seconds
    static constexpr int kMaxTargetCount = 999;  // pieces or squares one target asks for
    static constexpr int kMaxTargets = 20;
    static constexpr int kMaxScore = 100000000;
};

}  // namespace Glintfield::Scripts::Level
