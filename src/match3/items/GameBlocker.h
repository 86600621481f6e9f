#pragma once
// While one of these exists, every fall holds where it is. It ends when its object is disabled or
// removed.
#include "platform/engine/Component.h"

namespace Glintfield::Scripts::Items {

class GameBlocker : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Unregister();
};

}  // namespace Glintfield::Scripts::Items
