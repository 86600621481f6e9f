/*
 * Keeps the level points in step with the saved stars, moves the character between them and turns
 * a chosen point into a reached level. A refresh updates the points first, because the newest open
 * level is read from their IsLocked flags; then it places the character and last the camera. A
 * selection raises its events and, when confirmation is off, goes on to GoToLevel, which teleports
 * or walks and ends in RaiseLevelReached. Static methods reach the live map through `_instance`,
 * while the lock rule needs only the progress manager.
 */
#include "match3/map/LevelsMap.h"

#include <algorithm>
#include <string>

#include "core/CrosssceneData.h"
#include "core/PlayerPrefsMapProgressManager.h"
#include "match3/map/MapCamera.h"
#include "match3/map/WaypointsMover.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/store/PlayerPrefs.h"

namespace Glintfield::Scripts::MapScripts {

namespace {
LevelsMap* Map() { return LevelsMap::_instance.get(); }
}  // namespace

// The default manager is created on first use, so an override set earlier wins. Do not keep the
// reference across OverrideMapProgressManager, which may release the manager behind it.
IMapProgressManager& LevelsMap::ProgressManager() {
    if (!_mapProgressManager) _mapProgressManager = std::make_shared<PlayerPrefsMapProgressManager>();
    return *_mapProgressManager;
}

void LevelsMap::OverrideMapProgressManager(std::shared_ptr<IMapProgressManager> manager) {
    _mapProgressManager = std::move(manager);
}

void LevelsMap::Awake() { _instance = this; }

void LevelsMap::OnDestroy() {
    // Only the registered map clears the entry; if a newer map awoke before this one went, it
    // stays registered.
    if (_instance.get() == this) _instance = nullptr;
}

void LevelsMap::OnEnable() {
    if (IsGenerated) Refresh();
}

void LevelsMap::Reset() { Refresh(); }

// The character is first put one level behind the newest open one, which gives a win its walk.
// With level 5 newest, a win places it on 4 and walks to 5; without a win it is moved straight on
// to 5.
void LevelsMap::Refresh() {
    UpdateMapLevels();
    PlaceCharacterToLastUnlockedLevel();
    const int latest = GetLastestReachedLevel();
    if (latest >= 2 && Core::CrosssceneData::win) {
        // The win is used up by this walk: showing the map again must not walk once more.
        Core::CrosssceneData::win = false;
        WalkToLevelInternal(latest);
    } else {
        // Quiet, because showing the map must not raise the reached events or load the point's
        // scene.
        TeleportToLevelInternal(latest, true);
    }
    SetCameraToCharacter();
}

// Level 1 and below are never locked; level 4 opens once level 3 has at least one star.
bool LevelsMap::IsLevelLocked(int number) { return number > 1 && ProgressManager().LoadLevelStarsCount(number - 1) == 0; }

std::vector<MapLevel*> LevelsMap::GetMapLevels() {
    LevelsMap* map = Map();
    if (!map) return {};
    // Points destroyed since the last call are dropped. The children are searched again only when
    // none are left, so a point added beside living ones is not picked up.
    std::erase_if(map->MapLevels, [](const engine::Handle<MapLevel>& h) { return !h.get(); });
    if (map->MapLevels.empty()) {
        std::vector<MapLevel*> found = map->gameObject()->GetComponentsInChildren<MapLevel>(true);
        // Inactive points are included above. Points sharing a number keep the order they were
        // found in, and GetLevel returns the first of them.
        std::stable_sort(found.begin(), found.end(), [](const MapLevel* a, const MapLevel* b) { return a->Number < b->Number; });
        for (MapLevel* level : found) map->MapLevels.emplace_back(level);
    }
    std::vector<MapLevel*> out;
    out.reserve(map->MapLevels.size());
    for (const auto& h : map->MapLevels) out.push_back(h.get());
    return out;
}

MapLevel* LevelsMap::GetLevel(int number) {
    for (MapLevel* level : GetMapLevels()) {
        if (level->Number == number) return level;
    }
    return nullptr;
}

// Relies on the flags set by UpdateMapLevels, so call that first after a change of stars. Gives 0
// when there are no points or all are locked.
int LevelsMap::GetLastestReachedLevel() {
    int latest = 0;
    for (const MapLevel* level : GetMapLevels()) {
        if (!level->IsLocked) latest = std::max(latest, level->Number);
    }
    return latest;
}

void LevelsMap::UpdateMapLevels() {
    for (MapLevel* level : GetMapLevels()) {
        level->UpdateState(ProgressManager().LoadLevelStarsCount(level->Number), IsLevelLocked(level->Number));
        level->UpdateStarsType(this->StarsType);
    }
}

void LevelsMap::PlaceCharacterToLastUnlockedLevel() {
    // The lower limit keeps the character on level 1 when the newest open level is 1 or none was
    // found.
    const int target = std::max(GetLastestReachedLevel() - 1, 1);
    MapLevel* level = GetLevel(target);
    if (!level) return;
    level->SetEffect();
    if (level->IsLocked) {
        engine::Debug::Log("Can't jump to locked level number " + std::to_string(target) + ".");
        return;
    }
    if (class WaypointsMover* mover = WaypointsMover.get()) mover->transform()->SetPosition(level->PivotPosition());
    CharacterLevel = level;
}

void LevelsMap::SetCameraToCharacter() {
    class MapCamera* cam = MapCamera.get();
    const class WaypointsMover* mover = WaypointsMover.get();
    if (!cam || !mover) return;
    const engine::Vector3 p = mover->transform()->position();
    cam->SetPosition({p.x, p.y});
}

void LevelsMap::TeleportToLevelInternal(int number, bool isQuietly) {
    MapLevel* level = GetLevel(number);
    if (!level) return;
    level->SetEffect();
    if (level->IsLocked) {
        engine::Debug::Log("Can't jump to locked level number " + std::to_string(number) + ".");
        return;
    }
    if (class WaypointsMover* mover = WaypointsMover.get()) mover->transform()->SetPosition(level->PivotPosition());
    CharacterLevel = level;
    if (!isQuietly) RaiseLevelReached(number);
}

void LevelsMap::WalkToLevelInternal(int number) {
    MapLevel* level = GetLevel(number);
    if (!level) return;
    level->SetEffect();
    // The walk starts at the point numbered one lower, wherever the character was before. This is
    // set even if the locked check below then ends the call.
    CharacterLevel = GetLevel(number - 1);
    if (level->IsLocked) {
        engine::Debug::Log("Can't go to locked level number " + std::to_string(number) + ".");
        return;
    }
    class WaypointsMover* mover = WaypointsMover.get();
    MapLevel* from = CharacterLevel.get();
    // Captures `this`, so the map must still exist when the mover calls back.
    auto done = [this, number] {
        RaiseLevelReached(number);
        CharacterLevel = GetLevel(number);
        OnLevelReached.Invoke();
    };
    // With no mover, or no point numbered one lower (usual for level 1), the level counts as
    // reached at once.
    if (!mover || !from) {
        done();
        return;
    }
    // Both ends prefer the point's pivot and fall back to the point itself.
    mover->Move(from->PathPivot.get() ? from->PathPivot->transform() : from->transform(),
                level->PathPivot.get() ? level->PathPivot->transform() : level->transform(), done);
}

bool LevelsMap::IsWalking() const {
    const class WaypointsMover* mover = WaypointsMover.get();
    return mover && mover->IsRunning();
}

// A number without a point skips the highlight and the scene, but the events are still raised. A
// point with an empty SceneName loads nothing and leaves the start to the listeners.
void LevelsMap::RaiseLevelReached(int number) {
    MapLevel* level = GetLevel(number);
    if (level) level->SetEffect();
    if (level && !level->SceneName.empty()) engine::SceneManager::LoadScene(level->SceneName);
    const Core::LevelReachedEventArgs args{number};
    LevelReached.Invoke(args);
    Core::MapEvents::LevelReached().Invoke();
}

void LevelsMap::OnLevelSelected(int number) {
    if (LevelSelected.size() + Core::MapEvents::LevelSelected().size() > 0 && !IsLevelLocked(number)) {
        const Core::LevelReachedEventArgs args{number};
        LevelSelected.Invoke(args);
        Core::MapEvents::LevelSelected().Invoke(args);
    }
    // Also runs for a locked number; the teleport or walk then refuses it after checking the
    // point's own flag.
    if (!GetIsConfirmationEnabled()) GoToLevel(number);
}

void LevelsMap::GoToLevel(int number) {
    LevelsMap* map = Map();
    if (!map) return;
    if (map->TranslationType == MapScripts::TranslationType::Teleportation) map->TeleportToLevelInternal(number, false);
    else map->WalkToLevelInternal(number);
}

void LevelsMap::CompleteLevel(int number) { CompleteLevel(number, 1); }

void LevelsMap::CompleteLevel(int number, int starsCount) {
    if (IsLevelLocked(number)) {
        engine::Debug::Log("Can't complete locked level " + std::to_string(number) + ".");
        return;
    }
    if (starsCount < 1 || starsCount > 3) {
        engine::Debug::Log("Can't complete level " + std::to_string(number) + ". Invalid stars count " +
                           std::to_string(starsCount) + ".");
        return;
    }
    IMapProgressManager& progress = ProgressManager();
    // Keeps the best result: finishing with 1 star a level saved with 3 leaves 3.
    progress.SaveLevelStarsCount(number, std::max(progress.LoadLevelStarsCount(number), starsCount));
    engine::PlayerPrefs::Save();
    // The new stars may unlock the next point, so the states are read again; the character stays
    // where it is.
    if (LevelsMap* map = Map()) map->UpdateMapLevels();
}

void LevelsMap::ClearAllProgress() {
    // Goes by the points of the live map, so without a map no level is cleared.
    for (const MapLevel* level : GetMapLevels()) ProgressManager().ClearLevelProgress(level->Number);
    engine::PlayerPrefs::Save();
    if (LevelsMap* map = Map()) map->Reset();
}

bool LevelsMap::IsStarsEnabled() { return Map() && Map()->StarsEnabled; }
bool LevelsMap::GetIsClickEnabled() { return Map() && Map()->IsClickEnabled; }
bool LevelsMap::GetIsConfirmationEnabled() { return Map() && Map()->IsConfirmationEnabled; }

}  // namespace Glintfield::Scripts::MapScripts
