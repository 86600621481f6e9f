#pragma once
// Persistent service: records the scene last loaded and sets the 2D physics options of each
// scene group (hero-puzzle scenes and match-3 scenes want opposite query behaviour).
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Services.h"

namespace Glintfield::Scripts::Core {

struct ScenePhysicsSettings {
    bool queriesStartInColliders = true;
    bool reuseCollisionCallbacks = false;
    bool autoSyncTransforms = false;
    bool operator==(const ScenePhysicsSettings&) const = default;
};

class SceneEventHandler : public engine::Component {
public:
    static inline engine::Service<SceneEventHandler> Instance;
    std::string currentScene;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnSceneLoaded(const std::string& sceneName);

    // The settings a scene asks for; none for scenes outside the four named ones.
    static std::optional<ScenePhysicsSettings> SettingsFor(std::string_view sceneName);

private:
    engine::EventSubscription sceneLoaded_;
    bool duplicate_ = false;
};

}  // namespace Glintfield::Scripts::Core
