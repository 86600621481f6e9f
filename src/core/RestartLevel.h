#pragma once
// The restarter: survives the reload of "game" and starts the level again once the match-3
// controller exists, then deletes itself.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Services.h"

namespace Glintfield::Scripts::Core {

class RestartLevel : public engine::Component {
public:
    // Wired by the match-3 level code: whether its controller exists, and how a level starts.
    static inline engine::GameValue<std::function<bool()>> levelControllerExists;
    static inline engine::GameValue<std::function<void()>> startLevel;

    // Creates the restarter and reloads the active scene.
    static void Restart();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine WaitForController();
    engine::EventSubscription sceneLoaded_;
};

}  // namespace Glintfield::Scripts::Core
