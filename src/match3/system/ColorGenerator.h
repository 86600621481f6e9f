#pragma once
// The colour of a new simple piece: colours that would put it beside two of a kind in a line are
// forbidden while enough colours are left.
#include <vector>

namespace Glintfield::Scripts::Blocks {
class Square;
}

namespace Glintfield::Scripts::System {

class ColorGenerator {
public:
    // A colour in 0 .. colorLimit - 1 for a piece on `square` (colorLimit is kept to 2 .. maxColors).
    static int GenColor(const Blocks::Square* square, int colorLimit, int maxColors);
    // Colours c with a run of two c next to the square in some direction.
    static std::vector<bool> Forbidden(const Blocks::Square* square, int colorLimit);
};

}  // namespace Glintfield::Scripts::System
