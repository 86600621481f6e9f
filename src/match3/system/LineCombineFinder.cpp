/*
 * Finds straight runs of three or more pieces of one colour by scanning the board along rows and
 * then along columns. CanMatch decides which pieces may start or extend a run. Each run becomes a
 * Combine of its own, so two crossing lines come out as two matches, and nextType keeps its
 * default NONE. GetMatchesAround repeats the whole scan and keeps the matches holding the piece.
 */
#include "match3/blocks/FieldBoard.h"
#include "match3/items/Item.h"
#include "match3/system/ICombineFinder.h"

namespace Glintfield::Scripts::System::Combiner {

std::vector<Combine> ICombineFinder::GetMatchesAround(Items::Item& item) {
    std::vector<Combine> out;
    auto* board = item.GetField();
    if (!board) return out;
    for (auto& c : GetCombines(*board)) {
        if (c.Contains(&item)) out.push_back(std::move(c));
    }
    return out;
}

bool LineCombineFinder::CanMatch(const Items::Item* item) {
    using Items::ItemsTypes;
    // Pieces on the move or being destroyed break a run just as an empty square does.
    if (!item || item->destroying || item->falling || item->needFall || !item->isActiveAndEnabled()) return false;
    const auto t = item->currentType;
    return t != ItemsTypes::MULTICOLOR && t != ItemsTypes::INGREDIENT && t != ItemsTypes::SPIRAL;
}

std::vector<Combine> LineCombineFinder::GetCombines(Blocks::FieldBoard& field) {
    std::vector<Combine> out;
    auto scan = [&](bool horizontal) {
        for (int r = 0; r < field.maxRows(); ++r) {
            for (int c = 0; c < field.maxCols(); ++c) {
                Blocks::Square* sq = field.GetSquare(c, r);
                if (!sq) continue;
                Items::Item* first = sq->item();
                // A piece whose own square is another one is passed over as a start, so it is not
                // counted from two places.
                if (!CanMatch(first) || first->square.get() != sq) continue;
                // Only start at the head of a run.
                Blocks::Square* back = horizontal ? sq->GetNeighborLeft() : sq->GetNeighborTop();
                // Without this a row of five would be reported again as a four and a three from
                // its second and third pieces.
                if (back && CanMatch(back->item()) && back->item()->color() == first->color()) continue;
                std::vector<Items::Item*> run{first};
                for (Blocks::Square* s = horizontal ? sq->GetNeighborRight() : sq->GetNeighborBottom(); s;
                     s = horizontal ? s->GetNeighborRight() : s->GetNeighborBottom()) {
                    Items::Item* it = s->item();
                    if (!CanMatch(it) || it->color() != first->color()) break;
                    run.push_back(it);
                }
                if (run.size() < 3) continue;
                Combine combine;
                combine.color = first->color();
                (horizontal ? combine.hCount : combine.vCount) = static_cast<int>(run.size());
                for (auto* it : run) combine.items.emplace_back(it);
                out.push_back(std::move(combine));
            }
        }
    };
    scan(true);
    scan(false);
    return out;
}

}  // namespace Glintfield::Scripts::System::Combiner
