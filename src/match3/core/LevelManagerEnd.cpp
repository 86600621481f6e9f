// The edges of play: the win, the regeneration of a board without
// moves and the placement of the boosters chosen before the level.
#include <algorithm>

#include "core/CrosssceneData.h"
#include "core/IAnalytics.h"
#include "core/IMenus.h"
#include "core/ISoundEffects.h"
#include "core/InitScript.h"
#include "core/Keys.h"
#include "match3/blocks/FieldBoard.h"
#include "match3/core/LevelManager.h"
#include "match3/items/Item.h"
#include "match3/level/LevelData.h"
#include "match3/system/ICombineFinder.h"
#include "match3/system/Waits.h"
#include "match3/core/HintSeam.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefabs.h"
#include "platform/engine/Random.h"
#include "platform/render/Camera.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/tween/Tweens.h"

namespace Glintfield::Scripts::Core {

namespace {
// Closes a won level, rebuilds a board that has no moves, and turns pending booster counters into
// special pieces. NoMatches starts NoMatchesCor, which enters RegenLevel and after a pause calls
// ReGenLevel; that starts RegenMatches, which recolours until no match is left, places pending
// boosters and returns to Playing. These routines read field() and GameStatus again after their
// waits, because the boards or the state may have changed meanwhile. RandomStripe gives the two
// stripe directions even odds.
Items::ItemsTypes RandomStripe() {
    return engine::Random::value() < 0.5f ? Items::ItemsTypes::VERTICAL_STRIPED : Items::ItemsTypes::HORIZONTAL_STRIPED;
}
}  // namespace

using engine::PlayerPrefs;
using engine::Vector3;
using Items::Item;
using Items::ItemsTypes;

void LevelManager::EnterWin() {
    OnMenuComplete.Invoke();
    const InitScript* init = InitScript::Instance.get();
    // The passed level is read before the store is updated below: winning level 14 with 13 stored
    // requests nothing, while the next win sees 14 and does.
    if (init && !init->IsIapBought() && lastPassedLevelNumber() >= 14 && requestInterstitial) requestInterstitial();
    IMenus::Instance().ShowPanel("MenuComplete");
    const int open = PlayerPrefs::GetInt(Keys::OpenLevel);
    // Replaying an older level (open 5, stored 9) skips this block, so the stored record never
    // goes down. Equality passes, so winning the last passed level again still reports through
    // onLevelUp.
    if (open >= PlayerPrefs::GetInt(Keys::LastPassedLevelNumber)) {
        PlayerPrefs::SetInt(Keys::LastPassedLevelNumber, open);
        PlayerPrefs::Save();
        IAnalytics::Instance().SetPlayRecord(PlayRecordField::score, Score);
        IAnalytics::Instance().DevToDevAnalyticsEvent("Win_Popup", currentLevel);
        if (onLevelUp) onLevelUp(open);
    }
    ISoundEffects::Instance().PlayOneShot("complete_2");
    // Fired last, so listeners already read the updated record.
    OnWin.Invoke();
}

// ---- regeneration -----------------------------------------------------------------------------------

void LevelManager::NoMatches() {
    const Level::FieldData* def = levelData ? levelData->GetField() : nullptr;
    // Without level data, or on a field marked noRegenLevel, the board stays as it is.
    if (!def || def->noRegenLevel) return;
    StartCoroutine(NoMatchesCor());
}

engine::Routine LevelManager::NoMatchesCor() {
    // A second request finds RegenLevel instead of Playing and ends here, so two regenerations
    // cannot overlap by this path.
    if (GameStatus != GameState::Playing) co_return;
    DragBlocked(true);
    ISoundEffects::Instance().PlayOneShot("noMatch");
    if (engine::GameObject* word = NoMoreMatches.get()) word->SetActive(true);
    // RegenMatches keys on this state for its extra 0.5 s wait and its return to Playing, so
    // pieces change about 1.5 s after the word appears.
    gameStatus(GameState::RegenLevel);
    co_await engine::WaitForSeconds(1.0f);
    ReGenLevel();
}

void LevelManager::ReGenLevel() {
    // ReGenLevel can be called directly as well, so it takes the input lock itself.
    DragBlocked(true);
    StartCoroutine(RegenMatches(false));
    OnLevelLoaded.Invoke();
}

// Lists the pieces that must change colour: members of every combine found, plus the pieces on the
// cells MarmaladeBlockCells reports. A piece shared by a row and a column combine is listed once,
// and an empty list ends the loop in RegenMatches. Handles are returned because the caller waits
// before using them.
std::vector<engine::Handle<Item>> LevelManager::RegenMatchedPieces() {
    std::vector<engine::Handle<Item>> out;
    Blocks::FieldBoard* board = field();
    if (!board) return out;
    auto add = [&out](Item* it) {
        if (it && std::none_of(out.begin(), out.end(), [it](const auto& h) { return h.get() == it; })) out.emplace_back(it);
    };
    for (const auto& c : CombineManager().GetCombines(*board)) {
        for (Item* it : c.Items()) add(it);
    }
    for (const auto& cell : MarmaladeBlockCells(*board)) {
        if (Blocks::Square* sq = board->GetSquare(cell.x, cell.y)) add(sq->item());
    }
    return out;
}

engine::Routine LevelManager::RegenMatches(bool onlyFallingRegen) {
    if (GameStatus == GameState::RegenLevel) co_await engine::WaitForSeconds(0.5f);
    if (!field()) co_return;
    if (!onlyFallingRegen) field()->RegenItems();
    else onlyFalling = true;
    // The pieces stay hidden through all rounds, so the player sees only the final board.
    for (Item* it : field()->GetItems(false, {}, true)) it->Hide(true);
    co_await engine::WaitForFixedUpdate();
    // Each round waits until the falls are over, since matches read from moving pieces would not
    // hold, then recolours what still matches. New colours can form new matches, so only a settled
    // board with nothing to recolour leaves the loop.
    for (regenRounds_ = 0;; ++regenRounds_) {
        if (!field()) co_return;
        co_await System::WaitFor(std::make_shared<System::WaitWhileFall>(*field()));
        regenPieces_ = RegenMatchedPieces();
        if (regenPieces_.empty()) break;
        co_await engine::WaitForEndOfFrame();
        for (const auto& h : regenPieces_) {
            // A piece destroyed during the wait gives null and is skipped.
            if (Item* it = h.get()) it->GenColor();
        }
    }
    // Runs after the last round, so placed boosters are not caught in the recolouring. Counters
    // already used are 0 and add nothing.
    SetPreBoosts(true);
    if (!onlyFallingRegen) DragBlocked(false);
    onlyFalling = false;
    // If another state took over during the waits, it is left alone.
    if (GameStatus == GameState::RegenLevel) gameStatus(GameState::Playing);
    co_await engine::WaitForEndOfFrame();
    if (!field()) co_return;
    for (Item* it : field()->GetItems(false, {}, true)) {
        engine::Transform* t = it->transform();
        const Vector3 scale = t->localScale();
        // The original scale is read first, then x and y are flattened: a piece at (1, 1, 1)
        // starts at (0, 0, 1) and grows back within 0.3 s.
        t->SetLocalScale({0, 0, scale.z});
        engine::Tweens::Scale(*t, scale, 0.3f);
        it->Hide(false);
    }
}

// ---- boosters chosen before the level ---------------------------------------------------------------

void LevelManager::SetPreBoosts(bool isWantToSpendBoost) {
    // Ties a pending counter to the piece type it places and the inventory kind it costs; the
    // pointer lets the loop clear the member itself.
    struct Entry {
        int* counter;
        ItemsTypes kind;
        BoostType boost;
    };
    const Entry entries[] = {{&BoostPackage, ItemsTypes::PACKAGE, BoostType::Packages},
                             {&BoostColorfullBomb, ItemsTypes::MULTICOLOR, BoostType::MulticolorCandy},
                             {&BoostStriped, ItemsTypes::VERTICAL_STRIPED, BoostType::Stripes},
                             {&BoostMarmalade, ItemsTypes::MARMALADE, BoostType::Marmalade}};
    Blocks::FieldBoard* board = field();
    for (const Entry& e : entries) {
        if (*e.counter <= 0) continue;
        const std::vector<Item*> picked = board ? board->GetRandomItems(*e.counter) : std::vector<Item*>{};
        // A booster is only spent when it placed something.
        if (isWantToSpendBoost && !picked.empty()) {
            // One spend per kind, whatever the count: BoostStriped at 3 converts up to three
            // pieces but spends once.
            if (spendBoost) spendBoost(e.boost);
            else if (InitScript* init = InitScript::Instance.get()) init->SpendBoost(e.boost);
        }
        for (Item* it : picked) {
            // The stripe direction is drawn for each piece, so one choice can give both
            // directions.
            it->NextType(e.kind == ItemsTypes::VERTICAL_STRIPED ? RandomStripe() : e.kind);
            it->ChangeType(nullptr, true);
        }
        // The choice is used up either way; an unspent booster stays in the inventory.
        *e.counter = 0;
    }
}

}  // namespace Glintfield::Scripts::Core
