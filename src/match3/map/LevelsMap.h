#pragma once
// The level map: its points, the character standing at the newest open level, the walk there
// after a win, and the choice of a level by a tap. Shown and hidden with the map state of the
// level controller; each time it is shown it reads the stars again.
#include <memory>
#include <vector>

#include "core/IMapProgressManager.h"
#include "core/MapEvents.h"
#include "match3/map/MapLevel.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Services.h"

namespace Glintfield::Scripts::MapScripts {

class MapCamera;
class WaypointsMover;

enum class TranslationType { Teleportation = 0, Walk = 1 };

class LevelsMap : public engine::Component {
public:
    static inline engine::Service<LevelsMap> _instance;
    // A tapped open level, and the character having reached a level (with and without its number).
    static inline engine::GameEvent<const Core::LevelReachedEventArgs&> LevelSelected;
    static inline engine::GameEvent<const Core::LevelReachedEventArgs&> LevelReached;
    static inline engine::GameEvent<> OnLevelReached;

    bool IsGenerated = true;
    int Count = 10;
    engine::Handle<MapScripts::WaypointsMover> WaypointsMover;
    engine::Handle<MapLevel> CharacterLevel;
    MapScripts::TranslationType TranslationType = MapScripts::TranslationType::Walk;
    bool StarsEnabled = true;
    MapScripts::StarsType StarsType = MapScripts::StarsType::Separated;
    bool ScrollingEnabled = true;
    engine::Handle<MapScripts::MapCamera> MapCamera;
    bool IsClickEnabled = true;
    bool IsConfirmationEnabled = true;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    static bool IsLevelLocked(int number);
    static int GetLastestReachedLevel();
    static std::vector<MapLevel*> GetMapLevels();
    static MapLevel* GetLevel(int number);
    static void OnLevelSelected(int number);
    static void GoToLevel(int number);

    void UpdateMapLevels();
    void PlaceCharacterToLastUnlockedLevel();
    void SetCameraToCharacter();
    void Reset();
    void TeleportToLevelInternal(int number, bool isQuietly);
    void WalkToLevelInternal(int number);
    static void RaiseLevelReached(int number);

    static void CompleteLevel(int number);
    static void CompleteLevel(int number, int starsCount);
    static void ClearAllProgress();
    static void OverrideMapProgressManager(std::shared_ptr<IMapProgressManager> manager);
    static bool IsStarsEnabled();
    static bool GetIsClickEnabled();
    static bool GetIsConfirmationEnabled();
    static IMapProgressManager& ProgressManager();

    // The character is walking between two points.
    bool IsWalking() const;

private:
    void Refresh();
    static inline engine::GameValue<std::shared_ptr<IMapProgressManager>> _mapProgressManager;
    std::vector<engine::Handle<MapLevel>> MapLevels;
};

}  // namespace Glintfield::Scripts::MapScripts
