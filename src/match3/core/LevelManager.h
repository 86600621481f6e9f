#pragma once
// The match-3 level controller: the level state with the entry actions of every state, the boards
// of the level, the turn and the flags the board, the pieces and the falls coordinate through, and
// the level's edges (bonus sequence, regeneration, boosters placed before play). It sits on the
// game camera: moving the controller moves the camera.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/BoostType.h"
#include "core/DebugSettings.h"
#include "match3/blocks/Turn.h"
#include "match3/core/BoosterArming.h"
#include "match3/core/GameState.h"
#include "match3/core/LevelEndSequence.h"
#include "match3/core/TurnField.h"
#include "match3/items/ItemsTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Services.h"
#include "platform/tween/AnimationCurve.h"

namespace Glintfield::Scripts::Level {
class LevelData;
}
namespace Glintfield::Scripts::Blocks {
class FieldBoard;
class Square;
}
namespace Glintfield::Scripts::Items {
class Item;
class GameBlocker;
}
namespace Glintfield::Scripts::System::Combiner {
class ICombineFinder;
}

namespace engine {
class Camera;
}

namespace Glintfield::Scripts::Core {

class LevelManager : public engine::Component {
public:
    static inline engine::Service<LevelManager> THIS;
    static inline engine::GameValue<int> Score{0};

    // Class-wide level events that menus, tutorial, targets and hints listen to.
    static inline engine::GameEvent<> OnMapState;
    static inline engine::GameEvent<> OnEnterGame;
    static inline engine::GameEvent<> OnLevelLoaded;
    static inline engine::GameEvent<> OnWaitForTutorial;
    static inline engine::GameEvent<> OnMenuPlay;
    static inline engine::GameEvent<> OnSublevelChanged;
    static inline engine::GameEvent<> OnMenuComplete;
    static inline engine::GameEvent<> OnStartPlay;
    static inline engine::GameEvent<> OnWin;
    static inline engine::GameEvent<> OnLose;
    static inline engine::GameEvent<> OnTurnEnd;
    static inline engine::GameEvent<> OnCombo;

    GameState GameStatus = GameState::Map;
    int currentLevel = 1;
    int lastPassedLevel = 1;
    int currentSubLevel = 1;
    std::shared_ptr<Level::LevelData> levelData;
    std::vector<engine::Handle<Blocks::FieldBoard>> fieldBoards;
    float squareWidth = 1.2f;
    int stars = 0;
    // The turn state of the board being played (see Blocks::Turn).
    TurnField<int> moveID{this, &Blocks::Turn::moveID};
    TurnField<bool> dragBlocked{this, &Blocks::Turn::dragBlocked};
    TurnField<bool> findMatchesStarted{this, &Blocks::Turn::findMatchesStarted};
    TurnField<bool> checkMatchesAgain{this, &Blocks::Turn::checkMatchesAgain};
    TurnField<int> destLoopIterations{this, &Blocks::Turn::destLoopIterations};
    TurnField<int> combo{this, &Blocks::Turn::combo};
    bool levelLoaded = false;
    bool tutorialTime = false;
    TurnField<bool> thrivingBlockDestroyed{this, &Blocks::Turn::thrivingBlockDestroyed};
    TurnField<std::vector<engine::Handle<Items::GameBlocker>>> _stopFall{this, &Blocks::Turn::stopFall};
    // Fall speed over the seconds since a fall started, and the pause after a landing, given to
    // every board when it is attached. The board scene sets the real profile.
    engine::AnimationCurve fallingCurve = engine::AnimationCurve::Linear(0, 0, 1, 0);
    float waitAfterFall = 0.02f;
    engine::Handle<Items::Item> lastTouchedItem, lastDraggedItem, lastSwitchedItem;
    // The armed in-level booster's kind (None when nothing is armed).
    BoostType activatedBoost = BoostType::None;
    // What reads as "nothing armed"; never Bomb or ExplodeArea, or every press would fire one.
    BoostType emptyBoostIcon = BoostType::None;
    // Praise words of the scene; one is shown after a big combo.
    std::vector<engine::Handle<engine::GameObject>> gratzWords;
    // Pop-up scores at destroyed pieces and blocks.
    bool showPopupScores = true;
    // A camera slide runs.
    bool animStarted = false;
    // The regeneration only lets pieces fall (no recolouring); input stays as it is.
    bool onlyFalling = false;
    // The continue after a failure.
    int FailedCost = 12;
    int ExtraFailedMoves = 5;
    int ExtraFailedSecs = 30;
    // Pieces to convert once the board is ready (level-start boosters and continue offers).
    int BoostColorfullBomb = 0;
    int BoostPackage = 0;
    int BoostStriped = 0;
    int BoostMarmalade = 0;
    bool TestGameButtonEnable = false;
    bool testByPlay = false;
    // Loaded from "Scriptable/DebugSettings" when the controller starts.
    Core::DebugSettings DebugSettings;
    // Objects of the board screen, shown and hidden by the level flow (any may be missing).
    engine::Handle<engine::GameObject> CompleteWord, FailedWord, NoMoreMatches, PreCompleteBanner;
    // The flying spark of the end-of-level sequence (a prefab) and where sparks start.
    std::string winTrail = "Prefabs/Effects/WinTrail";
    engine::Handle<engine::GameObject> movesTransform;
    // The stripe effect shown along a striped piece's line (a prefab).
    std::string stripesEffect = "Prefabs/Effects/Stripes";
    // Scene objects: the parent of the boards, the level view and the map view.
    engine::Handle<engine::GameObject> FieldsParent, Level, LevelsMap;
    // Continue offers counted by "FailedCount" (the offers subsystem owns the real number).
    int maxBoosterOffers = 3;
    // The controller the match-3 scene places enters Map when it starts (and a first run goes
    // straight into level 1); one made by a test or tool leaves the states to its maker.
    bool enterMapOnStart = false;

    // Seams for the menus and services of later subsystems; unset, the level flow carries on by
    // itself: the pre-play banner appears at once, no lesson holds play, a pre-fail offer is
    // declined (the level is lost).
    std::function<void()> showPrePlay;
    std::function<void()> tutorialCheck;
    std::function<void(bool bombFailed)> showPreFailed;
    std::function<void()> requestInterstitial;
    std::function<void(int level)> onLevelUp;
    std::function<void()> onPrepareGame;
    // A spark of the end-of-level sequence from `from` to `to`; calls `onArrive` on arrival and
    // returns the spark object (gone when the spark is done), or null when there is no spark art.
    std::function<engine::GameObject*(engine::Vector3 from, engine::Vector3 to, std::function<void()> onArrive)> launchSpark;
    // World position of the sparks' start object (an interface object needs the camera).
    std::function<engine::Vector3(engine::GameObject& from)> sparkStartWorld;

    // Observers for tests and tools: after every state write (its entry actions done), and, when
    // set, instead of the win and loss test.
    std::function<void(GameState)> onStateEntered;
    std::function<void()> onCheckWinLose;
    // Seams for the idle hint search: restart it after a turn, and allow or forbid its display
    // (unset: the level's hint component, when there is one).
    std::function<void()> checkPossibleCombines;
    std::function<void(bool)> allowShowTip;
    // Seams for the booster bar: lock every button but the armed kind's, and unlock them all.
    std::function<void(BoostType armed)> onLockBoosts;
    std::function<void()> onUnLockBoosts;
    // Spends one booster from the inventory; default: InitScript when there is one.
    std::function<void(BoostType)> spendBoost;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static GameState GetGameStatus();
    GameState gameStatus() const { return GameStatus; }
    void gameStatus(GameState state);

    Blocks::FieldBoard* field() const;
    // The turn of the current board (a spare one while there is none).
    Blocks::Turn& turn() const;
    // Makes the controller run `board`: its turn's hooks come here and its events reach the
    // targets. Every board of the level is attached when it is made.
    void AttachBoard(Blocks::FieldBoard& board);
    int GetLastSubLevel() const { return static_cast<int>(fieldBoards.size()); }
    int CurrentSubLevel() const { return currentSubLevel; }
    void CurrentSubLevel(int value);
    bool enableMarmalade() const;
    // Stored "LastPassedLevelNumber".
    static int lastPassedLevelNumber();

    // Board queries on the current board. Rows and columns leave holes out; the 3 x 3 block around
    // a square is listed row by row with null entries outside the board.
    Blocks::Square* GetSquare(int col, int row, bool safe = false) const;
    std::vector<Blocks::Square*> GetRowSquare(int row) const;
    std::vector<Blocks::Square*> GetColumnSquare(int col) const;
    std::vector<Items::Item*> GetRow(int row) const;
    std::vector<Items::Item*> GetColumn(int col) const;
    std::vector<Blocks::Square*> GetSquaresAroundSquare(const Blocks::Square& square) const;
    // The pieces around a square where they are now (moving pieces included), without / with its own.
    std::vector<Items::Item*> GetItemsAround8(const Blocks::Square& square) const;
    std::vector<Items::Item*> GetItemsAround9(const Blocks::Square& square) const;
    // A stripe effect at the object, turned for a horizontal line; gone after 1.0 s.
    void StripedShow(engine::GameObject& obj, bool horrizontal);

    // The level flow.
    // Loads stored "OpenLevel" (0 counts as 1); outside Map the boards are built too.
    void LoadLevel();
    void LoadLevel(int n);
    static void MenuPlayEvent();
    void PrepareGame();
    void GenerateLevel();
    void GameStart();
    engine::Routine AnimateField(engine::Vector3 destPos, float cameraParametersSize);
    void ChangeSubLevel();
    // The end-of-level bonus sequence (LevelEndSequence).
    engine::Routine PreWinAnimationsCor() { return endSequence_.Run(); }
    void NoMatches();
    void ReGenLevel();
    engine::Routine RegenMatches(bool onlyFalling);
    void SetPreBoosts(bool isWantToSpendBoost);
    void EnableMap(bool enable);
    void RestartLevel();
    void magicallyLevelComplete();
    // Ends whatever the previous level still runs (turn, slide, bonus sequence, delayed menus).
    void StopLevelRoutines();
    // Runs the start of a scene-placed controller now (entering Map) when it has not run yet.
    void StartFlow();
    bool FlowStarted() const { return startedFlow_; }
    // A life was spent to start the running level (the win gives it back when lives are not lost).
    bool LifeSpent() const { return lifeSpent_; }
    void LifeSpent(bool spent) { lifeSpent_ = spent; }
    // Some time bomb on the current board has run out.
    bool AnyBombExpired() const;

    bool DragBlocked() const { return dragBlocked; }
    // Every write schedules a release 3.0 s later when no move was made meanwhile.
    void DragBlocked(bool value);
    bool StopFall() const;
    BoostType ActivatedBoost() const { return activatedBoost == BoostType::None ? emptyBoostIcon : activatedBoost; }
    // Arms a booster (locking the other kinds) or, with None, clears the armed one; clearing while
    // playing spends it. Extra moves and extra time act at once on the level's limit.
    void ActivatedBoost(BoostType type);
    void LockBoosts();
    void UnLockBoosts();

    // Touch input. The pointer in world units (null camera: the screen point as is).
    static engine::Vector2 PointerWorld();
    // The piece under a world point (a point test on the "Item" layer), or null.
    static Items::Item* ItemAtPoint(engine::Vector2 world);
    // A press on a piece at a world point: fires an armed bomb booster or starts the drag. False
    // when the press is ignored (nothing there, tutorial, input blocked, cage).
    bool PressItem(Items::Item* item, engine::Vector2 world);
    void ReleasePointer();
    // The swap a drag from (c1, r1) towards the adjacent (c2, r2) makes, through the same press
    // and direction path as a finger. False with the reason when it cannot start.
    bool SwapByCoordinates(int c1, int r1, int c2, int r2, std::string& error);

    // Requests a settle cycle; a request during a running cycle folds into one more pass.
    void FindMatches();
    void FindMatchDelay();
    // The win and loss test (the state machine's seam).
    void CheckWinLose();
    // A turn has settled while target copies still fly; its end waits for them.
    bool TurnEndPending() const { return turnEndPending_; }

    // Fall directions hint while the player is idle; restarted when the board is shown.
    void StartIdleItemsDirection();
    engine::Routine IdleItemsDirection();

    System::Combiner::ICombineFinder& CombineManager();
    void SetCombineManager(std::shared_ptr<System::Combiner::ICombineFinder> finder);

    // Score display hooks; the scoring rules plug in here.
    std::function<void(int value, engine::Vector3 pos, int color)> showPopupScore;
    std::function<void()> checkStars;
    void ShowPopupScore(int value, engine::Vector3 pos, int color) {
        if (showPopupScore && showPopupScores && value != 0) showPopupScore(value, pos, color);
    }
    // Stars never go down during a level; the score bar refreshes through checkStars.
    void CheckStars();
    // Score, stars and the turn flags back to a level's start.
    void ResetScore();

private:
    void EnterState(GameState state);
    void EnterMap();
    void EnterPreFailed();
    void EnterWin();
    void ShowPreFailedMenu(bool bomb);
    void DestroyBoards();
    engine::Camera* GameCamera() const;
    engine::Routine NoMatchesCor();
    std::vector<engine::Handle<Items::Item>> RegenMatchedPieces();
    bool startedFlow_ = false;
    bool lifeSpent_ = false;
    uint64_t stateEntries_ = 0;
    engine::AnimationCurve slideCurve_;
    // Routine state kept here rather than in routine locals.
    std::vector<engine::Handle<Items::Item>> regenPieces_;
    int regenRounds_ = 0;
    engine::Routine FindMatchesCor();
    engine::Routine TurnEndAfterFlights();
    engine::Routine DirectionNudge(engine::Handle<Items::Item> item, engine::Vector2 dir);
    // The idle hint's groups, kept here rather than in a routine local.
    std::vector<std::vector<engine::Handle<Items::Item>>> idleGroups_;
    std::size_t idleGroupIndex_ = 0;
    engine::RoutineHandle idleRoutine_;
    void EndTurn();
    bool idleGroupDone_ = false;
    bool turnEndPending_ = false;
    std::shared_ptr<System::Combiner::ICombineFinder> combineManager_;
    uint64_t watchdog_ = 0;
    mutable Blocks::Turn spareTurn_;
    LevelEndSequence endSequence_{*this};
    BoosterArming boosters_{*this};
};

template <class T>
T& TurnField<T>::get() const {
    return owner_->turn().*member_;
}

// The controller of the running level, or null outside a level.
inline LevelManager* LM() { return LevelManager::THIS.get(); }

}  // namespace Glintfield::Scripts::Core
