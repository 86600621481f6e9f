/*
 * Turns the matches that RulesScan reports as board cells into BoardCombine records holding the
 * live pieces. Both queries take the same path: the scan reads the board, then ToBoard looks up
 * the piece on each reported cell.
 */
#include "match3/system/RulesCombineFinder.h"

#include "match3/blocks/FieldBoard.h"
#include "match3/blocks/Square.h"
#include "match3/items/Item.h"
#include "match3/system/RulesScan.h"

namespace Glintfield::Scripts::System::Combiner {

namespace {
// Gives one BoardCombine per match, in scan order. A cell without a square or a piece is dropped,
// so items can be shorter than the cell list while hCount and vCount stay as scanned.
std::vector<BoardCombine> ToBoard(const Blocks::FieldBoard& field, const std::vector<ScannedMatch>& found) {
    std::vector<BoardCombine> out;
    for (const ScannedMatch& m : found) {
        BoardCombine c;
        c.color = m.color;
        c.hCount = m.hCount;
        c.vCount = m.vCount;
        c.nextType = m.nextType;
        for (const Level::Vector2Int cell : m.cells) {
            const Blocks::Square* s = field.GetSquare(cell.x, cell.y);
            if (Items::Item* it = s ? s->item() : nullptr) c.items.emplace_back(it);
        }
        out.push_back(std::move(c));
    }
    return out;
}
}  // namespace

RulesCombineFinder::RulesCombineFinder() : scan_(std::make_unique<RulesScan>()) {}
// Defaulted here because unique_ptr needs the complete RulesScan to delete it.
RulesCombineFinder::~RulesCombineFinder() = default;

std::vector<BoardCombine> RulesCombineFinder::GetCombines(Blocks::FieldBoard& field) {
    return ToBoard(field, scan_->GetCombines(field));
}

std::vector<BoardCombine> RulesCombineFinder::GetMatchesAround(Items::Item& item) {
    Blocks::FieldBoard* field = item.GetField();
    const Blocks::Square* sq = item.square.get();
    // A piece that is off the field or has no square matches nothing.
    if (!field || !sq) return {};
    return ToBoard(*field, scan_->GetMatchesAround(*field, {sq->col, sq->row}, item.JustCreatedItem()));
}

}  // namespace Glintfield::Scripts::System::Combiner
