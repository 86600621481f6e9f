/*
 * Flies a part of a marmalade along a curve to a piece or square and acts on it at the end. Launch
 * picks the target and starts Fly, which checks the target each frame and looks for another when
 * it is gone; ReachItem then applies the effect, and Land reports back and destroys the object.
 * Parts keep out of each other's way through marmaladeTarget, a mark that Aim sets on the target
 * and ReleaseTarget takes back. The board, the preset targets and setJelly must be set before
 * Launch, which reads them at once.
 */
#include "match3/items/MarmaladeFly.h"

#include <algorithm>

#include "match3/blocks/FieldBoard.h"
#include "match3/blocks/Square.h"
#include "match3/items/BonusRules.h"
#include "match3/items/Item.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace Glintfield::Scripts::Items {

using Blocks::Square;
using Blocks::SquareTypes;

namespace {
// A piece a part may aim at: still, settled, not on its way out and not aimed at already.
bool Qualifies(const Item& it) {
    // This applies to the free search only: ChooseTarget checks preset squares less strictly, so a
    // preset target may be an ingredient or a falling piece.
    return it.isActiveAndEnabled() && it.Explodable() && !it.needFall && !it.falling() && !it.destroying &&
           !it.JustCreatedItem() && !it.marmaladeTarget.alive() && it.currentType != ItemsTypes::INGREDIENT &&
           !it.effectRunning;
}

bool Caged(const Square& s) { return s.type == SquareTypes::WireBlock; }

// No other piece on any square next to it.
bool Lonely(const Square& s) {
    for (Square* n : s.GetAllNeghborsCross()) {
        if (n->item()) return false;
    }
    return true;
}

bool NextToObstacle(const Square& s) {
    for (Square* n : s.GetAllNeghborsCross()) {
        if (n->IsHaveDestroybleObstacle()) return true;
    }
    return false;
}

bool IsTargetSquare(const Square& s) {
    // A supplied function replaces the layer test altogether; the two are not combined.
    if (MarmaladeFly::isTargetSquare) return MarmaladeFly::isTargetSquare(s);
    for (Square* l : s.GetLayers()) {
        if (l->isSquareToClear) return true;
    }
    return false;
}
}  // namespace

Item* MarmaladeFly::FindTarget(Blocks::FieldBoard* board, bool setJelly) {
    if (!board) return nullptr;
    std::vector<Item*> candidates;
    for (Item* it : board->GetItems(false, {}, true)) {
        // The rules below use the piece's square without a null check, so pieces without one must
        // be dropped here.
        if (Qualifies(*it) && it->square.get()) candidates.push_back(it);
    }
    using Rule = bool (*)(const Item&, bool);
    // Order is preference, and the last rule takes any candidate, so the search fails only when
    // there are none. If no piece meets the first two rules and 2 of 12 stand next to an obstacle,
    // one of those 2 is drawn, even if 5 others stand on target squares.
    const Rule classes[] = {
        [](const Item& it, bool) { return Caged(*it.square.get()) || Lonely(*it.square.get()); },
        [](const Item& it, bool jelly) {
            const Square* s = it.square.get();
            return jelly && !s->IsNone() && !BonusRules::IsJelly(s);
        },
        // Destroying the piece chips the obstacle next to it, opening the way behind.
        [](const Item& it, bool) { return NextToObstacle(*it.square.get()); },
        [](const Item& it, bool) { return IsTargetSquare(*it.square.get()); },
        [](const Item&, bool) { return true; },
    };
    for (Rule rule : classes) {
        std::vector<Item*> found;
        for (Item* it : candidates) {
            if (rule(*it, setJelly)) found.push_back(it);
        }
        if (!found.empty()) return found[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(found.size())))];
    }
    return nullptr;
}

void MarmaladeFly::Launch(engine::Vector3 from) {
    pos = from;
    transform()->SetPosition(from);
    startTime_ = engine::Time::time();
    ChooseTarget();
    // With no target this is the part's own position, so it swings out and comes back to its start
    // unless a target turns up on the way.
    lastTarget_ = TargetPosition();
    StartCoroutine(Fly());
}

bool MarmaladeFly::ChooseTarget() {
    // The part's own mark has to go first, or its present target would look taken in the search
    // below.
    ReleaseTarget();
    if (Blocks::FieldBoard* here = board.get()) {
        for (const auto& p : targets) {
            Square* s = here->GetSquare(p.x, p.y);
            if (!s || s->IsNone()) continue;
            Item* it = s->item();
            if (it && it->isActiveAndEnabled() && !it->destroying && !it->marmaladeTarget.alive()) {
                Aim(it, nullptr);
                return true;
            }
            // An empty preset square can be a target itself, which the free search, looking only
            // at pieces, never offers.
            if (!it && !s->marmaladeTarget.alive()) {
                Aim(nullptr, s);
                return true;
            }
        }
    }
    if (Item* it = FindTarget(board.get(), setJelly)) {
        Aim(it, nullptr);
        return true;
    }
    return false;
}

// Callers pass either a piece or a square, and the handle of the other becomes empty.
void MarmaladeFly::Aim(Item* item, Square* square) {
    targetItem_ = engine::Handle<Item>(item);
    targetSquare_ = engine::Handle<Square>(square);
    if (item) item->marmaladeTarget = gameObject()->handle();
    if (square) square->marmaladeTarget = gameObject()->handle();
}

void MarmaladeFly::ReleaseTarget() {
    const auto me = gameObject()->handle();
    // The mark is cleared only while it still names this part, so another part's claim is left
    // alone.
    if (Item* it = targetItem_.get(); it && it->marmaladeTarget == me) it->marmaladeTarget.reset();
    if (Square* s = targetSquare_.get(); s && s->marmaladeTarget == me) s->marmaladeTarget.reset();
    targetItem_.reset();
    targetSquare_.reset();
}

// A piece stays valid when it moves to another square, and the part follows it. A square stays
// valid even if a piece has landed on it since.
bool MarmaladeFly::TargetValid() const {
    if (const Item* it = targetItem_.get()) return it->isActiveAndEnabled() && !it->destroying;
    if (const Square* s = targetSquare_.get()) return !s->IsNone();
    return false;
}

engine::Vector3 MarmaladeFly::TargetPosition() const {
    if (const Item* it = targetItem_.get()) return it->transform()->position();
    if (const Square* s = targetSquare_.get()) return s->GetPosition();
    return transform()->position();
}

engine::Routine MarmaladeFly::Fly() {
    while (true) {
        // A target that went meanwhile is replaced; with none left the part lands where it is.
        if (!TargetValid()) ChooseTarget();
        // Updated only while there is a target, so a part that loses its last one still heads for
        // the last known place.
        if (TargetValid()) lastTarget_ = TargetPosition();
        // A new target does not restart the clock: the curve bends and the landing time stays. The
        // lower bound of 0.01 avoids dividing by zero when animationTime is 0.
        const float t = std::clamp((engine::Time::time() - startTime_) / std::max(animationTime, 0.01f), 0.0f, 1.0f);
        // Out sideways first, then onto the target.
        const engine::Vector3 side{pos.x + startDirection * 1.5f, pos.y + 1.0f, pos.z - 0.5f};
        // A quadratic Bezier curve through start, side point and target. At t = 0.5 the weights
        // are 0.25, 0.5 and 0.25, so with start x 0, startDirection 1 and target x 4, x is 0.75 +
        // 1 = 1.75.
        const float u = 1 - t;
        const engine::Vector3 p{u * u * pos.x + 2 * u * t * side.x + t * t * lastTarget_.x,
                                u * u * pos.y + 2 * u * t * side.y + t * t * lastTarget_.y, pos.z - 0.5f};
        transform()->SetPosition(p);
        if (t >= 1) break;
        co_await engine::NextFrame();
    }
    // This must come before Land, which releases the target handles.
    if (TargetValid()) ReachItem();
    Land();
}

void MarmaladeFly::ReachItem() {
    Item* it = targetItem_.get();
    Square* s = targetSquare_.get();
    if (Blocks::FieldBoard* here = board.get()) {
        if (const Square* at = it ? it->square.get() : s) here->turn().marmaladeHit.Invoke({at->col, at->row});
    }
    if (!it && s) {
        s->DestroyBlock();
        if (setJelly) BonusRules::MakeJelly(s);
        return;
    }
    if (!it) return;
    // The jelly is laid while the piece still has its square to ask for.
    if (setJelly) BonusRules::MakeJelly(it->square.get());
    if (nextItemType == ItemsTypes::NONE) {
        it->DestroyItem(true, true);
        return;
    }
    // The carried kind goes off where the part landed.
    const auto me = gameObject()->handle();
    // The callback captures the handle instead of `this`, because the part destroys itself in
    // Land. The new piece is marked again before it goes off, which keeps other parts from
    // choosing it.
    it->NextType(nextItemType);
    it->ChangeType([me](Item* made) {
        if (!made) return;
        made->marmaladeTarget = me;
        made->DestroyItem(false, true);
    });
}

void MarmaladeFly::Land() {
    ReleaseTarget();
    reachedTarget = true;
    BonusRules::ShowEffect(explosionPrefab, transform()->position(), 0.5f);
    if (Blocks::FieldBoard* here = board.get()) here->turn().FindMatches();
    // The callback is moved out and cleared before the call, so it cannot run a second time from
    // this member. reachedTarget is already true when it runs.
    auto cb = std::move(callback);
    callback = nullptr;
    if (cb) cb();
    engine::Destroy(gameObject());
}

void MarmaladeFly::OnDestroy() {
    // A part removed before it landed (scene change) still counts as landed.
    reachedTarget = true;
}

}  // namespace Glintfield::Scripts::Items
