#pragma once
// What the running level asks the bot for, reduced to weights: the colours a target still collects,
// and for each board cell the extra worth of clearing the piece standing there (a ground layer or a
// cage on it, a block or a collectable beside it, an ingredient above it).
#include <vector>

#include "match3/level/Vector2Int.h"

namespace Glintfield::Scripts::Bot {

using Level::Vector2Int;

class BotGoals {
public:
    BotGoals() = default;
    BotGoals(int cols, int rows);

    int cols() const { return cols_; }
    int rows() const { return rows_; }

    // Colours some target still collects.
    std::vector<int> targetColors;
    bool WantsColor(int color) const;

    // Extra worth of clearing the piece on `cell` (0 outside the board).
    float CellValue(Vector2Int cell) const;
    void AddCellValue(Vector2Int cell, float value);

    // Read from the level being played: its target counters and the current board's layers.
    // Empty goals when no level runs.
    static BotGoals FromLevel();

private:
    int cols_ = 0;
    int rows_ = 0;
    std::vector<float> cells_;
};

}  // namespace Glintfield::Scripts::Bot
