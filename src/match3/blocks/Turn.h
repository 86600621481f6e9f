#pragma once
// The turn of one board: what its pieces, squares and blockers coordinate through while a move
// plays out (the settle request, the input lock, the fall stop and speed, the loop counters) and
// the events they raise. The board owns it; whoever runs the level (the level controller) sets the
// hooks when the board is attached to it. Unset hooks leave a board that plays on its own: no
// score, no settle cycle, the state reads as Playing.
#include <functional>
#include <memory>
#include <vector>

#include "match3/core/GameState.h"
#include "match3/level/Vector2Int.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "platform/tween/AnimationCurve.h"

namespace Glintfield::Scripts::Level {
class LevelData;
}
namespace Glintfield::Scripts::Items {
class Item;
class GameBlocker;
}
namespace Glintfield::Scripts::System::Combiner {
class ICombineFinder;
}

namespace Glintfield::Scripts::Blocks {

class Square;
class FieldBoard;

class Turn {
public:
    int moveID = 0;
    bool dragBlocked = false;
    bool findMatchesStarted = false;
    bool checkMatchesAgain = false;
    // Passes of the running settle cycle (0 outside one).
    int destLoopIterations = 0;
    int combo = 0;
    bool thrivingBlockDestroyed = false;
    // Game time a spreading block last grew (one grows per move at most).
    double thrivingGrownAt = -1e9;
    // Blockers whose presence holds every fall.
    std::vector<engine::Handle<Items::GameBlocker>> stopFall;
    // Fall speed over the seconds since a fall started, and the pause after a landing.
    engine::AnimationCurve fallingCurve = engine::AnimationCurve::Linear(0, 0, 1, 0);
    float waitAfterFall = 0.02f;
    // The level being played and its number.
    std::shared_ptr<Level::LevelData> levelData;
    int levelNumber = 0;

    // Hooks of the runner.
    std::function<Core::GameState()> gameState;
    std::function<void()> findMatches;
    // Writes dragBlocked (the runner adds its release watchdog).
    std::function<void(bool)> setDragBlocked;
    // Points for a destroyed piece or layer; `popup` asks for the score pop-up at `pos`.
    std::function<void(int points, engine::Vector3 pos, int color, bool popup)> scored;
    // A pop-up score only (the points are counted elsewhere).
    std::function<void(int points, engine::Vector3 pos, int color)> showScore;
    std::function<engine::Vector2()> pointerWorld;
    std::function<System::Combiner::ICombineFinder*()> combineFinder;
    // The armed booster makes the next swap free.
    std::function<bool()> freeMove;
    // A swap stood: the runner spends a free move and remembers the pair.
    std::function<void(engine::Handle<Items::Item> dragged, engine::Handle<Items::Item> partner, bool free)> moveMade;
    // Runs a routine that belongs to the turn rather than to one piece (a swap).
    std::function<void(engine::Routine)> run;
    // The first fill of the board is done and its pieces stand.
    std::function<void(FieldBoard&)> boardReady;
    // The squares of one single-colour 2 x 2 block of the board (none: empty); the first fill breaks
    // such blocks up.
    std::function<std::vector<Level::Vector2Int>(const FieldBoard&)> squareBlockCells;
    // Ingredient spawning of levels whose target brings pieces to the bottom; the piece or null.
    std::function<Items::Item*(Square& square)> ingredientSpawn;
    // The settle cycle's seams (`SettleCycle`): the board the level plays now (unset: this turn's
    // own), the cycle starting (the hint goes away), the bottom targets collecting what landed and
    // the wait while their copies fly, and the cycle's end (the turn ends).
    std::function<const FieldBoard*()> boardInPlay;
    std::function<void()> cycleStarted;
    std::function<void()> collectBottom;
    std::function<std::shared_ptr<const engine::CustomYieldInstruction>()> collecting;
    std::function<void()> cycleEnded;

    // Events of the board's pieces and squares.
    engine::Event<Items::Item&> itemDestroyed;
    engine::Event<Square&> layerDestroyed;
    // Pieces that landed or were matched: their squares may hold targets.
    engine::Event<const std::vector<Items::Item*>&> squaresToCheck;
    // Squares a bonus effect swept (their layers and pieces may be targets).
    engine::Event<const std::vector<Square*>&> squaresHit;
    engine::Event<> turnEnded;
    // A piece the board drew at a square (a refill, or the marmalade or ingredient a refill may
    // bring), its kind and colour set; tools record it.
    engine::Event<Items::Item&> pieceDrawn;
    // A swap whose pair was taken by a match while it moved (a piece landing beside it): the swap
    // is off, no move spent. The squares the dragged piece left and went to; tools record it.
    engine::Event<Level::Vector2Int, Level::Vector2Int> swapCalledOff;
    // A marmalade's part reached the square it flew to (it acts on its piece or block now); tools
    // record where.
    engine::Event<Level::Vector2Int> marmaladeHit;

    Core::GameState State() const { return gameState ? gameState() : Core::GameState::Map; }
    bool StateIs(Core::GameState s) const { return State() == s; }
    void FindMatches() {
        if (findMatches) findMatches();
    }
    void DragBlocked(bool value) {
        if (setDragBlocked) setDragBlocked(value);
        else dragBlocked = value;
    }
    bool StopFall() const;
    void Scored(int points, engine::Vector3 pos, int color, bool popup) {
        if (scored) scored(points, pos, color, popup);
    }
    void ShowScore(int points, engine::Vector3 pos, int color) {
        if (showScore) showScore(points, pos, color);
    }
    engine::Vector2 PointerWorld() const { return pointerWorld ? pointerWorld() : engine::Vector2{}; }
    System::Combiner::ICombineFinder* Combines() const { return combineFinder ? combineFinder() : nullptr; }
    bool FreeMove() const { return freeMove && freeMove(); }
    void Run(engine::Routine routine) {
        if (run) run(std::move(routine));
    }
    const FieldBoard* BoardInPlay(const FieldBoard& own) const { return boardInPlay ? boardInPlay() : &own; }
    void CycleStarted() {
        if (cycleStarted) cycleStarted();
    }
    void CollectBottom() {
        if (collectBottom) collectBottom();
    }
    std::shared_ptr<const engine::CustomYieldInstruction> Collecting() const;
    // A wait that is over at once.
    static std::shared_ptr<const engine::CustomYieldInstruction> NothingToCollect();
    void CycleEnded() {
        if (cycleEnded) cycleEnded();
    }
};

}  // namespace Glintfield::Scripts::Blocks
