#pragma once
// Fading a whole object (its renderers and those of its children) in or out.
// Works without the tween module: Fade::To adds a small Fader component that runs the change.
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {

class GameObject;
class Renderer;

class Fade {
public:
    static void SetAlpha(GameObject& object, float alpha, bool includeChildren = true);
    // Alpha of the first renderer found; 1 when there is none.
    static float GetAlpha(const GameObject& object);
    // Changes the alpha linearly over `seconds` of game time, then calls `done`. A new fade on the
    // same object replaces the running one.
    static void To(GameObject& object, float alpha, float seconds, std::function<void()> done = {});
};

class Fader : public Component {
public:
    void Begin(float alpha, float seconds, std::function<void()> done);
    void Update() override;
    bool running() const { return running_; }

private:
    struct Target {
        Handle<Renderer> renderer;
        float from = 1;
    };
    std::vector<Target> targets_;
    float to_ = 1;
    float seconds_ = 0;
    float elapsed_ = 0;
    bool running_ = false;
    std::function<void()> done_;
};

}  // namespace engine
