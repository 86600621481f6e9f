/*
 * Reads the live menus, level map and level controller and turns them into JSON for the dump. Each
 * function looks its source object up afresh and keeps nothing between calls, so a result
 * describes only the moment of the call. A missing menu object gives an empty array, while a
 * missing map or controller gives JSON null.
 */
#include "scenes/MenuSnapshot.h"

#include "core/BoostType.h"
#include "match3/core/LevelManager.h"
#include "match3/gui/MenuReference.h"
#include "match3/map/LevelsMap.h"

namespace Glintfield::Scenes {

nlohmann::json MenusSnapshot() {
    nlohmann::json out = nlohmann::json::array();
    if (const Scripts::GUI::MenuReference* menus = Scripts::GUI::MenuReference::THIS.get()) {
        for (const std::string& name : menus->ShownMenus()) out.push_back(name);
    }
    return out;
}

nlohmann::json MapSnapshot() {
    namespace Map = Scripts::MapScripts;
    const Map::LevelsMap* map = Map::LevelsMap::_instance.get();
    if (!map) return nullptr;
    nlohmann::json j;
    // The character may stand on no level yet; 0 is then reported.
    const Map::MapLevel* at = map->CharacterLevel.get();
    j["characterLevel"] = at ? at->Number : 0;
    j["walking"] = map->IsWalking();
    nlohmann::json points = nlohmann::json::array();
    for (const Map::MapLevel* level : Map::LevelsMap::GetMapLevels()) {
        // A locked point shows no stars, whatever is stored for it.
        points.push_back({{"number", level->Number}, {"locked", level->IsLocked}, {"stars", level->IsLocked ? 0 : level->StarsCount}});
    }
    j["points"] = std::move(points);
    return j;
}

nlohmann::json PreBoostsSnapshot() {
    const Scripts::Core::LevelManager* lm = Scripts::Core::LM();
    if (!lm) return nullptr;
    // A braced list of pairs that each start with a string becomes a JSON object, not an array, so
    // each entry must stay a name and a value.
    return {{"BoostColorfullBomb", lm->BoostColorfullBomb},
            {"BoostPackage", lm->BoostPackage},
            {"BoostStriped", lm->BoostStriped},
            {"BoostMarmalade", lm->BoostMarmalade}};
}

nlohmann::json ArmedBoostSnapshot() {
    const Scripts::Core::LevelManager* lm = Scripts::Core::LM();
    if (!lm) return nullptr;
    return std::string(Scripts::Core::BoostTypeName(lm->activatedBoost));
}

}  // namespace Glintfield::Scenes
