/*
 * Turns bonus shapes into a sorted pattern list and finds the first one that fits a match. At
 * construction each marked grid is rotated, trimmed to its marked cells and given a base node,
 * with lower priority numbers placed first. For a query, the match goes through the same trimming,
 * so shape and match can be compared by plain offsets. Straight shapes are checked against the
 * match's longest runs, others cell by cell. The pattern list is only read after construction, so
 * its order alone settles which kind wins when several fit.
 */
#include "match3/combiner/BonusItemCombiner.h"

#include <algorithm>
#include <climits>

namespace Glintfield::Scripts::System::Combiner {

using Items::ItemsTypes;

// ---- Matrix --------------------------------------------------------------------------------------

Matrix Matrix::Trim(const std::vector<ItemTemplate>& cells, int cols, int rows) {
    // The maxima start at -1 so that a grid with no marked cell is recognised below and gives a
    // default Matrix.
    int minC = INT_MAX, minR = INT_MAX, maxC = -1, maxR = -1;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (!cells[static_cast<std::size_t>(r * cols + c)].item) continue;
            minC = std::min(minC, c);
            minR = std::min(minR, r);
            maxC = std::max(maxC, c);
            maxR = std::max(maxR, r);
        }
    }
    Matrix m;
    if (maxC < 0) return m;
    m.cols = maxC - minC + 1;
    m.rows = maxR - minR + 1;
    m.matrix.resize(static_cast<std::size_t>(m.cols * m.rows));
    for (int r = 0; r < m.rows; ++r) {
        for (int c = 0; c < m.cols; ++c) {
            ItemTemplate cell = cells[static_cast<std::size_t>((r + minR) * cols + (c + minC))];
            // Positions are rebased to the trimmed corner, while the rest of the cell, including
            // itemRef, is copied, so a match cell still knows its board square.
            cell.position = {c, r};
            m.matrix[static_cast<std::size_t>(r * m.cols + c)] = cell;
        }
    }
    m.nodeItem = GetBaseNode(m);
    return m;
}

// Picks the marked cell whose row and column runs add up to the most, which is the corner of an L
// or the crossing of a T. For an L with a full left column and bottom row in 3 x 3, the corner
// scores 3 + 3 = 6 and the top cell 1 + 3 = 4. Ties go to the cell considered first.
Vector2Int Matrix::GetBaseNode(const Matrix& m) {
    // Length of the unbroken run of a row or column, 0 when its marked cells have a gap.
    auto runLength = [&](bool row, int index) {
        const int n = row ? m.cols : m.rows;
        int first = -1, last = -1, count = 0;
        for (int i = 0; i < n; ++i) {
            if (!(row ? m.At(i, index).item : m.At(index, i).item)) continue;
            if (first < 0) first = i;
            last = i;
            ++count;
        }
        // Marked cells at 0 and 2 span three places but count two, so that line scores 0.
        return (count > 0 && last - first + 1 == count) ? count : 0;
    };
    std::vector<int> rowRun(static_cast<std::size_t>(m.rows)), colRun(static_cast<std::size_t>(m.cols));
    for (int r = 0; r < m.rows; ++r) rowRun[static_cast<std::size_t>(r)] = runLength(true, r);
    for (int c = 0; c < m.cols; ++c) colRun[static_cast<std::size_t>(c)] = runLength(false, c);

    Vector2Int best = Vector2Int::None();
    int bestScore = -1;
    auto consider = [&](int c, int r) {
        const int score = rowRun[static_cast<std::size_t>(r)] + colRun[static_cast<std::size_t>(c)];
        if (score > bestScore) {
            bestScore = score;
            best = {c, r};
        }
    };
    for (int r = 0; r < m.rows; ++r) {
        if (rowRun[static_cast<std::size_t>(r)] == 0) continue;
        for (int c = 0; c < m.cols; ++c) {
            if (m.At(c, r).item) consider(c, r);
        }
    }
    // The second pass reaches cells whose row has a gap but whose column does not. Cells already
    // seen score the same again and cannot replace the best.
    for (int c = 0; c < m.cols; ++c) {
        if (colRun[static_cast<std::size_t>(c)] == 0) continue;
        for (int r = 0; r < m.rows; ++r) {
            if (m.At(c, r).item) consider(c, r);
        }
    }
    // Reached when each marked cell has a gap in both its row and its column; the first marked
    // cell in row order then serves, or {0, 0} for an empty matrix.
    if (bestScore < 0) {
        for (const auto& cell : m.matrix) {
            if (cell.item) return cell.position;
        }
        return {0, 0};
    }
    return best;
}

// ---- Library -------------------------------------------------------------------------------------

BonusItemCombiner::BonusItemCombiner(const std::vector<ItemCombineBehaviour>& behaviours) { FillPatterns(behaviours); }

std::shared_ptr<const BonusItemCombiner> BonusItemCombiner::FromResources(std::string_view folder,
                                                                          std::vector<std::string>* errors) {
    return std::make_shared<const BonusItemCombiner>(ItemCombineBehaviour::LoadAll(folder, errors));
}

// Cells are placed by their own position and not by their index, so positions must be filled in
// beforehand. Negative turns work too: -1 becomes (-1 + 4) % 4 = 3 clockwise turns.
std::vector<ItemTemplate> BonusItemCombiner::Rotate(const std::vector<ItemTemplate>& grid, int quarterTurns) {
    std::vector<ItemTemplate> out = grid;
    for (int turn = 0; turn < ((quarterTurns % 4) + 4) % 4; ++turn) {
        std::vector<ItemTemplate> next(out.size());
        for (const auto& cell : out) {
            // Clockwise on the board (rows grow downwards): right of the centre goes below it.
            const Vector2Int to{maxCols - 1 - cell.position.y, cell.position.x};
            ItemTemplate moved = cell;
            moved.position = to;
            next[static_cast<std::size_t>(to.y * maxCols + to.x)] = moved;
        }
        out = std::move(next);
    }
    return out;
}

// Groups shapes by priority and kind, sorts the groups, then stores one entry per marked grid with
// its rotations. Groups hold pointers into behaviours, which is fine because they do not outlive
// this call.
void BonusItemCombiner::FillPatterns(const std::vector<ItemCombineBehaviour>& behaviours) {
    struct Group {
        int priority;
        ItemsTypes type;
        std::vector<const ItemCombineBehaviour*> members;
    };
    std::vector<Group> groups;
    for (const auto& b : behaviours) {
        if (!b.HasShape()) continue;
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const Group& g) { return g.priority == b.priority && g.type == b.itemType; });
        if (it == groups.end()) {
            groups.push_back({b.priority, b.itemType, {}});
            // The iterator is taken anew because push_back may have moved the vector's storage.
            it = groups.end() - 1;
        }
        it->members.push_back(&b);
    }
    // The stable sort keeps kinds of equal priority in the order they were first met, so the
    // winner between them does not vary from run to run.
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.priority < b.priority; });

    bonusCombinesPatterns_.clear();
    for (const auto& g : groups) {
        const bool striped = g.type == ItemsTypes::VERTICAL_STRIPED || g.type == ItemsTypes::HORIZONTAL_STRIPED;
        for (const auto* b : g.members) {
            for (const auto& grid : b->matrix) {
                // A grid without marked cells would fit every match.
                if (std::none_of(grid.items.begin(), grid.items.end(), [](const ItemTemplate& c) { return c.item; }))
                    continue;
                TypeMatrix entry{g.type, g.priority, {}};
                // A quarter turn would make a vertical line horizontal and so let one striped kind
                // claim the other's matches; striped shapes are therefore only turned by half.
                for (int turn : striped ? std::vector<int>{0, 2} : std::vector<int>{0, 1, 2, 3}) {
                    entry.matrices.push_back(Matrix::Trim(Rotate(grid.items, turn), maxCols, maxRows));
                }
                bonusCombinesPatterns_.push_back(std::move(entry));
            }
        }
    }
}

int BonusItemCombiner::PriorityOf(ItemsTypes type) const {
    int best = kNoPriority;
    bool found = false;
    for (const auto& entry : bonusCombinesPatterns_) {
        if (entry.itemType != type) continue;
        // A kind may have several entries with different priorities; the lowest number, the one
        // tried earliest, is reported.
        best = found ? std::min(best, entry.priority) : entry.priority;
        found = true;
    }
    return best;
}

// ---- Matching ------------------------------------------------------------------------------------

Matrix BonusItemCombiner::ConvertCombine(const Combine& combine) {
    int minC = INT_MAX, minR = INT_MAX;
    for (const auto& cell : combine.items) {
        minC = std::min(minC, cell.x);
        minR = std::min(minR, cell.y);
    }
    std::vector<ItemTemplate> grid(static_cast<std::size_t>(maxCols * maxRows));
    for (int i = 0; i < maxCols * maxRows; ++i) grid[static_cast<std::size_t>(i)].position = {i % maxCols, i / maxCols};
    for (const auto& cell : combine.items) {
        const int c = cell.x - minC, r = cell.y - minR;
        // The window starts at the match's smallest column and row, so a straight match of seven
        // keeps its first five pieces and drops the last two.
        if (c >= maxCols || r >= maxRows) continue;  // outside the window
        auto& slot = grid[static_cast<std::size_t>(r * maxCols + c)];
        slot.item = true;
        slot.itemRef = cell;
    }
    return Matrix::Trim(grid, maxCols, maxRows);
}

// Only the shape's marked cells are tested, so a match may have extra pieces and still fit.
// Offsets can point outside the match, and Marked has to answer false there.
bool BonusItemCombiner::FitsAt(const Matrix& shape, const Matrix& match, int dCol, int dRow) {
    for (const auto& cell : shape.matrix) {
        if (cell.item && !match.Marked(cell.position.x + dCol, cell.position.y + dRow)) return false;
    }
    return true;
}

namespace {

// The longest unbroken run of marked cells along rows (or columns) of a match; the first found wins.
std::vector<Vector2Int> LongestRun(const Matrix& match, bool horizontal) {
    std::vector<Vector2Int> best, run;
    const int lines = horizontal ? match.rows : match.cols;
    const int length = horizontal ? match.cols : match.rows;
    for (int line = 0; line < lines; ++line) {
        run.clear();
        // Runs one step past the end: that extra unmarked step closes a run touching the last
        // cell, which would otherwise never be compared with the best.
        for (int i = 0; i <= length; ++i) {
            const bool marked = i < length && (horizontal ? match.Marked(i, line) : match.Marked(line, i));
            if (marked) {
                run.push_back(horizontal ? match.At(i, line).itemRef : match.At(line, i).itemRef);
                continue;
            }
            if (run.size() > best.size()) best = run;
            run.clear();
        }
    }
    return best;
}

}  // namespace

// Tests one rotation against a match. On success foundItems holds board squares, taken from the
// match's itemRef values and not from the shape's own positions.
bool BonusItemCombiner::CompareMatrix(const Matrix& shape, const Matrix& match, const Runs& runs,
                                      std::vector<Vector2Int>* foundItems) {
    if (shape.IsLine()) {
        // Straight shapes are compared with the match's longest straight runs.
        const std::vector<Vector2Int>* found = nullptr;
        if (shape.rows == 1 && static_cast<int>(runs.horizontal.size()) >= shape.cols) found = &runs.horizontal;
        if (shape.cols == 1 && static_cast<int>(runs.vertical.size()) >= shape.rows) found = &runs.vertical;
        // The whole run is reported, not just the shape's length: a shape of four fitted to a run
        // of five yields five squares.
        if (found && foundItems) *foundItems = *found;
        return found != nullptr;
    }
    auto covered = [&](int dCol, int dRow) {
        if (!foundItems) return;
        foundItems->clear();
        for (const auto& cell : shape.matrix) {
            if (cell.item) foundItems->push_back(match.At(cell.position.x + dCol, cell.position.y + dRow).itemRef);
        }
    };
    // Lining up the two base nodes is tried first, so where a shape fits in several places the
    // squares around the match's corner or crossing are preferred.
    const int aCol = match.nodeItem.x - shape.nodeItem.x;
    const int aRow = match.nodeItem.y - shape.nodeItem.y;
    if (FitsAt(shape, match, aCol, aRow)) {
        covered(aCol, aRow);
        return true;
    }
    // Offsets start at 0 because a trimmed shape has a marked cell in its first row and first
    // column; a negative offset would push one of them off the match.
    for (int r = 0; r < match.rows; ++r) {
        for (int c = 0; c < match.cols; ++c) {
            if (FitsAt(shape, match, c, r)) {
                covered(c, r);
                return true;
            }
        }
    }
    return false;
}

ItemsTypes BonusItemCombiner::GetBonusCombine(const Combine& combine, std::vector<Vector2Int>* foundItems) const {
    if (combine.items.empty() || bonusCombinesPatterns_.empty()) return ItemsTypes::NONE;
    const Matrix match = ConvertCombine(combine);
    // The runs depend only on the match, so they are worked out once and shared by all the
    // comparisons.
    const Runs runs{LongestRun(match, true), LongestRun(match, false)};
    std::vector<Vector2Int> found;
    // The first fit wins and the list is sorted by priority, so a large match that also contains a
    // simpler shape gets the kind with the lower number.
    for (const auto& entry : bonusCombinesPatterns_) {
        for (const auto& rotation : entry.matrices) {
            if (CompareMatrix(rotation, match, runs, &found)) {
                // Moving found is fine here because the function returns at once; the caller's
                // vector is written only on a fit.
                if (foundItems) *foundItems = std::move(found);
                return entry.itemType;
            }
        }
    }
    return ItemsTypes::NONE;
}

}  // namespace Glintfield::Scripts::System::Combiner
