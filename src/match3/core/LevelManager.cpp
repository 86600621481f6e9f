/*
 * Runs a level's turns: it takes pointer presses as booster shots or drags, starts the settle
 * cycle that resolves the board, and closes the turn. AttachBoard gives a board's Turn the hooks
 * through which the board reports score, blocking, moves and the end of a cycle. A cycle begins in
 * FindMatches and finishes in EndTurn, which frees the input and, while the level is in play,
 * leads to the win and loss test, at once or after flying copies have landed. The flags
 * dragBlocked, findMatchesStarted and turnEndPending_ keep presses, cycles and waits from
 * overlapping.
 */
#include "match3/core/LevelManager.h"

#include <algorithm>
#include <map>

#include "core/ISoundEffects.h"
#include "core/GUIUtils.h"
#include "core/InitScript.h"
#include "core/RestartLevel.h"
#include "match3/blocks/FieldBoard.h"
#include "match3/blocks/SettleCycle.h"
#include "match3/core/HintSeam.h"
#include "match3/gui/boost/BoostAnimation.h"
#include "match3/items/DestroyingPipeline.h"
#include "match3/items/GameBlocker.h"
#include "match3/items/Item.h"
#include "match3/system/ICombineFinder.h"
#include "match3/system/RulesCombineFinder.h"
#include "match3/system/Waits.h"
#include "match3/level/LevelData.h"
#include "match3/targets/AnimateItems.h"
#include "match3/targets/Target.h"
#include "match3/targets/TargetSystem.h"
#include "match3/targets/WaitWhileCollect.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefabs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace Glintfield::Scripts::Core {

const char* GameStateName(GameState state) {
    // Indexed by the state's number, so the order has to match GameState: Playing is 5 and takes
    // the sixth name.
    static constexpr const char* kNames[] = {"Map",         "PrepareGame",      "RegenLevel",
                                             "Tutorial",    "Pause",            "Playing",
                                             "PreFailed",   "GameOver",         "ChangeSubLevel",
                                             "PreWinAnimations", "Win",         "WaitForPopup",
                                             "WaitAfterClose", "BlockedGame",   "BombFailed",
                                             "allOfferShowComplete_OneByOne", "WaitingTimeRunning", "OfferActive"};
    const int i = static_cast<int>(state);
    // The bound 18 goes with the table's length. A number outside it gives an empty string, not
    // null, so the result can be appended to a message.
    return i >= 0 && i < 18 ? kNames[i] : "";
}

void LevelManager::Awake() {
    THIS = engine::Handle<LevelManager>(this);
    TargetScripts::TargetSystem::Install(*this);
    // A restart waits for a controller that has entered its first state.
    Core::RestartLevel::levelControllerExists = [] { return LM() && LM()->FlowStarted(); };
    Core::RestartLevel::startLevel = [] { GUI::GUIUtils::StartGame(); };
}

void LevelManager::OnDestroy() {
    // Another controller may have taken THIS by now, and its registration must stay.
    if (THIS.get() == this) THIS.reset();
}

GameState LevelManager::GetGameStatus() {
    const LevelManager* lm = THIS.get();
    return lm ? lm->GameStatus : GameState::Map;
}

Blocks::FieldBoard* LevelManager::field() const {
    // currentSubLevel counts from 1: sub-level 1 is fieldBoards[0], while 0 or a number past the
    // list gives null.
    const int i = currentSubLevel - 1;
    if (i < 0 || i >= static_cast<int>(fieldBoards.size())) return nullptr;
    return fieldBoards[static_cast<std::size_t>(i)].get();
}

void LevelManager::DragBlocked(bool value) {
    dragBlocked = value;
    const int move = moveID;
    // Each write takes its own number and timer name. If write 7 is followed by write 8 a second
    // later, the check of 7 finds watchdog_ at 8 and does nothing; the check of 8 lifts the block
    // three seconds after its own write, provided moveID is still the same. A write of false takes
    // a number too and so cancels earlier checks.
    const uint64_t write = ++watchdog_;
    // A turn that never ends must not lock the player out. Only the last write's check counts: an
    // older one would release a swap that has just begun.
    Invoke("DragBlockedWatchdog" + std::to_string(write), [this, move, write] {
        if (write == watchdog_ && moveID == move && dragBlocked) dragBlocked = false;
    }, 3.0f);
}

bool LevelManager::StopFall() const { return turn().StopFall(); }

Blocks::Turn& LevelManager::turn() const {
    Blocks::FieldBoard* board = field();
    // The spare turn stands in while there is no board, so callers such as StopFall need no null
    // check.
    return board ? board->turn() : spareTurn_;
}

void LevelManager::AttachBoard(Blocks::FieldBoard& board) {
    board.squareWidth = board.squareHeight = squareWidth;
    board.stripesEffect = stripesEffect;
    Blocks::Turn& t = board.turn();
    t.levelData = levelData;
    t.levelNumber = currentLevel;
    t.fallingCurve = fallingCurve;
    t.waitAfterFall = waitAfterFall;
    // The board may outlive the controller while a scene is taken down: every hook checks.
    const engine::Handle<LevelManager> self(this);
    t.gameState = [self] {
        const LevelManager* lm = self.get();
        return lm ? lm->GameStatus : GameState::Map;
    };
    t.findMatches = [self] {
        if (LevelManager* lm = self.get()) lm->FindMatches();
    };
    // Goes through the controller so that the watchdog is armed as well. The turn is captured by
    // reference, which works because the hook is stored in that same turn.
    t.setDragBlocked = [self, &t](bool value) {
        if (LevelManager* lm = self.get()) lm->DragBlocked(value);
        else t.dragBlocked = value;
    };
    t.scored = [self](int points, engine::Vector3 pos, int color, bool popup) {
        LevelManager* lm = self.get();
        if (lm && popup) lm->ShowPopupScore(points, pos, color);
        // Score belongs to the class, so points count even when the controller is gone. They are
        // added before CheckStars, which compares the new total.
        Score += points;
        if (lm) lm->CheckStars();
    };
    t.showScore = [self](int points, engine::Vector3 pos, int color) {
        if (LevelManager* lm = self.get()) lm->ShowPopupScore(points, pos, color);
    };
    t.pointerWorld = [] { return PointerWorld(); };
    t.combineFinder = [self]() -> System::Combiner::ICombineFinder* {
        LevelManager* lm = self.get();
        return lm ? &lm->CombineManager() : nullptr;
    };
    t.run = [self](engine::Routine routine) {
        if (LevelManager* lm = self.get()) lm->StartCoroutine(std::move(routine));
    };
    t.boardInPlay = [self]() -> const Blocks::FieldBoard* {
        const LevelManager* lm = self.get();
        return lm ? lm->field() : nullptr;
    };
    t.cycleStarted = [self] {
        LevelManager* lm = self.get();
        if (!lm) return;
        // A callback set in allowShowTip takes the place of the default hint switch; the two are
        // not both called.
        if (lm->allowShowTip) lm->allowShowTip(false);
        else AllowHintDisplay(false);
    };
    t.collectBottom = [] { TargetScripts::Target::CheckBottom(); };
    t.collecting = [] { return std::make_shared<System::WaitWhileCollect>(); };
    t.cycleEnded = [self] {
        if (LevelManager* lm = self.get()) lm->EndTurn();
    };
    t.boardReady = [self](Blocks::FieldBoard& ready) {
        // Only the board in play may move the level on; the boards of other sub-levels are ignored
        // when they become ready.
        if (LevelManager* lm = self.get(); lm && lm->field() == &ready) lm->gameStatus(GameState::WaitForPopup);
    };
    t.freeMove = [self] {
        const LevelManager* lm = self.get();
        return lm && lm->ActivatedBoost() == BoostType::FreeMove;
    };
    t.moveMade = [self](engine::Handle<Items::Item> dragged, engine::Handle<Items::Item> partner, bool free) {
        LevelManager* lm = self.get();
        if (!lm) return;
        // The free move booster is used up here, once the move has been made, and not when it is
        // armed.
        if (free) lm->ActivatedBoost(BoostType::None);
        lm->lastDraggedItem = dragged;
        lm->lastSwitchedItem = partner;
    };
    t.squareBlockCells = [](const Blocks::FieldBoard& b) { return MarmaladeBlockCells(b); };
    TargetScripts::TargetSystem::Watch(t);
}

// ---- boosters ----------------------------------------------------------------------------------

void LevelManager::ActivatedBoost(BoostType type) { boosters_.Arm(type); }
void LevelManager::LockBoosts() { boosters_.Lock(); }
void LevelManager::UnLockBoosts() { boosters_.Unlock(); }

// ---- touch input --------------------------------------------------------------------------------

engine::Vector2 LevelManager::PointerWorld() {
    const engine::Vector3 screen = engine::Input::mousePosition();
    if (engine::Camera* cam = engine::Camera::main()) {
        const engine::Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        return {w.x, w.y};
    }
    // Without a main camera the screen position is returned unconverted.
    return {screen.x, screen.y};
}

Items::Item* LevelManager::ItemAtPoint(engine::Vector2 world) {
    // Pieces moved since the last physics step would otherwise be tested where they stood before.
    engine::Physics2D::SyncTransforms();
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint(world, engine::LayerMask::GetMask("Item"));
    if (!hit) return nullptr;
    if (auto* it = hit->GetComponent<Items::Item>()) return it;
    // The collider may sit on a child object of the piece.
    return hit->GetComponentInParent<Items::Item>();
}

void LevelManager::Update() {
    if (GameStatus != GameState::Playing && GameStatus != GameState::Tutorial) return;
    if (engine::Input::GetMouseButtonDown(0)) {
        const engine::Vector2 world = PointerWorld();
        PressItem(ItemAtPoint(world), world);
    } else if (engine::Input::GetMouseButtonUp(0)) {
        ReleasePointer();
    }
}

// True means that the press had an effect: a booster fired on the piece, or a drag began. Only the
// drag sets dragThis, which is how SwapByCoordinates tells the two apart.
bool LevelManager::PressItem(Items::Item* item, engine::Vector2 world) {
    if (!item) return false;
    // Stored ahead of the checks, so a refused press also replaces the last touched piece. The
    // handle is what allows the piece to be looked up again after the handlers have run.
    lastTouchedItem = engine::Handle<Items::Item>(item);
    if (tutorialTime && !item->tutorialUsableItem) return false;
    if (DragBlocked()) return false;
    OnStartPlay.Invoke();
    // The first press that gets this far ends the tutorial restriction, even if the piece then
    // turns out to be unable to move.
    tutorialTime = false;
    // The handlers may have recycled the piece.
    item = lastTouchedItem.get();
    if (!item) return false;
    // Boosters come before the CanGoOut test, so they also reach a piece that cannot leave its
    // square.
    if (boosters_.FireOn(*item)) return true;
    const Blocks::Square* sq = item->square.get();
    if (!sq || !sq->CanGoOut()) return false;
    item->dragThis = true;
    // The drag is measured from this point, so the offset starts at zero.
    item->mousePos = world;
    item->deltaPos = {};
    return true;
}

void LevelManager::ReleasePointer() {
    if (Items::Item* it = lastTouchedItem.get()) {
        it->dragThis = false;
        it->switchDirection = {};
    }
}

// Plays a swap by the same press, drag and release as the pointer, so tutorial, blocking and
// booster rules apply to it too. True means that a swap was started or a booster fired, not that a
// match came of it; each false return leaves its reason in error.
bool LevelManager::SwapByCoordinates(int c1, int r1, int c2, int r2, std::string& error) {
    error.clear();
    // Built by appending: GCC 12 warns falsely about "(" + std::string in Release builds.
    auto at = [](int c, int r) {
        std::string s = "(";
        s += std::to_string(c);
        s += ',';
        s += std::to_string(r);
        s += ')';
        return s;
    };
    if (GameStatus != GameState::Playing && GameStatus != GameState::Tutorial) {
        error = std::string("swap: the level is not in play (state ") + GameStateName(GameStatus) + ")";
        return false;
    }
    Blocks::FieldBoard* board = field();
    if (!board) {
        error = "swap: there is no board";
        return false;
    }
    Blocks::Square* from = board->GetSquare(c1, r1);
    if (!from || from->IsNone()) {
        error = "swap: no square at " + at(c1, r1);
        return false;
    }
    // The column and row distances must add up to 1: from (3,4), the square (4,4) gives 1 and
    // passes, while the diagonal (4,5) gives 2 and the square itself gives 0.
    if (std::abs(c2 - c1) + std::abs(r2 - r1) != 1) {
        error = "swap: " + at(c2, r2) + " is not next to " + at(c1, r1);
        return false;
    }
    Items::Item* item = from->item();
    if (!item) {
        error = "swap: no piece at " + at(c1, r1);
        return false;
    }
    if (DragBlocked()) {
        error = "swap: input is blocked while a turn is played";
        return false;
    }
    // The press is placed on the piece's own position, as if the pointer had touched its centre.
    const engine::Vector3 p = item->transform()->position();
    if (!PressItem(item, {p.x, p.y})) {
        error = "swap: the piece at " + at(c1, r1) + " cannot be moved";
        return false;
    }
    // An armed bomb booster went off on the press instead.
    if (!item->dragThis) return true;
    // The pointer moved half a square towards the partner; the piece's y axis points up.
    item->SwitchDirection({-0.5f * static_cast<float>(c2 - c1), 0.5f * static_cast<float>(r2 - r1)});
    // A null switchItem after the direction was given means that there was no partner. The pointer
    // is released in both cases, so the piece does not stay in a drag.
    const bool started = item->switchItem() != nullptr;
    ReleasePointer();
    if (!started) {
        error = "swap: no piece at " + at(c2, r2) + " to swap with";
        return false;
    }
    return true;
}

System::Combiner::ICombineFinder& LevelManager::CombineManager() {
    // The rules finder is made on first use, unless SetCombineManager has supplied another.
    // Setting null there brings the default back on the next call.
    if (!combineManager_) combineManager_ = std::make_shared<System::Combiner::RulesCombineFinder>();
    return *combineManager_;
}

void LevelManager::SetCombineManager(std::shared_ptr<System::Combiner::ICombineFinder> finder) {
    combineManager_ = std::move(finder);
}

void LevelManager::FindMatches() {
    // Only one settle cycle runs at a time: a call during a cycle leaves a request in
    // checkMatchesAgain and starts no second routine.
    if (findMatchesStarted) {
        checkMatchesAgain = true;
        return;
    }
    // Set before the start, so a FindMatches call made while the routine is starting already
    // counts as a repeat request.
    findMatchesStarted = true;
    StartCoroutine(FindMatchesCor());
}

void LevelManager::FindMatchDelay() {
    Invoke("FindMatchDelay", [this] { FindMatches(); }, 0.2f);
}

void LevelManager::CheckStars() {
    if (const Level::LevelData* level = levelData.get()) {
        // The three tests run in order and only ever raise stars. With thresholds 100, 200 and
        // 300, a jump from 0 to 250 passes the first two lines and ends at 2.
        if (Score >= level->star1 && stars < 1) stars = 1;
        if (Score >= level->star2 && stars < 2) stars = 2;
        if (Score >= level->star3 && stars < 3) stars = 3;
    }
    if (checkStars) checkStars();
}

void LevelManager::ResetScore() {
    Score = 0;
    stars = 0;
    combo = 0;
    // A wait for flights cut off with the previous run would leave this set, and EndTurn would
    // then never start a new one.
    turnEndPending_ = false;
}

// The settle cycle runs on the board (`Blocks::SettleCycle`); the controller owns the routine, so
// stopping the level's routines stops it too.
engine::Routine LevelManager::FindMatchesCor() {
    // The board is chosen when the routine is made; a later change of sub-level does not redirect
    // a cycle under way.
    return Blocks::SettleCycle::Run(engine::Handle<Blocks::FieldBoard>(field()));
}

void LevelManager::EndTurn() {
    // A combo of 3 is the first to earn a word. A count of 2 or less is not reset by this method.
    if (combo > 2 && GameStatus == GameState::Playing) {
        std::vector<engine::GameObject*> words;
        for (const auto& h : gratzWords) {
            if (auto* go = h.get()) words.push_back(go);
        }
        if (!words.empty()) {
            engine::GameObject* word = words[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(words.size())))];
            word->SetActive(true);
            // The word is hidden through a handle, since its object may be gone when the 1.5
            // seconds are over.
            engine::Handle<engine::GameObject> shown = word->handle();
            Invoke("HideGratzWord", [shown] {
                if (auto* go = shown.get()) go->SetActive(false);
            }, 1.5f);
        }
        combo = 0;
        OnCombo.Invoke();
    }
    // Input and cycle flags are released before the state test, so a cycle ending outside Playing
    // frees them too. It also comes before the listeners below: a FindMatches call from one of
    // them starts a new cycle instead of only leaving a request.
    DragBlocked(false);
    findMatchesStarted = false;
    checkMatchesAgain = false;
    if (GameStatus != GameState::Playing) return;
    // A callback set here replaces the default search.
    if (checkPossibleCombines) checkPossibleCombines();
    else StartHintSearch();
    if (TargetScripts::AnimateItems::AnyFlying()) {
        // A turn that ends with copies in the air raises no turn end. The win and loss test waits
        // for them to land and runs then, whether or not a count reached zero.
        if (!turnEndPending_) {
            // Several turns may end during one flight; the flag lets them share a single wait.
            turnEndPending_ = true;
            StartCoroutine(TurnEndAfterFlights());
        }
        return;
    }
    turn().turnEnded.Invoke();
    OnTurnEnd.Invoke();
    // Comes last, so the test sees whatever the turn-end listeners have changed.
    CheckWinLose();
}

engine::Routine LevelManager::TurnEndAfterFlights() {
    while (TargetScripts::AnimateItems::AnyFlying()) co_await engine::NextFrame();
    // Cleared before the test below, so that the next turn ending with copies in the air can start
    // its own wait.
    turnEndPending_ = false;
    // A turn started meanwhile ends (and tests) by itself.
    if (findMatchesStarted || GameStatus != GameState::Playing) co_return;
    CheckWinLose();
}

void LevelManager::StartIdleItemsDirection() {
    // Two of these routines would share idleGroups_ and idleGroupIndex_ and upset each other's
    // turns, so the old one is stopped first.
    if (idleRoutine_) StopCoroutine(idleRoutine_);
    idleRoutine_ = StartCoroutine(IdleItemsDirection());
}

}  // namespace Glintfield::Scripts::Core
