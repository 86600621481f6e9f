/*
 * Finds matches in two ways that meet in CheckCombines. GetCombines walks the board by rows and
 * then by columns, growing lines through FindCombine and AddingItem and noting in dic which line
 * each square joined last; GetMatchesAround floods outward from one piece and hands over a single
 * group. CheckCombines merges crossing lines, asks the library for a bonus kind and returns
 * copies. Working matches live in arena_, which each search reuses from the start, so pointers in
 * dic and match3Combines hold good only until the next search.
 */
#include "match3/combiner/CombineManager.h"

#include <algorithm>
#include <map>

#include "platform/engine/Random.h"

namespace Glintfield::Scripts::System::Combiner {

using Items::ItemsTypes;

// ---- CombineMap ----------------------------------------------------------------------------------

void CombineMap::Reset(int cols, int rows) {
    cols_ = cols;
    rows_ = rows;
    // Every slot is cleared even when the size is unchanged, as old pointers would name reused
    // matches.
    slots_.assign(static_cast<std::size_t>(std::max(0, cols * rows)), nullptr);
}

Combine* CombineMap::Get(Vector2Int cell) const {
    if (cell.x < 0 || cell.y < 0 || cell.x >= cols_ || cell.y >= rows_) return nullptr;
    return slots_[static_cast<std::size_t>(cell.y * cols_ + cell.x)];
}

void CombineMap::Set(Vector2Int cell, Combine* combine) {
    if (cell.x < 0 || cell.y < 0 || cell.x >= cols_ || cell.y >= rows_) return;
    slots_[static_cast<std::size_t>(cell.y * cols_ + cell.x)] = combine;
}

// ---- Rules of joining ----------------------------------------------------------------------------

bool CombineManager::CanJoin(const PieceView& piece) {
    // MULTICOLOR and INGREDIENT are refused by kind, whatever their combinable flag says.
    return piece.combinable && !piece.falling && !piece.destroying && piece.kind != ItemsTypes::MULTICOLOR &&
           piece.kind != ItemsTypes::INGREDIENT;
}

bool CombineManager::CheckColor(const PieceView& a, const PieceView& b) {
    return CanJoin(a) && CanJoin(b) && a.color == b.color;
}

CombineManager::CombineManager(std::shared_ptr<const BonusItemCombiner> library)
    : bonusItemCombiner_(library ? std::move(library) : std::make_shared<const BonusItemCombiner>()) {}

Combine* CombineManager::NewCombine() {
    // Growing a deque at its end leaves references to its elements valid. The map, the found list
    // and MergeCombines all hold such references while new matches are made, so a vector could not
    // replace it.
    if (used_ == arena_.size()) arena_.emplace_back();
    Combine& c = arena_[used_++];
    c.items.clear();
    c.addingItem = c.latestItemPositionH = c.latestItemPositionV = Vector2Int::None();
    c.hCount = c.vCount = 0;
    c.color = -1;
    c.nextType = ItemsTypes::NONE;
    return &c;
}

// ---- Board scan ----------------------------------------------------------------------------------

std::vector<Combine> CombineManager::GetCombines(const IBoardView& field, std::vector<Combine>* allFoundCombines) {
    maxCols = field.MaxCols();
    maxRows = field.MaxRows();
    used_ = 0;
    match3Combines.clear();
    dic.Reset(maxCols, maxRows);

    vChecking = false;
    for (int r = 0; r < maxRows; ++r) {
        for (int c = 0; c < maxCols; ++c) {
            if (auto piece = field.Piece({c, r})) CheckMatches(field, {c, r}, *piece);
        }
    }
    // This pass moves each joinable piece's entry in dic from its row's match to its column's.
    // CheckCombines relies on that: looking up the squares of a row line then yields the columns
    // crossing it. Rows must go top to bottom, so that the entry above already belongs to this
    // pass.
    vChecking = true;
    for (int c = 0; c < maxCols; ++c) {
        for (int r = 0; r < maxRows; ++r) {
            auto piece = field.Piece({c, r});
            if (piece && !piece->falling && !piece->destroying) CheckMatches(field, {c, r}, *piece);
        }
    }
    auto result = CheckCombines(dic, match3Combines);
    // Copied after the check, so kinds and trimmed pieces show. Lines that were merged away keep
    // their own pieces and stay at NONE.
    if (allFoundCombines) {
        allFoundCombines->clear();
        for (const Combine* c : match3Combines) allFoundCombines->push_back(*c);
    }
    return result;
}

void CombineManager::CheckMatches(const IBoardView& field, Vector2Int cell, const PieceView& piece) {
    if (!CanJoin(piece)) return;
    Combine* combine = FindCombine(field, cell, piece);
    combine->AddingItem(cell, piece.color);
    dic.Set(cell, combine);
    if (combine->ReachesThree()) {
        combine->color = piece.color;
        // A line is listed once, at its third piece. The list holds a pointer, so a fourth or
        // fifth piece added later still counts.
        if (std::find(match3Combines.begin(), match3Combines.end(), combine) == match3Combines.end())
            match3Combines.push_back(combine);
    }
}

Combine* CombineManager::FindCombine(const IBoardView& field, Vector2Int cell, const PieceView& piece) {
    // The row pass continues the match of the piece on the left, the column pass the one above.
    if (auto back = field.Neighbor(cell, vChecking ? kStepUp : kStepLeft)) {
        const auto neighbour = field.Piece(*back);
        if (neighbour && CheckColor(piece, *neighbour)) {
            if (Combine* existing = dic.Get(*back)) return existing;
        }
    }
    return NewCombine();
}

// ---- Checking ------------------------------------------------------------------------------------

Combine* CombineManager::MergeCombines(const Combine& a, const Combine& b) {
    Combine* m = NewCombine();
    // The crossing square is counted by both lines, hence the minus one: a row of three (3 and 1)
    // with a column of three (1 and 3) gives 3 and 3. The joined list has six entries for five
    // squares.
    m->hCount = a.hCount + b.hCount - 1;
    m->vCount = a.vCount + b.vCount - 1;
    m->items = a.items;
    m->items.insert(m->items.end(), b.items.begin(), b.items.end());
    m->color = a.color;
    m->addingItem = b.addingItem;
    // Crossing lines clear together whether or not a shape fits them.
    m->nextType = bonusItemCombiner_->GetBonusCombine(*m);
    return m;
}

namespace {

bool In(const std::vector<Combine*>& list, const Combine* c) { return std::find(list.begin(), list.end(), c) != list.end(); }

// The row (or column) holding the most pieces; a tie goes to the line met first in the pieces' order.
std::vector<Vector2Int> LongestLine(const Combine& c, bool rows) {
    // The map sorts its keys, so the order in which lines are first met is kept apart to settle
    // ties.
    std::vector<int> order;
    std::map<int, std::vector<Vector2Int>> lines;
    for (const auto& cell : c.items) {
        const int key = rows ? cell.y : cell.x;
        if (!lines.count(key)) order.push_back(key);
        lines[key].push_back(cell);
    }
    int best = order.empty() ? 0 : order.front();
    for (int key : order) {
        if (lines[key].size() > lines[best].size()) best = key;
    }
    return lines[best];
}

}  // namespace

std::vector<Combine> CombineManager::CheckCombines(CombineMap& map, const std::vector<Combine*>& foundCombines) {
    std::vector<Combine*> result;
    std::vector<Combine*> merged;  // merged away

    if (foundCombines.size() >= 2) {
        for (Combine* a : foundCombines) {
            for (std::size_t i = 0; i < a->items.size(); ++i) {
                Combine* b = map.Get(a->items[i]);
                if (!b || b == a || In(merged, b) || In(merged, a)) continue;
                // The map also names columns of one or two pieces; those must not be drawn into a
                // match.
                if (!b->ReachesThree()) continue;
                merged.push_back(b);
                merged.push_back(a);
                Combine* m = MergeCombines(*a, *b);
                // A third line crossing an earlier merge replaces it rather than adding a copy of it.
                result.erase(std::remove(result.begin(), result.end(), b), result.end());
                result.push_back(m);
                // Both lines' squares must now lead to the merge. If a row crosses two long
                // columns, it takes the first and stops; the second column, later in the list,
                // finds the merge at the shared square and joins it there.
                for (const auto& cell : a->items) map.Set(cell, m);
                for (const auto& cell : b->items) map.Set(cell, m);
                break;
            }
        }
    }

    for (Combine* c : foundCombines) {
        if (In(result, c) || In(merged, c) || c->items.empty()) continue;
        std::vector<Vector2Int> found;
        // Lines that were not merged are classified here; when a shape fits, only the pieces the
        // library reports are kept.
        c->nextType = bonusItemCombiner_->GetBonusCombine(*c, &found);
        if (c->nextType != ItemsTypes::NONE) {
            c->items = std::move(found);
            result.push_back(c);
        } else if (c->ReachesThree()) {
            // A flooded group can hold more than a line. For (0,0), (1,0), (2,0), (0,1) with no
            // bonus shape, the counters are 3 and 2, so the row of three is kept and (0,1) left
            // out. For (0,0), (1,0), (1,1), (2,1) they are also 3 and 2, but the longest row holds
            // 2, so there is no match.
            auto line = LongestLine(*c, c->hCount >= c->vCount);
            if (line.size() < 3) break;  // no line of three in the group: nothing more is checked
            c->items = std::move(line);
            result.push_back(c);
        }
    }

    std::vector<Combine> out;
    out.reserve(result.size());
    // Callers get values, since the arena slots are overwritten by the next search.
    for (const Combine* c : result) out.push_back(*c);
    return out;
}

// ---- Swap-time search ----------------------------------------------------------------------------

std::vector<Combine> CombineManager::GetMatchesAround(const IBoardView& field, Vector2Int cell, bool onlyJustCreated) {
    used_ = 0;
    const auto start = field.Piece(cell);
    if (!start || !CanJoin(*start) || (onlyJustCreated && !start->justCreated)) return {};

    // The group joined through sides, depth first: top, bottom, left, right.
    std::vector<Vector2Int> group;
    std::vector<char> seen(static_cast<std::size_t>(field.MaxCols() * field.MaxRows()), 0);
    auto index = [&](Vector2Int c) { return static_cast<std::size_t>(c.y * field.MaxCols() + c.x); };
    std::vector<Vector2Int> stack{cell};
    seen[index(cell)] = 1;
    while (!stack.empty()) {
        const Vector2Int at = stack.back();
        stack.pop_back();
        group.push_back(at);
        const Vector2Int steps[4] = {kStepRight, kStepLeft, kStepDown, kStepUp};  // pushed in reverse
        for (Vector2Int step : steps) {
            auto next = field.Neighbor(at, step);
            if (!next || seen[index(*next)]) continue;
            const auto piece = field.Piece(*next);
            if (!piece || !CheckColor(*start, *piece) || (onlyJustCreated && !piece->justCreated)) continue;
            // Marked when pushed, not when popped, so a square reachable from two sides enters the
            // group once.
            seen[index(*next)] = 1;
            stack.push_back(*next);
        }
    }
    // A block of two by two passes this test with counters of 2 and 2, so it becomes a match only
    // if the library knows a shape for it.
    if (group.size() < 3) return {};

    Combine* combine = NewCombine();
    combine->ConvertToCombine(group, start->color);
    // A local map leaves dic alone; with a single group there is nothing to merge.
    CombineMap map;
    map.Reset(field.MaxCols(), field.MaxRows());
    for (const auto& c : group) map.Set(c, combine);
    return CheckCombines(map, {combine});
}

// ---- Pieces for the bonus ------------------------------------------------------------------------

CombineManager::CombinedItems CombineManager::GetCombinedItems(const IBoardView& field, bool setNextItemType,
                                                               const LastSwap& last) {
    CombinedItems out;
    for (const auto& combine : GetCombines(field)) {
        if (combine.items.empty()) continue;
        out.items.push_back(combine.items);
        if (!setNextItemType || combine.nextType == ItemsTypes::NONE) continue;
        const Vector2Int drawn = combine.items[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(combine.items.size())))];
        Vector2Int receiver = drawn;
        if (last.dragged) {
            const auto draggedPiece = field.Piece(*last.dragged);
            // All pieces of a match share a colour, so the drawn one serves as the sample to
            // compare with the dragged piece.
            const auto drawnPiece = field.Piece(drawn);
            const bool sameColour = draggedPiece && drawnPiece && draggedPiece->color == drawnPiece->color;
            const std::optional<Vector2Int> candidate = sameColour ? last.dragged : last.switched;
            // Colour alone is not enough: a swapped piece of the right colour may stand elsewhere
            // on the board, and then the drawn piece keeps the bonus.
            if (candidate && combine.Contains(*candidate)) receiver = *candidate;
        }
        out.bonuses.push_back({receiver, combine.nextType});
    }
    return out;
}

}  // namespace Glintfield::Scripts::System::Combiner
