/*
 * Puts the stored current level into the play scene as soon as the manager wakes: the asset is
 * registered as a prefab, old swipes are cleared, a copy is created and its background chosen.
 * CleanLevel takes the copy and the pooled objects away again. The goal kinds are separate from
 * this: LoadLevelTypes only returns a list, and TypeOf answers from levelTypeLst.
 */
#include "hero/LevelManager.h"

#include "core/Keys.h"
#include "hero/HeroLevelAsset.h"
#include "hero/LevelPool.h"
#include "hero/PinLong.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefabs.h"
#include "platform/io/Resources.h"
#include "platform/store/PlayerPrefs.h"

namespace Glintfield::HeroGame::Manager {

namespace Keys = Scripts::Core::Keys;

void LevelManager::Awake() {
    _instance = engine::Handle<LevelManager>(this);
    LoadLevel();
}

std::string LevelManager::AssetPath(int level) { return "levels/Level " + std::to_string(level); }

// Does not remove a level that is already there. Call CleanLevel before loading again, or the
// handle to the old copy is overwritten and CleanLevel can no longer reach it.
void LevelManager::LoadLevel() {
    currentLevel = engine::PlayerPrefs::GetInt(Keys::CurrentLevel, 0);
    const std::string path = AssetPath(currentLevel);
    std::string why;
    if (!HeroLevelAsset::RegisterPrefab(path, &why)) {
        // An empty level would sit there for ever: say why and let the scene send the player back.
        engine::Debug::LogError("Hero level " + std::to_string(currentLevel) + ": " + why);
        if (onLevelMissing) onLevelMissing(why);
        return;
    }
    // A swipe left over from the last play (a pin still travelling when the player left) must not
    // pull a pin of this one.
    PinLong::ClearSwipes();
    engine::GameObject* level = engine::Prefabs::Instantiate(path);
    currentLevelObj = engine::Handle<engine::GameObject>(level);
    ShowBackgrounds(currentLevel, bg1.get(), bg2.get(), bg3.get());
}

void LevelManager::CleanLevel() {
    if (engine::GameObject* level = currentLevelObj.get()) engine::Destroy(level);
    currentLevelObj = nullptr;
    // Drops, stones and effects are tracked by the pool and not by the level's handle, so they are
    // cleared separately.
    if (LevelPool* pool = LevelPool::_instance.get()) pool->CleanAlllObjects();
}

LEVEL_TYPE LevelManager::TypeOf(int level) const {
    if (level < 1 || level > static_cast<int>(levelTypeLst.size())) return LEVEL_TYPE::COIN;
    // Levels count from 1 and the list from 0: level 7 reads entry 6.
    return levelTypeLst[static_cast<std::size_t>(level - 1)];
}

void LevelManager::ShowBackgrounds(int level, engine::GameObject* b1, engine::GameObject* b2, engine::GameObject* b3) {
    int shown = 0;
    if (level >= 1 && level <= 25) shown = 1;
    else if (level >= 26 && level <= 50) shown = 2;
    else if (level >= 51 && level <= 75) shown = 3;
    if (shown == 0) return;
    if (b1) b1->SetActive(shown == 1);
    if (b2) b2->SetActive(shown == 2);
    if (b3) b3->SetActive(shown == 3);
}

std::vector<LEVEL_TYPE> LevelManager::LoadLevelTypes(std::string* error) {
    std::vector<LEVEL_TYPE> out;
    const auto json = engine::Resources::LoadJson("levels/LevelTypes", error);
    // An unreadable asset gives an empty list, for which TypeOf answers COIN whatever the level.
    if (!json) return out;
    const auto it = json->find("levelTypeLst");
    if (it == json->end() || !it->is_array()) {
        if (error) *error = "levels/LevelTypes.json: field 'levelTypeLst': must be a list";
        return out;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const auto& v = (*it)[i];
        const auto t = v.is_string() ? LevelTypeFromName(v.get<std::string>()) : std::nullopt;
        if (!t) {
            if (error) *error = "levels/LevelTypes.json: field 'levelTypeLst[" + std::to_string(i) + "]': must be COIN, BIG_COIN, GOBLIN or PRINCESS";
            // A bad entry keeps its place as COIN, because the position is the level number;
            // dropping it would shift the goals of all later levels. The list can thus be full
            // while error is set, and error names the last bad entry.
            out.push_back(LEVEL_TYPE::COIN);
            continue;
        }
        out.push_back(*t);
    }
    return out;
}

}  // namespace Glintfield::HeroGame::Manager
