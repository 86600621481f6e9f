#pragma once
// A named call placed on a clip's timeline. When the playhead crosses its time, the animator calls
// the handler registered under `functionName` and every IAnimationEventReceiver on its object.
#include <string>

namespace engine {

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;

    bool operator==(const AnimationEvent&) const = default;
};

// Implemented by components that want every event of the animator on their object.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace engine
