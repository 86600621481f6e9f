#include "match3/core/LevelEndSequence.h"

#include <algorithm>

#include "core/CrosssceneData.h"
#include "core/IAnalytics.h"
#include "core/InitScript.h"
#include "core/Keys.h"
#include "match3/blocks/FieldBoard.h"
#include "match3/core/LevelManager.h"
#include "match3/items/Item.h"
#include "match3/level/LevelData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/store/PlayerPrefs.h"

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

Vector3 LevelEndSequence::SparkStart() const {
    if (engine::GameObject* from = lm_.movesTransform.get()) {
        if (lm_.sparkStartWorld) return lm_.sparkStartWorld(*from);
        return from->transform()->position();
    }
    if (const Blocks::FieldBoard* board = lm_.field()) {
        const engine::Rect r = board->GetFieldRect();
        return {r.center().x, r.y + r.height + 1.0f, 0};
    }
    return lm_.transform()->position();
}

void LevelEndSequence::SparkArrived(engine::Handle<Item> target) {
    Level::LevelData* level = lm_.levelData.get();
    // A spark whose piece vanished still uses up its move.
    if (level && level->limitType == LIMIT::MOVES) level->limit -= 1;
    Item* it = target.get();
    if (!it || !it->gameObject()->activeInHierarchy() || it->destroying || it->currentType != ItemsTypes::NONE) return;
    it->NextType(RandomStripe());
    it->ChangeType(nullptr, true);
}

void LevelEndSequence::LaunchSpark(Item& target) {
    const Vector3 from = SparkStart();
    const Vector3 to = target.transform()->position();
    engine::Handle<Item> aim(&target);
    auto arrive = [this, aim] { SparkArrived(aim); };
    engine::GameObject* spark = nullptr;
    if (lm_.launchSpark) spark = lm_.launchSpark(from, to, arrive);
    if (!spark) {
        // No spark art: the conversion still comes after the flight time.
        spark = engine::GameObject::Create("Spark");
        spark->transform()->SetPosition(from);
        lm_.Invoke("SparkArrive" + std::to_string(++sparkSerial_), arrive, 0.5f);
        engine::Destroy(spark, 5.5f);
    }
    sparks_.push_back(spark->handle());
}

bool LevelEndSequence::SparksAlive() const {
    return std::any_of(sparks_.begin(), sparks_.end(), [](const auto& h) { return h.alive(); });
}

std::vector<Item*> LevelEndSequence::DetonationCandidates() const {
    std::vector<Item*> out;
    const Blocks::FieldBoard* board = lm_.field();
    if (!board) return out;
    for (Item* it : board->GetAllExtaItems()) {
        if (!it->Combinable) continue;
        const bool refused = std::any_of(refused_.begin(), refused_.end(), [it](const auto& h) { return h.get() == it; });
        if (!refused) out.push_back(it);
    }
    return out;
}

void LevelEndSequence::Detonate(Item& piece) {
    // A piece protected only for a moment (just made by a combine, or about to fall) would refuse
    // and be left on the board for good: it is asked again on a later pass instead.
    if (piece.dontDestroyForThisCombine || piece.needFall) return;
    detonating_ = engine::Handle<Item>(&piece);
    detonatingKind_ = piece.currentType;
    if (piece.currentType == ItemsTypes::MULTICOLOR) {
        std::vector<Item*> simple = lm_.field() ? lm_.field()->GetItems(true) : std::vector<Item*>{};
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

void LevelEndSequence::NoteRefusal() {
    Item* it = detonating_.get();
    // A piece that neither went off nor changed refuses (a wire holds it, or it cannot explode):
    // asking it again would loop for ever.
    if (it && !it->destroying && it->currentType == detonatingKind_ && it->gameObject()->activeInHierarchy())
        refused_.push_back(detonating_);
    detonating_.reset();
}

engine::Routine LevelEndSequence::Run() {
    InitScript* init = InitScript::Instance.get();
    if (init && !init->losingLifeEveryGame && lm_.LifeSpent()) {
        // Only a life that was spent to start the level comes back.
        init->AddLife(1);
        lm_.LifeSpent(false);
    }
    if (engine::GameObject* word = lm_.CompleteWord.get()) word->SetActive(true);
    IAnalytics::Instance().DevToDevAnalyticsEvent("Complete_Text", lm_.currentLevel);
    if (lm_.levelData) IAnalytics::Instance().SetPlayRecord(PlayRecordField::remainMoves, std::max(0, lm_.levelData->limit));

    sparks_.clear();
    refused_.clear();
    Level::LevelData* level = lm_.levelData.get();
    const bool moves = level && level->limitType == LIMIT::MOVES;
    const int n = moves ? std::clamp(level->limit, 0, 5) : 5;
    picked_.clear();
    if (Blocks::FieldBoard* board = lm_.field())
        for (Item* it : board->GetRandomItems(n)) picked_.emplace_back(it);
    for (sparkIndex_ = 0; sparkIndex_ < picked_.size(); ++sparkIndex_) {
        Item* it = picked_[sparkIndex_].get();
        if (!it) continue;
        LaunchSpark(*it);
        co_await engine::WaitForSeconds(0.3f);
    }
    while (SparksAlive()) co_await engine::NextFrame();
    if (Level::LevelData* now = lm_.levelData.get()) now->limit = 0;

    // Detonation loop: every bonus piece left goes off, one at a time, with the board settling between.
    for (;;) {
        if (!lm_.field()) break;
        if (!DetonationCandidates().empty() && lm_.GameStatus != GameState::Win) {
            Detonate(*DetonationCandidates().front());
            lm_.dragBlocked = true;
            co_await engine::WaitForSeconds(0.1f);
            NoteRefusal();
            lm_.FindMatches();
            continue;
        }
        while (lm_.findMatchesStarted) co_await engine::NextFrame();
        if (DetonationCandidates().empty()) {
            lm_.FindMatches();
            break;
        }
    }
    while (lm_.dragBlocked) co_await engine::WaitForFixedUpdate();
    co_await engine::WaitForSeconds(1.0f);

    const int number = lm_.currentLevel;
    if (PlayerPrefs::GetInt(Keys::LevelStarsCount(number)) < lm_.stars) PlayerPrefs::SetInt(Keys::LevelStarsCount(number), lm_.stars);
    if (PlayerPrefs::GetInt(Keys::Score(number)) < LevelManager::Score) PlayerPrefs::SetInt(Keys::Score(number), LevelManager::Score);
    PlayerPrefs::Save();
    CrosssceneData::win = true;
    if (engine::GameObject* banner = lm_.PreCompleteBanner.get()) banner->SetActive(true);
    co_await engine::WaitForSeconds(3.0f);
    if (engine::GameObject* banner = lm_.PreCompleteBanner.get()) banner->SetActive(false);
    lm_.gameStatus(GameState::Win);
}

}  // namespace Glintfield::Scripts::Core
