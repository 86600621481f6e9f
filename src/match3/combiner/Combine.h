#pragma once
// One match: the squares of its pieces, its colour, its run counters and the bonus kind it forms.
// Pieces are named by their squares; a board does not move pieces while its matches are worked out.
#include <vector>

#include "match3/combiner/IBoardView.h"

namespace Glintfield::Scripts::System::Combiner {

class Combine {
public:
    Vector2Int addingItem = Vector2Int::None();  // the piece added last
    std::vector<Vector2Int> items;                // in the order added; a merge may hold one twice
    int vCount = 0;
    int hCount = 0;
    Vector2Int latestItemPositionH = Vector2Int::None();
    Vector2Int latestItemPositionV = Vector2Int::None();
    int color = -1;
    Items::ItemsTypes nextType = Items::ItemsTypes::NONE;

    // Adds a piece and updates the run counters from its place relative to the piece added before.
    void AddingItem(Vector2Int cell, int pieceColor);
    // Counters from scratch: distinct columns and rows, or the longest row and column when the two
    // are equal (a square block or an L has as many columns as rows).
    void CorrectCombine();
    // Adds every cell in order, then recounts. An empty list leaves the match as it is.
    void ConvertToCombine(const std::vector<Vector2Int>& cells, int pieceColor);

    bool ReachesThree() const { return hCount >= 3 || vCount >= 3; }
    bool Contains(Vector2Int cell) const;
    // The squares without repeats, in first-seen order.
    std::vector<Vector2Int> DistinctItems() const;
};

}  // namespace Glintfield::Scripts::System::Combiner
