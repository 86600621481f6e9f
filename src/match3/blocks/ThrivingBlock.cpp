/*
 * At turn end a block takes over the first neighbouring square that fits. Each instance listens to
 * its board's Turn, and OnTurnEnd does the spreading. Instances hold each other back through that
 * shared Turn: its destroyed flag and its growth stamp.
 */
#include "match3/blocks/ThrivingBlock.h"

#include "match3/blocks/Turn.h"
#include "match3/items/Item.h"
#include "platform/engine/Time.h"

namespace Glintfield::Scripts::Blocks {

bool ThrivingBlock::blockCreated() const {
    const Turn* turn = GetTurn();
    if (!turn) return false;
    const double now = engine::Time::timeAsDouble();
    // A stamp of 10.0 counts from 10.0 until just before 11.0; the initial -1e9 is long past.
    return now >= turn->thrivingGrownAt && now - turn->thrivingGrownAt < 1.0;
}

void ThrivingBlock::OnEnable() { Placed(); }

void ThrivingBlock::Placed() {
    if (Turn* turn = GetTurn()) turnEnd_ = turn->turnEnded.Subscribe([this] { OnTurnEnd(); });
}

void ThrivingBlock::OnDisable() {
    turnEnd_.Reset();
    // Removed by damage (the board disables a layer as it takes it off).
    if (!enabled())
        if (Turn* turn = GetTurn()) turn->thrivingBlockDestroyed = true;
}

void ThrivingBlock::OnDestroy() { turnEnd_.Reset(); }

void ThrivingBlock::OnTurnEnd() {
    Turn* turn = GetTurn();
    Square* base = GetMainSquare();
    if (!turn || !base || !enabled() || turn->moveID == lastMoveID) return;
    // Recorded before the checks below, so a repeated turn end with this moveID does nothing.
    lastMoveID = turn->moveID;
    if (turn->thrivingBlockDestroyed || blockCreated()) return;
    turn->thrivingBlockDestroyed = false;
    for (Square* n : {base->GetNeighborBottom(), base->GetNeighborTop(), base->GetNeighborLeft(), base->GetNeighborRight()}) {
        if (!n || n->IsNone() || !n->CanGoInto() || n->type != SquareTypes::EmptySquare) continue;
        Items::Item* piece = n->item();
        if (!piece || piece->currentType != Items::ItemsTypes::NONE || piece->destroying) continue;
        n->CreateObstacle(SquareTypes::ThrivingBlock, 1);
        n->set_item(nullptr);
        piece->PutBack();
        // Makes blockCreated() true for blocks notified later in this turn end, so they don't grow
        // too.
        turn->thrivingGrownAt = engine::Time::timeAsDouble();
        return;
    }
}

}  // namespace Glintfield::Scripts::Blocks
