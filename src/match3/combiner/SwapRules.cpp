/*
 * Decides whether a swap may stand and what it would produce. Try checks that the two pieces can
 * move, looks for matches on a swapped view of the board, and passes the result to IsSwapValid.
 * That rule first needs one reason to allow the swap, then applies the forbidden pairs. Bonus
 * marks are worked out only for a swap that stands.
 */
#include "match3/combiner/SwapRules.h"

#include "match3/combiner/BonusPlacement.h"
#include "match3/combiner/SwappedView.h"

namespace Glintfield::Scripts::System::Combiner {

using Items::ItemsTypes;

namespace {

bool Is(const PieceView& p, ItemsTypes t) { return p.kind == t; }
// Order does not matter, so callers need not know which piece was dragged.
bool Pair(const PieceView& a, const PieceView& b, ItemsTypes x, ItemsTypes y) {
    return (Is(a, x) && Is(b, y)) || (Is(a, y) && Is(b, x));
}
// Kinds that go off with a partner: the bonus kinds and anything above the time bomb.
bool ActsAsBonus(const PieceView& p) { return Items::IsBonusKind(p.kind) || p.kind > ItemsTypes::TimeBomb; }

}  // namespace

bool SwapRules::IsSwitchBonus(const PieceView& a, const PieceView& b) {
    const bool am = Is(a, ItemsTypes::MULTICOLOR), bm = Is(b, ItemsTypes::MULTICOLOR);
    // With a multicolor in the pair, one combinable piece is enough; without one, the last test
    // needs both to be combinable.
    if ((am || bm) && (a.combinable || b.combinable)) return true;
    if (am && bm) return true;
    return a.kind != ItemsTypes::NONE && b.kind != ItemsTypes::NONE && !Is(a, ItemsTypes::INGREDIENT) &&
           !Is(b, ItemsTypes::INGREDIENT) && a.combinable && b.combinable;
}

bool SwapRules::IsSwapValid(const PieceView& a, const PieceView& b, bool hasCombines, bool freeMoveArmed) {
    const bool multicolor = Is(a, ItemsTypes::MULTICOLOR) || Is(b, ItemsTypes::MULTICOLOR);
    if (!(hasCombines || IsSwitchBonus(a, b) || freeMoveArmed || multicolor)) return false;
    // The refusals come after the permission and override it: a multicolor with an ingredient or a
    // spiral is refused even if the swap made a match.
    if (Pair(a, b, ItemsTypes::MULTICOLOR, ItemsTypes::INGREDIENT)) return false;
    if (Pair(a, b, ItemsTypes::MULTICOLOR, ItemsTypes::SPIRAL)) return false;
    if (Is(a, ItemsTypes::TimeBomb) && Is(b, ItemsTypes::TimeBomb) && !hasCombines) return false;
    // A match lifts this restriction. Without one, a single bonus piece in the pair means both
    // pieces must accept combining with a bonus.
    if (!hasCombines && (ActsAsBonus(a) || ActsAsBonus(b)) && (!a.combinableWithBonus || !b.combinableWithBonus))
        return false;
    return true;
}

SwapRules::Outcome SwapRules::Try(const IBoardView& board, CombineManager& manager, Vector2Int from, Vector2Int step,
                                  bool freeMoveArmed) {
    Outcome out;
    const auto to = board.Neighbor(from, step);
    if (!to) return out;
    const auto dragged = board.Piece(from);
    const auto partner = board.Piece(*to);
    if (!dragged || !partner || !board.CanGoOut(from) || !board.CanGoOut(*to)) return out;
    // Set before the rules are applied, so a caller can tell a swap that cannot be attempted from
    // one that is tried and refused.
    out.possible = true;

    const SwappedView swapped(board, from, *to);
    out.combines = manager.GetMatchesAround(swapped, *to);
    auto more = manager.GetMatchesAround(swapped, from);
    out.combines.insert(out.combines.end(), more.begin(), more.end());
    out.stands = IsSwapValid(*dragged, *partner, !out.combines.empty(), freeMoveArmed);
    // Positions are those after the swap: the dragged piece's colour goes with the target square
    // and the partner's with the starting square.
    if (out.stands) out.bonuses = BonusPlacement::OnSwap(out.combines, {*to, dragged->color}, {from, partner->color});
    return out;
}

}  // namespace Glintfield::Scripts::System::Combiner
