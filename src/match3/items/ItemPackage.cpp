/*
 * Runs a package's explosion as two chained coroutines: ExplodeCor strikes the neighbours after a
 * delay, then SecondPartCor hides and removes the piece. Destroy adds a GameBlocker that is held
 * until just before the removal, and the completion callback waits in callbackDestroy meanwhile.
 * After each wait the piece is looked up again, as it may have gone. Check resolves swaps with a
 * striped piece or another package.
 */
#include "match3/items/ItemPackage.h"

#include "core/ISoundEffects.h"
#include "match3/blocks/Square.h"
#include "match3/blocks/FieldBoard.h"
#include "match3/items/BonusRules.h"
#include "match3/items/GameBlocker.h"
#include "match3/items/Item.h"
#include "match3/items/ItemStriped.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Glintfield::Scripts::Items {

using Blocks::Square;

void ItemPackage::OnEnable() {
    // A pooled package is a fresh one.
    exploded_ = finished_ = false;
    callbackDestroy = nullptr;
}

void ItemPackage::Destroy(Item* item1, Item* item2, std::function<void()> done) {
    Item* self = Self();
    Square* sq = self ? self->square.get() : nullptr;
    if (!self || !sq) {
        if (done) done();
        return;
    }
    // The wire block takes the hit in the package's place. exploded_ stays false, so a later hit
    // can still set the package off.
    if (sq->type == Blocks::SquareTypes::WireBlock) {
        sq->DestroyBlock();
        self->StopDestroy();
        if (done) done();
        return;
    }
    // A package goes off once, however many effects reach it.
    if (exploded_) {
        if (done) done();
        return;
    }
    exploded_ = true;
    self->effectRunning = true;
    callbackDestroy = std::move(done);
    // Falls hold while the package sits on its square, so the turn stays open until it is gone.
    hold_ = engine::Handle<GameBlocker>(gameObject()->AddComponent<GameBlocker>());
    // The effect is given 0.35 + 0.2 + 0.5 = 1.05 seconds, the sum of the waits in both
    // coroutines.
    BonusRules::ShowEffect(explosion, self->transform()->position(), kExplodeDelay + kHideDelay + kRemoveDelay);
    StartCoroutine(ExplodeCor());
}

engine::Routine ItemPackage::ExplodeCor() {
    co_await engine::WaitForSeconds(kExplodeDelay);
    Item* self = Self();
    Blocks::FieldBoard* board = self ? self->field.get() : nullptr;
    Square* sq = self ? self->square.get() : nullptr;
    if (self && sq && board) {
        Core::ISoundEffects::Instance().PlayOneShot("destroyPackage");
        // Kept as handles because hitting one neighbour may remove another before the loop reaches
        // it.
        std::vector<engine::Handle<Item>> hit;
        for (Item* it : board->GetItemsAround9(*sq)) {
            if (it != self && (it->Combinable || it->Explodable())) hit.emplace_back(it);
        }
        for (const auto& h : hit) BonusRules::Hit(h.get(), self, true);
        const auto area = BonusRules::Real(board->GetSquaresAroundSquare(*sq));
        for (Square* s : area) s->DestroyBlock();
        board->turn().squaresHit.Invoke(area);
        self->destroying = false;
        board->turn().FindMatches();
    }
    // Called even when the piece or board has gone, since the second part releases the blocker and
    // passes on the callback. The null argument leaves the callback stored by Destroy in place.
    SecondPartDestroyAnimation(nullptr);
}

void ItemPackage::SecondPartDestroyAnimation(std::function<void()> callback) {
    if (callback) callbackDestroy = std::move(callback);
    StartCoroutine(SecondPartCor());
}

engine::Routine ItemPackage::SecondPartCor() {
    co_await engine::WaitForSeconds(kHideDelay);
    if (Item* self = Self()) self->HideSprites(true);
    co_await engine::WaitForSeconds(kRemoveDelay);
    finished_ = true;
    // The blocker goes before the board check below, so that the falls it held back are free to
    // start.
    if (GameBlocker* g = hold_.get()) engine::Destroy(g);
    hold_.reset();
    auto done = std::move(callbackDestroy);
    callbackDestroy = nullptr;
    Item* self = Self();
    if (Blocks::FieldBoard* board = self ? self->field.get() : nullptr) board->turn().FindMatches();
    if (self) self->Remove(std::move(done));
    else if (done) done();
}

bool ItemPackage::Check(Item& self, Item& other) {
    if (!self.Combinable || !other.Combinable) return false;
    if (other.currentType == ItemsTypes::HORIZONTAL_STRIPED || other.currentType == ItemsTypes::VERTICAL_STRIPED) {
        // The striped piece resolves this mix, so the arguments are turned round and it comes
        // first.
        if (auto* striped = other.GetComponent<ItemStriped>()) striped->CheckStripePackage(other, self);
        return true;
    }
    if (other.currentType == ItemsTypes::PACKAGE) {
        // Both packages go off, each with its own sequence. The first call may remove the partner,
        // hence the second lookup through the handle.
        engine::Handle<Item> o(&other);
        self.DestroyItem(true, true, &other);
        if (Item* it = o.get()) it->DestroyItem(true, true, &self);
        return true;
    }
    return false;
}

}  // namespace Glintfield::Scripts::Items
