/*
 * Thin calls from the level code into the hint search; the two hint switches do nothing while no
 * AI component is alive.
 */
#include "match3/core/HintSeam.h"

#include "match3/system/FieldBoardView.h"
#include "match3/targets/AI.h"
#include "match3/targets/HintSearch.h"

namespace Glintfield::Scripts::Core {

void StartHintSearch() {
    if (System::AI* ai = System::AI::THIS.get()) ai->CheckPossibleCombines();
}

void AllowHintDisplay(bool allow) {
    if (System::AI* ai = System::AI::THIS.get()) ai->allowShowTip = allow;
}

std::vector<Level::Vector2Int> MarmaladeBlockCells(const Blocks::FieldBoard& board) {
    // The view is built for this one call and goes with it.
    const System::Combiner::FieldBoardView view(board);
    if (auto block = System::HintSearch::GetMarmaladeCombines(view)) return block->DistinctItems();
    return {};
}

}  // namespace Glintfield::Scripts::Core
