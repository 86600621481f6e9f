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

// The settle loop: wait for destruction and falls, destroy what matches from the second pass on,
// repeat until the board is quiet, then end the turn.
engine::Routine LevelManager::FindMatchesCor() {
    findMatchesStarted = true;
    thrivingBlockDestroyed = false;
    combo = 0;
    destLoopIterations = 0;
    while (true) {
        checkMatchesAgain = false;
        destLoopIterations += 1;
        Blocks::FieldBoard* board = field();
        if (!board) break;
        std::vector<Items::Item*> marked;
        for (Items::Item* it : board->GetItems(false, {}, false)) {
            if (it->destroyNext) marked.push_back(it);
        }
        if (!marked.empty()) co_await Items::WaitWhileDestroyPipeline(marked);
        if (!(board = field())) break;
        {
            auto destroyingWait = std::make_shared<System::WaitWhileDestroying>(*board);
            co_await engine::Poll(destroyingWait);
        }
        if (StopFall()) co_await engine::WaitWhile([this] { return StopFall(); });
        if (!(board = field())) break;
        {
            auto fallWait = std::make_shared<System::WaitWhileFall>(*board);
            co_await engine::Poll(fallWait);
        }
        if (!(board = field())) break;
        auto combines = CombineManager().GetCombines(*board);
        bool anyItems = false;
        for (const auto& c : combines) anyItems = anyItems || !c.Items().empty();
        const bool busy = anyItems || board->DestroyingItemsExist() || !board->GetEmptySquares().empty() ||
                          checkMatchesAgain;
        if (!busy) break;
        if (destLoopIterations >= 2) {
            for (const auto& c : combines) {
                auto items = c.Items();
                bool protectedPiece = false;
                for (auto* it : items) protectedPiece = protectedPiece || it->dontDestroyForThisCombine;
                if (protectedPiece || items.empty()) continue;
                items[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(items.size())))]->NextType(
                    c.nextType);
                for (auto* it : items) it->destroyNext = true;
            }
        }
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
