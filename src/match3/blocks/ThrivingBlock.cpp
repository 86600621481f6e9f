#include "match3/blocks/ThrivingBlock.h"

#include "match3/core/LevelManager.h"
#include "match3/items/Item.h"
#include "platform/engine/Time.h"

namespace Glintfield::Scripts::Blocks {

bool ThrivingBlock::blockCreated() {
    const double now = engine::Time::timeAsDouble();
    return now >= createdAt_ && now - createdAt_ < 1.0;
}

void ThrivingBlock::OnEnable() {
    turnEnd_ = Core::LevelManager::OnTurnEnd.Subscribe([this] { OnTurnEnd(); });
}

void ThrivingBlock::OnDisable() {
    turnEnd_.Reset();
    // Removed by damage (the board disables a layer as it takes it off).
    if (!enabled())
        if (auto* lm = Core::LM()) lm->thrivingBlockDestroyed = true;
}

void ThrivingBlock::OnDestroy() { turnEnd_.Reset(); }

void ThrivingBlock::OnTurnEnd() {
    auto* lm = Core::LM();
    Square* base = GetMainSquare();
    if (!lm || !base || !enabled() || lm->moveID == lastMoveID) return;
    lastMoveID = lm->moveID;
    if (lm->thrivingBlockDestroyed || blockCreated()) return;
    lm->thrivingBlockDestroyed = false;
    for (Square* n : {base->GetNeighborBottom(), base->GetNeighborTop(), base->GetNeighborLeft(), base->GetNeighborRight()}) {
        if (!n || n->IsNone() || !n->CanGoInto() || n->type != SquareTypes::EmptySquare) continue;
        Items::Item* piece = n->item();
        if (!piece || piece->currentType != Items::ItemsTypes::NONE || piece->destroying) continue;
        n->CreateObstacle(SquareTypes::ThrivingBlock, 1);
        n->set_item(nullptr);
        piece->PutBack();
        createdAt_ = engine::Time::timeAsDouble();
        return;
    }
}

}  // namespace Glintfield::Scripts::Blocks
