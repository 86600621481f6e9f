/*
 * Runs the idle hint as two routines that hand over to each other. The search waits, looks for a
 * move and, on a hit, starts the display and ends; the display waits, plays the hint and starts
 * the next search. corCount and displayHolds_ track the running display, so each way of ending it
 * has to go through ReleaseDisplay. SetHost must come first, as a search without a host just ends.
 */
#include "match3/targets/AI.h"

namespace Glintfield::Scripts::System {

using Core::GameState;

void AI::Awake() { THIS = this; }

void AI::OnDisable() {
    // Routines die with the component; a display cut short gives its count back.
    search_ = {};
    display_ = {};
    ReleaseDisplay();
}

void AI::OnDestroy() {
    // Clears the service only if it still points here, so another AI that has registered since
    // stays in place.
    if (THIS.get() == this) THIS = nullptr;
}

void AI::CheckPossibleCombines() {
    if (search_.running()) StopCoroutine(search_);
    search_ = StartCoroutine(SearchRoutine());
}

void AI::StopSearch() {
    if (search_.running()) StopCoroutine(search_);
    search_ = {};
    StopDisplay();
}

bool AI::IsVerticalCombine() const {
    if (currentPreCombine.size() < 3) return false;
    // Rows 1, 2, 3 give true and rows 3, 3, 3 give false; a mixed shape such as 3, 3, 4 also
    // counts as vertical.
    return !(currentPreCombine[0].y == currentPreCombine[1].y && currentPreCombine[1].y == currentPreCombine[2].y);
}

std::vector<Vector2Int> AI::StaticTutorialFilled(int level, int round) {
    auto hint = HintSearch::StaticTutorialFilled(level, round);
    StaticTutorialFill = hint.pieces;
    // An unknown level or round empties StaticTutorialFill but leaves tipItem and vDirection as
    // they were.
    if (!hint.pieces.empty()) {
        tipItem = hint.pieces.front();
        vDirection = hint.vDirection;
    }
    return hint.pieces;
}

std::optional<Combiner::Combine> AI::GetMarmaladeCombines() const {
    const auto h = host();
    const IBoardView* board = h ? h->Board() : nullptr;
    if (!board) return std::nullopt;
    return HintSearch::GetMarmaladeCombines(*board);
}

engine::Routine AI::SearchRoutine() {
    for (;;) {
        co_await engine::WaitForSeconds(kSearchDelay);
        allowShowTip = true;
        gotTip = false;
        auto h = host();
        if (!h) co_return;
        // Waits as long as it takes for play or the tutorial; the delay above is not repeated
        // afterwards.
        while (h->GetGameStatus() != GameState::Playing && h->GetGameStatus() != GameState::Tutorial) {
            co_await engine::NextFrame();
        }
        // Blocked input at this point ends the search for good, until CheckPossibleCombines is
        // called again.
        if (h->DragBlocked()) co_return;
        const IBoardView* board = h->Board();
        if (!board) co_return;
        maxRow = board->MaxRows();
        maxCol = board->MaxCols();

        HintSearch::Options options;
        options.colorCount = h->ColorCount();
        options.tutorial = h->GetGameStatus() == GameState::Tutorial;
        options.changeTipAI = changeTipAI;
        if (auto hint = HintSearch::Find(*board, options)) {
            currentPreCombine = hint->pieces;
            tipItem = hint->tipItem;
            vDirection = hint->vDirection;
            currentCombineType = hint->combineType;
            // The pieces are held now because the animation starts only after kShowDelay, when the
            // board may have changed.
            h->HoldTip(*hint);
            showTip(*hint);
            co_return;  // the display starts the next search
        }
        // A board without a move is reported only when it is at rest, since falling or dying
        // pieces could still open one.
        if (!h->DragBlocked() && !h->PiecesMoving() && !gotTip && !h->DebugAI()) h->NoMatches();
        co_await engine::NextFrame();
        // With the search delay of the next pass, this makes about 3 seconds before the board is
        // read again.
        if (h->DragBlocked()) co_await engine::WaitForSeconds(kBlockedPause);
    }
}

void AI::showTip(const Hint& hint) {
    StopDisplay();
    display_ = StartCoroutine(ShowTipRoutine(hint));
}

void AI::StopDisplay() {
    if (display_.running()) StopCoroutine(display_);
    display_ = {};
    // A stopped routine never reaches its own release, so the count is given back here.
    ReleaseDisplay();
}

void AI::ReleaseDisplay() {
    // The flag allows one decrement per raise, however many paths call this.
    if (!displayHolds_) return;
    displayHolds_ = false;
    --corCount;
}

// The hint is taken by value because the search that found it has ended before the delay is over.
engine::Routine AI::ShowTipRoutine(Hint hint) {
    gotTip = true;
    changeTipAI = false;
    ++corCount;
    displayHolds_ = true;
    auto h = host();
    // The count already includes this display: 1 means it is alone, 2 means another one holds the
    // hint and this one leaves.
    if (!h || corCount > 1 || (h->DragBlocked() && !allowShowTip)) {
        ReleaseDisplay();
        co_return;
    }
    tipID = h->moveID();
    co_await engine::WaitForSeconds(kShowDelay);
    if (!h->DragBlocked() || allowShowTip || tipID == h->moveID()) {
        // Every way out lowers the count, or no hint would ever be shown again.
        if (!h->PlayTip(hint)) {
            ReleaseDisplay();
            co_return;  // a hinted piece is gone
        }
    }
    ReleaseDisplay();
    CheckPossibleCombines();
}

}  // namespace Glintfield::Scripts::System
