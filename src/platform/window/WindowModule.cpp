/*
 * Routes window events in two stages. The window calls internal_, whose handlers first do the
 * engine's or renderer's share and then forward to the matching callback in events_. That callback
 * is looked up at each event, so listeners may be set or replaced at any time after construction.
 */
#include "platform/window/WindowModule.h"

#include "platform/engine/Engine.h"
#include "platform/render/RenderModule.h"

namespace engine {

// The handlers capture this, so the module must stay at the same address while events can arrive.
WindowModule::WindowModule(std::unique_ptr<Window> window, RenderModule* render)
    : window_(std::move(window)), render_(render) {
    internal_.onQuitRequested = [this] {
        if (Engine* e = Engine::TryCurrent()) e->RequestQuit();
        if (events_.onQuitRequested) events_.onQuitRequested();
    };
    internal_.onResized = [this](int w, int h) {
        // The renderer takes the new size first, so a listener that lays things out finds it
        // already updated.
        if (render_) render_->OnResize(w, h);
        if (events_.onResized) events_.onResized(w, h);
    };
    internal_.onFocusChanged = [this](bool focused) {
        if (Engine* e = Engine::TryCurrent()) e->SetFocused(focused);
        if (events_.onFocusChanged) events_.onFocusChanged(focused);
    };
    internal_.onPauseChanged = [this](bool paused) {
        if (Engine* e = Engine::TryCurrent()) e->SetPaused(paused);
        if (events_.onPauseChanged) events_.onPauseChanged(paused);
    };
    internal_.onMouseButton = [this](const MouseButtonEvent& m) {
        if (events_.onMouseButton) events_.onMouseButton(m);
    };
    internal_.onMouseMove = [this](const MouseMoveEvent& m) {
        if (events_.onMouseMove) events_.onMouseMove(m);
    };
    internal_.onMouseWheel = [this](float y) {
        if (events_.onMouseWheel) events_.onMouseWheel(y);
    };
    internal_.onTouch = [this](const WindowTouchEvent& t) {
        if (events_.onTouch) events_.onTouch(t);
    };
    internal_.onKey = [this](const WindowKeyEvent& k) {
        if (events_.onKey) events_.onKey(k);
    };
}

void WindowModule::OnInput() {
    if (window_) window_->PumpEvents(internal_);
}

// Tick sleeps before each frame and supplies its delta time. Quit is tested only between frames.
void WindowModule::RunLoop(Engine& engine, WindowModule& window) {
    while (!engine.hasQuit()) engine.Frame(window.pacer().Tick());
}

}  // namespace engine
