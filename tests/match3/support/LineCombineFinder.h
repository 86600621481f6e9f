#pragma once
// A plain match finder for test fixtures: straight horizontal and vertical runs of three or more
// pieces of one colour, counted apart from the game's rules. Squares separated by a border are not
// neighbours; falling, destroying and colourless pieces never match.
#include <vector>

#include "match3/blocks/FieldBoard.h"
#include "match3/blocks/Square.h"
#include "match3/items/Item.h"
#include "match3/system/ICombineFinder.h"

namespace gftest {

class LineCombineFinder : public Glintfield::Scripts::System::Combiner::ICombineFinder {
public:
    using BoardCombine = Glintfield::Scripts::System::Combiner::BoardCombine;
    using FieldBoard = Glintfield::Scripts::Blocks::FieldBoard;
    using Square = Glintfield::Scripts::Blocks::Square;
    using Item = Glintfield::Scripts::Items::Item;

    static bool CanMatch(const Item* item) {
        using Glintfield::Scripts::Items::ItemsTypes;
        if (!item || item->destroying || item->falling() || item->needFall || !item->isActiveAndEnabled()) return false;
        const auto t = item->currentType;
        return t != ItemsTypes::MULTICOLOR && t != ItemsTypes::INGREDIENT && t != ItemsTypes::SPIRAL;
    }

    std::vector<BoardCombine> GetCombines(FieldBoard& field) override {
        std::vector<BoardCombine> out;
        auto scan = [&](bool horizontal) {
            for (int r = 0; r < field.maxRows(); ++r) {
                for (int c = 0; c < field.maxCols(); ++c) {
                    Square* sq = field.GetSquare(c, r);
                    if (!sq) continue;
                    Item* first = sq->item();
                    if (!CanMatch(first) || first->square.get() != sq) continue;
                    // Only start at the head of a run.
                    Square* back = horizontal ? sq->GetNeighborLeft() : sq->GetNeighborTop();
                    if (back && CanMatch(back->item()) && back->item()->color() == first->color()) continue;
                    std::vector<Item*> run{first};
                    for (Square* s = horizontal ? sq->GetNeighborRight() : sq->GetNeighborBottom(); s;
                         s = horizontal ? s->GetNeighborRight() : s->GetNeighborBottom()) {
                        Item* it = s->item();
                        if (!CanMatch(it) || it->color() != first->color()) break;
                        run.push_back(it);
                    }
                    if (run.size() < 3) continue;
                    BoardCombine combine;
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
};

}  // namespace gftest
