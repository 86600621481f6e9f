#pragma once
// The 2D simulation in the frame loop: add it with engine.AddModule<PhysicsModule>(). Each fixed
// step carries script moves into the bodies, steps the world (8 velocity and 3 position iterations),
// writes the dynamic bodies back into their transforms, then makes the contact and trigger calls.
// A new module starts from the default Physics2D settings.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/engine/EngineModule.h"

namespace engine {

namespace detail {
class PhysicsWorld;
}

class PhysicsModule final : public EngineModule {
public:
    PhysicsModule();
    ~PhysicsModule() override;

    void OnPhysicsStep(float fixedDelta) override;
    // Objects removed by a scene switch or at quit end their contacts without exit calls.
    void OnSceneUnloading() override;
    void OnSceneLoaded(const std::string& sceneName) override;
    void OnQuit() override;
    // One step outside the frame loop (benchmarks, tools).
    void Step(float dt);

    std::size_t bodyCount() const;
    std::size_t colliderCount() const;
    std::size_t touchingPairCount() const;

private:
    std::unique_ptr<detail::PhysicsWorld> world_;
};

}  // namespace engine
