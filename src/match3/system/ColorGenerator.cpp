/*
 * Picks a random colour for a square after ruling out those that would complete a line with the
 * two pieces next to it. GenColor asks Forbidden for one flag per colour, then draws until it
 * meets a free one.
 */
#include "match3/system/ColorGenerator.h"

#include <algorithm>

#include "match3/blocks/Square.h"
#include "match3/items/Item.h"
#include "platform/engine/Random.h"

namespace Glintfield::Scripts::System {

namespace {
int ColorOn(const Blocks::Square* s) {
    const Items::Item* it = s ? s->item() : nullptr;
    // Empty squares and pieces being destroyed give -1, which equals no real colour, so they end a
    // run.
    if (!it || it->destroying) return -1;
    return it->color();
}
}  // namespace

std::vector<bool> ColorGenerator::Forbidden(const Blocks::Square* square, int colorLimit) {
    std::vector<bool> forbidden(static_cast<std::size_t>(std::max(colorLimit, 0)), false);
    if (!square) return forbidden;
    using Blocks::Square;
    // Each direction counts its own run; the worst direction decides.
    auto run = [](const Square* first, Square* (Square::*step)(bool, bool) const, int c) {
        if (ColorOn(first) != c) return 0;
        const Square* beyond = (first->*step)(true, false);
        return 1 + (ColorOn(beyond) == c ? 1 : 0);
    };
    for (int c = 0; c < colorLimit; ++c) {
        int n = 0;
        n = std::max(n, run(square->GetNeighborBottom(), &Square::GetNeighborBottom, c));
        n = std::max(n, run(square->GetNeighborTop(), &Square::GetNeighborTop, c));
        n = std::max(n, run(square->GetNeighborRight(), &Square::GetNeighborRight, c));
        n = std::max(n, run(square->GetNeighborLeft(), &Square::GetNeighborLeft, c));
        // Two of c in one direction make n 2 and forbid c; a single neighbour gives 1 and does
        // not.
        forbidden[static_cast<std::size_t>(c)] = n > 1;
    }
    return forbidden;
}

int ColorGenerator::GenColor(const Blocks::Square* square, int colorLimit, int maxColors) {
    colorLimit = std::clamp(colorLimit, 2, std::max(2, maxColors));
    const auto forbidden = Forbidden(square, colorLimit);
    const int count = static_cast<int>(std::count(forbidden.begin(), forbidden.end(), true));
    int c = engine::Random::Range(0, colorLimit);
    // With one free colour or none, the first draw stands, even a forbidden one. With 4 colours, 2
    // forbidden still redraws and 3 does not.
    if (count >= colorLimit - 1) return c;
    while (forbidden[static_cast<std::size_t>(c)]) c = engine::Random::Range(0, colorLimit);
    return c;
}

}  // namespace Glintfield::Scripts::System
