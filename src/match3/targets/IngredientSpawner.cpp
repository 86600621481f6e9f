/*
 * Decides whether a piece entering a board at an entry square becomes an ingredient. Spawn checks
 * the square and the game state first, then weighs what the level still wants against what its
 * boards hold, then rolls for chance, and only after that takes an object from the pool. Nothing
 * is kept between calls, so demand and supply are counted afresh each time.
 */
#include "match3/targets/IngredientSpawner.h"

#include <algorithm>
#include <string>
#include <vector>

#include "match3/blocks/FieldBoard.h"
#include "match3/blocks/Square.h"
#include "match3/core/LevelManager.h"
#include "match3/items/IColorableComponent.h"
#include "match3/items/Item.h"
#include "match3/level/LevelData.h"
#include "match3/system/ObjectPooler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace Glintfield::Scripts::TargetScripts {

namespace {
using Items::Item;
using Items::ItemsTypes;

// Covers all the level's boards, not just the current one, because the targets it is set against
// belong to the level as a whole.
int OnBoards(const Core::LevelManager& lm) {
    int n = 0;
    for (const auto& h : lm.fieldBoards) {
        if (const Blocks::FieldBoard* b = h.get()) {
            for (const Item* it : b->GetItems()) n += it->currentType == ItemsTypes::INGREDIENT ? 1 : 0;
        }
    }
    return n;
}

// The ingredient pictures the level's bottom targets still count ("Items/ingredient_1" is colour 1).
std::vector<int> WantedColours(const Level::LevelData& level) {
    std::vector<int> out;
    for (const auto& counter : level.TargetCounters) {
        if (!counter || counter->collectingAction != CollectingTypes::ReachBottom || counter->count <= 0) continue;
        for (const std::string& icon : counter->extraObjects) {
            const std::size_t underscore = icon.rfind('_');
            if (underscore == std::string::npos) continue;
            // The digits after the last underscore are the colour, so "Items/ingredient_2" gives
            // 2; a suffix that is not a number gives 0.
            const int colour = std::atoi(icon.c_str() + underscore + 1);
            // Each colour is kept once, so a picture shared by two counters is no likelier to be
            // drawn.
            if (std::find(out.begin(), out.end(), colour) == out.end()) out.push_back(colour);
        }
    }
    return out;
}
}  // namespace

int IngredientSpawner::Needed() {
    const Core::LevelManager* lm = Core::LM();
    if (!lm || !lm->levelData) return 0;
    int wanted = 0;
    for (const auto& counter : lm->levelData->TargetCounters) {
        if (counter && counter->collectingAction == CollectingTypes::ReachBottom) wanted += std::max(0, counter->count);
    }
    // Counters of 3 and 1 with 2 ingredients on the boards leave 2; a surplus on the boards gives
    // 0, not a negative need.
    return std::max(0, wanted - OnBoards(*lm));
}

Item* IngredientSpawner::Spawn(Blocks::Square& square) {
    if (!square.isEnterPoint) return nullptr;
    Core::LevelManager* lm = Core::LM();
    auto* pooler = System::Pool::ObjectPooler::Instance.get();
    if (!lm || !lm->levelData || !pooler) return nullptr;
    const Core::GameState state = Core::LevelManager::GetGameStatus();
    const bool filling = state == Core::GameState::PrepareGame;
    if (!filling && state != Core::GameState::Playing) return nullptr;
    // Both limits must hold: with 5 wanted and 2 on the boards the need is 3, yet the cap of 2
    // still refuses.
    if (Needed() <= 0 || OnBoards(*lm) >= kMaxOnBoard) return nullptr;
    const std::vector<int> colours = WantedColours(*lm->levelData);
    if (colours.empty()) return nullptr;
    // The roll comes before the pool is asked, so a lost roll takes no object out of it.
    if (engine::Random::Range(0, filling ? kChance : kChanceInPlay) != 0) return nullptr;
    engine::GameObject* go = pooler->GetPooledObject(std::string(Items::ItemsTypesName(ItemsTypes::INGREDIENT)), &square);
    Item* piece = go ? go->GetComponent<Item>() : nullptr;
    if (!piece) return nullptr;
    const int colour = colours[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(colours.size())))];
    if (auto* cc = piece->GetComponent<Items::IColorableComponent>()) cc->SetColor(colour);
    return piece;
}

}  // namespace Glintfield::Scripts::TargetScripts
