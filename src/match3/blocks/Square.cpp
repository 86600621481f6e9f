/*
 * Keeps the stack of layers and the piece of a board square, and drives the square's building,
 * damage, falls and refills. The live layer on top decides what pieces may do, so the cached type
 * has to be refreshed whenever the stack changes. Damage takes off a layer or clears the handle of
 * a dead piece; an emptied entry square then starts a routine that generates a new piece from
 * outside the board. A resting piece looks along nextSquare for the furthest free square and falls
 * there. Those links come from the building steps, where borders and teleports must be in place
 * before directions are resolved.
 */
#include "match3/blocks/Square.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "match3/blocks/BlockTemplate.h"
#include "match3/blocks/FieldBoard.h"
#include "match3/blocks/SubSquare.h"
#include "match3/blocks/ThrivingBlock.h"
#include "match3/items/IItemInterface.h"
#include "match3/items/Item.h"
#include "match3/level/Directions.h"
#include "match3/level/LevelData.h"
#include "match3/system/ObjectPooler.h"
#include "core/ISoundEffects.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

namespace Glintfield::Scripts::Blocks {

using Core::GameState;
using engine::Vector2;
using engine::Vector3;
using Items::Item;
using Items::ItemsTypes;
using Level::Directions;

namespace {
// Compares with a tolerance: the squared distance must be under 1e-10, so vectors less than about
// 0.00001 apart count as equal. Directions are floats and should not be compared exactly.
bool Same(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() < 1e-10f; }
// A disabled layer counts as gone even while its object still exists. RemoveTopLayer relies on
// this: it disables the layer at once but keeps the object for half a second of animation.
bool Alive(const engine::Handle<Square>& h) {
    const Square* s = h.get();
    return s && s->enabled() && s->gameObject() && !s->gameObject()->destroying();
}
// Base sorting orders. CreateLayerObject adds the layer index to the ground, block and above-item
// values, so the gaps matter: a block of index 4 draws at 3 + 4 = 7, while index 5 would reach 8,
// the first order of the layers above pieces.
constexpr int kCellOrder = 0;
constexpr int kGroundOrder = 1;
constexpr int kBlockOrder = 3;
constexpr int kAboveItemOrder = 8;
constexpr int kBorderOrder = 9;
}  // namespace

Item* Square::item() const { return item_.get(); }
FieldBoard* Square::GetField() const { return field.get(); }
Turn* Square::GetTurn() const {
    FieldBoard* board = field.get();
    return board ? &board->turn() : nullptr;
}

namespace {
Level::LevelData* LevelOf(const Square& sq) {
    const Turn* turn = sq.GetTurn();
    return turn ? turn->levelData.get() : nullptr;
}
// False off a board, where there is no turn to ask.
bool StateIs(const Square& sq, GameState state) {
    const Turn* turn = sq.GetTurn();
    return turn && turn->StateIs(state);
}
}  // namespace

// The subscribed handler captures this square, so the subscription must not outlive it.
void Square::OnDestroy() { nextMoveSubscription_.Reset(); }

// Stores the piece first, then decides about a refill. Without a board, or with the board being
// destroyed, the handle is still updated but nothing else happens.
void Square::set_item(Item* piece) {
    item_ = engine::Handle<Item>(piece);
    // A board being taken down refills nothing.
    const FieldBoard* board = field.get();
    if (!board || board->gameObject()->destroying()) return;
    // Only an entry square that is not a hole refills itself; other squares wait for pieces to
    // fall in. While the level is being regenerated, squares are emptied without setting off new
    // pieces.
    if (!piece && isEnterPoint && !IsNone() && !StateIs(*this, GameState::RegenLevel)) CheckNullItem();
}

// Walks from the end of the list because layers are stored bottom first, skipping dead handles
// that have not been erased yet. With no live layer the square answers for itself, so the result
// is never null and callers use it unchecked.
Square* Square::GetTopLayer() const {
    for (auto it = subSquares.rbegin(); it != subSquares.rend(); ++it) {
        if (Alive(*it)) return it->get();
    }
    return const_cast<Square*>(this);
}

// Live layers only, bottom first. Empty for a bare square, unlike GetTopLayer, which then gives
// the square itself.
std::vector<Square*> Square::GetLayers() const {
    std::vector<Square*> out;
    for (const auto& h : subSquares) {
        if (Alive(h)) out.push_back(h.get());
    }
    return out;
}

Vector3 Square::GetPosition() const { return transform()->position(); }

// ---- layers --------------------------------------------------------------------------------------

void Square::SetType(const Level::SquareBlocks& squareBlocks) {
    // An empty list falls back to the single block and obstacle fields; otherwise the list alone
    // describes the square.
    if (squareBlocks.blocks.empty()) {
        SetType(squareBlocks.block, squareBlocks.blockLayer, squareBlocks.obstacle, squareBlocks.obstacleLayer);
        return;
    }
    // How many layers of the same kind lie under this one, counted as the loop goes (the build
    // stays linear in the number of layers).
    int run = 0;
    for (std::size_t i = 0; i < squareBlocks.blocks.size(); ++i) {
        const auto& layer = squareBlocks.blocks[i];
        // Kinds A, A, B give runs 0, 1, 0, so the second A takes its template's layer 1 and B
        // starts again at 0. A run longer than the template repeats its last layer, by the clamp
        // below.
        run = i > 0 && squareBlocks.blocks[i - 1].squareType == layer.squareType ? run + 1 : 0;
        const BlockTemplate* tpl = BlockTemplates::Get(layer.squareType);
        const int index = tpl ? std::min(run, tpl->TemplateCount() - 1) : run;
        CreateSubblock(layer.squareType, tpl, index, layer);
    }
}

// Builds a layer as a child object and copies to it the square's place and the template's rules.
// It does not add the layer to subSquares or update this square's type; the callers do both, since
// the position in the stack depends on the kind.
engine::GameObject* Square::CreateLayerObject(SquareTypes kind, const BlockTemplate& tpl, int index,
                                              const Level::SquareTypeLayer* layer, float z) {
    auto* go = engine::GameObject::Create(std::string(SquareTypesName(kind)), transform());
    Square* sq = kind == SquareTypes::ThrivingBlock ? static_cast<Square*>(go->AddComponent<ThrivingBlock>())
                                                    : static_cast<Square*>(go->AddComponent<SubSquare>());
    FieldBoard* board = field.get();
    sq->field = field;
    // Called as soon as the field is set but before mainSquare, row, col and type are filled in,
    // so an override may use the board but not those.
    sq->Placed();
    sq->mainSquare = engine::Handle<Square>(this);
    sq->hashCode = hashCode;
    sq->row = row;
    sq->col = col;
    sq->type = kind;
    sq->direction = direction;
    sq->canMoveIn = tpl.canMoveIn;
    sq->canMoveOut = tpl.canMoveOut;
    sq->undestroyable = tpl.undestroyable;
    sq->aboveItem = tpl.aboveItem;
    const BlockLayerTemplate* lt = tpl.Layer(index);
    sq->score = lt ? lt->score : tpl.score;
    if (layer && layer->size.x > 0 && layer->size.y > 0) sq->sizeInSquares = layer->size;
    else sq->sizeInSquares = kind == SquareTypes::BigBlock ? tpl.sizeInSquares : Level::Vector2Int{1, 1};
    // A big block's body sits between the squares it covers.
    const float step = board ? board->squareWidth : 1.2f;
    // Moves the body from the centre of this square to the middle of the area it covers, which
    // extends right and down. A 2x2 block with a step of 1.2 gets the offset (0.6, -0.6).
    Vector2 offset{(sq->sizeInSquares.x - 1) * step * 0.5f, (sq->sizeInSquares.y - 1) * -step * 0.5f};
    float angle = 0;
    if (layer && layer->rotate) {
        angle = 90;
        // A quarter turn swaps the sides: a 3x1 layer with a step of 1.2 sits at (0, -1.2) instead
        // of (1.2, 0). sizeInSquares itself keeps the unrotated size.
        offset = {(sq->sizeInSquares.y - 1) * step * 0.5f, (sq->sizeInSquares.x - 1) * -step * 0.5f};
    }
    go->transform()->SetLocalPosition({offset.x, offset.y, z});
    go->transform()->SetLocalEulerZ(angle);
    if (lt && !lt->picture.empty()) {
        auto* sr = go->AddComponent<engine::SpriteRenderer>();
        sr->sprite = engine::SpriteCache::Get(lt->picture);
        const bool ground = kind == SquareTypes::SugarSquare || kind == SquareTypes::JellyBlock;
        // The index is added so that higher layers of a kind draw over lower ones; sugar and jelly
        // start lower, as ground.
        sr->sortingOrder = (tpl.aboveItem ? kAboveItemOrder : ground ? kGroundOrder : kBlockOrder) + index;
        if (kind == SquareTypes::BigBlock) {
            sr->drawMode = engine::SpriteDrawMode::Sliced;
            sr->size = {sq->sizeInSquares.x * step, sq->sizeInSquares.y * step};
        }
    }
    return go;
}

void Square::CreateSubblock(SquareTypes kind, const BlockTemplate* tpl, int index, const Level::SquareTypeLayer& layer) {
    if (kind == SquareTypes::NONE || kind == SquareTypes::EmptySquare || !tpl) return;
    // A spiral is a piece rather than a layer, so it is generated onto the square and the stack
    // stays as it was.
    if (kind == SquareTypes::SpiralBlock) {
        GenItem(false, ItemsTypes::SPIRAL, -1);
        return;
    }
    // This square is covered by a body that belongs to another square. It takes a handle to the
    // owner's existing layer instead of creating a second one, so both see it vanish together. The
    // owner must already have its layers: if none of this kind is found, nothing is added.
    if (layer.anotherSquare) {
        FieldBoard* board = field.get();
        Square* owner = board ? board->GetSquare(layer.originalPos.x, layer.originalPos.y) : nullptr;
        if (owner && owner != this) {
            for (Square* l : owner->GetLayers()) {
                if (l->type == kind) {
                    subSquares.emplace_back(l);
                    type = kind;
                    undestroyable = l->undestroyable;
                    return;
                }
            }
        }
        return;
    }
    auto* go = CreateLayerObject(kind, *tpl, index, &layer, -0.01f * (index + 1));
    Square* sq = go->GetComponent<Square>();
    if (auto* level = LevelOf(*this)) level->SetSquareTarget(*go, kind, nullptr);
    // Jelly goes to the bottom of the stack whatever the order of the list, so the type below is
    // read from the actual top layer and not from the one just made.
    if (kind == SquareTypes::JellyBlock) subSquares.insert(subSquares.begin(), engine::Handle<Square>(sq));
    else subSquares.emplace_back(sq);
    type = GetTopLayer() == this ? SquareTypes::EmptySquare : GetTopLayer()->type;
    undestroyable = sq->undestroyable;
}

void Square::SetType(SquareTypes _type, int sqLayer, SquareTypes obstacleType, int obLayer) {
    bool exists = false;
    for (Square* l : GetLayers()) exists = exists || l->type == _type;
    // Layers are added only when the kind is new to the square. A hole or an undestroyable top
    // layer also refuses them. The obstacle at the end is handled separately and does not depend
    // on this test.
    if (_type != type && !exists && !IsNone() && !GetTopLayer()->undestroyable) {
        const BlockTemplate* tpl = static_cast<int>(_type) > static_cast<int>(SquareTypes::EmptySquare)
                                       ? BlockTemplates::Get(_type)
                                       : nullptr;
        if (tpl) {
            // Jelly goes under everything else: gathered, then put in front in one move, in the
            // order one insertion at the front per layer would give.
            std::vector<engine::Handle<Square>> jelly;
            for (int i = 0; i < sqLayer; ++i) {
                auto* go = CreateLayerObject(_type, *tpl, std::min(i, tpl->TemplateCount() - 1), nullptr, -0.01f);
                Square* sq = go->GetComponent<Square>();
                if (auto* level = LevelOf(*this)) level->SetSquareTarget(*go, _type, nullptr);
                if (_type == SquareTypes::JellyBlock) jelly.emplace_back(sq);
                else subSquares.emplace_back(sq);
                undestroyable = sq->undestroyable;
            }
            // Reversed on purpose: jelly made as 0, 1, 2 ends up as 2, 1, 0 from the bottom, with
            // layer 0 on top. For other kinds the gathered list is empty and this does nothing.
            subSquares.insert(subSquares.begin(), jelly.rbegin(), jelly.rend());
            if (sqLayer > 0) type = GetTopLayer()->type;
        }
    }
    if (obstacleType != SquareTypes::NONE) CreateObstacle(obstacleType, obLayer);
}

// Adds obLayer layers on top of whatever is there; a count of zero leaves the square untouched.
// Layers beyond the template's count reuse its last one.
void Square::CreateObstacle(SquareTypes obstacleType, int obLayer) {
    if (obstacleType == SquareTypes::SpiralBlock) {
        GenItem(false, ItemsTypes::SPIRAL, -1);
        return;
    }
    const BlockTemplate* tpl = BlockTemplates::Get(obstacleType);
    if (!tpl) return;
    for (int i = 0; i < obLayer; ++i) {
        auto* go = CreateLayerObject(obstacleType, *tpl, std::min(i, tpl->TemplateCount() - 1), nullptr, -0.5f);
        Square* sq = go->GetComponent<Square>();
        if (auto* level = LevelOf(*this)) level->SetSquareTarget(*go, obstacleType, nullptr);
        subSquares.emplace_back(sq);
        type = obstacleType;
        undestroyable = sq->undestroyable;
    }
}

// ---- pieces --------------------------------------------------------------------------------------

Item* Square::GenItem(bool falling, ItemsTypes itemType, int color, const Level::ItemForEditor* squareBlockItem) {
    if (IsNone() && !CanGoInto()) return nullptr;
    auto* pooler = System::Pool::ObjectPooler::Instance.get();
    FieldBoard* board = field.get();
    engine::GameObject* go = nullptr;
    auto* level = LevelOf(*this);
    // A piece of no fixed kind is chosen in order: an ingredient if the level collects them at the
    // bottom and the turn's spawner offers one, then marmalade, which comes only with falling
    // refills, then a plain piece. Each step runs only if the earlier ones gave no object.
    if (itemType == ItemsTypes::NONE) {
        const bool reachBottom = level && level->IsTargetByActionExist(TargetScripts::CollectingTypes::ReachBottom);
        if (reachBottom && !IsObstacle() && board && !board->IngredientsByEditor && board->turn().ingredientSpawn) {
            if (Item* ingredient = board->turn().ingredientSpawn(*this)) {
                go = ingredient->gameObject();
                color = ingredient->color();  // the spawner chose which ingredient is wanted
            }
        }
        // Refills of a level that allows marmalade now and then bring one.
        if (!go && pooler && falling && Item::GenMarmalade(*this))
            go = pooler->GetPooledObject(std::string(Items::ItemsTypesName(ItemsTypes::MARMALADE)), this);
        if (!go && pooler) go = pooler->GetPooledObject("Item", this);
    } else if (pooler) {
        go = pooler->GetPooledObject(std::string(Items::ItemsTypesName(itemType)), this);
    }
    // The name set in the editor is only a fallback, used when the choice above produced no
    // object.
    if (!go && pooler && squareBlockItem && !squareBlockItem->Item.empty())
        go = pooler->GetPooledObject(squareBlockItem->Item, this);
    if (!go) {
        engine::Debug::LogError("there is no " + std::string(Items::ItemsTypesName(itemType)) + " in pool ");
        return nullptr;
    }
    Item* piece = go->GetComponent<Item>();
    if (!piece) {
        engine::Debug::LogError("pooled object " + go->name() + " has no piece");
        // The object was already taken from the pool, so it has to be handed back before giving
        // up.
        if (pooler) pooler->PutBack(go);
        return nullptr;
    }
    piece->InitItem();
    go->transform()->SetLocalScale({Item::kBoardScale, Item::kBoardScale, 1});
    piece->square = engine::Handle<Square>(this);
    piece->field = field;
    if (Items::IItemInterface* kind = piece->kind()) kind->Placed(*piece);
    piece->needFall = falling;
    if (level) level->SetItemTarget(*piece);
    // A color of -1 means none was requested and the piece draws its own. This comes after the
    // square and field are set, so the piece already knows where it stands.
    if (color == -1) piece->GenColor();
    else piece->color(color);
    // Announces only pieces the board chose itself; those of a requested kind or from the editor
    // are left out.
    if (board && itemType == ItemsTypes::NONE && !squareBlockItem) board->turn().pieceDrawn.Invoke(*piece);
    const Vector3 pos = GetPosition();
    if (!falling) {
        go->transform()->SetPosition({pos.x, pos.y, pos.z - 0.2f});
    } else {
        const float h = board ? board->squareHeight : 1.2f;
        // A falling piece starts one cell upstream. With direction (0, -1) and a height of 1.2, a
        // square at y = 2 gets its piece at y = 3.2.
        go->transform()->SetPosition({pos.x - direction.x * h, pos.y - direction.y * h, pos.z - 0.2f});
        piece->JustCreatedItem(true);
    }
    const GameState state = board ? board->turn().State() : GameState::Map;
    // During play a square does not take the piece if a square upstream holds one that is neither
    // falling nor due to fall. For an entry square that test is false, so a refill is always
    // registered there, which is what lets CheckNullItemCor finish.
    if (!((state == GameState::Playing || state == GameState::Tutorial) && IsHaveFallingItemsAbove())) set_item(piece);
    piece->StartFallingTo(piece->GenerateWaypoints(this));
    return piece;
}

// ---- neighbours and flow ---------------------------------------------------------------------------

Square* Square::Neighbor(int dCol, int dRow, Vector2 dir, bool considerRestrictions, bool safe) const {
    // A layer answers for the board square it lies on, so the coordinates and the restrictions are
    // both taken from there.
    const Square* base = mainSquare.get() ? mainSquare.get() : this;
    FieldBoard* board = base->field.get();
    if (!board) return nullptr;
    if (considerRestrictions && base->IsDirectionRestricted(dir)) return nullptr;
    return board->GetSquare(base->col + dCol, base->row + dRow, safe);
}

Square* Square::GetNeighborLeft(bool c, bool s) const { return Neighbor(-1, 0, Directions::Left, c, s); }
Square* Square::GetNeighborRight(bool c, bool s) const { return Neighbor(1, 0, Directions::Right, c, s); }
Square* Square::GetNeighborTop(bool c, bool s) const { return Neighbor(0, -1, Directions::Up, c, s); }
Square* Square::GetNeighborBottom(bool c, bool s) const { return Neighbor(0, 1, Directions::Down, c, s); }

std::vector<Square*> Square::GetAllNeghborsCross() const {
    std::vector<Square*> out;
    for (Square* s : {GetNeighborBottom(), GetNeighborTop(), GetNeighborLeft(), GetNeighborRight()}) {
        if (s && !s->IsNone()) out.push_back(s);
    }
    return out;
}

std::vector<Square*> Square::GetVerticalNeghbors() const {
    std::vector<Square*> out;
    for (Square* s : {GetNeighborBottom(), GetNeighborTop()}) {
        if (s && !s->IsNone()) out.push_back(s);
    }
    return out;
}

bool Square::IsDirectionRestricted(Vector2 dir) const {
    for (const Vector2& d : directionRestriction) {
        if (Same(d, dir)) return true;
    }
    return false;
}

// Finds the square whose flow leads here. A teleport entrance wins over neighbours; then the first
// neighbour pointing at this square is taken, in the order bottom, top, left, right. Borders
// count, as the neighbour calls keep their default restrictions.
Square* Square::GetPreviousSquare() const {
    if (Square* origin = teleportOrigin.get()) return origin;
    if (Square* b = GetNeighborBottom(); b && Same(b->direction, Directions::Up)) return b;
    if (Square* t = GetNeighborTop(); t && Same(t->direction, Directions::Down)) return t;
    if (Square* l = GetNeighborLeft(); l && Same(l->direction, Directions::Right)) return l;
    if (Square* r = GetNeighborRight(); r && Same(r->direction, Directions::Left)) return r;
    return nullptr;
}

// Follows the flow to its last square, stopping before a hole or before origin. The visited set
// ends the walk if teleports or directions form a loop. Returns this square when there is nowhere
// to go.
Square* Square::GetNextSquareRecursively(Square* origin) {
    std::unordered_set<const Square*> seen{this};
    Square* s = GetNextSquare();
    Square* last = this;
    while (s && !s->IsNone() && seen.insert(s).second) {
        if (s == origin) break;
        last = s;
        s = s->GetNextSquare();
    }
    return last;
}

// The order number grows upstream, so larger numbers are squares whose pieces arrive here later.
// On a sequence numbered 0 to 4, square 2 gets 3 and then 4, nearest first.
std::vector<Square*> Square::GetSeqBeforeFromThis() const {
    std::vector<std::pair<int, Square*>> found;
    for (const auto& h : sequence) {
        Square* s = h.get();
        if (s && s != this && s->orderInSequence > orderInSequence) found.emplace_back(s->orderInSequence, s);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Square*> out;
    for (auto& [o, s] : found) out.push_back(s);
    return out;
}

// ---- predicates --------------------------------------------------------------------------------------

bool Square::IsAvailable() const { return !IsNone() && !GetTopLayer()->undestroyable; }
// Reads the flags of the top layer, so a layer lower down that blocks pieces has no effect until
// it is uncovered. An undestroyable top blocks movement whatever its two move flags say.
bool Square::CanGoInto() const {
    const Square* t = GetTopLayer();
    return t->canMoveIn && !t->undestroyable;
}
bool Square::CanGoOut() const {
    const Square* t = GetTopLayer();
    return t->canMoveOut && !t->undestroyable;
}
// Blocking in one direction is enough: a layer that lets pieces in but not out is an obstacle too.
bool Square::IsObstacle() const {
    const Square* t = GetTopLayer();
    return !t->canMoveIn || !t->canMoveOut || t->undestroyable;
}
bool Square::IsUndestroyable() const { return GetTopLayer()->undestroyable; }
// Narrower than IsObstacle: the top layer must keep pieces out and be breakable. One that only
// stops pieces leaving does not count.
bool Square::IsHaveDestroybleObstacle() const {
    const Square* t = GetTopLayer();
    return !t->undestroyable && !t->canMoveIn;
}

// True if a square upstream is a hole or stops pieces from passing through, which cuts this one
// off from its supply. An entry square is fed from outside the board, so nothing can be above it.
bool Square::IsHaveSolidAbove() const {
    if (isEnterPoint) return false;
    for (const auto& h : sequenceBeforeThisSquare) {
        const Square* s = h.get();
        if (!s || s == this) continue;
        if (!s->CanGoOut() || !s->CanGoInto() || s->IsNone()) return true;
    }
    return false;
}

bool Square::IsHaveFallingItemsAbove() const {
    if (isEnterPoint) return false;
    for (const auto& h : sequenceBeforeThisSquare) {
        const Square* s = h.get();
        if (!s || s == this) continue;
        const Item* it = s->item();
        // Counts pieces at rest: one that is already falling, or marked to fall, does not make
        // this true.
        if (it && !it->falling() && !it->needFall) return true;
    }
    return false;
}

bool Square::IsItemAbove() const {
    if (isEnterPoint) return false;
    for (const auto& h : sequenceBeforeThisSquare) {
        const Square* s = h.get();
        if (!s) continue;
        // Relies on the list being nearest first: a piece counts only if it comes before the first
        // hole or obstacle. It is tested first, so a piece sitting in a blocked square still
        // counts.
        if (s->item()) return true;
        if (s->IsNone() || s->IsObstacle()) return false;
    }
    return false;
}

// ---- damage --------------------------------------------------------------------------------------

void Square::DestroyBlock(bool destroyBigBlock) {
    // A square is hit once per destruction pass: the turn's iteration number is kept for a second
    // and further calls return here. This also stops neighbours from hitting each other back and
    // forth. If the turn's number is 0, no lock is set.
    if (destroyIteration != 0) return;
    const Turn* turn = GetTurn();
    destroyIteration = turn ? turn->destLoopIterations : 0;
    if (destroyIteration != 0) Invoke("DestroyIteration", [this] { destroyIteration = 0; }, 1.0f);
    Square* top = GetTopLayer();
    if (top->undestroyable) return;
    Item* own = item();
    // Damage spreads only from a square that pieces can enter. A neighbour that keeps them out
    // takes the hit but does not pass it on, so a wall of blocks loses only the ones next to the
    // hit.
    if (top->canMoveIn) {
        for (Square* n : GetAllNeghborsCross()) {
            if (!n->CanGoInto()) n->DestroyBlock(false);
        }
        // Spirals next to the hit break as well, but a square holding a spiral does not break
        // other spirals, so a group of them does not go in a chain.
        for (Square* n : GetAllNeghborsCross()) {
            Item* ni = n->item();
            if (n->CanGoInto() && ni && ni->currentType == ItemsTypes::SPIRAL &&
                !(own && own->currentType == ItemsTypes::SPIRAL))
                n->DestroyBlock(false);
        }
    }
    if (own && own->currentType == ItemsTypes::SPIRAL && !own->destroying) own->DestroyItem(true, true);
    std::erase_if(subSquares, [](const engine::Handle<Square>& h) { return !Alive(h); });
    if (!subSquares.empty()) {
        top = GetTopLayer();
        // Jelly lies at the bottom, so this type means nothing else is left above it. It is not
        // removed by this route.
        if (type == SquareTypes::JellyBlock) return;
        // Layers of this sort give way only when the caller asks for it with destroyBigBlock.
        if (top->isSquareToClear && !destroyBigBlock) return;
        RemoveTopLayer();
    }
    if (Turn* turn = GetTurn(); turn && GetTopLayer()->isSquareToClear) turn->layerDestroyed.Invoke(*GetTopLayer());
    // A nonzero slot with a dead handle means a piece was here and has been destroyed, as opposed
    // to a square that never had one. Clearing it through set_item is what starts the refill of an
    // entry square. The second case restarts the refill of an entry square that was empty under a
    // block, since its routine stops while covered.
    if (!IsNone() && !IsObstacle() && item_.slot() != 0 && !item_.alive()) set_item(nullptr);
    else if (!IsNone() && !IsObstacle() && !item() && isEnterPoint) set_item(nullptr);
}

void Square::RemoveTopLayer() {
    Square* top = GetTopLayer();
    if (top == this) return;
    Core::ISoundEffects::Instance().PlayOneShot("block_destroy");
    if (Turn* turn = GetTurn()) {
        // Told before the layer is disabled, so listeners still find it as the live top layer.
        turn->layerDestroyed.Invoke(*top);
        turn->ShowScore(top->score, GetPosition(), 0);
    }
    // The layer is gone for the board at once; its picture flies up for half a second.
    top->set_enabled(false);
    engine::GameObject* go = top->gameObject();
    // The world position is saved before detaching and set again afterwards, so the picture leaves
    // from where it stood. Detaching also keeps it independent of this square while it flies.
    const Vector3 p = go->transform()->position();
    go->transform()->SetParent(nullptr);
    go->transform()->SetPosition(p);
    engine::Tweens::Move(*go->transform(), {p.x, p.y + 5.0f, p.z}, 0.5f);
    engine::Destroy(go, 0.5f);
    // Drops dead handles and works out the cached type and undestroyable flag again. A square with
    // no layers left becomes an EmptySquare that can be destroyed.
    auto refresh = [](Square& s) {
        std::erase_if(s.subSquares, [](const engine::Handle<Square>& h) { return !Alive(h); });
        Square* now = s.GetTopLayer();
        s.type = now == &s ? SquareTypes::EmptySquare : now->type;
        s.undestroyable = now == &s ? false : now->undestroyable;
    };
    refresh(*this);
    // Squares sharing a big block's body lose it too.
    if (top->sizeInSquares.x * top->sizeInSquares.y > 1) {
        if (FieldBoard* board = field.get()) {
            for (Square* s : board->GetSquares()) {
                if (s != this) refresh(*s);
            }
        }
    }
}

// Protects the square until the turn next ends, when OnNextMove lifts the lock and drops the
// subscription. Off a board nothing is subscribed, so the flag stays until OnNextMove is called
// directly.
void Square::SetDontDestroyOnMove() {
    dontDestroyOnThisMove = true;
    if (Turn* turn = GetTurn()) nextMoveSubscription_ = turn->turnEnded.Subscribe([this] { OnNextMove(); });
}

void Square::OnNextMove() {
    dontDestroyOnThisMove = false;
    nextMoveSubscription_.Reset();
}

// ---- falls --------------------------------------------------------------------------------------

void Square::CheckFallOut() {
    if (const Turn* turn = GetTurn(); turn && turn->StopFall()) return;
    Item* piece = item();
    if (!piece || !CanGoOut()) return;
    // Most resting pieces have a piece in front, where the walk below would stop at once: they are
    // let go before any position is worked out.
    if (const Square* next = GetNextSquare(); !next || next->IsNone() || next->item() || !next->CanGoInto()) return;
    const Vector3 d = piece->transform()->position() - GetPosition();
    // A piece more than 0.3 units from the centre is still on its way here; it must arrive before
    // it is sent on.
    if (Vector2{d.x, d.y}.Magnitude() > 0.3f) return;
    Square* target = nullptr;
    Square* cur = this;
    // Every resting piece asks this every frame: the squares walked (a few) are kept in one
    // reused list rather than a set made each call.
    static std::vector<const Square*> seen;
    // The list is static and shared by all squares, so it is started afresh here with this square.
    // It ends the walk when the flow leads back to a square already passed.
    seen.assign(1, this);
    const auto firstVisit = [](const Square* s) {
        if (std::find(seen.begin(), seen.end(), s) != seen.end()) return false;
        seen.push_back(s);
        return true;
    };
    while (Square* next = cur->GetNextSquare()) {
        if (next->IsNone() || next->item() || !next->CanGoInto() || !firstVisit(next)) break;
        // A teleport link counts as one step however far apart its ends are.
        const bool teleportStep = cur->teleportDestination.get() == next;
        const int grid = std::abs(next->col - cur->col) + std::abs(next->row - cur->row);
        // Stops at a link that is not a plain step: the next square must be at most one cell away
        // and at most one place away in the sequence.
        if (!teleportStep && (grid >= 2 || std::abs(next->orderInSequence - cur->orderInSequence) > 1)) break;
        target = next;
        cur = next;
    }
    // The piece is sent straight to the furthest free square found. With three empty squares ahead
    // and a piece on the fourth, it falls to the third in one go.
    if (target && target->CanGoInto() && !target->item()) piece->ReplaceCurrentSquareToFalling(target);
}

// The flag allows a single refill routine per square. Calls made while it runs, such as when the
// new piece leaves at once, are ignored because the loop sees the empty square itself.
void Square::CheckNullItem() {
    if (refilling_ || !isActiveAndEnabled()) return;
    refilling_ = true;
    StartCoroutine(CheckNullItemCor());
}

// Tries once a frame until the square holds a piece, so a failed generation or a blocked supply is
// simply tried again. If a block covers the square it gives up, and DestroyBlock starts it again
// once the block is gone. Each way out of the loop reaches the line that clears the flag.
engine::Routine Square::CheckNullItemCor() {
    while (!item()) {
        // A covered entry square never generates into its block.
        if (IsObstacle()) break;
        if (!IsHaveSolidAbove() && isEnterPoint) GenItem(true, ItemsTypes::NONE, -1);
        if (item()) break;
        co_await engine::NextFrame();
    }
    refilling_ = false;
}

// ---- building --------------------------------------------------------------------------------------

void Square::SetBorderDirection() {
    if (IsNone()) return;
    FieldBoard* board = field.get();
    auto place = [&](Square* n, Vector2 here, Vector2 there, bool vertical) {
        // A border is needed where two flows run against each other: down (0, -1) beside up (0, 1)
        // adds up to zero. Squares flowing the same way, or at right angles, get none.
        if (!n || n->IsNone() || !Same(direction + n->direction, {0, 0})) return;
        auto* go = engine::GameObject::Create("border", transform());
        const float off = (board ? board->squareWidth : 1.2f) * 0.5f;
        go->transform()->SetLocalPosition({here.x * off, here.y * off, -0.3f});
        if (!(Same(direction, Directions::Up) || Same(direction, Directions::Down)) || vertical)
            go->transform()->SetLocalEulerZ(vertical ? 90.0f : 0.0f);
        auto* sr = go->AddComponent<engine::SpriteRenderer>();
        sr->sprite = engine::SpriteCache::Get(borderSprite);
        sr->sortingOrder = kBorderOrder;
        // If a square gets both a right and a bottom border, the handle keeps the bottom one,
        // placed last; the restrictions of both remain.
        border = go->handle();
        directionRestriction.push_back(here);
        n->directionRestriction.push_back(there);
    };
    // Only right and bottom are looked at, so each pair of neighbours is handled once; place
    // writes the restriction to both squares. This has to come before SetDirection, which respects
    // restrictions when it picks the next square.
    place(GetNeighborRight(false), Directions::Right, Directions::Left, true);
    place(GetNeighborBottom(false), Directions::Down, Directions::Up, false);
}

// Links both ends, since SetDirection uses the destination for the next square and the origin for
// the exit marker. If two squares lead to the same destination, it keeps the one linked last as
// its origin.
void Square::SetTeleports() {
    if (teleportDestinationCoord == Level::Vector2Int::None()) return;
    FieldBoard* board = field.get();
    Square* dest = board ? board->GetSquare(teleportDestinationCoord.x, teleportDestinationCoord.y) : nullptr;
    if (!dest || dest == this) return;
    teleportDestination = engine::Handle<Square>(dest);
    dest->teleportOrigin = engine::Handle<Square>(this);
}

void Square::SetOutline() {
    FieldBoard* board = field.get();
    const float half = (board ? board->squareWidth : 1.2f) * 0.5f;
    struct Side {
        Square* n;
        Vector2 dir;
    };
    for (const Side& side : {Side{GetNeighborTop(false), Directions::Up}, Side{GetNeighborBottom(false), Directions::Down},
                             Side{GetNeighborLeft(false), Directions::Left}, Side{GetNeighborRight(false), Directions::Right}}) {
        // A line is drawn only where the square meets a hole or has no neighbour. At a width of
        // 1.2 it lies 0.6 + 0.04 = 0.64 from the centre, just outside the cell.
        if (side.n && !side.n->IsNone()) continue;
        auto* go = engine::GameObject::Create("outline", transform());
        go->transform()->SetLocalPosition({side.dir.x * (half + 0.04f), side.dir.y * (half + 0.04f), -0.1f});
        if (side.dir.x != 0) go->transform()->SetLocalEulerZ(90);
        auto* sr = go->AddComponent<engine::SpriteRenderer>();
        sr->sprite = engine::SpriteCache::Get(board ? board->outline1 : "Squares/outline_1");
        sr->sortingOrder = kCellOrder;
    }
}

void Square::SetDirection() {
    // A teleport overrides the direction. Otherwise the next square is the neighbour the flow
    // points to, or none if a border blocks the way or the direction is not a known one. Holes get
    // their link too; only the markers are skipped for them.
    if (Square* dest = teleportDestination.get()) {
        nextSquare = engine::Handle<Square>(dest);
    } else if (const auto* d = Directions::Find(direction)) {
        nextSquare = engine::Handle<Square>(Neighbor(d->dCol, d->dRow, d->vector, true, false));
    } else {
        nextSquare.reset();
    }
    if (IsNone()) return;
    auto marker = [&](const char* sprite, const char* name) {
        auto* go = engine::GameObject::Create(name, transform());
        go->transform()->SetLocalPosition({0, 0, -0.05f});
        auto* sr = go->AddComponent<engine::SpriteRenderer>();
        sr->sprite = engine::SpriteCache::Get(sprite);
        sr->sortingOrder = kGroundOrder;
        return go;
    };
    if (teleportDestination.get()) teleport = marker("Squares/teleport_in", "teleport")->handle();
    if (teleportOrigin.get()) teleportEffect = marker("Squares/teleport_out", "teleportEffect")->handle();
}

void Square::SetMask() {
    if (!isEnterPoint || IsNone()) return;
    FieldBoard* board = field.get();
    const float h = board ? board->squareHeight : 1.2f;
    auto* go = engine::GameObject::Create("mask", transform());
    // The arrow sits outside the board, where the new pieces come from.
    go->transform()->SetLocalPosition({-direction.x * h * 0.62f, -direction.y * h * 0.62f, -0.05f});
    go->transform()->SetLocalScale({0.45f, 0.45f, 1});
    // The added 90 degrees makes downward flow the unturned picture: (0, -1) gives -90 + 90 = 0,
    // and flow to the right (1, 0) gives 90.
    const float angle = std::atan2(direction.y, direction.x) * engine::kRad2Deg + 90.0f;
    go->transform()->SetLocalEulerZ(angle);
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::SpriteCache::Get("Squares/entry_arrow");
    sr->sortingOrder = kBorderOrder;
    mask = go->handle();
}

}  // namespace Glintfield::Scripts::Blocks
