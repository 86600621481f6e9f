#pragma once
// The autoplay bot's move choice. Every adjacent swap that stands is tried on a copy of the board
// and scored (pieces cleared, bonus pieces formed or fired, what the level's targets want, lower
// rows first for the cascades a fall brings); the best is played, ties broken by the game's seeded
// random source so a seed replays the same game.
#include <optional>
#include <string>
#include <vector>

#include "match3/bot/BotGoals.h"
#include "match3/combiner/CombineManager.h"
#include "match3/combiner/IBoardView.h"

namespace Glintfield::Scripts::Bot {

// How the bot picks its move.
// - Strong: every standing swap is played out on a copy of the board and scored (pieces cleared,
//   bonus pieces formed or fired, what the targets want, lower rows first, time bombs due before
//   the level ends cleared by a match or a blast, the more the nearer they are to going off); the
//   best is played, ties broken by the seeded random source.
// - Casual: plays as a new player would. It looks along the live board in reading order (top row
//   first, left to right, each piece with its right then lower neighbour) and counts, for each
//   swap that makes a match, how much of the matched pieces the targets want (a wanted colour, a
//   layer or cage on the square, a block or collectable beside it). It plays the first swap with
//   the most, or the first swap that matches when the targets want none of them. No bonus piece is
//   valued, no cascade foreseen, and no copy of the board made.
enum class BotProfile { Strong, Casual };

struct BotMove {
    Vector2Int from;  // the piece dragged
    Vector2Int to;    // its neighbour
    float score = 0;
    bool operator==(const BotMove& o) const { return from == o.from && to == o.to; }
};

class BotPlayer {
public:
    // Every standing swap of the board with its score, in board order (each pair once).
    static std::vector<BotMove> ScoreMoves(const System::Combiner::IBoardView& board,
                                           System::Combiner::CombineManager& rules, const BotGoals& goals);
    // The best standing swap, or nullopt when the board has none. Moves in `avoid` are left out.
    static std::optional<BotMove> ChooseMove(const System::Combiner::IBoardView& board,
                                             System::Combiner::CombineManager& rules, const BotGoals& goals,
                                             const std::vector<BotMove>& avoid = {});
    // The casual profile's choice (see BotProfile).
    static std::optional<BotMove> ChooseCasualMove(const System::Combiner::IBoardView& board,
                                                   System::Combiner::CombineManager& rules, const BotGoals& goals,
                                                   const std::vector<BotMove>& avoid = {});

    explicit BotPlayer(BotProfile profile = BotProfile::Strong) : profile_(profile) {}
    BotProfile profile() const { return profile_; }

    // The level in play accepts a move now: state Playing and input free; on a moves level the
    // board must also have settled (no turn running, nothing falling or being destroyed), while a
    // time level only waits for what the game itself requires.
    static bool ReadyToMove();

    // Why the bot is not moving now, for a hung run's message ("input blocked, 3 squares empty").
    static std::string WaitingFor();

    // One look at the running level: when it is ready, picks a move on the live board and makes it
    // the way a finger drag does. True when a swap was started.
    bool Step(std::string* error = nullptr);

    int movesMade() const { return movesMade_; }
    // The game's reason for refusing the last swap the bot tried ("" when it was taken).
    const std::string& lastError() const { return lastError_; }

private:
    // A tutorial that holds play until its move is made gets that move (the hint it shows) after
    // this long.
    static constexpr float kTutorialPatience = 1.5f;
    bool TutorialStep(std::string* error);
    // The idle hint's move, for a board where no predicted swap stands but the game sees one.
    static std::optional<BotMove> HintedMove(const System::Combiner::IBoardView& board, const std::vector<BotMove>& avoid);
    float tutorialSince_ = -1;
    BotProfile profile_ = BotProfile::Strong;

    // The shipped bonus shapes, so a swap's predicted bonus pieces match the game's.
    System::Combiner::CombineManager rules_{System::Combiner::BonusItemCombiner::FromResources()};
    // Swaps the game sent back since the last accepted move (a mistaken prediction is not retried).
    std::vector<BotMove> refused_;
    int lastMoveId_ = -1;
    std::optional<BotMove> pending_;
    int movesMade_ = 0;
    std::string lastError_;
};

}  // namespace Glintfield::Scripts::Bot
