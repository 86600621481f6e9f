#pragma once
// What the running level asks the bot for, reduced to weights: the colours a target still collects,
// and for each board cell the extra worth of clearing the piece standing there (a ground layer or a
// cage on it, a block or a collectable beside it, an ingredient above it), and apart from those
// the worth of defusing a time bomb before it goes off.
#include <optional>
#include <string>
#include <vector>

#include "match3/blocks/SquareTypes.h"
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

    // Extra worth of clearing the time bomb on `cell` (0 where none stands or none is due).
    float BombValue(Vector2Int cell) const;
    void AddBombValue(Vector2Int cell, float value);
    // Worth of clearing a bomb that goes off after `timer` more turn ends: none when the level
    // ends no later (`movesLeft` on a moves level; none given on a time level); otherwise rising
    // steeply as the counter runs down, until at 1 it outweighs any other swap (one more turn
    // loses the level).
    static float BombUrgency(int timer, std::optional<int> movesLeft);
    // The weights and readings shared by the running level's goals and the rules model's: worth of
    // a piece cleared on a layer the level wants gone, beside a block a match damages, under an
    // ingredient.
    static constexpr float kLayerUnder = 3.0f;
    static constexpr float kBesideBlock = 2.0f;
    static constexpr float kUnderIngredient = 4.0f;
    // "Items/piece_3" -> 3; -1 for other pictures.
    static int PieceColor(const std::string& icon);
    static bool IsBlockBesideMatches(Blocks::SquareTypes t);

    // Read from the level being played: its target counters, the current board's layers and its
    // time bombs. Empty goals when no level runs.
    static BotGoals FromLevel();

private:
    int cols_ = 0;
    int rows_ = 0;
    // Index of a cell into cells_ and bombs_; nullopt outside the board.
    std::optional<std::size_t> IndexOf(Vector2Int cell) const;
    std::vector<float> cells_;
    std::vector<float> bombs_;
};

}  // namespace Glintfield::Scripts::Bot
