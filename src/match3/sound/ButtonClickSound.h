#pragma once
// Put next to a button's animator: entering the named animation state (its press) plays the click.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace Glintfield::Scripts::Core {

class ButtonClickSound : public engine::Component {
public:
    std::string stateName = "Pressed";

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::EventSubscription entered_;
};

}  // namespace Glintfield::Scripts::Core
