#pragma once
// The booster inventory panel: boosters not yet available (hidden entries) get a lock placed over them.
#include "platform/engine/Component.h"

namespace Glintfield::Scripts::GUI {

class InventorySystem : public engine::Component {
public:
    static constexpr float kLockDelay = 0.1f;

    engine::Handle<engine::GameObject> getChilds;
    engine::Handle<engine::GameObject> LockedBooster;
    int childCount = 0;

    void Start() override;

private:
    void PlaceLocks();
};

}  // namespace Glintfield::Scripts::GUI
