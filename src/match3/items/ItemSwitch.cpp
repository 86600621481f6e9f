#include "match3/items/ItemSwitch.h"

#include <algorithm>
#include <map>
#include <utility>

#include "core/ISoundEffects.h"
#include "match3/blocks/Square.h"
#include "match3/blocks/FieldBoard.h"
#include "match3/items/DestroyingPipeline.h"
#include "match3/items/GameBlocker.h"
#include "platform/engine/Engine.h"
#include "match3/items/Item.h"
#include "match3/combiner/ItemCombineBehaviour.h"
#include "match3/level/LevelData.h"
#include "match3/system/BoardCombine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace Glintfield::Scripts::Items {

using Blocks::Square;
using engine::Vector3;

namespace {
bool BonusOrSpecial(ItemsTypes t) { return IsBonusKind(t) || static_cast<int>(t) > 8; }

// Combine priority of a kind (lower is drawn on top); kinds without shapes count as 100.
int CombinePriority(ItemsTypes kind) {
    static const std::map<ItemsTypes, int> priorities = [] {
        std::map<ItemsTypes, int> m;
        for (const auto& b : System::Combiner::ItemCombineBehaviour::LoadAll()) {
            auto [it, added] = m.emplace(b.itemType, b.priority);
            if (!added) it->second = std::min(it->second, b.priority);
        }
        return m;
    }();
    const auto it = priorities.find(kind);
    return it == priorities.end() ? 100 : it->second;
}

bool Busy(const engine::Handle<Item>& h) {
    const Item* it = h.get();
    return it && it->gameObject()->activeInHierarchy() && (it->destroying || it->effectRunning);
}

// The pair's blocker holds the falls while the pair's effect runs and goes once neither piece is
// busy any more; a pair that stays on the board (a cage took the blow) releases it at once.
engine::Routine ReleaseBlocker(engine::Handle<Item> a, engine::Handle<Item> b, engine::Handle<GameBlocker> blocker) {
    co_await engine::NextFrame();
    while (blocker.alive() && (Busy(a) || Busy(b))) co_await engine::NextFrame();
    if (GameBlocker* g = blocker.get()) engine::Destroy(g);
}

// The swap's hold on the falls, removed when the swap routine ends (or is dropped) however it
// ends, unless it was handed on to ReleaseBlocker. A pair whose partner another effect took while
// the two waited would otherwise hold every fall of the board for good.
class SwapHold {
public:
    SwapHold() = default;
    SwapHold(const SwapHold&) = delete;
    SwapHold& operator=(const SwapHold&) = delete;
    ~SwapHold() { Drop(); }
    void Set(GameBlocker* g) { blocker_ = engine::Handle<GameBlocker>(g); }
    bool alive() const { return blocker_.alive(); }
    const engine::Handle<GameBlocker>& handle() const { return blocker_; }
    engine::Handle<GameBlocker> HandOn() { return std::exchange(blocker_, {}); }
    void Drop() {
        if (GameBlocker* g = blocker_.get()) engine::Destroy(g);
        blocker_.reset();
    }

private:
    engine::Handle<GameBlocker> blocker_;
};

void Exchange(Item& a, Item& b) {
    Square* sa = a.square.get();
    Square* sb = b.square.get();
    if (!sa || !sb) return;
    sa->set_item(&b);
    sb->set_item(&a);
    a.square = engine::Handle<Square>(sb);
    b.square = engine::Handle<Square>(sa);
}

// A piece of a swap that ends early (its partner was taken off the board while the two moved)
// stands on the square the swap gave it, so it falls and matches like any other piece.
void StandOnSquare(const engine::Handle<Item>& h) {
    Item* it = h.get();
    Square* sq = it ? it->square.get() : nullptr;
    if (!sq || it->destroying || sq->item() != it) return;
    const Vector3 p = sq->GetPosition();
    it->transform()->SetPosition({p.x, p.y, p.z - 0.2f});
}

void Swapping(const engine::Handle<Item>& a, const engine::Handle<Item>& b, bool on) {
    if (Item* it = a.get()) it->SetSwapping(on);
    if (Item* it = b.get()) it->SetSwapping(on);
}

// Moves both pieces over 0.2 s, one physics step at a time.
engine::Routine Move(engine::Handle<Item> a, engine::Handle<Item> b, Vector3 aFrom, Vector3 aTo, Vector3 bFrom, Vector3 bTo,
                     bool onlyA) {
    const float start = engine::Time::time();
    float t = 0;
    while (t < 1) {
        t = std::min(1.0f, 5.0f * (engine::Time::time() - start));
        if (Item* ia = a.get()) ia->transform()->SetPosition(Vector3::Lerp(aFrom, aTo, t));
        if (Item* ib = b.get(); ib && !onlyA) ib->transform()->SetPosition(Vector3::Lerp(bFrom, bTo, t));
        if (t < 1) co_await engine::WaitForFixedUpdate();
    }
}
}  // namespace

bool ItemSwitch::Stands(const Item& a, const Item& b, bool hasMatch, bool freeMove) {
    const bool multi = a.currentType == ItemsTypes::MULTICOLOR || b.currentType == ItemsTypes::MULTICOLOR;
    bool stands = (hasMatch || a.IsSwitchBonus(b) || freeMove || multi) &&
                  !Item::ContainsBoth(a, b, ItemsTypes::MULTICOLOR, ItemsTypes::INGREDIENT) &&
                  !Item::ContainsBoth(a, b, ItemsTypes::MULTICOLOR, ItemsTypes::SPIRAL) &&
                  !(a.currentType == ItemsTypes::TimeBomb && b.currentType == ItemsTypes::TimeBomb && !hasMatch);
    if (!hasMatch && (BonusOrSpecial(a.currentType) || BonusOrSpecial(b.currentType)) &&
        (!a.CombinableWithBonus || !b.CombinableWithBonus))
        stands = false;
    return stands;
}

engine::Routine ItemSwitch::Switching(engine::Handle<Item> dragged, engine::Handle<Item> partner) {
    Item* a = dragged.get();
    Item* b = partner.get();
    const engine::Handle<Blocks::FieldBoard> board = a ? a->field : engine::Handle<Blocks::FieldBoard>();
    // The board may go (a restart) while the pair moves: its turn is looked up after every wait.
    auto turnOf = [board]() -> Blocks::Turn* {
        Blocks::FieldBoard* f = board.get();
        return f ? &f->turn() : nullptr;
    };
    Blocks::Turn* turn = turnOf();
    if (!a || !b || !turn) co_return;
    Square* sa = a->square.get();
    Square* sb = b->square.get();
    if (!sa || !sb) {
        a->ResetDrag();
        co_return;
    }
    const Vector3 startA = a->transform()->position();
    const Vector3 posB = sb->GetPosition();
    const Level::Vector2Int from{sa->col, sa->row}, to{sb->col, sb->row};
    Exchange(*a, *b);
    Swapping(dragged, partner, true);
    auto matches = a->GetMatchesAround();
    for (auto& m : b->GetMatchesAround()) matches.push_back(std::move(m));
    const bool multi = a->currentType == ItemsTypes::MULTICOLOR || b->currentType == ItemsTypes::MULTICOLOR;
    co_await Move(dragged, partner, startA, {posB.x, posB.y, posB.z - 0.3f}, {posB.x, posB.y, posB.z - 0.2f}, startA, multi);
    if (!(turn = turnOf())) {
        Swapping(dragged, partner, false);
        co_return;
    }
    if (!(a = dragged.get()) || !(b = partner.get()) || a->destroying || b->destroying) {
        Swapping(dragged, partner, false);
        // A piece that landed beside the pair matched one of them meanwhile: the swap is off.
        StandOnSquare(dragged);
        StandOnSquare(partner);
        turn->swapCalledOff.Invoke(from, to);
        turn->FindMatches();
        co_return;
    }
    const bool freeMove = turn->FreeMove();
    bool hasMatch = false;
    for (const auto& m : matches) hasMatch = hasMatch || !m.Items().empty();
    if (!Stands(*a, *b, hasMatch, freeMove)) {
        Exchange(*a, *b);
        Core::ISoundEffects::Instance().PlayOneShot("wrongMatch");
        const Vector3 nowA = a->transform()->position();
        const Vector3 nowB = b->transform()->position();
        co_await Move(dragged, partner, nowA, startA, nowB, {posB.x, posB.y, posB.z - 0.2f}, multi);
        Swapping(dragged, partner, false);
        if (!(turn = turnOf())) co_return;
        if ((a = dragged.get())) a->ResetDrag();
        co_return;
    }
    Swapping(dragged, partner, false);
    auto* level = turn->levelData.get();
    if (!freeMove) {
        if (level && level->limitType == Core::LIMIT::MOVES) level->limit -= 1;
        turn->moveID += 1;
    }
    if (turn->moveMade) turn->moveMade(dragged, partner, freeMove);
    SwapHold hold;
    const bool bothBonus = IsBonusKind(a->currentType) && IsBonusKind(b->currentType);
    const bool combinable = a->Combinable && a->CombinableWithBonus && b->Combinable && b->CombinableWithBonus;
    if (combinable && (multi || bothBonus)) {
        Item* lower = CombinePriority(b->currentType) < CombinePriority(a->currentType) ? b : a;
        for (auto* sr : lower->sprRenderer()) sr->sortingOrder = 3;
        if (!multi) hold.Set(a->gameObject()->AddComponent<GameBlocker>());
    }
    // The swap's own blocker holds the falls for the pair's effect; waiting on it would never end.
    auto heldByOthers = [turnOf, blocker = hold.handle()] {
        const Blocks::Turn* t = turnOf();
        if (!t) return false;
        for (const auto& h : t->stopFall) {
            if (h.alive() && !(h == blocker)) return true;
        }
        return false;
    };
    if (heldByOthers()) co_await engine::WaitWhile(heldByOthers);
    if (!(turn = turnOf())) co_return;
    if (!(a = dragged.get()) || !(b = partner.get())) co_return;
    a->Check(a, b);
    a = dragged.get();
    b = partner.get();
    if (!a || !b) co_return;
    // Pieces the pair's effect already took off the board get no new kind, and only a piece of the
    // match becomes its bonus: an ingredient showing the match's colour beside it stays what it is.
    const bool bothOnBoard = a->isActiveAndEnabled() && b->isActiveAndEnabled() && !a->destroying && !b->destroying;
    for (const auto& m : matches) {
        if (m.nextType == ItemsTypes::NONE || !bothOnBoard) continue;
        if (m.color == a->color() && m.Contains(a)) a->NextType(m.nextType);
        else if (m.color == b->color() && m.Contains(b)) b->NextType(m.nextType);
    }
    const bool bonusPair = bothBonus && a->CombinableWithBonus && b->CombinableWithBonus;
    if (!bonusPair) {
        turn->FindMatches();
        std::vector<Item*> bunch;
        for (const auto& m : matches) {
            for (Item* it : m.Items()) {
                if (std::find(bunch.begin(), bunch.end(), it) == bunch.end()) bunch.push_back(it);
            }
        }
        if (!bunch.empty()) co_await WaitWhileDestroyPipeline(bunch);
        if (!(turn = turnOf())) co_return;
    }
    if (hold.alive()) turn->Run(ReleaseBlocker(dragged, partner, hold.HandOn()));
    Item::CheckAndChangeTypes(board.get());
}

}  // namespace Glintfield::Scripts::Items
