/*
 * Turns finished matches into marks that say which square receives a bonus piece, with separate
 * rules for a swap, a landing and a random draw.
 */
#include "match3/combiner/BonusPlacement.h"

#include "platform/engine/Random.h"

namespace Glintfield::Scripts::System::Combiner {

std::vector<BonusMark> BonusPlacement::OnSwap(const std::vector<Combine>& combines, const SwappedPiece& dragged,
                                              const SwappedPiece& partner) {
    std::vector<BonusMark> out;
    for (const auto& c : combines) {
        if (c.nextType == Items::ItemsTypes::NONE) continue;
        // The dragged piece is asked first, so it wins when both pieces have the match's colour; a
        // match of neither colour yields no mark.
        if (c.color == dragged.color) {
            out.push_back({dragged.cell, c.nextType});
        } else if (c.color == partner.color) {
            out.push_back({partner.cell, c.nextType});
        }
    }
    return out;
}

std::vector<BonusMark> BonusPlacement::OnLanding(const std::vector<Combine>& combines, Vector2Int landed) {
    std::vector<BonusMark> out;
    for (const auto& c : combines) {
        if (c.nextType != Items::ItemsTypes::NONE && c.Contains(landed)) out.push_back({landed, c.nextType});
    }
    return out;
}

std::optional<Vector2Int> BonusPlacement::DrawPiece(const Combine& combine) {
    if (combine.items.empty()) return std::nullopt;
    // A crossing square that a merge lists twice has two entries in this draw.
    return combine.items[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(combine.items.size())))];
}

}  // namespace Glintfield::Scripts::System::Combiner
