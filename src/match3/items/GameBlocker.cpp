/*
 * Keeps a handle to each enabled blocker in the `stopFall` list of its board's turn: enabling or
 * `Hold` puts it in, and disabling, destruction or a move to another board takes it out.
 */
#include "match3/items/GameBlocker.h"

#include <algorithm>

#include "match3/blocks/FieldBoard.h"
#include "match3/items/Item.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace Glintfield::Scripts::Items {

void GameBlocker::OnEnable() {
    if (!board_.alive()) {
        if (const Item* piece = GetComponent<Item>()) board_ = piece->field;
    }
    if (Blocks::FieldBoard* board = board_.get()) board->turn().stopFall.emplace_back(this);
}

GameBlocker& GameBlocker::Hold(Blocks::FieldBoard& board) {
    // Must come before `board_` changes, because `Unregister` reaches the old list through
    // `board_`. It also stops a second entry when OnEnable has already registered this blocker.
    Unregister();
    board_ = engine::Handle<Blocks::FieldBoard>(&board);
    if (isActiveAndEnabled()) board.turn().stopFall.emplace_back(this);
    return *this;
}

void GameBlocker::OnDisable() {
    Unregister();
    // A blocker ends with its piece: a pooled piece that comes back must not hold the falls again.
    engine::Destroy(this);
}

void GameBlocker::OnDestroy() { Unregister(); }

void GameBlocker::Unregister() {
    if (Blocks::FieldBoard* board = board_.get())
        std::erase_if(board->turn().stopFall, [this](const auto& h) { return !h.alive() || h.get() == this; });
}

}  // namespace Glintfield::Scripts::Items
