// The edges of play: the end-of-level bonus sequence, the win, the regeneration of a board without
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

using engine::PlayerPrefs;
using engine::Vector3;
using Items::Item;
using Items::ItemsTypes;

namespace {
ItemsTypes RandomStripe() {
    return engine::Random::value() < 0.5f ? ItemsTypes::VERTICAL_STRIPED : ItemsTypes::HORIZONTAL_STRIPED;
}
}  // namespace

// ---- end-of-level bonus sequence --------------------------------------------------------------------

Vector3 LevelManager::SparkStart() const {
    if (engine::GameObject* from = movesTransform.get()) {
        if (sparkStartWorld) return sparkStartWorld(*from);
        return from->transform()->position();
    }
    if (const Blocks::FieldBoard* board = field()) {
        const engine::Rect r = board->GetFieldRect();
        return {r.center().x, r.y + r.height + 1.0f, 0};
    }
    return transform()->position();
}

void LevelManager::SparkArrived(engine::Handle<Item> target) {
    Level::LevelData* level = levelData.get();
    // A spark whose piece vanished still uses up its move.
    if (level && level->limitType == LIMIT::MOVES) level->limit -= 1;
    Item* it = target.get();
    if (!it || !it->gameObject()->activeInHierarchy() || it->destroying || it->currentType != ItemsTypes::NONE) return;
    it->NextType(RandomStripe());
    it->ChangeType(nullptr, true);
}

void LevelManager::LaunchSpark(Item& target) {
    const Vector3 from = SparkStart();
    const Vector3 to = target.transform()->position();
    engine::Handle<Item> aim(&target);
    auto arrive = [this, aim] { SparkArrived(aim); };
    engine::GameObject* spark = nullptr;
    if (launchSpark) spark = launchSpark(from, to, arrive);
    if (!spark) {
        // No spark art: the conversion still comes after the flight time.
        spark = engine::GameObject::Create("Spark");
        spark->transform()->SetPosition(from);
        Invoke("SparkArrive" + std::to_string(++sparkSerial_), arrive, 0.5f);
        engine::Destroy(spark, 5.5f);
    }
    sparks_.push_back(spark->handle());
}

bool LevelManager::SparksAlive() const {
    return std::any_of(sparks_.begin(), sparks_.end(), [](const auto& h) { return h.alive(); });
}

std::vector<Item*> LevelManager::DetonationCandidates() const {
    std::vector<Item*> out;
    const Blocks::FieldBoard* board = field();
    if (!board) return out;
    for (Item* it : board->GetAllExtaItems()) {
        if (!it->Combinable) continue;
        const bool refused = std::any_of(refused_.begin(), refused_.end(), [it](const auto& h) { return h.get() == it; });
        if (!refused) out.push_back(it);
    }
    return out;
}

void LevelManager::Detonate(Item& piece) {
    // A piece protected only for a moment (just made by a combine, or about to fall) would refuse
    // and be left on the board for good: it is asked again on a later pass instead.
    if (piece.dontDestroyForThisCombine || piece.needFall) return;
    detonating_ = engine::Handle<Item>(&piece);
    detonatingKind_ = piece.currentType;
    if (piece.currentType == ItemsTypes::MULTICOLOR) {
        std::vector<Item*> simple = field() ? field()->GetItems(true) : std::vector<Item*>{};
        std::erase(simple, &piece);
        if (!simple.empty()) {
            Item* other = simple[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(simple.size())))];
            piece.Check(&piece, other);
            return;
        }
        // No simple piece left to pair it with: it goes off on its own.
    }
    piece.DestroyItem(false, true, nullptr, false);
}

void LevelManager::NoteRefusal() {
    Item* it = detonating_.get();
    // A piece that neither went off nor changed refuses (a wire holds it, or it cannot explode):
    // asking it again would loop for ever.
    if (it && !it->destroying && it->currentType == detonatingKind_ && it->gameObject()->activeInHierarchy())
        refused_.push_back(detonating_);
    detonating_.reset();
}

engine::Routine LevelManager::PreWinAnimationsCor() {
    InitScript* init = InitScript::Instance.get();
    if (init && !init->losingLifeEveryGame && lifeSpent_) {
        // Only a life that was spent to start the level comes back.
        init->AddLife(1);
        lifeSpent_ = false;
    }
    if (engine::GameObject* word = CompleteWord.get()) word->SetActive(true);
    IAnalytics::Instance().DevToDevAnalyticsEvent("Complete_Text", currentLevel);

    sparks_.clear();
    refused_.clear();
    const bool moves = levelData && levelData->limitType == LIMIT::MOVES;
    const int n = moves ? std::clamp(levelData->limit, 0, 5) : 5;
    picked_.clear();
    if (Blocks::FieldBoard* board = field())
        for (Item* it : board->GetRandomItems(n)) picked_.emplace_back(it);
    for (sparkIndex_ = 0; sparkIndex_ < picked_.size(); ++sparkIndex_) {
        Item* it = picked_[sparkIndex_].get();
        if (!it) continue;
        LaunchSpark(*it);
        co_await engine::WaitForSeconds(0.3f);
    }
    while (SparksAlive()) co_await engine::NextFrame();
    if (levelData) levelData->limit = 0;

    // Detonation loop: every bonus piece left goes off, one at a time, with the board settling between.
    for (;;) {
        if (!field()) break;
        if (!DetonationCandidates().empty() && GameStatus != GameState::Win) {
            Detonate(*DetonationCandidates().front());
            dragBlocked = true;
            co_await engine::WaitForSeconds(0.1f);
            NoteRefusal();
            FindMatches();
            continue;
        }
        while (findMatchesStarted) co_await engine::NextFrame();
        if (DetonationCandidates().empty()) {
            FindMatches();
            break;
        }
    }
    while (dragBlocked) co_await engine::WaitForFixedUpdate();
    co_await engine::WaitForSeconds(1.0f);

    if (PlayerPrefs::GetInt(Keys::LevelStarsCount(currentLevel)) < stars)
        PlayerPrefs::SetInt(Keys::LevelStarsCount(currentLevel), stars);
    if (PlayerPrefs::GetInt(Keys::Score(currentLevel)) < Score) PlayerPrefs::SetInt(Keys::Score(currentLevel), Score);
    PlayerPrefs::Save();
    CrosssceneData::win = true;
    if (engine::GameObject* banner = PreCompleteBanner.get()) banner->SetActive(true);
    co_await engine::WaitForSeconds(3.0f);
    if (engine::GameObject* banner = PreCompleteBanner.get()) banner->SetActive(false);
    gameStatus(GameState::Win);
}

void LevelManager::EnterWin() {
    OnMenuComplete.Invoke();
    const InitScript* init = InitScript::Instance.get();
    if (init && !init->IsIapBought() && lastPassedLevelNumber() >= 14 && requestInterstitial) requestInterstitial();
    IMenus::Instance().ShowPanel("MenuComplete");
    const int open = PlayerPrefs::GetInt(Keys::OpenLevel);
    if (open >= PlayerPrefs::GetInt(Keys::LastPassedLevelNumber)) {
        PlayerPrefs::SetInt(Keys::LastPassedLevelNumber, open);
        PlayerPrefs::Save();
        IAnalytics::Instance().DevToDevAnalyticsEvent("Win_Popup", currentLevel);
        if (onLevelUp) onLevelUp(open);
    }
    ISoundEffects::Instance().PlayOneShot("complete_2");
    OnWin.Invoke();
}

// ---- regeneration -----------------------------------------------------------------------------------

void LevelManager::NoMatches() {
    const Level::FieldData* def = levelData ? levelData->GetField() : nullptr;
    if (!def || def->noRegenLevel) return;
    StartCoroutine(NoMatchesCor());
}

engine::Routine LevelManager::NoMatchesCor() {
    if (GameStatus != GameState::Playing) co_return;
    DragBlocked(true);
    ISoundEffects::Instance().PlayOneShot("noMatch");
    if (engine::GameObject* word = NoMoreMatches.get()) word->SetActive(true);
    gameStatus(GameState::RegenLevel);
    co_await engine::WaitForSeconds(1.0f);
    ReGenLevel();
}

void LevelManager::ReGenLevel() {
    DragBlocked(true);
    StartCoroutine(RegenMatches(false));
    OnLevelLoaded.Invoke();
}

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
    for (Item* it : field()->GetItems(false, {}, true)) it->Hide(true);
    co_await engine::WaitForFixedUpdate();
    for (regenRounds_ = 0;; ++regenRounds_) {
        if (!field()) co_return;
        co_await System::WaitFor(std::make_shared<System::WaitWhileFall>(*field()));
        regenPieces_ = RegenMatchedPieces();
        if (regenPieces_.empty()) break;
        co_await engine::WaitForEndOfFrame();
        for (const auto& h : regenPieces_) {
            if (Item* it = h.get()) it->GenColor();
        }
    }
    SetPreBoosts(true);
    if (!onlyFallingRegen) DragBlocked(false);
    onlyFalling = false;
    if (GameStatus == GameState::RegenLevel) gameStatus(GameState::Playing);
    co_await engine::WaitForEndOfFrame();
    if (!field()) co_return;
    for (Item* it : field()->GetItems(false, {}, true)) {
        engine::Transform* t = it->transform();
        const Vector3 scale = t->localScale();
        t->SetLocalScale({0, 0, scale.z});
        engine::Tweens::Scale(*t, scale, 0.3f);
        it->Hide(false);
    }
}

// ---- boosters chosen before the level ---------------------------------------------------------------

void LevelManager::SetPreBoosts(bool isWantToSpendBoost) {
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
            if (spendBoost) spendBoost(e.boost);
            else if (InitScript* init = InitScript::Instance.get()) init->SpendBoost(e.boost);
        }
        for (Item* it : picked) {
            it->NextType(e.kind == ItemsTypes::VERTICAL_STRIPED ? RandomStripe() : e.kind);
            it->ChangeType(nullptr, true);
        }
        // The choice is used up either way; an unspent booster stays in the inventory.
        *e.counter = 0;
    }
}

}  // namespace Glintfield::Scripts::Core
