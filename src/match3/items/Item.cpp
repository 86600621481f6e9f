/*
 * Runs a piece from its reset out of the pool, through drags, swaps and changes of kind, to its
 * return to the pool. Each frame `Update` turns a drag into a swap or lets a resting piece look
 * for a fall. `DestroyItem` decides whether a blow counts and starts `DestroyCor`, which scores
 * and hands over to the kind component; `FinishDestroy` and `Remove` then free the square and call
 * `PutBack`. Since a piece is reused, `InitItem` has to clear its state, and steps that run later
 * hold handles and check them again.
 */
#include "match3/items/Item.h"

#include <algorithm>

#include "core/ISoundEffects.h"
#include "match3/blocks/FieldBoard.h"
#include "match3/blocks/Square.h"
#include "match3/items/DestroyingPipeline.h"
#include "match3/items/IColorableComponent.h"
#include "match3/items/IItemInterface.h"
#include "match3/items/ItemIdle.h"
#include "match3/items/ItemSimple.h"
#include "match3/items/ItemSwitch.h"
#include "match3/items/PieceEffects.h"
#include "match3/items/PlusFiveBonus.h"
#include "match3/level/LevelData.h"
#include "match3/system/ICombineFinder.h"
#include "match3/system/ObjectPooler.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefabs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace Glintfield::Scripts::Items {

using Blocks::Square;
using Core::GameState;
using engine::Vector2;
using engine::Vector3;

Blocks::Turn* Item::GetTurn() const {
    Blocks::FieldBoard* board = field.get();
    return board ? &board->turn() : nullptr;
}

Level::LevelData* Item::GetLevel() const {
    const Blocks::Turn* turn = GetTurn();
    return turn ? turn->levelData.get() : nullptr;
}

// A piece off a board reports Map, so tests for Playing or PrepareGame fail for it without a null
// check at the caller.
GameState Item::State() const {
    const Blocks::Turn* turn = GetTurn();
    return turn ? turn->State() : GameState::Map;
}

void Item::Awake() { instanceID = static_cast<int>(GetInstanceID()); }

void Item::OnEnable() {
    gameObject()->set_name("item " + KindName() + std::to_string(instanceID));
}

void Item::Update() {
    // The drag: the pointer's way from the press point picks the swap direction.
    if (dragThis) {
        const Blocks::Turn* turn = GetTurn();
        if (turn && !turn->findMatchesStarted) {
            // Press point minus pointer, so the signs run against the drag: a pointer that moved
            // right gives a negative x.
            deltaPos = mousePos - turn->PointerWorld();
            // A zero direction means this drag has not chosen a side yet; once it is set, further
            // pointer movement starts no second swap.
            if (switchDirection.x == 0 && switchDirection.y == 0) SwitchDirection(deltaPos);
        }
    }
    // Pieces being destroyed or running a bonus effect must stay on their square, so they are kept
    // from looking for a fall.
    if (!falling() && square.get() && State() != GameState::RegenLevel && !destroying && !effectRunning)
        CheckSquareBelow();
}

void Item::LateUpdate() {
    // Pieces still entering the board stay hidden until they are over it.
    if (!justCreatedItem) return;
    const Blocks::FieldBoard* board = field.get();
    if (!board) return;
    const auto r = board->GetFieldRect();
    const Vector3 p = transform()->position();
    // The top edge gets 0.05 of slack, so a piece resting a hair above it still shows.
    const bool inside = p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax() + 0.05f;
    for (auto* sr : sprRenderer()) sr->set_enabled(inside);
}

Blocks::FieldBoard* Item::GetField() const { return field.get(); }

// ---- properties --------------------------------------------------------------------------------------

IItemInterface* Item::kind() const {
    // The kind is whichever component implements the interface, and the first one found wins.
    // Without one the result is null, and `Explodable` then answers false.
    for (const auto& c : gameObject()->components()) {
        if (auto* k = dynamic_cast<IItemInterface*>(c.get())) return k;
    }
    return nullptr;
}

bool Item::Explodable() const {
    const IItemInterface* k = kind();
    return k && k->IsExplodable();
}

void Item::SetExplodable(bool flag) {
    if (IItemInterface* k = kind()) k->SetExplodable(flag);
}

IColorableComponent* Item::colorableComponent() const { return GetComponent<IColorableComponent>(); }

int Item::color() const {
    const IColorableComponent* c = colorableComponent();
    // The component's colour takes precedence; `COLOR` answers only for pieces without a
    // colourable part.
    return c ? c->color : COLOR;
}

void Item::color(int c) {
    COLOR = COLORView = c;
    if (IColorableComponent* cc = colorableComponent()) cc->SetColor(c);
}

void Item::JustCreatedItem(bool value) {
    justCreatedItem = value;
    for (auto* sr : sprRenderer()) {
        sr->sortingLayerName = value ? "Item mask" : "Default";
        // LateUpdate stops handling the piece once the flag is off, so renderers it had hidden
        // must be switched on here.
        if (!value) sr->set_enabled(true);
    }
}

std::vector<engine::SpriteRenderer*> Item::sprRenderer() const {
    return gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true);
}

// ---- life --------------------------------------------------------------------------------------

void Item::InitItem() {
    // A recycled piece has fresh identities for its parts too.
    if (engine::Transform* t = transform()->Find("anim")) {
        itemAnimTransform = t->gameObject().handle();
        if (IColorableComponent* cc = colorableComponent())
            cc->directSpriteRenderer = engine::Handle<engine::SpriteRenderer>(t->gameObject().GetComponent<engine::SpriteRenderer>());
    }
    if (auto* a = itemAnimTransform.get()) {
        // Animation or a swap may have left the picture child shifted or turned, and a reused
        // piece starts straight.
        a->transform()->SetLocalPosition({0, 0, 0});
        a->transform()->SetLocalEulerZ(0);
    }
    globalExplEffect = destroying = destroyNext = tutorialItem = false;
    motion = Motion::Resting;
    previousSquare.reset();
    switchDirection = {};
    dragThis = false;
    fallingID = 0;
    marmaladeTarget.reset();
    needFall = false;
    justCreatedItem = false;
    nextType = ItemsTypes::NONE;
    destroycoroutineStarted = false;
    dontDestroyOnThisMove = false;
    dontDestroyForThisCombine = false;
    animationFinished = false;
    explodedItem.reset();
    explodedColor = -1;
    effectRunning = false;
    itemForEditor = nullptr;
    teleportsPassed = 0;
    // The piece comes out of this belonging to no board, so its square and field have to be set
    // after `InitItem`, not before.
    square.reset();
    field.reset();
    for (auto* sr : sprRenderer()) {
        sr->set_enabled(true);
        sr->sortingLayerName = "Default";
        sr->sortingOrder = 2;
    }
    debugType = currentType;
    instanceID = static_cast<int>(GetInstanceID());
    gameObject()->set_name("item " + KindName() + std::to_string(instanceID));
    // Must precede the timer's start: a reused piece would otherwise gain one more protection
    // timer each time round, and old routines would act on its new life.
    StopAllCoroutines();
    StartCoroutine(ProtectionTimer());
    AnimIdleStart();
    // A badge left from the piece's last time on the board goes with that time.
    if (engine::GameObject* badge = plusTimeObj.get()) engine::Destroy(badge);
    plusTimeObj.reset();
}

engine::Routine Item::ProtectionTimer() {
    while (true) {
        // The flag is polled, so protection lasts between about 0.5 and 0.8 seconds: seen at once
        // it is cleared after 0.5, but raised just after a poll it first waits up to 0.3 more.
        if (dontDestroyForThisCombine) {
            co_await engine::WaitForSeconds(0.5f);
            dontDestroyForThisCombine = false;
        } else {
            co_await engine::WaitForSeconds(0.3f);
        }
    }
}

void Item::AnimIdleStart() {
    if (auto* idle = GetComponent<ItemIdle>()) idle->Begin();
}

void Item::GenColor() {
    if (IColorableComponent* cc = colorableComponent()) {
        cc->RandomizeColor();
        COLOR = COLORView = cc->color;
    }
    // The colour is settled first, so the level sees the piece with its final colour.
    if (Level::LevelData* level = GetLevel()) level->SetItemTarget(*this);
    CheckPlusFive();
}

void Item::CheckPlusFive() {
    const auto* level = GetLevel();
    // Only simple pieces on a time level qualify, and a piece that still carries a badge gets no
    // second one.
    if (!level || level->limitType != Core::LIMIT::TIME || currentType != ItemsTypes::NONE || plusTimeObj.alive()) return;
    const bool preparing = State() == GameState::PrepareGame;
    // The badge comes once in as many tries as the constant says, with a separate constant while
    // the board is being prepared.
    if (engine::Random::Range(0, preparing ? PlusFiveBonus::kChanceWhilePreparing : PlusFiveBonus::kChance) != 0) return;
    // The limit is read from this piece's own `SpawnAmount`: with the default of 3, a third badge
    // may still come but a fourth may not.
    if (PlusFiveBonus::CountOnBoard(*this) >= SpawnAmount.SpawnAmount) return;
    PlusFiveBonus::Attach(*this);
}

bool Item::GenMarmalade(const Square& square) {
    const Blocks::FieldBoard* board = square.field.get();
    if (!board) return false;
    const Level::LevelData* level = board->turn().levelData.get();
    if (!level || !level->enableMarmalade || !board->turn().StateIs(GameState::Playing)) return false;
    if (engine::Random::Range(0, 10) != 0) return false;
    int onBoard = 0;
    for (const Item* it : board->GetItems()) onBoard += it->currentType == ItemsTypes::MARMALADE ? 1 : 0;
    return onBoard < kMaxRandomMarmalades;
}

void Item::Check(Item* item1, Item* item2) {
    // This piece may be passed in either place. What matters is the other one, and without a
    // distinct partner nothing happens.
    Item* other = item1 == this ? item2 : item1;
    if (!other || other == this) return;
    // A kind that does not handle the pair hands it to the other piece, which then comes first.
    auto* own = GetComponent<ItemSimple>();
    if (own && own->Check(*this, *other)) return;
    if (auto* theirs = other->GetComponent<ItemSimple>()) theirs->Check(*other, *this);
}

// ---- drag and swap --------------------------------------------------------------------------------

void Item::SwitchDirection(Vector2 delta) {
    deltaPos = delta;
    // Movement of up to 0.1 leaves the direction unset, so `Update` asks again next frame with a
    // longer drag.
    if (delta.Magnitude() <= 0.1f) return;
    Blocks::Turn* turn = GetTurn();
    // Dragging is blocked before the checks below. Each exit that refuses the swap goes through
    // `ResetDrag`, which lifts the block again; when the swap starts, the block is still on.
    if (turn) turn->DragBlocked(true);
    Square* sq = square.get();
    if (!sq) {
        ResetDrag();
        return;
    }
    Square* partner = nullptr;
    // The longer axis decides. Pressed at (2, 1) with the pointer now at (1.2, 1.1), delta is
    // (0.8, -0.1): x wins and is positive, so the left neighbour is the partner and the direction
    // is (-1, 0). An exact diagonal picks neither and ends the drag.
    if (std::abs(delta.x) > std::abs(delta.y)) {
        switchDirection = {delta.x > 0 ? -1.0f : 1.0f, 0};
        partner = delta.x > 0 ? sq->GetNeighborLeft() : sq->GetNeighborRight();
    } else if (std::abs(delta.y) > std::abs(delta.x)) {
        switchDirection = {0, delta.y > 0 ? -1.0f : 1.0f};
        partner = delta.y > 0 ? sq->GetNeighborBottom() : sq->GetNeighborTop();
    } else {
        ResetDrag();
        return;
    }
    Item* other = partner ? partner->item() : nullptr;
    // A piece that another swap still moves takes part in no second one: the two would trade
    // squares under each other and leave it drawn between squares.
    if (!other || !partner->CanGoOut() || other->destroying || other->falling() || other->needFall || other->swapping() ||
        swapping()) {
        ResetDrag();
        return;
    }
    // Both are kept for the length of the swap; `ResetDrag` forgets them.
    neighborSquare = engine::Handle<Square>(partner);
    switchItem_ = engine::Handle<Item>(other);
    if (turn) turn->Run(ItemSwitch::Switching(engine::Handle<Item>(this), engine::Handle<Item>(other)));
}

bool Item::IsSwitchBonus(const Item& other) const {
    const auto a = currentType, b = other.currentType;
    // A multicolor pairs even with a simple piece, as long as one of the two is Combinable. Two
    // multicolors pair regardless of that flag. Other pairs need two bonus kinds, neither an
    // ingredient, and both Combinable, so a simple piece beside any other bonus gives false.
    if ((a == ItemsTypes::MULTICOLOR || b == ItemsTypes::MULTICOLOR) && (Combinable || other.Combinable)) return true;
    if (a == ItemsTypes::MULTICOLOR && b == ItemsTypes::MULTICOLOR) return true;
    return a != ItemsTypes::NONE && b != ItemsTypes::NONE && a != ItemsTypes::INGREDIENT && b != ItemsTypes::INGREDIENT &&
           Combinable && other.Combinable;
}

bool Item::ContainsBoth(const Item& a, const Item& b, ItemsTypes t1, ItemsTypes t2) {
    return (a.currentType == t1 && b.currentType == t2) || (a.currentType == t2 && b.currentType == t1);
}

bool Item::NotContainsBoth(const Item& a, const Item& b, ItemsTypes t1, ItemsTypes t2) { return !ContainsBoth(a, b, t1, t2); }

std::vector<System::Combiner::BoardCombine> Item::GetMatchesAround() {
    Blocks::Turn* turn = GetTurn();
    System::Combiner::ICombineFinder* finder = turn ? turn->Combines() : nullptr;
    if (!finder) return {};
    auto found = finder->GetMatchesAround(*this);
    // Asking has a side effect: the turn's combo grows by the number of combines found, so a
    // repeated call for the same match counts it again.
    turn->combo += static_cast<int>(found.size());
    return found;
}

void Item::ResetDrag() {
    dragThis = false;
    switchDirection = {};
    deltaPos = {};
    neighborSquare.reset();
    switchItem_.reset();
    if (Blocks::Turn* turn = GetTurn()) turn->DragBlocked(false);
}

// ---- type change --------------------------------------------------------------------------------

void Item::SetType(ItemsTypes newType, std::function<void(Item*)> callback) {
    NextType(newType);
    ChangeType(std::move(callback));
}

void Item::ChangeType(std::function<void(Item*)> callback, bool dontDestroy) {
    // With no kind pending nothing starts and the callback is not called.
    if (nextType == ItemsTypes::NONE) return;
    StartCoroutine(ChangeTypeCor(std::move(callback), dontDestroy));
}

engine::Routine Item::ChangeTypeCor(std::function<void(Item*)> callback, bool dontDestroy) {
    if (State() != GameState::PrepareGame)
        Core::ISoundEffects::Instance().PlayLimitSound("appearStipedColorBomb");
    Square* sq = square.get();
    Item* created = nullptr;
    if (sq) {
        const Vector3 here = transform()->position();
        // The new piece takes the pending kind and this piece's colour. If none is made, the
        // callback receives null and this piece still leaves the square.
        created = sq->GenItem(false, nextType, color());
        if (created) {
            created->dontDestroyForThisCombine = dontDestroy;
            created->transform()->SetPosition(here);
            // The square takes the replacement before this piece lets go, so the check further
            // down clears the square only when no replacement was made.
            sq->set_item(created);
            created->transform()->SetPosition({sq->GetPosition().x, sq->GetPosition().y, sq->GetPosition().z - 0.2f});
        }
    }
    // Cleared before the block is damaged and the callback runs, so a `ChangeType` call from
    // either finds nothing pending and makes no second piece.
    nextType = ItemsTypes::NONE;
    if (sq) {
        sq->DestroyBlock();
        if (sq->item() == this) sq->set_item(nullptr);
    }
    engine::Handle<Item> made(created);
    // Read before the callback, because the one from `Remove` runs `PutBack`, which clears
    // `destroying`. Read afterwards, it would be false and the piece would go back to the pool
    // twice.
    const bool wasDestroying = destroying;
    if (callback) callback(made.get());
    if (!wasDestroying) {
        PutBack();
        co_return;
    }
    co_await engine::WaitForSeconds(0.3f);
}

void Item::CheckAndChangeTypes(Blocks::FieldBoard* board) {
    if (!board || board->turn().State() != GameState::Playing) return;
    for (Item* it : board->GetItems()) {
        if (it->NextType() != ItemsTypes::NONE) it->ChangeType();
    }
}

// ---- destruction --------------------------------------------------------------------------------

void Item::DestroyItem(bool showScore, bool particles, Item* exploded, bool explEffect) {
    if (!isActiveAndEnabled()) return;
    Square* sq = square.get();
    // The wire takes the blow in place of the piece: the block is damaged, and the piece stays
    // with its destruction marks cleared.
    if (sq && sq->type == Blocks::SquareTypes::WireBlock) {
        sq->DestroyBlock();
        StopDestroy();
        return;
    }
    if (destroying) return;
    // These three protections hold off an ordinary match only. With `dontDestroyOnThisMove` set, a
    // plain `DestroyItem()` is refused, but a call that names an exploding piece is accepted, as
    // is one while a marmalade target is alive. A piece that is not Explodable refuses them all.
    const bool unprotected = !dontDestroyForThisCombine && !dontDestroyOnThisMove && !needFall;
    bool accept = Explodable() && (exploded || marmaladeTarget.alive() || unprotected);
    // An ingredient stays while there is a next square for it to move on to, even when an
    // explosion hits it.
    if (currentType == ItemsTypes::INGREDIENT && sq && sq->GetNextSquare()) accept = false;
    if (!accept) {
        // A refusal also clears `destroyNext`, so the piece does not stay marked for a later
        // destruction.
        StopDestroy();
        return;
    }
    destroying = true;
    explodedItem = engine::Handle<Item>(exploded);
    explodedColor = exploded ? exploded->color() : -1;
    if (Blocks::Turn* turn = GetTurn()) turn->FindMatches();
    // A routine already under way finishes the job; a second one would score the piece again.
    if (destroycoroutineStarted) return;
    destroycoroutineStarted = true;
    StartCoroutine(DestroyCor(showScore, particles, engine::Handle<Item>(exploded), explEffect));
}

void Item::StopDestroy() {
    destroyNext = false;
    // This also calls off a `DestroyCor` that is waiting for its fixed update, since it checks the
    // flag on waking.
    destroying = false;
    destroycoroutineStarted = false;
}

engine::Routine Item::DestroyCor(bool showScore, bool particles, engine::Handle<Item> exploded, bool explEffect) {
    // From here `switchItem` returns the piece that set this one off, or null if there was none,
    // instead of the drag partner.
    switchItem_ = exploded;
    Core::ISoundEffects::Instance().PlayOneShot("destroy");
    const Vector3 pos = transform()->position();
    if ((explEffect || globalExplEffect) && engine::Prefabs::Has(PieceEffects::kReplace)) {
        if (auto* fx = engine::Prefabs::Instantiate(PieceEffects::kReplace, pos)) engine::Destroy(fx, 1.0f);
    }
    // The splash is for simple pieces that are not about to change kind, and for spirals.
    if (particles && ((currentType == ItemsTypes::NONE && nextType == ItemsTypes::NONE) || currentType == ItemsTypes::SPIRAL)) {
        if (auto* pooler = System::Pool::ObjectPooler::Instance.get(); pooler && pooler->HasPool("FireworkSplash")) {
            if (auto* fx = pooler->GetPooledObject("FireworkSplash", this)) {
                PieceEffects::Play(*fx, pos, color());
                engine::Handle<engine::GameObject> h = fx->handle();
                // The pool takes it back: this piece goes back sooner, and its delayed calls die
                // with its identity.
                pooler->Invoke("splash", [h] {
                    if (auto* p = System::Pool::ObjectPooler::Instance.get(); p && h.get()) p->PutBack(h.get());
                }, 1.0f);
            }
        }
    }
    if (engine::GameObject* badge = plusTimeObj.get()) {
        if (auto* bonus = badge->GetComponent<PlusFiveBonus>()) bonus->Destroy();
        // The badge now ends by its own `Destroy`; with the handle dropped, `InitItem` will not
        // remove it a second time.
        plusTimeObj.reset();
    }
    if (Blocks::Turn* turn = GetTurn()) {
        // Scoring comes before the wait, while the piece still has its board and colour.
        turn->Scored(scoreForItem, pos, color(), showScore);
        turn->itemDestroyed.Invoke(*this);
    }
    co_await engine::WaitForFixedUpdate();
    // The piece may have left meanwhile (its cage took the blow, or it was recycled).
    if (!destroying) co_return;
    // The exploding piece is looked up again through its handle, as it may have gone during the
    // wait, and the kind then gets null. A piece with no kind component leaves at once.
    if (IItemInterface* k = kind()) k->Destroy(this, exploded.get(), nullptr);
    else FinishDestroy(nullptr);
}

void Item::FinishDestroy(std::function<void()> done) {
    // The square is damaged while it still holds the piece, because `Remove` empties it.
    if (Square* sq = square.get()) sq->DestroyBlock();
    Remove(std::move(done));
}

void Item::Remove(std::function<void()> done) {
    auto finish = [](Item* self, std::function<void()> cb) {
        if (Blocks::FieldBoard* board = self->field.get()) {
            // The whole board is searched, not just the piece's own square, so that no square goes
            // on pointing at a piece that is back in the pool.
            for (Square* s : board->GetSquares()) {
                if (s->item() == self) s->set_item(nullptr);
            }
        }
        if (Square* s = self->square.get(); s && s->item() == self) s->set_item(nullptr);
        self->SetFalling(false);
        self->needFall = false;
        self->fallingID = 0;
        self->tutorialItem = false;
        self->PutBack();
        // Runs last, so whoever waits on it finds the squares already cleared and the piece
        // returned.
        if (cb) cb();
    };
    // With a kind pending, the replacement is made first and the clean-up runs as its callback. By
    // then the square holds the new piece, and since the clean-up empties only squares that still
    // hold this one, the replacement stays.
    if (nextType != ItemsTypes::NONE) {
        engine::Handle<Item> self(this);
        StartCoroutine(ChangeTypeCor(
            [self, finish, done](Item*) mutable {
                if (Item* it = self.get()) finish(it, std::move(done));
                else if (done) done();
            },
            false));
        return;
    }
    finish(this, std::move(done));
}

void Item::PutBack() {
    // The square is emptied only if it still holds this piece, so a successor already placed there
    // is kept.
    if (Square* s = square.get(); s && s->item() == this) s->set_item(nullptr);
    destroying = false;
    SetFalling(false);
    effectRunning = false;
    // Without a pooler the object is destroyed instead.
    if (auto* pooler = System::Pool::ObjectPooler::Instance.get()) pooler->PutBack(gameObject());
    else engine::Destroy(gameObject());
}

void Item::SmoothDestroy() {
    if (currentType == ItemsTypes::MULTICOLOR && engine::Prefabs::Has(PieceEffects::kSplashMulticolor)) {
        // It removes itself once its sparks are gone.
        if (auto* fx = engine::Prefabs::Instantiate(PieceEffects::kSplashMulticolor, transform()->position())) {
            PieceEffects::Play(*fx, transform()->position(), -1);
        }
    }
    engine::Handle<Item> self(this);
    // The piece stays on its square for another half second and then leaves without passing
    // through `DestroyItem`, so this path scores nothing and does not damage the square.
    Invoke("SmoothDestroy", [self] {
        Item* it = self.get();
        if (!it) return;
        if (Square* s = it->square.get(); s && s->item() == it) s->set_item(nullptr);
        it->HideSprites(true);
        it->PutBack();
    }, 0.5f);
}

void Item::Hide(bool hide) { HideSprites(hide); }

void Item::HideSprites(bool hide) {
    for (auto* sr : sprRenderer()) sr->set_enabled(!hide);
}

// Ends the protection that spans a whole move; unlike `dontDestroyForThisCombine`, no timer clears
// this flag.
void Item::OnNextMove() { dontDestroyOnThisMove = false; }

}  // namespace Glintfield::Scripts::Items
