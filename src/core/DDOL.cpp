#include "core/DDOL.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SingleInstance.h"

namespace Glintfield::Scripts::Core {

// The flags only mean something if they outlive the scene, so the carrier is kept like a service.
void DDOL::Awake() { engine::SingleInstance<DDOL>::Claim(this, instance_); }

DDOL& DDOL::Get() {
    if (DDOL* d = instance_.get()) return *d;
    engine::GameObject::Create("DDOL")->AddComponent<DDOL>();
    return *instance_.get();
}

}  // namespace Glintfield::Scripts::Core
