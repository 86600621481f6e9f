#pragma once
// While one of these exists, every fall holds where it is.
#include "platform/engine/Component.h"

namespace Glintfield::Scripts::Items {

class GameBlocker : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace Glintfield::Scripts::Items
