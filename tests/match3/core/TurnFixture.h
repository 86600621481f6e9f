#pragma once
// A board with the turn's seams recorded: win and loss tests, turn ends, spent boosters.
#include <memory>
#include <string>
#include <vector>

#include "match3/blocks/BoardFixture.h"
#include "match3/level/TargetCounter.h"
#include "match3/targets/AnimateItems.h"

namespace gftest {

class TurnTest : public BoardTest {
protected:
    TurnTest() {
        turnEnds = LevelManager::OnTurnEnd.Subscribe([this] { ++turnEndCount; });
        combos = LevelManager::OnCombo.Subscribe([this] { ++comboCount; });
    }

    FieldBoard* BuildTurn(const std::vector<std::string>& rows, int colors = 5) {
        FieldBoard* b = Build(rows, colors);
        // Turn tests use small boards that may have no move left; a reshuffle would end the turn.
        if (auto* def = lm->levelData->GetField()) def->noRegenLevel = true;
        lm->onCheckWinLose = [this] { ++winLoseCount; };
        lm->spendBoost = [this](Core::BoostType t) { spent.push_back(t); };
        return b;
    }

    // A counter of the played level for pieces or blocks showing `picture`.
    std::shared_ptr<TargetScripts::TargetCounter> AddCounter(const std::string& kind, const std::string& picture, int amount,
                                                             TargetScripts::CollectingTypes action =
                                                                 TargetScripts::CollectingTypes::Destroy) {
        TargetScripts::TargetObject entry;
        entry.CountDrawer.count = amount;
        entry.sprites.push_back({picture, true});
        TargetScripts::TargetContainer container;
        container.name = kind;
        container.collectAction = action;
        container.setCount = action == TargetScripts::CollectingTypes::Spread ? TargetScripts::SetCount::FromLevel
                                                                               : TargetScripts::SetCount::Manually;
        const int stars[3] = {lm->levelData->star1, lm->levelData->star2, lm->levelData->star3};
        auto counter = std::make_shared<TargetScripts::TargetCounter>(entry, container, stars);
        lm->levelData->TargetCounters.push_back(counter);
        return counter;
    }

    bool Landed(float seconds = 5.0f) {
        return engine.RunUntil([] { return !TargetScripts::AnimateItems::AnyFlying(); }, seconds);
    }

    int turnEndCount = 0;
    int comboCount = 0;
    int winLoseCount = 0;
    std::vector<Core::BoostType> spent;
    engine::EventSubscription turnEnds, combos;
};

}  // namespace gftest
