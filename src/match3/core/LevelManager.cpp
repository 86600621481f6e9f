#include "match3/core/LevelManager.h"

#include "match3/blocks/FieldBoard.h"
#include "match3/items/DestroyingPipeline.h"
#include "match3/items/GameBlocker.h"
#include "match3/items/Item.h"
#include "match3/system/ICombineFinder.h"
#include "match3/system/Waits.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace Glintfield::Scripts::Core {

const char* GameStateName(GameState state) {
    static constexpr const char* kNames[] = {"Map",         "PrepareGame",      "RegenLevel",
                                             "Tutorial",    "Pause",            "Playing",
                                             "PreFailed",   "GameOver",         "ChangeSubLevel",
                                             "PreWinAnimations", "Win",         "WaitForPopup",
                                             "WaitAfterClose", "BlockedGame",   "BombFailed",
                                             "allOfferShowComplete_OneByOne", "WaitingTimeRunning", "OfferActive"};
    const int i = static_cast<int>(state);
    return i >= 0 && i < 18 ? kNames[i] : "";
}

void LevelManager::Awake() { THIS = engine::Handle<LevelManager>(this); }

void LevelManager::OnDestroy() {
    if (THIS.get() == this) THIS.reset();
}

GameState LevelManager::GetGameStatus() {
    const LevelManager* lm = THIS.get();
    return lm ? lm->GameStatus : GameState::Map;
}

void LevelManager::gameStatus(GameState state) {
    GameStatus = state;
    if (onStateEntered) onStateEntered(state);
}

Blocks::FieldBoard* LevelManager::field() const {
    const int i = currentSubLevel - 1;
    if (i < 0 || i >= static_cast<int>(fieldBoards.size())) return nullptr;
    return fieldBoards[static_cast<std::size_t>(i)].get();
}

void LevelManager::DragBlocked(bool value) {
    dragBlocked = value;
    const int move = moveID;
    // A turn that never ends must not lock the player out.
    Invoke("DragBlockedWatchdog" + std::to_string(++watchdog_), [this, move] {
        if (moveID == move && dragBlocked) dragBlocked = false;
    }, 3.0f);
}

bool LevelManager::StopFall() const {
    for (const auto& b : _stopFall) {
        if (b.alive()) return true;
    }
    return false;
}

System::Combiner::ICombineFinder& LevelManager::CombineManager() {
    if (!combineManager_) combineManager_ = std::make_shared<System::Combiner::LineCombineFinder>();
    return *combineManager_;
}

void LevelManager::SetCombineManager(std::shared_ptr<System::Combiner::ICombineFinder> finder) {
    combineManager_ = std::move(finder);
}

void LevelManager::FindMatches() {
    if (findMatchesStarted) {
        checkMatchesAgain = true;
        return;
    }
    findMatchesStarted = true;
    StartCoroutine(FindMatchesCor());
}

void LevelManager::FindMatchDelay() {
    Invoke("FindMatchDelay", [this] { FindMatches(); }, 0.2f);
}

std::vector<Items::Item*> LevelManager::MarkedPieces() const {
    std::vector<Items::Item*> marked;
    if (Blocks::FieldBoard* board = field()) {
        for (Items::Item* it : board->GetItems(false, {}, false)) {
            if (it->destroyNext) marked.push_back(it);
        }
    }
    return marked;
}

bool LevelManager::SettlePass() {
    Blocks::FieldBoard* board = field();
    if (!board) return false;
    const auto combines = CombineManager().GetCombines(*board);
    bool anyItems = false;
    for (const auto& c : combines) anyItems = anyItems || !c.Items().empty();
    const bool busy =
        anyItems || board->DestroyingItemsExist() || !board->GetEmptySquares().empty() || checkMatchesAgain;
    if (!busy) return false;
    // The first pass only lets the swap's own destruction and falls finish.
    if (destLoopIterations < 2) return true;
    for (const auto& c : combines) {
        auto items = c.Items();
        bool protectedPiece = false;
        for (auto* it : items) protectedPiece = protectedPiece || it->dontDestroyForThisCombine;
        if (protectedPiece || items.empty()) continue;
        items[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(items.size())))]->NextType(c.nextType);
        for (auto* it : items) it->destroyNext = true;
    }
    return true;
}

// The settle loop: wait for destruction and falls, destroy what matches from the second pass on,
// repeat until the board is quiet, then end the turn. Work is done in plain helpers so that no
// local with a destructor is kept across a wait.
engine::Routine LevelManager::FindMatchesCor() {
    findMatchesStarted = true;
    thrivingBlockDestroyed = false;
    combo = 0;
    destLoopIterations = 0;
    while (field()) {
        checkMatchesAgain = false;
        destLoopIterations += 1;
        if (!MarkedPieces().empty()) co_await Items::WaitWhileDestroyPipeline(MarkedPieces());
        if (!field()) break;
        co_await System::WaitFor(std::make_shared<System::WaitWhileDestroying>(*field()));
        if (StopFall()) co_await engine::WaitWhile([this] { return StopFall(); });
        if (!field()) break;
        co_await System::WaitFor(std::make_shared<System::WaitWhileFall>(*field()));
        if (!SettlePass()) break;
        co_await engine::NextFrame();
    }
    if (combo > 2 && GameStatus == GameState::Playing) {
        combo = 0;
        OnCombo.Invoke();
    }
    DragBlocked(false);
    findMatchesStarted = false;
    checkMatchesAgain = false;
    if (GameStatus != GameState::Playing) co_return;
    OnTurnEnd.Invoke();
    if (onCheckWinLose) onCheckWinLose();
}

}  // namespace Glintfield::Scripts::Core
