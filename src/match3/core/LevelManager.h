#pragma once
// The match-3 level controller: the level state, the boards of the level and the flags the board,
// the pieces and the falls coordinate through. This is the part the board engine needs; the state
// machine's entry actions, the limit and the win and loss test plug in through onStateEntered and
// onCheckWinLose.
#include <functional>
#include <memory>
#include <vector>

#include "core/BoostType.h"
#include "match3/core/GameState.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/tween/AnimationCurve.h"

namespace Glintfield::Scripts::Level {
class LevelData;
}
namespace Glintfield::Scripts::Blocks {
class FieldBoard;
}
namespace Glintfield::Scripts::Items {
class Item;
class GameBlocker;
}
namespace Glintfield::Scripts::System::Combiner {
class ICombineFinder;
}

namespace Glintfield::Scripts::Core {

class LevelManager : public engine::Component {
public:
    static inline engine::Handle<LevelManager> THIS;
    static inline int Score = 0;

    // Class-wide level events (the ones the board engine raises or listens to).
    static inline engine::Event<> OnLevelLoaded;
    static inline engine::Event<> OnStartPlay;
    static inline engine::Event<> OnTurnEnd;
    static inline engine::Event<> OnCombo;

    GameState GameStatus = GameState::Map;
    int currentLevel = 1;
    int currentSubLevel = 1;
    std::shared_ptr<Level::LevelData> levelData;
    std::vector<engine::Handle<Blocks::FieldBoard>> fieldBoards;
    float squareWidth = 1.2f;
    int stars = 0;
    int moveID = 0;
    bool dragBlocked = false;
    bool findMatchesStarted = false;
    bool checkMatchesAgain = false;
    int destLoopIterations = 0;
    int combo = 0;
    bool levelLoaded = false;
    bool tutorialTime = false;
    bool thrivingBlockDestroyed = false;
    std::vector<engine::Handle<Items::GameBlocker>> _stopFall;
    // Fall speed over the seconds since a fall started. The board scene sets the real profile.
    engine::AnimationCurve fallingCurve = engine::AnimationCurve::Linear(0, 0, 1, 0);
    float waitAfterFall = 0.02f;
    engine::Handle<Items::Item> lastTouchedItem, lastDraggedItem, lastSwitchedItem;
    // The armed in-level booster's kind (None when nothing is armed).
    BoostType activatedBoost = BoostType::None;

    // Seams for the state machine: run after every state write, and after a settled turn.
    std::function<void(GameState)> onStateEntered;
    std::function<void()> onCheckWinLose;

    void Awake() override;
    void OnDestroy() override;

    static GameState GetGameStatus();
    GameState gameStatus() const { return GameStatus; }
    void gameStatus(GameState state);

    Blocks::FieldBoard* field() const;
    int GetLastSubLevel() const { return static_cast<int>(fieldBoards.size()); }

    bool DragBlocked() const { return dragBlocked; }
    // Every write schedules a release 3.0 s later when no move was made meanwhile.
    void DragBlocked(bool value);
    bool StopFall() const;
    BoostType ActivatedBoost() const { return activatedBoost; }
    void ActivatedBoost(BoostType type) { activatedBoost = type; }

    // Requests a settle cycle; a request during a running cycle folds into one more pass.
    void FindMatches();
    void FindMatchDelay();

    System::Combiner::ICombineFinder& CombineManager();
    void SetCombineManager(std::shared_ptr<System::Combiner::ICombineFinder> finder);

    // Score display hooks; the scoring rules plug in here.
    std::function<void(int value, engine::Vector3 pos, int color)> showPopupScore;
    std::function<void()> checkStars;
    void ShowPopupScore(int value, engine::Vector3 pos, int color) {
        if (showPopupScore) showPopupScore(value, pos, color);
    }
    void CheckStars() {
        if (checkStars) checkStars();
    }

private:
    engine::Routine FindMatchesCor();
    std::vector<Items::Item*> MarkedPieces() const;
    bool SettlePass();
    std::shared_ptr<System::Combiner::ICombineFinder> combineManager_;
    uint64_t watchdog_ = 0;
};

// The controller of the running level, or null outside a level.
inline LevelManager* LM() { return LevelManager::THIS.get(); }

}  // namespace Glintfield::Scripts::Core
