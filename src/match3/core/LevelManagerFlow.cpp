// The level flow of the controller: the state entry actions, loading and building the boards, the
// camera slide between boards, the win and loss test, the map and level views, and restarts.
#include <algorithm>
#include <cmath>

#include "core/CrosssceneData.h"
#include "core/DDOL.h"
#include "core/IAnalytics.h"
#include "core/IMenus.h"
#include "core/IOffers.h"
#include "core/ISoundEffects.h"
#include "core/InitScript.h"
#include "core/Keys.h"
#include "core/RestartLevel.h"
#include "match3/blocks/FieldBoard.h"
#include "match3/core/HintSeam.h"
#include "match3/core/LevelManager.h"
#include "match3/core/OrientationGameCameraHandle.h"
#include "match3/items/Item.h"
#include "match3/items/itemTimeBomb.h"
#include "match3/level/LevelData.h"
#include "match3/level/LoadingManager.h"
#include "match3/level/TargetCounter.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/tween/AnimationCurve.h"

namespace Glintfield::Scripts::Core {

using engine::PlayerPrefs;
using engine::Vector3;

// Runs the level as a state machine: gameStatus(state) stores the state and EnterState performs
// its entry action, which may itself set the next state. PrepareGame loads the data, then creates
// and fills the boards; WaitForPopup slides the camera to the current board, and GameStart leads
// on to Tutorial and Playing. From Playing, CheckWinLose picks the win, the failure or the next
// board. Delayed steps test the state again before acting, because a restart or a continue may
// have come between. Start enters Map at most once, guarded by startedFlow_.
void LevelManager::Start() {
    if (!enterMapOnStart || startedFlow_) return;
    startedFlow_ = true;
    DebugSettings = Core::DebugSettings::Load();
    testByPlay = false;
    gameStatus(GameState::Map);
}

void LevelManager::StartFlow() { Start(); }

// Writing the current state again runs its entry again, as nothing compares old and new. Entries
// can nest, and the observer then hears the inner one first: Tutorial without tutorialCheck
// reports Playing, then Tutorial, while GameStatus is already Playing.
void LevelManager::gameStatus(GameState state) {
    GameStatus = state;
    ++stateEntries_;
    EnterState(state);
    if (onStateEntered) onStateEntered(state);
}

void LevelManager::EnterState(GameState state) {
    switch (state) {
        case GameState::Map: EnterMap(); break;
        case GameState::PrepareGame: {
            // A level started over a running one ends what that one still runs.
            StopLevelRoutines();
            if (TestGameButtonEnable) {
                // Scheduled after StopLevelRoutines, whose CancelInvoke would otherwise drop it.
                Invoke("ShowMagicButton", [] {
                    if (InitScript* init = InitScript::Instance.get(); init && init->magicButton.get())
                        init->magicButton->SetActive(true);
                }, 4.0f);
            }
            StartHintSearch();
            CrosssceneData::passLevelCounter += 1;
            // PrepareGame must come first: it loads levelData and creates the boards that
            // GenerateLevel fills.
            PrepareGame();
            GenerateLevel();
            levelLoaded = true;
            OnLevelLoaded.Invoke();
            break;
        }
        case GameState::Tutorial:
            // A listener may change the state during this call, so both branches below test
            // GameStatus again before moving on.
            OnWaitForTutorial.Invoke();
            // The lesson runner holds play here; without one play starts at once.
            if (GameStatus == GameState::Tutorial && !tutorialCheck) gameStatus(GameState::Playing);
            else if (GameStatus == GameState::Tutorial) tutorialCheck();
            break;
        case GameState::Playing: StartHintSearch(); break;
        case GameState::PreFailed: EnterPreFailed(); break;
        case GameState::GameOver:
            IMenus::Instance().ShowPanel("MenuFailed");
            IAnalytics::Instance().DevToDevAnalyticsEvent("Lost_Popup", currentLevel);
            OnLose.Invoke();
            break;
        case GameState::ChangeSubLevel:
            if (currentSubLevel != GetLastSubLevel()) ChangeSubLevel();
            break;
        case GameState::PreWinAnimations: StartCoroutine(PreWinAnimationsCor()); break;
        case GameState::Win: EnterWin(); break;
        case GameState::WaitForPopup: {
            StartIdleItemsDirection();
            if (Blocks::FieldBoard* board = field()) {
                // The camera aims at the board's position plus an offset for the current view, not
                // at the board's origin.
                const Vector3 dest = board->GetPosition() + OrientationGameCameraHandle::GetCenterOffset(*board);
                StartCoroutine(AnimateField(dest, OrientationGameCameraHandle::GetCameraParameters(*board)));
            }
            break;
        }
        case GameState::BombFailed: {
            // The entry number tells two visits to the same state apart. If BombFailed was entry
            // 7, a continue makes Playing 8 and a new failure 9; the callback holding 7 then does
            // nothing although the state matches.
            const uint64_t entry = stateEntries_;
            Invoke("BombFailedMenu", [this, entry] {
                // A continue or a close meanwhile owns the level now.
                if (GameStatus != GameState::BombFailed || stateEntries_ != entry) return;
                ShowPreFailedMenu(true);
            }, 0.3f);
            break;
        }
        default: break;
    }
}

void LevelManager::EnterMap() {
    // A store salvaged from a damaged file may have lost the marker but not the progress.
    const bool firstRun = !PlayerPrefs::HasKey(Keys::NotFirstTime) && !Core::InitScript::StoreHasProgress();
    if (!firstRun && !PlayerPrefs::HasKey(Keys::NotFirstTime)) PlayerPrefs::SetInt(Keys::NotFirstTime, 1);
    // Two cases skip the map: a first run, which seeds the store and opens level 1, and a positive
    // OpenLevelTest, which opens currentLevel.
    if (PlayerPrefs::GetInt(Keys::OpenLevelTest) > 0 || firstRun) {
        if (firstRun) {
            PlayerPrefs::SetInt(Keys::OpenLevel, 1);
            PlayerPrefs::SetInt(Keys::LastPlayedLevel, 1);
            PlayerPrefs::SetInt(Keys::LastPassedLevelNumber, 1);
            PlayerPrefs::SetInt(Keys::NotFirstTime, 1);
            PlayerPrefs::SetInt(Keys::PuzzleMemoryLimit, 5);
            PlayerPrefs::SetInt(Keys::WatchVideoToSpinWheel, 0);
        } else {
            // LoadLevel takes its number from the store, so the level to open has to be written
            // before PrepareGame is entered.
            PlayerPrefs::SetInt(Keys::OpenLevel, currentLevel);
        }
        PlayerPrefs::Save();
        IAnalytics::Instance().DevToDevAnalyticsEvent("LevelStart", 1);
        IAnalytics::Instance().SetPlayedLevelNumber(PlayerPrefs::GetInt(Keys::OpenLevel));
        // The level starts without a life being spent.
        lifeSpent_ = false;
        gameStatus(GameState::PrepareGame);
    } else {
        EnableMap(true);
        if (!DDOL::Get().isOnceOfferPopupShow) IOffers::Instance().StartCheckingOffers();
        // Every map entry but a first run's tells the map's listeners (its music, the level
        // reward), also when a scene opens on the map after a level.
        OnMapState.Invoke();
    }
    // Read after the branch above, so a level started by the nested PrepareGame already counts.
    const int started = CrosssceneData::passLevelCounter;
    const InitScript* init = InitScript::Instance.get();
    // With ShowRateEvery at 3, an entry after 3 or 6 started levels shows the prompt and one after
    // 4 does not. The test for at least 1 also keeps the modulo from dividing by zero.
    if (init && started >= 1 && init->ShowRateEvery >= 1 && started % init->ShowRateEvery == 0 &&
        PlayerPrefs::GetInt(Keys::Rated) == 0) {
        InitScript::Instance->ShowRate();
    }
}

void LevelManager::EnterPreFailed() {
    const int failed = PlayerPrefs::GetInt(Keys::FailedCount);
    // The counter stops at the limit: with maxBoosterOffers at 3 it goes 0, 1, 2, 3 and then
    // stays, without another save.
    if (failed < maxBoosterOffers) {
        PlayerPrefs::SetInt(Keys::FailedCount, failed + 1);
        PlayerPrefs::Save();
    }
    const uint64_t entry = stateEntries_;
    // Word at 1.0 s and menu at 3.0 s are separate timers, so each checks state and entry number
    // for itself.
    Invoke("ShowFailedWord", [this, entry] {
        if (GameStatus != GameState::PreFailed || stateEntries_ != entry) return;
        if (engine::GameObject* word = FailedWord.get()) word->SetActive(true);
    }, 1.0f);
    Invoke("PreFailedMenu", [this, entry] {
        if (GameStatus != GameState::PreFailed || stateEntries_ != entry) return;
        ShowPreFailedMenu(false);
    }, 3.0f);
}

void LevelManager::ShowPreFailedMenu(bool bomb) {
    if (showPreFailed) {
        showPreFailed(bomb);
        return;
    }
    // Without a pre-fail menu the offer is declined: the level is lost, with the sound the menu's
    // decline would have played.
    ISoundEffects::Instance().PlayOneShot("gameOver_2");
    gameStatus(GameState::GameOver);
}

// Sublevels count from 1 but the index in the data from 0, so 1 selects index 0. Change the number
// through this setter: writing currentSubLevel directly would leave the level data on the old
// board.
void LevelManager::CurrentSubLevel(int value) {
    currentSubLevel = value;
    if (levelData) levelData->currentSublevelIndex = value - 1;
}

bool LevelManager::enableMarmalade() const { return levelData && levelData->enableMarmalade; }

int LevelManager::lastPassedLevelNumber() { return PlayerPrefs::GetInt(Keys::LastPassedLevelNumber); }

void LevelManager::MenuPlayEvent() { OnMenuPlay.Invoke(); }

void LevelManager::LoadLevel() {
    currentLevel = PlayerPrefs::GetInt(Keys::OpenLevel);
    if (currentLevel == 0) currentLevel = 1;
    LoadLevel(currentLevel);
}

void LevelManager::LoadLevel(int n) {
    levelLoaded = false;
    std::string error;
    auto loaded = Level::LoadingManager::LoadForPlay(n, &error);
    // After a failed load levelData is null and no board is made, which GenerateLevel and
    // CheckWinLose accept by returning early.
    if (!loaded) {
        engine::Debug::LogError(error.empty() ? "level " + std::to_string(n) + " cannot be loaded" : error);
        levelData.reset();
        return;
    }
    // A clamped colour limit is only a warning; the level is still played.
    if (auto warning = loaded->ClampColorLimit()) engine::Debug::LogWarning("level " + std::to_string(n) + ": " + *warning);
    levelData = loaded;
    Level::LevelData::THIS = levelData;
    IAnalytics::Instance().SetPlayRecord(PlayRecordField::totalMove, levelData->limit);
    // On the map only the data is wanted, so this return comes after levelData and the shared
    // pointer are set.
    if (GameStatus == GameState::Map) return;
    for (const Level::FieldData& def : levelData->fields) {
        engine::GameObject* go = engine::GameObject::Create("FieldBoard", FieldsParent.get() ? FieldsParent->transform() : nullptr);
        auto* board = go->AddComponent<Blocks::FieldBoard>();
        board->fieldData = def;
        // Boards are kept in the order of the level's fields; GenerateLevel places them by that
        // index and GetLastSubLevel counts them.
        fieldBoards.emplace_back(board);
        AttachBoard(*board);
    }
}

void LevelManager::DestroyBoards() {
    for (auto& h : fieldBoards) {
        Blocks::FieldBoard* b = h.get();
        if (!b) continue;
        // Pieces are handed back while the board still exists to list them; its object is
        // destroyed afterwards.
        for (Items::Item* it : b->GetAllPieces()) it->PutBack();
        engine::Destroy(b->gameObject());
    }
    fieldBoards.clear();
}

void LevelManager::StopLevelRoutines() {
    StopAllCoroutines();
    CancelInvoke();
    // The stopped routines can no longer reset their own flags, so it is done here. A leftover
    // animStarted, for example, would make the next AnimateField return at once and the level
    // would never reach GameStart. dragBlocked is written directly because DragBlocked(false)
    // would schedule a new timer right after CancelInvoke.
    findMatchesStarted = false;
    checkMatchesAgain = false;
    dragBlocked = false;
    animStarted = false;
    onlyFalling = false;
}

void LevelManager::PrepareGame() {
    // The state is already PrepareGame here, not Playing, so clearing an armed booster does not
    // spend it.
    ActivatedBoost(BoostType::None);
    ResetScore();
    moveID = 0;
    // The boards of an earlier start go first, or they would stay in the scene beside the new ones.
    DestroyBoards();
    transform()->SetPosition(transform()->position() + Vector3{0, -1000, 0});
    // EnableMap also destroys the boards, so it must run before LoadLevel creates the new ones.
    EnableMap(false);
    LoadLevel();
    // Follows LoadLevel so that the index is set in the new level data, not the previous one.
    CurrentSubLevel(1);
    if (onPrepareGame) onPrepareGame();
    OnEnterGame.Invoke();
}

void LevelManager::GenerateLevel() {
    if (!levelData) return;
    for (std::size_t i = 0; i < fieldBoards.size(); ++i) {
        Blocks::FieldBoard* board = fieldBoards[i].get();
        if (!board) continue;
        if (FieldsParent.get()) board->transform()->SetParent(FieldsParent->transform());
        // Boards stand side by side, 15 units apart: x is -0.9, 14.1, 29.1 and so on, so the
        // camera can slide from one to the next.
        board->transform()->SetPosition({-0.9f + 15.0f * static_cast<float>(i), 0, -10});
        board->CreateField();
    }
    // Counters taken from the board count now that the boards stand (they were made before, on
    // no board, and read 0); those that found nothing are not targets of this level.
    for (const auto& c : levelData->TargetCounters) {
        if (!c || c->targetLevel.setCount != TargetScripts::SetCount::FromLevel) continue;
        c->count = c->Savecount = c->preCount = c->GetCountForSquares(false);
    }
    // Only counters read from the board are dropped at 0; a null entry or a counter set another
    // way stays.
    std::erase_if(levelData->TargetCounters, [](const auto& c) {
        return c && c->targetLevel.setCount == TargetScripts::SetCount::FromLevel && c->GetCount() == 0;
    });
    if (!fieldBoards.empty()) {
        if (Blocks::FieldBoard* last = fieldBoards.back().get()) {
            const Vector3 p = last->GetPosition();
            // Parks the camera 10 units to the right of the last board, from where the
            // WaitForPopup slide travels back to the current one.
            transform()->SetPosition({p.x + 10, p.y, -10});
        }
    }
    // Needs the pieces made by CreateField, so it comes after all boards are filled.
    SetPreBoosts(true);
}

engine::Camera* LevelManager::GameCamera() const {
    if (auto* own = GetComponent<engine::Camera>()) return own;
    return nullptr;
}

// Slides the controller, and with it the camera, at an average of 10 units per second: a distance
// of 15 takes 1.5 s. While a slide runs, a further call returns without effect. A distance of 0
// skips the loop but still goes through the pause and the state check.
engine::Routine LevelManager::AnimateField(Vector3 destPos, float cameraParametersSize) {
    if (animStarted) co_return;
    animStarted = true;
    const Vector3 from = transform()->position();
    const float dx = destPos.x - from.x, dy = destPos.y - from.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    constexpr float kSpeed = 10.0f;
    // Only x follows the curve, with flat tangents at both ends so it starts and stops softly. y
    // and z stay put until the final SetPosition.
    slideCurve_ = engine::AnimationCurve({{0, from.x, 0, 0}, {distance / kSpeed, destPos.x, 0, 0}});
    const float start = engine::Time::time();
    while ((engine::Time::time() - start) * kSpeed < distance) {
        const Vector3 now = transform()->position();
        transform()->SetPosition({slideCurve_.Evaluate(engine::Time::time() - start), now.y, now.z});
        if (engine::Camera* cam = GameCamera()) {
            const float f = std::clamp(engine::Time::fixedDeltaTime() * 5.0f, 0.0f, 1.0f);
            // Each step closes a fraction of the remaining gap. With a fixed step of 0.02 s, f is
            // 0.1 and a size of 5.3 heading for 4.0 becomes 5.17. This only approaches the target,
            // so the exact size is set after the loop.
            cam->orthographicSize += (cameraParametersSize - cam->orthographicSize) * f;
        }
        co_await engine::WaitForFixedUpdate();
    }
    if (engine::Camera* cam = GameCamera()) cam->orthographicSize = cameraParametersSize;
    transform()->SetPosition(destPos);
    co_await engine::WaitForSeconds(0.5f);
    // Cleared before GameStart, so a slide begun from there is not refused.
    animStarted = false;
    // A slide that ends after the level moved on (a restart, the map, a test) starts nothing.
    if (GameStatus == GameState::WaitForPopup || GameStatus == GameState::ChangeSubLevel) GameStart();
}

void LevelManager::GameStart() {
    // Only the first board goes through the pre-play step; with showPrePlay set the state stays as
    // it is and the menu has to continue the flow. Later boards go straight to Playing.
    if (currentSubLevel == 1) {
        if (showPrePlay) showPrePlay();
        // Until the pre-play banner exists, its appearance is immediate.
        else gameStatus(GameState::Tutorial);
        return;
    }
    OnSublevelChanged.Invoke();
    gameStatus(GameState::Playing);
}

void LevelManager::ChangeSubLevel() {
    // The number moves first, so that field() below returns the next board and the slide heads
    // there. EnterState calls this only when a next board exists.
    CurrentSubLevel(currentSubLevel + 1);
    Blocks::FieldBoard* board = field();
    if (!board) return;
    const Vector3 dest = board->GetPosition() + OrientationGameCameraHandle::GetCenterOffset(*board);
    StartCoroutine(AnimateField(dest, OrientationGameCameraHandle::GetCameraParameters(*board)));
}

bool LevelManager::AnyBombExpired() const {
    const Blocks::FieldBoard* board = field();
    if (!board) return false;
    for (Items::Item* it : board->GetItems(false, {}, false)) {
        if (it->currentType != Items::ItemsTypes::TimeBomb) continue;
        // A timer at exactly 0 counts as expired, and a TimeBomb piece without the component is
        // passed over.
        if (const auto* bomb = it->GetComponent<Items::itemTimeBomb>(); bomb && bomb->timer <= 0) return true;
    }
    return false;
}

void LevelManager::CheckWinLose() {
    if (onCheckWinLose) {
        onCheckWinLose();
        return;
    }
    // A late call (a target copy landing after the level moved on) must not decide twice.
    if (GameStatus != GameState::Playing || !levelData) return;
    Level::LevelData& level = *levelData;
    // The order of the tests decides ties. A spent limit settles the level first: target reached
    // wins, otherwise it fails, and a limit of -1 is set back to 0. Bombs come last, so a move
    // that completes the target while a bomb runs out still wins.
    if (level.limit <= 0) {
        level.limit = 0;
        gameStatus(level.IsTotalTargetReached() ? GameState::PreWinAnimations : GameState::PreFailed);
        return;
    }
    // While WaitForMoveOut holds, a reached target does not end the level here; the win then comes
    // through the limit branch.
    if (level.IsTotalTargetReached() && !level.WaitForMoveOut()) {
        gameStatus(GameState::PreWinAnimations);
        return;
    }
    // On the last board there is nowhere to move to: play goes on there.
    if (level.IsTargetReachedSublevel() && GetLastSubLevel() >= 2 && currentSubLevel < GetLastSubLevel()) {
        gameStatus(GameState::ChangeSubLevel);
        return;
    }
    if (AnyBombExpired()) gameStatus(GameState::BombFailed);
}

// Switches between map and level view, and in both directions destroys the boards, so it has to be
// called before new ones are built.
void LevelManager::EnableMap(bool enable) {
    engine::Camera* cam = GameCamera();
    if (enable) {
        if (cam) cam->orthographicSize = 5.3f;
        const Vector3 p = transform()->position();
        transform()->SetPosition({0, p.y, p.z});
    } else {
        if (cam) cam->orthographicSize = 4.0f;
        if (engine::GameObject* level = Level.get()) {
            // Switching off and on makes the view's objects go through their enable step again
            // even if it was already active.
            level->SetActive(false);
            level->SetActive(true);
        }
    }
    if (engine::GameObject* map = LevelsMap.get()) map->SetActive(enable);
    if (engine::GameObject* level = Level.get()) level->SetActive(!enable);
    // The level view starts from a fixed camera position, whatever offset was applied before.
    if (!enable) transform()->SetPosition({0, 0, -10});
    DestroyBoards();
}

void LevelManager::RestartLevel() {
    Core::RestartLevel::Restart();
}

void LevelManager::magicallyLevelComplete() {
    if (InitScript* init = InitScript::Instance.get(); init && init->magicButton.get()) init->magicButton->SetActive(false);
    // Set before the state write, so the bonus sequence started by that entry already finds 3
    // stars. The tests in CheckWinLose are bypassed.
    stars = 3;
    gameStatus(GameState::PreWinAnimations);
}

}  // namespace Glintfield::Scripts::Core
