#pragma once
// Second label of the refill timer: "+1 life after 12:34".
#include <string>

#include "platform/engine/Component.h"

namespace Glintfield::Scripts::GUI {

class LifeTimerDouble : public engine::Component {
public:
    engine::Handle<engine::GameObject> textSource;
    engine::Handle<engine::GameObject> textDest;
    // The text last written.
    std::string text;

    void Update() override;
    static std::string Compose(const std::string& timerText);
};

}  // namespace Glintfield::Scripts::GUI
