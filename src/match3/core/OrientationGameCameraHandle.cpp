/*
 * Computes a board's orthographic camera size and look offset from its field rectangle, adding
 * margins measured in squares.
 */
#include "match3/core/OrientationGameCameraHandle.h"

#include <algorithm>

#include "match3/blocks/FieldBoard.h"
#include "platform/render/Screen.h"

namespace Glintfield::Scripts::Core {

float OrientationGameCameraHandle::GetCameraParameters(const Blocks::FieldBoard& board) {
    const engine::Rect r = board.GetFieldRect();
    const float square = board.squareWidth;
    const float height = r.height + (kTopSquares + kBottomSquares) * square;
    const float width = r.width + 2 * kSideSquares * square;
    // At least 1, so a zero-sized screen cannot cause a division by zero.
    const float w = static_cast<float>(std::max(1, engine::Screen::width()));
    const float h = static_cast<float>(std::max(1, engine::Screen::height()));
    // Width becomes a half height through the aspect ratio: on a 1000 by 2000 screen a padded
    // width of 8 needs 8 / 0.5 / 2 = 8.
    return std::max({kMinSize, height / 2, width / (w / h) / 2});
}

engine::Vector3 OrientationGameCameraHandle::GetCenterOffset(const Blocks::FieldBoard& board) {
    const engine::Rect r = board.GetFieldRect();
    const engine::Vector3 p = board.GetPosition();
    // The top panel is taller than the bottom margin: look a little above the board's centre.
    const float up = (kTopSquares - kBottomSquares) * 0.5f * board.squareWidth;
    return {r.center().x - p.x, r.center().y + up - p.y, 0};
}

}  // namespace Glintfield::Scripts::Core
