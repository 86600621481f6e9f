#pragma once
// A block that spreads: at most one grows per move across the whole board, onto a neighbouring
// plain square with a simple piece, and none grows in a move that destroyed one.
#include "match3/blocks/Square.h"
#include "platform/engine/Event.h"

namespace Glintfield::Scripts::Blocks {

class ThrivingBlock : public Square {
public:
    int lastMoveID = -1;
    // A spreading block of this board grew within the last second.
    bool blockCreated() const;

    void OnEnable() override;
    void Placed() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTurnEnd();

private:
    engine::EventSubscription turnEnd_;
};

}  // namespace Glintfield::Scripts::Blocks
