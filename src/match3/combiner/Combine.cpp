/*
 * Collects the squares of one match and keeps two counters, across and down, that decide whether
 * it reaches three. AddingItem updates them while a scan walks along a line; ConvertToCombine
 * accepts a group in no such order, so it finishes with CorrectCombine, which counts again from
 * the squares.
 */
#include "match3/combiner/Combine.h"

#include <algorithm>
#include <map>
#include <set>

namespace Glintfield::Scripts::System::Combiner {
void Combine::AddingItem(Vector2Int cell, int pieceColor) {
    addingItem = cell;
    color = pieceColor;
    // The first piece gives 1 and 1. Two more to its right give hCount 3 and vCount 1; two more
    // below it instead give hCount 1 and vCount 3.
    if (items.empty() || cell.x != items.back().x) {
        if (cell.y != latestItemPositionH.y && latestItemPositionH.y > -1) hCount = 0;
        ++hCount;
        latestItemPositionH = cell;
    } else if (cell.y != items.back().y) {
        if (cell.x != latestItemPositionV.x && latestItemPositionV.x > -1) vCount = 0;
        ++vCount;
        latestItemPositionV = cell;
    }
    if (hCount > 0 && vCount == 0) vCount = 1;
    items.push_back(cell);
}

void Combine::CorrectCombine() {
    std::map<int, int> perColumn;
    std::map<int, int> perRow;
    for (const auto& cell : items) {
        ++perColumn[cell.x];
        ++perRow[cell.y];
    }
    hCount = static_cast<int>(perColumn.size());
    vCount = static_cast<int>(perRow.size());
    // The staircase (0,0), (1,0), (1,1), (2,1), (2,2) spans 3 columns and 3 rows, but its longest
    // lines hold 2, so it drops to 2 and 2.
    if (hCount == vCount && hCount > 0) {
        int longestRow = 0;
        int longestColumn = 0;
        for (const auto& [row, n] : perRow) longestRow = std::max(longestRow, n);
        for (const auto& [col, n] : perColumn) longestColumn = std::max(longestColumn, n);
        hCount = longestRow;
        vCount = longestColumn;
    }
}

void Combine::ConvertToCombine(const std::vector<Vector2Int>& cells, int pieceColor) {
    if (cells.empty()) return;
    for (const auto& cell : cells) AddingItem(cell, pieceColor);
    CorrectCombine();
}

bool Combine::Contains(Vector2Int cell) const { return std::find(items.begin(), items.end(), cell) != items.end(); }

std::vector<Vector2Int> Combine::DistinctItems() const {
    std::vector<Vector2Int> out;
    std::set<std::pair<int, int>> seen;
    for (const auto& cell : items) {
        if (seen.insert({cell.x, cell.y}).second) out.push_back(cell);
    }
    return out;
}

}  // namespace Glintfield::Scripts::System::Combiner
