#pragma once
// A subsystem plugged into the frame loop (physics, input, drawing, tweens, audio, window).
// The engine knows only this interface; each module lives in its own folder.
#include <string>

namespace engine {

class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void OnInput() {}                         // start of frame: read devices or scripted input
    virtual void OnPhysicsStep(float fixedDelta) {}   // after the FixedUpdate calls of one step
    virtual void OnDelayedCalls() {}                  // with the delayed calls, after the routines (tweens)
    virtual void OnDraw() {}                          // after the late updates
    virtual void OnEndOfFrame() {}
    virtual void OnSceneUnloading() {}                // before the old scene's objects are destroyed
    virtual void OnSceneLoaded(const std::string& sceneName) {}
    virtual void OnQuit() {}                          // after the close handlers of the objects
};

}  // namespace engine
