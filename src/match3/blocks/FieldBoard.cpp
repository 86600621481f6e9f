/*
 * Builds one match-3 board from fieldData and answers questions about its squares and pieces.
 * CreateField makes the squares, applies their blocks, links them into flow sequences, centres the
 * grid and places the first pieces; a coroutine then recolours ready-made matches and announces
 * the board. The squares lie row by row in squaresArray, with row 0 at the top, and a hole in the
 * board still has a Square, of type NONE, so that indices stay regular. The queries return raw
 * pointers to squares and pieces that the board's objects own.
 */
#include "match3/blocks/FieldBoard.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "match3/items/Item.h"
#include "match3/level/LevelData.h"
#include "match3/system/ICombineFinder.h"
#include "match3/system/ObjectPooler.h"
#include "match3/system/Waits.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/SpriteRenderer.h"

namespace Glintfield::Scripts::Blocks {

using engine::Vector3;
using Items::Item;
using Items::ItemsTypes;

namespace {
constexpr int kMaxFirstFillRounds = 200;
}

void FieldBoard::OnDestroy() {}

// With safe set, coordinates are clamped to the border: on a 9 x 9 board column 12 becomes 8.
// Without it, anything outside gives null. The last size check covers a board whose data is set
// but whose squares are not built yet.
Square* FieldBoard::GetSquare(int col, int row, bool safe) const {
    const int cols = maxCols(), rows = maxRows();
    if (cols <= 0 || rows <= 0) return nullptr;
    if (safe) {
        col = std::clamp(col, 0, cols - 1);
        row = std::clamp(row, 0, rows - 1);
    } else if (col < 0 || row < 0 || col >= cols || row >= rows) {
        return nullptr;
    }
    const std::size_t i = static_cast<std::size_t>(row * cols + col);
    return i < squaresArray.size() ? squaresArray[i].get() : nullptr;
}

// ---- building --------------------------------------------------------------------------------------

void FieldBoard::CreateField() {
    // Stays false until RemoveFirstMatchesCor has finished.
    firstFillDone_ = false;
    if (!GameField.get()) {
        auto* gf = engine::GameObject::Create("GameField", transform());
        GameField = gf->handle();
    }
    const int rows = maxRows(), cols = maxCols();
    // Each cell is indexed straight into levelSquares further down, so a list that is too short
    // must stop the build here.
    if (rows <= 0 || cols <= 0 || static_cast<int>(fieldData.levelSquares.size()) < rows * cols) {
        engine::Debug::LogError("field " + std::to_string(fieldData.subLevel) + ": " + std::to_string(cols) + " x " +
                                std::to_string(rows) + " squares but " +
                                std::to_string(fieldData.levelSquares.size()) + " square entries");
        return;
    }
    // The array gets its full size first, because CreateSquare stores each handle by index.
    squaresArray.assign(static_cast<std::size_t>(rows * cols), {});
    itemsForEditor.assign(squaresArray.size(), nullptr);
    bool chess = false;
    for (int row = 0; row < rows; ++row) {
        // The shade flips after each square, so an even width ends a row on the shade it began
        // with. Eight columns need this extra flip to make the next row start on the other shade;
        // with nine columns the odd count does it.
        if (cols % 2 == 0) chess = !chess;
        for (int col = 0; col < cols; ++col) {
            CreateSquare(col, row, chess);
            chess = !chess;
        }
    }
    for (int i = 0; i < rows * cols; ++i) {
        const auto& def = fieldData.levelSquares[static_cast<std::size_t>(i)];
        const SquareTypes top = def.blocks.empty() ? SquareTypes::NONE : def.blocks.back().squareType;
        const bool layered = !def.blocks.empty() && top != SquareTypes::EmptySquare && top != SquareTypes::NONE;
        const bool legacy = def.blocks.empty() && static_cast<int>(def.block) > static_cast<int>(SquareTypes::EmptySquare);
        const bool anyBlock = !def.blocks.empty() && std::any_of(def.blocks.begin(), def.blocks.end(), [](const auto& l) {
            return l.squareType != SquareTypes::EmptySquare && l.squareType != SquareTypes::NONE;
        });
        // SetType runs only where there is a real block: somewhere in the layer list, or, when
        // that list is empty, in the single block field. Plain squares and holes keep what
        // CreateSquare gave them.
        if (layered || legacy || anyBlock) squaresArray[static_cast<std::size_t>(i)]->SetType(def);
    }
    // The following steps are separate passes because later ones read what earlier ones set on
    // other squares. Teleports must be linked all over the board before entries are corrected, and
    // entries corrected before the search for each square's entry.
    for (auto& h : squaresArray) {
        Square* s = h.get();
        s->SetBorderDirection();
        s->SetTeleports();
        if (!s->IsNone()) s->SetOutline();
    }
    for (auto& h : squaresArray) {
        Square* s = h.get();
        // A square fed by a teleport is not an entry.
        if (s->teleportOrigin.get()) s->isEnterPoint = false;
    }
    for (auto& h : squaresArray) h->enterSquare = engine::Handle<Square>(GetEnterPoint(*h));
    // Counted after the teleport pass, so squares fed by a teleport are not included.
    enterPoints = static_cast<int>(std::count_if(squaresArray.begin(), squaresArray.end(),
                                                 [](const auto& h) { return h->isEnterPoint; }));
    for (auto& h : squaresArray) {
        h->SetDirection();
        h->SetMask();
    }
    // Must run before the next loop, which reads the sequence of each square.
    SetOrderInSequence();
    for (auto& h : squaresArray) {
        Square* s = h.get();
        s->sequenceBeforeThisSquare.clear();
        for (Square* b : s->GetSeqBeforeFromThis()) s->sequenceBeforeThisSquare.emplace_back(b);
        // A square counts as linked only if its sequence has an entry and contains no hole and no
        // undestroyable square. One such obstacle anywhere in the sequence unlinks all its
        // squares, including those above the obstacle.
        bool ok = !s->sequence.empty(), entry = false;
        for (const auto& q : s->sequence) {
            if (!q.get() || q->IsNone() || q->IsUndestroyable()) ok = false;
            else entry = entry || q->isEnterPoint;
        }
        s->linkedEnterSquare = ok && entry;
    }
    for (auto& h : squaresArray) {
        for (const auto& q : h->sequence) h->squaresGroup.push_back(q);
    }
    SetPivot();
    SetPosY(0);
    // Pieces the squares made while they were built (spirals) stood where the grid was before it
    // was centred on the board.
    for (auto& h : squaresArray) {
        if (Item* it = h->item()) {
            const Vector3 p = h->GetPosition();
            it->transform()->SetPosition({p.x, p.y, p.z - 0.2f});
        }
    }
    // The pieces are made once the grid is in its final place, and the coroutine follows because
    // it examines these pieces.
    GenerateNewItems(false);
    StartCoroutine(RemoveFirstMatchesCor());
}

void FieldBoard::CreateSquare(int col, int row, bool chess) {
    auto* go = engine::GameObject::Create("Square", GameField.get() ? GameField->transform() : transform());
    // Rows grow downwards while y grows upwards, hence the minus sign.
    go->transform()->SetLocalPosition({firstSquarePosition.x + squareWidth * col, firstSquarePosition.y - squareHeight * row, 0});
    auto* sq = go->AddComponent<Square>();
    squaresArray[static_cast<std::size_t>(row * maxCols() + col)] = engine::Handle<Square>(sq);
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::SpriteCache::Get(chess ? squareSprite1 : squarePrefab);
    sr->sortingOrder = -1;
    const auto& def = fieldData.levelSquares[static_cast<std::size_t>(row * maxCols() + col)];
    sq->field = engine::Handle<FieldBoard>(this);
    sq->row = row;
    sq->col = col;
    // Numbers the squares from 1: on a board nine wide, row 2 and column 3 give 2 * 9 + 3 + 1 =
    // 22.
    sq->hashCode = row * maxCols() + col + 1;
    sq->type = SquareTypes::EmptySquare;
    sq->direction = def.direction;
    sq->isEnterPoint = def.enterSquare;
    sq->teleportDestinationCoord = def.teleportCoordinatesLinked;
    const SquareTypes top = def.blocks.empty() ? SquareTypes::EmptySquare : def.blocks.back().squareType;
    // A hole keeps its Square and its place in the array, but it is not drawn, lets nothing in or
    // out and is no entry.
    if (top == SquareTypes::NONE || (def.blocks.empty() && def.block == SquareTypes::NONE)) {
        sr->set_enabled(false);
        sq->type = SquareTypes::NONE;
        sq->canMoveIn = sq->canMoveOut = false;
        sq->isEnterPoint = false;
    }
    go->set_name("Square " + std::to_string(col) + "," + std::to_string(row));
}

// Walks against the flow until it meets an entry, or stops at the last square before a hole or the
// start of the chain. So the result is not always an entry; callers that need one must check
// isEnterPoint. The set of seen squares ends the walk when teleports or directions form a ring.
Square* FieldBoard::GetEnterPoint(Square& square) const {
    std::unordered_set<const Square*> seen;
    Square* cur = &square;
    while (cur && seen.insert(cur).second) {
        if (cur->isEnterPoint && !cur->IsNone()) return cur;
        Square* prev = cur->GetPreviousSquare();
        if (!prev || prev->IsNone()) return cur;
        cur = prev;
    }
    return cur;  // a closed loop of flow: no entry feeds it
}

// Follows the flow from the head and then reverses the list, so the square where pieces come to
// rest is first. A flow A to B to C gives C, B, A. A hole or a square already seen ends the walk.
std::vector<Square*> FieldBoard::GetSquareSequenceStep(Square* head) const {
    std::vector<Square*> seq;
    std::unordered_set<const Square*> seen;
    for (Square* s = head; s && !s->IsNone() && seen.insert(s).second; s = s->GetNextSquare()) seq.push_back(s);
    std::reverse(seq.begin(), seq.end());
    return seq;
}

std::vector<std::vector<Square*>> FieldBoard::ListofSequences(const std::vector<Square*>& enterSquares) const {
    std::vector<std::vector<Square*>> out;
    for (Square* e : enterSquares) out.push_back(GetSquareSequenceStep(e));
    return out;
}

std::vector<std::vector<Square*>> FieldBoard::GetSquareSequence() const {
    std::vector<Square*> entries;
    for (const auto& h : squaresArray) {
        if (h->isEnterPoint && !h->IsNone()) entries.push_back(h.get());
    }
    auto out = ListofSequences(entries);
    // Squares that no entry reaches still need a sequence. For each one left over, the loop climbs
    // to the head of its chain and walks down from there; adding the result to inAny keeps the
    // rest of that chain from being listed again.
    std::unordered_set<const Square*> inAny;
    for (const auto& seq : out) inAny.insert(seq.begin(), seq.end());
    for (const auto& h : squaresArray) {
        Square* s = h.get();
        if (s->IsNone() || inAny.count(s)) continue;
        std::unordered_set<const Square*> seen{s};
        Square* head = s;
        while (Square* prev = head->GetPreviousSquare()) {
            // In a ring there is no real head, so the climb stops before it would repeat a square.
            if (prev->IsNone() || !seen.insert(prev).second) break;
            head = prev;
        }
        auto seq = GetSquareSequenceStep(head);
        inAny.insert(seq.begin(), seq.end());
        out.push_back(std::move(seq));
    }
    return out;
}

std::vector<Square*> FieldBoard::GetCurrentSequence(Square& square) const {
    std::vector<Square*> out;
    for (const auto& h : square.sequence) {
        if (h.get()) out.push_back(h.get());
    }
    return out;
}

void FieldBoard::SetOrderInSequence() {
    for (const auto& seq : GetSquareSequence()) {
        for (std::size_t i = 0; i < seq.size(); ++i) {
            // Order 0 is the downstream end, as the lists are reversed. If two flows join, the
            // shared squares are in both lists, and the later list replaces the order and sequence
            // set by the earlier one.
            seq[i]->orderInSequence = static_cast<int>(i);
            seq[i]->sequence.clear();
            for (Square* q : seq) seq[i]->sequence.emplace_back(q);
        }
    }
}

// Follows the flow from start to dest and appends one point per square, both ends included. If
// dest is not reached, the result is empty, and points passed in through list are dropped as well.
// When start and dest are the same square, it adds a single point.
std::vector<Items::Waypoint> FieldBoard::GetWaypoints(Square* start, Square* dest, std::vector<Items::Waypoint> list) const {
    if (!start || !dest) return list;
    std::unordered_set<const Square*> seen;
    Square* prev = nullptr;
    for (Square* s = start; s && seen.insert(s).second;) {
        // Coming out of a teleport the piece jumps.
        const bool instant = prev && prev->teleportDestination.get() == s;
        list.push_back({s->GetPosition(), engine::Handle<Square>(s), instant});
        if (s == dest) return list;
        Square* next = s->GetNextSquare();
        // A square that is not free blocks the path, and this applies to dest too; start is not
        // tested.
        if (!next || !next->IsFree()) break;
        prev = s;
        s = next;
    }
    // The chain ended before the target: not a path to it.
    list.clear();
    return list;
}

// ---- filling --------------------------------------------------------------------------------------

void FieldBoard::GenerateNewItems(bool falling) {
    IngredientsByEditor = false;
    // The flag is settled over the whole level before any piece is made.
    for (const auto& def : fieldData.levelSquares) {
        if (def.item && def.item->ItemType == ItemsTypes::INGREDIENT) IngredientsByEditor = true;
    }
    for (std::size_t i = 0; i < squaresArray.size(); ++i) {
        Square* s = squaresArray[i].get();
        // Occupied squares are skipped, so pieces that blocks brought along while the board was
        // built stay in place.
        if (!s || s->IsNone() || !s->CanGoInto() || s->item()) continue;
        // On a refill, squares below a solid block are left empty; the first fill ignores this and
        // fills them too.
        if (falling && s->IsHaveSolidAbove()) continue;
        const auto& def = fieldData.levelSquares[i];
        if (!falling && def.item && def.item->IsPlaced()) {
            const auto& placed = *def.item;
            if (Item* piece = s->GenItem(false, placed.ItemType, placed.Color, &placed)) {
                piece->tutorialItem = true;
                // These pointers lead into fieldData.levelSquares, so that list must not be
                // resized or replaced while pieces or itemsForEditor still refer to it.
                piece->itemForEditor = &placed;
                if (i < itemsForEditor.size()) itemsForEditor[i] = &placed;
            }
        }
        // Also covers a designer piece that could not be made: the square then gets a simple one.
        if (!s->item()) GenSimpleItem(falling, *s);
    }
}

void FieldBoard::RegenItems(bool falling) {
    for (const auto& h : squaresArray) {
        Square* s = h.get();
        Item* it = s ? s->item() : nullptr;
        // Only simple pieces get a new colour; special kinds, unavailable squares and squares
        // below a solid block are passed over.
        if (!it || it->currentType != ItemsTypes::NONE || !s->IsAvailable() || s->IsHaveSolidAbove()) continue;
        it->GenColor();
    }
}

Item* FieldBoard::GenSimpleItem(bool falling, Square& square) { return square.GenItem(falling, ItemsTypes::NONE, -1); }

// Does one round and tells whether any piece was recoloured, which is what keeps the caller's loop
// going. Without a finder it returns false, so the loop ends at once. New colours may form new
// matches, so a single round is not enough.
bool FieldBoard::RecolourFirstMatches() {
    System::Combiner::ICombineFinder* finder = turn_.Combines();
    if (!finder) return false;
    bool recoloured = false;
    auto recolour = [&recoloured](Item* it) {
        // Designer pieces keep their colours even inside a match.
        if (!it || it->tutorialItem) return;
        it->GenColor();
        recoloured = true;
    };
    // The matches are those found before this round; a piece that belongs to two of them is simply
    // recoloured twice.
    for (const auto& c : finder->GetCombines(*this)) {
        for (Item* it : c.Items()) recolour(it);
    }
    // A 2 x 2 block of one colour would hand the player a marmalade on the first move.
    if (turn_.squareBlockCells) {
        for (const auto& cell : turn_.squareBlockCells(*this)) {
            if (Square* sq = GetSquare(cell.x, cell.y)) recolour(sq->item());
        }
    }
    return recoloured;
}

engine::Routine FieldBoard::RemoveFirstMatchesCor() {
    // A match made only of designer pieces cannot be recoloured: it ends the loop instead of holding it.
    for (firstFillRounds_ = 0; RecolourFirstMatches(); ++firstFillRounds_) {
        if (firstFillRounds_ == kMaxFirstFillRounds) {
            engine::Debug::LogWarning("first fill of field " + std::to_string(fieldData.subLevel) +
                                      " still has matches after " + std::to_string(kMaxFirstFillRounds) + " rounds");
            break;
        }
        // One round per frame, so a stubborn board does not hold up the game in a single long
        // frame.
        co_await engine::NextFrame();
    }
    for (Item* it : GetItems(false, {}, true)) it->Hide(false);
    // The board is reported ready only after the falling has ended, and firstFillDone_ is set
    // first so that the callback already sees it as true.
    co_await System::WaitFor(std::make_shared<System::WaitWhileFall>(*this));
    firstFillDone_ = true;
    if (turn_.boardReady) turn_.boardReady(*this);
}

// ---- queries --------------------------------------------------------------------------------------

std::vector<Square*> FieldBoard::GetSquares(bool withUndestroyble) const {
    std::vector<Square*> out;
    for (const auto& h : squaresArray) {
        Square* s = h.get();
        if (!s || s->IsNone()) continue;
        if (!withUndestroyble && s->IsUndestroyable()) continue;
        out.push_back(s);
    }
    return out;
}

// Starts from the squares, so it sees only pieces that a square holds. Inactive pieces are always
// left out; the arguments narrow the result further to simple pieces, to pieces not in
// exceptItems, and to pieces not being destroyed.
std::vector<Item*> FieldBoard::GetItems(bool onlySimple, const std::vector<Item*>& exceptItems, bool nonDestroying) const {
    std::vector<Item*> out;
    for (const auto& h : squaresArray) {
        Item* it = h.get() ? h->item() : nullptr;
        if (!it || !it->isActiveAndEnabled()) continue;
        if (onlySimple && it->currentType != ItemsTypes::NONE) continue;
        if (nonDestroying && it->destroying) continue;
        if (std::find(exceptItems.begin(), exceptItems.end(), it) != exceptItems.end()) continue;
        out.push_back(it);
    }
    return out;
}

std::vector<Item*> FieldBoard::GetAllPieces() const {
    std::vector<Item*> out;
    ForEachPiece([&out](Item& it) { out.push_back(&it); });
    return out;
}

std::vector<Item*> FieldBoard::GetJustCreatedItems() const {
    std::vector<Item*> out;
    for (Item* it : GetAllPieces()) {
        if (it->JustCreatedItem()) out.push_back(it);
    }
    return out;
}

// Lists the lowest row first and goes from left to right within a row.
std::vector<Item*> FieldBoard::GetItemsFromBottomOrder() const {
    std::vector<Item*> out;
    for (int r = maxRows() - 1; r >= 0; --r) {
        for (int c = 0; c < maxCols(); ++c) {
            Square* s = GetSquare(c, r);
            if (s && s->item()) out.push_back(s->item());
        }
    }
    return out;
}

// Each drawn piece leaves the pool, so none comes twice. Only simple pieces take part, and asking
// for five when three exist returns three.
std::vector<Item*> FieldBoard::GetRandomItems(int count) const {
    auto pool = GetItems(true);
    std::vector<Item*> out;
    while (count-- > 0 && !pool.empty()) {
        const int i = engine::Random::Range(0, static_cast<int>(pool.size()));
        out.push_back(pool[static_cast<std::size_t>(i)]);
        pool.erase(pool.begin() + i);
    }
    return out;
}

std::vector<Item*> FieldBoard::GetItemsByColor(int color) const {
    std::vector<Item*> out;
    for (Item* it : GetItems()) {
        if (it->color() == color) out.push_back(it);
    }
    return out;
}

std::vector<Item*> FieldBoard::GetAllExtaItems() const {
    std::vector<Item*> out;
    // Every combinable piece of a kind, not only the striped, package, multicolour and marmalade.
    for (Item* it : GetItems()) {
        if (it->currentType != ItemsTypes::NONE && it->Combinable) out.push_back(it);
    }
    return out;
}

std::vector<Square*> FieldBoard::GetEmptySquares() const {
    std::vector<Square*> out;
    for (Square* s : GetSquares()) {
        // Only squares the flow can still fill count as waiting.
        if (!s->item() && s->CanGoInto() && !s->IsObstacle() && !s->IsHaveSolidAbove() && s->linkedEnterSquare)
            out.push_back(s);
    }
    return out;
}

Square* FieldBoard::GetTopSquareInCol(int col) const {
    for (int r = 0; r < maxRows(); ++r) {
        if (Square* s = GetSquare(col, r); s && !s->IsNone()) return s;
    }
    return nullptr;
}

// A column made only of holes adds nothing, so a position in the result need not equal the column
// number; GetBottomRow behaves the same way.
std::vector<Square*> FieldBoard::GetTopRow() const {
    std::vector<Square*> out;
    for (int c = 0; c < maxCols(); ++c) {
        if (Square* s = GetTopSquareInCol(c)) out.push_back(s);
    }
    return out;
}

std::vector<Square*> FieldBoard::GetBottomRow() const {
    std::vector<Square*> out;
    for (int c = 0; c < maxCols(); ++c) {
        for (int r = maxRows() - 1; r >= 0; --r) {
            if (Square* s = GetSquare(c, r); s && !s->IsNone()) {
                out.push_back(s);
                break;
            }
        }
    }
    return out;
}

engine::Rect FieldBoard::GetFieldRect() const {
    Square* first = GetSquare(0, 0);
    if (!first) return {};
    const Vector3 p = first->GetPosition();
    const float w = squareWidth * maxCols(), h = squareHeight * maxRows();
    // GetPosition gives the centre of a square, so half a square is added to reach the outer edge,
    // and the origin is the lower left corner. With 1 x 1 squares, nine rows and the first square
    // at (0, 0), x is -0.5 and y is 0 + 0.5 - 9 = -8.5.
    return {p.x - squareWidth * 0.5f, p.y + squareHeight * 0.5f - h, w, h};
}

std::vector<Square*> FieldBoard::GetFieldSeqment(engine::RectInt rect) const {
    std::vector<Square*> out;
    // The far edges are excluded: y = 2 with height 3 covers rows 2, 3 and 4.
    for (int r = rect.y; r < rect.y + rect.height; ++r) {
        for (int c = rect.x; c < rect.x + rect.width; ++c) {
            if (Square* s = GetSquare(c, r); s && !s->IsNone()) out.push_back(s);
        }
    }
    return out;
}

int FieldBoard::CountSquaresByType(const std::string& typeName) const {
    int n = 0;
    for (Square* s : GetSquares()) {
        // Counts layers and not squares, so a square with two layers of the type adds 2.
        for (Square* l : s->GetLayers()) n += SquareTypesName(l->type) == typeName ? 1 : 0;
    }
    return n;
}

std::vector<Item*> FieldBoard::GetDestroyingItems() const {
    std::vector<Item*> out;
    for (Item* it : GetAllPieces()) {
        if (it->destroying) out.push_back(it);
    }
    return out;
}

bool FieldBoard::DestroyingItemsExist() const { return !GetDestroyingItems().empty(); }

// ---- placement --------------------------------------------------------------------------------------

void FieldBoard::SetPivot() {
    // Centre the grid on the board object.
    if (auto* gf = GameField.get()) {
        // The distance between the first and last centres is one square less than the full width.
        // Nine columns of width 1 give w = 8, so the centres run from -4 to 4 around the board
        // object. Subtracting firstSquarePosition cancels the offset that CreateSquare put into
        // each square.
        const float w = squareWidth * (maxCols() - 1), h = squareHeight * (maxRows() - 1);
        gf->transform()->SetLocalPosition({-w * 0.5f - firstSquarePosition.x, h * 0.5f - firstSquarePosition.y, 0});
    }
}

void FieldBoard::SetPosY(float y) {
    Vector3 p = transform()->position();
    p.y = y;
    transform()->SetPosition(p);
}

void FieldBoard::SetPosition(Vector3 pos) { transform()->SetPosition(pos); }
Vector3 FieldBoard::GetPosition() const { return transform()->position(); }

// Derived from the first square's present position, so it follows the board when it is moved; z is
// always 0.
Vector3 FieldBoard::GetCenter() const {
    const auto r = GetFieldRect();
    const auto c = r.center();
    return {c.x, c.y, 0};
}

}  // namespace Glintfield::Scripts::Blocks
