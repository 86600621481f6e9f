#pragma once
// A whole match-3 level in the rules model, without the engine: its boards (sub-levels), the moves
// or seconds left, score and stars as the game counts them, every target, the turn's end (spreading
// blocks, time bombs, a reshuffle when no move stands), the change of board, the win or the loss and
// the end-of-level bonus. Random draws come from the game's seeded source (engine::Random).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "match3/combiner/CombineManager.h"
#include "match3/level/LevelData.h"
#include "match3/level/TargetLevel.h"
#include "match3/model/ModelBoard.h"
#include "match3/model/ModelTarget.h"

namespace Glintfield::Scripts::Model {

class ModelGame {
public:
    enum class State { Playing, Won, Lost };

    // Game seconds a turn takes at the game's pace: the swap, each settle pass's destruction, each
    // square of the longest fall, and a reshuffle.
    static constexpr double kSwapSeconds = 0.25;
    static constexpr double kPassSeconds = 0.45;
    static constexpr double kFallSecondsPerSquare = 0.08;
    // The share of a settle a time level's clock is charged for: the level takes the next swap
    // while the cascade still falls.
    static constexpr double kTimedSettleShare = 0.8;
    static constexpr double kShuffleSeconds = 1.8;
    static constexpr int kPlusFiveSeconds = 5;
    // Reshuffles in a row after which a board without a move is left as it is.
    static constexpr int kShuffleTries = 50;

    // The features of a level the model does not play (empty: it plays them all).
    static std::vector<std::string> Unsupported(const Level::LevelData& level);

    // A game of `level` (its fields and limits) with the targets of `targets` and the catalogue of
    // kinds; nullopt with the reason in `error` for a level the model cannot play.
    static std::optional<ModelGame> Create(const Level::LevelData& level, const TargetScripts::TargetLevel& targets,
                                           const std::vector<TargetScripts::TargetContainer>& catalogue,
                                           std::shared_ptr<const System::Combiner::BonusItemCombiner> library,
                                           std::string* error = nullptr);

    // Fills the first board. Call once, after seeding the random source.
    void Start();
    // Plays the swap to the settled board and ends the turn. False when the swap does not stand.
    bool Play(Vector2Int from, Vector2Int to);

    // Where a recorded turn of the game began: the board in play (from 0), its cells, and the
    // score, the moves or seconds left and each target's count still wanted (in targets()' order).
    struct Snapshot {
        int board = 0;
        std::vector<ModelCell> cells;
        int score = 0;
        int limit = 0;
        std::vector<int> targetsLeft;
    };
    // Puts the game where the snapshot stands, in play; the boards before the one in play are
    // left empty (done). False with the reason when it does not fit the level (board number, board
    // size, target count).
    bool Restore(const Snapshot& at, std::string* error = nullptr);
    // A won game skips the end-of-level bonus, leaving the board as the last turn left it (a
    // replay compares it with the game's).
    void HoldEndBonus(bool hold) { holdEndBonus_ = hold; }

    State state() const { return state_; }
    bool Ended() const { return state_ != State::Playing; }
    // Why the game was lost ("moves", "time", "bomb", "no move").
    const std::string& lossReason() const { return lossReason_; }
    ModelBoard& board() { return boards_[static_cast<std::size_t>(current_)]; }
    const ModelBoard& board() const { return boards_[static_cast<std::size_t>(current_)]; }
    // Board `i` (from 0) of the level, whichever is in play.
    const ModelBoard& boardAt(int i) const { return boards_.at(static_cast<std::size_t>(i)); }
    int boardIndex() const { return current_; }
    int boardCount() const { return static_cast<int>(boards_.size()); }
    System::Combiner::CombineManager& rules() { return rules_; }

    int limit() const { return limit_; }
    // What was left of the limit when the targets were met or the limit ran out.
    int limitLeftAtEnd() const { return limitAtDecision_; }
    Core::LIMIT limitType() const { return limitType_; }
    int score() const { return score_; }
    int stars() const { return stars_; }
    double seconds() const { return seconds_; }
    int moves() const { return moves_; }
    const std::vector<ModelTarget>& targets() const { return targets_; }
    bool TargetsReached() const;

    // The pictures the objects on a cell show (pieces and layers), as the targets name them.
    static std::vector<std::string> Pictures(const ModelBoard& board, Vector2Int cell);

private:
    ModelGame() = default;
    void Count(const ModelTally& tally);
    void Recount();
    int OnBoards(const ModelTarget& t, int onlyBoard) const;
    bool BoardDone() const;
    void EndTurn(double seconds);
    void Decide();
    void EndBonus();
    void AddScore(int points);
    void StartBoard();
    // Reshuffles the board until a swap stands on it; the reshuffles made.
    int ShuffleUntilMove();
    std::optional<int> DrawIngredient(bool filling);
    int IngredientsOnBoards() const;

    std::vector<ModelBoard> boards_;
    std::vector<bool> noRegen_;
    int current_ = 0;
    System::Combiner::CombineManager rules_;
    std::vector<ModelTarget> targets_;
    Core::LIMIT limitType_ = Core::LIMIT::MOVES;
    int limit_ = 0;
    int startLimit_ = 0;
    int plusSeconds_ = 0;
    int limitAtDecision_ = 0;
    int score_ = 0;
    int stars_ = 0;
    int starScores_[3] = {0, 0, 0};
    double seconds_ = 0;
    int moves_ = 0;
    State state_ = State::Playing;
    std::string lossReason_;
    bool holdEndBonus_ = false;
};

}  // namespace Glintfield::Scripts::Model
