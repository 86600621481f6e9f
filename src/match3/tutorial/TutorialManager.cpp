#include "match3/tutorial/TutorialManager.h"

#include <algorithm>

#include "core/IAnalytics.h"
#include "match3/blocks/FieldBoard.h"
#include "match3/blocks/Square.h"
#include "match3/core/LevelHintHost.h"
#include "match3/core/LevelManager.h"
#include "match3/items/Item.h"
#include "match3/level/LevelData.h"
#include "match3/tutorial/TutorialHints.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace Glintfield::Scripts::GUI {

using Core::GameState;
using Core::LevelManager;
using Items::ItemsTypes;

std::optional<ItemsTypes> TutorialManager::IsTutorialRequirePregeneration(int selectedTutorial) {
    switch (selectedTutorial) {
        case 1: return ItemsTypes::NONE;
        case 2: return ItemsTypes::HORIZONTAL_STRIPED;
        case 3: return ItemsTypes::PACKAGE;
        case 5: return ItemsTypes::TimeBomb;
        default: return std::nullopt;
    }
}

int TutorialManager::LastRound(int level) {
    switch (level) {
        case 1: return 2;
        case 2:
        case 3:
        case 5: return 1;
        case 4:
        case 6: return 0;
        default: return -1;
    }
}

void TutorialManager::OnEnable() {
    THIS = this;
    if (engine::GameObject* overlay = tutorial.get()) overlay->SetActive(false);
    waitFor_ = LevelManager::OnWaitForTutorial.Subscribe([this] { Check(); });
    sublevel_ = LevelManager::OnSublevelChanged.Subscribe([this] { Check(); });
    startPlay_ = LevelManager::OnStartPlay.Subscribe([this] { DisableTutorial(); });
    turnEnd_ = LevelManager::OnTurnEnd.Subscribe([this] { turnEnded_ = true; });
    // A new level starts its lesson from the first round, even when the scene stays loaded.
    loaded_ = LevelManager::OnLevelLoaded.Subscribe([this] { ResetForLevel(); });
    // The level holds play in `Tutorial` only while someone runs the lesson.
    if (LevelManager* lm = Core::LM()) {
        lm->tutorialCheck = [self = engine::Handle<TutorialManager>(this)] {
            if (TutorialManager* t = self.get()) {
                t->Check();
            } else if (LevelManager* level = Core::LM(); level && level->GameStatus == GameState::Tutorial) {
                level->gameStatus(GameState::Playing);
            }
        };
    }
}

void TutorialManager::OnDisable() {
    waitFor_ = {};
    sublevel_ = {};
    startPlay_ = {};
    turnEnd_ = {};
    loaded_ = {};
    checkStarted = false;
}

void TutorialManager::OnDestroy() {
    if (THIS.get() == this) THIS = nullptr;
}

void TutorialManager::ResetForLevel() {
    StopAllCoroutines();
    ChangeLayerNum(0);
    if (engine::GameObject* overlay = tutorial.get()) overlay->SetActive(false);
    if (Items::Item* it = usable_.get()) it->tutorialUsableItem = false;
    usable_ = {};
    if (LevelManager* lm = Core::LM()) lm->tutorialTime = false;
    items->clear();
    counterForLevelOne = 0;
    showed = false;
    checkStarted = false;
    finished_ = false;
    // The label's own line (scene data) is the plain lesson's text; rounds may replace it.
    if (const engine::Text* t = text.get(); t && defaultText_.empty()) defaultText_ = t->text();
    SetText(defaultText_);
}

bool TutorialManager::Shown() const {
    const engine::GameObject* overlay = tutorial.get();
    return overlay && overlay->activeSelf();
}

void TutorialManager::Check() {
    if (checkStarted || showed || finished_) return;
    StartCoroutine(CheckTutorial());
}

void TutorialManager::EndLesson() {
    LevelManager* lm = Core::LM();
    if (!lm) return;
    lm->tutorialTime = false;
    if (lm->GameStatus == GameState::Tutorial) lm->gameStatus(GameState::Playing);
}

void TutorialManager::FinishLesson() {
    // A touch made before the last hint came up used that round too: the fixed hints name squares
    // of the untouched board, so showing one later would hold play on a move that no longer exists.
    finished_ = true;
    EndLesson();
}

void TutorialManager::SetText(const std::string& value) {
    if (engine::Text* t = text.get()) t->set_text(value);
}

engine::Routine TutorialManager::CheckTutorial() {
    checkStarted = true;
    LevelManager* lm = Core::LM();
    const auto level = lm && lm->levelData ? IsTutorialRequirePregeneration(lm->levelData->selectedTutorial) : std::nullopt;
    if (!level) {
        EndLesson();
        co_return;
    }
    for (;;) {
        co_await engine::WaitWhile([] { return LevelManager::GetGameStatus() == GameState::ChangeSubLevel; });
        lm = Core::LM();
        // A level decided (won, lost, left) meanwhile, or a lesson used up, has nothing left to show.
        if (!lm || finished_ || (lm->GameStatus != GameState::Tutorial && lm->GameStatus != GameState::Playing)) {
            checkStarted = false;
            co_return;
        }
        ItemsTypes kind = *level;
        if (kind == ItemsTypes::TimeBomb) {
            kind = ItemsTypes::NONE;
            SetText(kTimeBombText);
        }
        const int number = lm->currentLevel;
        if (counterForLevelOne != 0 || number == 4 || number == 5 || number == 6) {
            FillTutorialByStatic();
        } else {
            FillTutorial(kind);
        }
        if (!items->empty() && lm->GameStatus != GameState::ChangeSubLevel) {
            if (lm->GameStatus != GameState::Tutorial) lm->gameStatus(GameState::Tutorial);
            CheckNewTarget(kind);
        } else if (lm->GameStatus == GameState::Tutorial) {
            // Nothing to show yet: play on (so the level can still be decided) and look again
            // after the next move.
            EndLesson();
        }
        turnEnded_ = false;
        co_await engine::WaitUntil([this] { return turnEnded_; });
        if (showed || finished_) co_return;
    }
}

void TutorialManager::FillFromCells(const std::vector<Level::Vector2Int>& cells) {
    items->clear();
    const LevelManager* lm = Core::LM();
    const Blocks::FieldBoard* board = lm ? lm->field() : nullptr;
    std::vector<Level::Vector2Int> seen;
    for (const auto& cell : cells) {
        // A predicted match may name a square twice (the swapped piece is in it too).
        if (std::find(seen.begin(), seen.end(), cell) != seen.end()) continue;
        seen.push_back(cell);
        Blocks::Square* sq = board ? board->GetSquare(cell.x, cell.y, true) : nullptr;
        items->emplace_back(sq ? sq->item() : nullptr);
    }
}

void TutorialManager::FillTutorial(ItemsTypes type) { FillFromCells(TutorialHints::Predicted(type)); }

void TutorialManager::FillTutorialByStatic() {
    const LevelManager* lm = Core::LM();
    FillFromCells(TutorialHints::StaticFilled(lm ? lm->currentLevel : 0, counterForLevelOne));
}

void TutorialManager::CheckNewTarget(ItemsTypes kind) {
    const LevelManager* lm = Core::LM();
    if (kind == ItemsTypes::NONE && !showed) {
        TutorialHints::StartSearch();
        StartCoroutine(WaitForCombine());
    } else if (lm && lm->currentLevel < static_cast<int>(tutorials.size()) && !showed) {
        SetText(kBonusText);
        ShowItems();
    }
}

engine::Routine TutorialManager::WaitForCombine() {
    const int touches = touches_;
    co_await engine::NextFrame();
    // A move made before the hint could appear has used this round up.
    if (touches != touches_) co_return;
    FillTutorialByStatic();
    if (!items->empty()) ShowItems();
}

bool TutorialManager::SortByDistance(engine::Vector3 first, engine::Vector3 a, engine::Vector3 b) {
    return engine::Vector3::Distance(a, first) > engine::Vector3::Distance(b, first);
}

void TutorialManager::ShowItems() {
    if (!items->empty()) {
        const Items::Item* head = items->front().get();
        if (head) {
            const engine::Vector3 first = head->transform()->position();
            // Missing pieces go last; they draw nothing.
            std::stable_sort(items->begin(), items->end(), [first](const auto& a, const auto& b) {
                const Items::Item* ia = a.get();
                const Items::Item* ib = b.get();
                if (!ia || !ib) return ia && !ib;
                return SortByDistance(first, ia->transform()->position(), ib->transform()->position());
            });
        }
    }
    if (showed) return;
    // Marked first: the hand reads it as the overlay comes up.
    showed = true;
    if (engine::GameObject* overlay = tutorial.get()) overlay->SetActive(true);
    ChangeLayerNum(kLiftedLayer);
}

void TutorialManager::ChangeLayerNum(int num) {
    for (const auto& handle : items.value()) {
        Items::Item* it = handle.get();
        if (!it) continue;
        for (engine::SpriteRenderer* r : it->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            r->sortingLayerName = num > 0 ? "UI" : "Default";
            r->sortingOrder = num + 4;
        }
    }
}

std::vector<Level::Vector2Int> TutorialManager::ItemCells() const {
    std::vector<Level::Vector2Int> cells;
    for (const auto& handle : items.value()) {
        const Items::Item* it = handle.get();
        const Blocks::Square* sq = it ? it->square.get() : nullptr;
        if (sq) cells.push_back({sq->col, sq->row});
    }
    return cells;
}

void TutorialManager::ReportHint(int level, int round, bool last) {
    Core::IAnalytics::Instance().DevToDevTutorialHint(level, round + 1);
    if (last) Core::IAnalytics::Instance().LogCompleteTutorialEvent("Tutorial", "Level_" + std::to_string(level), true);
}

void TutorialManager::DisableTutorial() {
    ++touches_;
    if (showed && Shown()) {
        ChangeLayerNum(0);
        if (engine::GameObject* overlay = tutorial.get()) overlay->SetActive(false);
    }
    if (Items::Item* it = usable_.get()) it->tutorialUsableItem = false;
    usable_ = {};
    LevelManager* lm = Core::LM();
    // Touches in normal play, or on a level already decided, leave the lesson alone.
    if (!lm || lm->GameStatus != GameState::Tutorial) return;
    const int level = lm->currentLevel;
    const int c = counterForLevelOne;
    const int last = LastRound(level);
    if ((level == 1 || level == 2 || level == 3 || level == 5) && c <= last) {
        // More touches while the next round waits belong to the same hint: one report, one round.
        if (nextRound_.running()) return;
        ReportHint(level, c, c == last);
        nextRound_ = StartCoroutine(CheckMoreTutorial());
    } else if (level == 4 || (level == 6 && c < 1)) {
        ReportHint(level, c, c == 0);
        FinishLesson();
    } else {
        FinishLesson();
    }
}

engine::Routine TutorialManager::CheckMoreTutorial() {
    co_await engine::WaitForSeconds(1.0f);
    LevelManager* lm = Core::LM();
    if (!lm || lm->GameStatus != GameState::Tutorial) co_return;
    if (counterForLevelOne >= LastRound(lm->currentLevel)) {
        FinishLesson();
        co_return;
    }
    checkStarted = false;
    showed = false;
    lm->tutorialTime = true;
    counterForLevelOne += 1;
    // The next hint waits for the move to settle: nothing falling or being destroyed, no turn running.
    co_await engine::WaitWhile([] {
        const LevelManager* level = Core::LM();
        return level && (level->findMatchesStarted || Core::LevelPieces::AnyMoving());
    });
    Check();
}

void TutorialManager::MarkUsable(Items::Item* piece, engine::Vector2 direction) {
    if (Items::Item* old = usable_.get(); old && old != piece) old->tutorialUsableItem = false;
    usable_ = engine::Handle<Items::Item>(piece);
    usableDirection_ = direction;
    if (piece) piece->tutorialUsableItem = true;
}

std::optional<TutorialManager::Move> TutorialManager::ShownMove() const {
    const Items::Item* piece = usable_.get();
    const Blocks::Square* sq = piece ? piece->square.get() : nullptr;
    if (!Shown() || !sq) return std::nullopt;
    return Move{{sq->col, sq->row}, usableDirection_};
}

}  // namespace Glintfield::Scripts::GUI
