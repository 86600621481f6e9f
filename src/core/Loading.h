#pragma once
// The start-up scene's only object: a short pause, then the hero-puzzle home.
#include "platform/engine/Component.h"

namespace Glintfield::Scripts::Core {

class Loading : public engine::Component {
public:
    static constexpr float kDelay = 2.0f;
    static constexpr const char* kFirstScene = "MainHome";

    void Awake() override;
    void Start() override;

private:
    engine::Routine WaitThenLoad();
};

}  // namespace Glintfield::Scripts::Core
