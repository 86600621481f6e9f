#pragma once
// Plugs the window into the frame loop: at the start of each frame it reads the system's events,
// handles the application-level ones (quit, focus, pause, resize of the drawing output) and passes
// everything on to the callbacks in events(), where the input module listens.
#include <memory>

#include "platform/engine/EngineModule.h"
#include "platform/window/FramePacer.h"
#include "platform/window/Window.h"
#include "platform/window/WindowEvents.h"

namespace engine {

class Engine;
class RenderModule;

class WindowModule : public EngineModule {
public:
    // `render` (may be null) is told of size changes.
    WindowModule(std::unique_ptr<Window> window, RenderModule* render);

    Window& window() { return *window_; }
    // The render module told of size changes. Add the window module first, so that the renderer,
    // which draws into the window, is torn down before it.
    void set_render(RenderModule* render) { render_ = render; }
    WindowEvents& events() { return events_; }
    FramePacer& pacer() { return pacer_; }

    void OnInput() override;

    // Runs frames at the pacer's rate until the engine quits.
    static void RunLoop(Engine& engine, WindowModule& window);

private:
    std::unique_ptr<Window> window_;
    RenderModule* render_;
    WindowEvents events_;
    WindowEvents internal_;
    FramePacer pacer_;
};

}  // namespace engine
