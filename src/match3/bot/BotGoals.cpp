#include "match3/bot/BotGoals.h"

#include <algorithm>
#include <string>

#include "match3/blocks/FieldBoard.h"
#include "match3/blocks/Square.h"
#include "match3/core/LevelManager.h"
#include "match3/items/Item.h"
#include "match3/items/itemTimeBomb.h"
#include "match3/level/LevelData.h"
#include "match3/level/TargetCounter.h"

namespace Glintfield::Scripts::Bot {

namespace {

using Blocks::SquareTypes;

// A bomb at 1 must go with this swap; from 2 on its worth falls off with the turns to spare, and a
// bomb with more than kBombHorizon turns left waits.
constexpr float kBombLast = 1000.0f;
constexpr float kBombDue = 24.0f;
constexpr int kBombHorizon = 6;

}  // namespace

int BotGoals::PieceColor(const std::string& icon) {
    static const std::string prefix = "Items/piece_";
    if (icon.rfind(prefix, 0) != 0 || icon.size() <= prefix.size()) return -1;
    const char c = icon[prefix.size()];
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

bool BotGoals::IsBlockBesideMatches(SquareTypes t) {
    return t == SquareTypes::SolidBlock || t == SquareTypes::ThrivingBlock || t == SquareTypes::BigBlock ||
           t == SquareTypes::SpiralBlock;
}

BotGoals::BotGoals(int cols, int rows)
    : cols_(std::max(cols, 0)),
      rows_(std::max(rows, 0)),
      cells_(static_cast<std::size_t>(cols_ * rows_), 0.0f),
      bombs_(cells_.size(), 0.0f) {}

bool BotGoals::WantsColor(int color) const {
    return color >= 0 && std::find(targetColors.begin(), targetColors.end(), color) != targetColors.end();
}

std::optional<std::size_t> BotGoals::IndexOf(Vector2Int cell) const {
    if (cell.x < 0 || cell.y < 0 || cell.x >= cols_ || cell.y >= rows_) return std::nullopt;
    return static_cast<std::size_t>(cell.y * cols_ + cell.x);
}

float BotGoals::CellValue(Vector2Int cell) const {
    const auto i = IndexOf(cell);
    return i ? cells_[*i] : 0.0f;
}

void BotGoals::AddCellValue(Vector2Int cell, float value) {
    if (const auto i = IndexOf(cell)) cells_[*i] += value;
}

float BotGoals::BombValue(Vector2Int cell) const {
    const auto i = IndexOf(cell);
    return i ? bombs_[*i] : 0.0f;
}

void BotGoals::AddBombValue(Vector2Int cell, float value) {
    if (const auto i = IndexOf(cell)) bombs_[*i] += value;
}

float BotGoals::BombUrgency(int timer, std::optional<int> movesLeft) {
    // The last move's turn end tests the limit before the bombs: a bomb that would reach 0 on it
    // or later never goes off.
    if (timer <= 0 || timer > kBombHorizon || (movesLeft && timer >= *movesLeft)) return 0.0f;
    if (timer == 1) return kBombLast;
    return kBombDue / static_cast<float>(timer - 1);
}

BotGoals BotGoals::FromLevel() {
    const Core::LevelManager* lm = Core::LM();
    const Blocks::FieldBoard* board = lm ? lm->field() : nullptr;
    if (!board) return {};
    BotGoals goals(board->maxCols(), board->maxRows());

    std::optional<int> movesLeft;
    if (lm->levelData && lm->levelData->limitType == Core::LIMIT::MOVES) movesLeft = lm->levelData->limit;
    if (lm->levelData) {
        for (const auto& counter : lm->levelData->GetTargetCounters()) {
            if (!counter || counter->GetCount() <= 0) continue;
            const int color = PieceColor(counter->extraObject);
            if (color >= 0 && !goals.WantsColor(color)) goals.targetColors.push_back(color);
        }
    }

    for (int r = 0; r < board->maxRows(); ++r) {
        for (int c = 0; c < board->maxCols(); ++c) {
            const Blocks::Square* s = board->GetSquare(c, r, true);
            if (!s || s->IsNone()) continue;
            for (const Blocks::Square* layer : s->GetLayers()) {
                const SquareTypes t = layer->type;
                if (t == SquareTypes::SugarSquare || t == SquareTypes::JellyBlock || t == SquareTypes::WireBlock) {
                    goals.AddCellValue({c, r}, kLayerUnder);
                } else if (IsBlockBesideMatches(t)) {
                    for (const Vector2Int n : {Vector2Int{c - 1, r}, Vector2Int{c + 1, r}, Vector2Int{c, r - 1},
                                               Vector2Int{c, r + 1}}) {
                        goals.AddCellValue(n, kBesideBlock);
                    }
                }
            }
            // A spiral piece goes with a match beside it; an ingredient falls when the pieces under
            // it are cleared.
            const Items::Item* it = s->item();
            if (!it) continue;
            if (it->currentType == Items::ItemsTypes::TimeBomb) {
                if (const auto* bomb = it->GetComponent<Items::itemTimeBomb>())
                    goals.AddBombValue({c, r}, BombUrgency(bomb->timer, movesLeft));
            } else if (it->currentType == Items::ItemsTypes::SPIRAL) {
                for (const Vector2Int n : {Vector2Int{c - 1, r}, Vector2Int{c + 1, r}, Vector2Int{c, r - 1},
                                           Vector2Int{c, r + 1}}) {
                    goals.AddCellValue(n, kBesideBlock);
                }
            } else if (it->currentType == Items::ItemsTypes::INGREDIENT) {
                // Nearest first: the piece right under it lets it drop at once. Past a hole it
                // does not fall; the swap that moves it aside is scored with the move.
                for (int below = r + 1; below < board->maxRows(); ++below) {
                    const Blocks::Square* under = board->GetSquare(c, below, true);
                    if (!under || under->IsNone()) break;
                    goals.AddCellValue({c, below}, kUnderIngredient * 3.0f / static_cast<float>(below - r + 2));
                }
            }
        }
    }
    return goals;
}

}  // namespace Glintfield::Scripts::Bot
