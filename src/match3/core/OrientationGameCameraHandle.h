#pragma once
// Frames a board for the screen: the camera size that fits the board between the board screen's
// top panel and the bottom edge, and where the camera looks relative to the board's position.
#include "platform/engine/Math.h"

namespace Glintfield::Scripts::Blocks {
class FieldBoard;
}

namespace Glintfield::Scripts::Core {

class OrientationGameCameraHandle {
public:
    // Never below this, so a tiny board does not fill the screen with two pieces.
    static constexpr float kMinSize = 3.0f;
    // Room in squares above the board (the moves, score and targets panel) and below it.
    static constexpr float kTopSquares = 2.4f;
    static constexpr float kBottomSquares = 0.8f;
    static constexpr float kSideSquares = 0.5f;

    // The orthographic size (half the visible height) for this board on the current screen.
    static float GetCameraParameters(const Blocks::FieldBoard& board);
    // The camera position minus the board position.
    static engine::Vector3 GetCenterOffset(const Blocks::FieldBoard& board);
};

}  // namespace Glintfield::Scripts::Core
