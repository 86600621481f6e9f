/*
 * Narrows a full GetCombines scan to the matches that hold one piece, with an empty result when
 * that piece belongs to no board.
 */
#include "match3/system/ICombineFinder.h"

#include "match3/blocks/FieldBoard.h"
#include "match3/items/Item.h"

namespace Glintfield::Scripts::System::Combiner {

std::vector<BoardCombine> ICombineFinder::GetMatchesAround(Items::Item& item) {
    std::vector<BoardCombine> out;
    auto* board = item.GetField();
    if (!board) return out;
    for (auto& c : GetCombines(*board)) {
        if (c.Contains(&item)) out.push_back(std::move(c));
    }
    return out;
}

}  // namespace Glintfield::Scripts::System::Combiner
