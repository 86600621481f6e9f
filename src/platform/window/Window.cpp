/*
 * Owns one SDL window and translates SDL's event queue into WindowEvents callbacks. Create probes
 * for a display, starts the video and event subsystems, fits the logical size to the desktop and
 * wraps the result; the destructor undoes this in reverse. Mouse positions pass through ToScreen,
 * which relies on the point and pixel sizes queried at that moment, so a resize or a move to
 * another screen needs no cached scale to be updated. PumpEvents is meant to run once a frame with
 * the callbacks to notify.
 */
#include "platform/window/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/engine/Debug.h"

namespace engine {

// Checks the environment first, so a machine with no display named gets a clear reason without
// starting SDL at all. An empty SDL_VIDEODRIVER counts as unset.
DisplayProbe Window::TryOpen() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const bool named = (driver && *driver) || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!named) return {false, "no display: neither DISPLAY nor WAYLAND_DISPLAY is set"};
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return {false, std::string("video could not start: ") + SDL_GetError()};
    // SDL counts subsystem starts, so this gives back the probe's own start and leaves any earlier
    // user of video running.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return {true, {}};
}

// The tighter of the two directions decides the scale. For 720 x 1280 on a usable 1920 x 1040,
// height allows 977.6 / 1280 = 0.76375 and width allows more than 1, so the result is 549 x 977
// after truncation.
void Window::FitToDesktop(int logicalW, int logicalH, int usableW, int usableH, int& outW, int& outH) {
    // Sizes below 1 would divide by zero or turn the scale negative.
    logicalW = std::max(logicalW, 1);
    logicalH = std::max(logicalH, 1);
    double scale = 1.0;
    // Leave room for the title bar and borders.
    if (usableH > 0) scale = std::min(scale, usableH * 0.94 / logicalH);
    // A usable size of 0 means unknown and puts no limit on that direction.
    if (usableW > 0) scale = std::min(scale, usableW * 0.98 / logicalW);
    // The floor wins over fitting: on a tiny desktop the window may be larger than the usable
    // area.
    scale = std::max(scale, 0.1);
    outW = std::max(1, static_cast<int>(logicalW * scale));
    outH = std::max(1, static_cast<int>(logicalH * scale));
}

std::unique_ptr<Window> Window::Create(const WindowConfig& config, std::string* error) {
    const DisplayProbe probe = TryOpen();
    if (!probe.available) {
        if (error) *error = probe.reason;
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    SDL_Rect usable{0, 0, 0, 0};
    // On failure the zeros make FitToDesktop keep the logical size.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
    int w = config.logicalWidth, h = config.logicalHeight;
    FitToDesktop(config.logicalWidth, config.logicalHeight, usable.w, usable.h, w, h);
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* win = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!win) {
        if (error) *error = std::string("window could not be created: ") + SDL_GetError();
        // No Window object exists yet to do this in its destructor, so the subsystem start above
        // has to be balanced here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(win, 120, 200);
    // The constructor is private, which rules out std::make_unique. From here on the Window owns
    // the SDL handle.
    return std::unique_ptr<Window>(new Window(win, config));
}

// The window must go while video is still running, hence this order. A backend made by
// CreateBackend draws into this window and should be gone by now.
Window::~Window() {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::unique_ptr<RenderBackend> Window::CreateBackend(std::string* error) {
    return CreateWindowBackend(window_, config_.vsync, error);
}

// Once a renderer is attached its output size is what drawing really uses; before that, the
// window's own pixel size stands in. Both start at 0, so a failed query returns 0.
int Window::pixelWidth() const {
    int w = 0, h = 0;
    if (SDL_Renderer* r = SDL_GetRenderer(window_)) SDL_GetRendererOutputSize(r, &w, &h);
    else SDL_GetWindowSizeInPixels(window_, &w, &h);
    return w;
}

int Window::pixelHeight() const {
    int w = 0, h = 0;
    if (SDL_Renderer* r = SDL_GetRenderer(window_)) SDL_GetRendererOutputSize(r, &w, &h);
    else SDL_GetWindowSizeInPixels(window_, &w, &h);
    return h;
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

// At one pixel per point in a 1280-high window, row 0 becomes y 1279 and row 1279 becomes y 0. A
// window reporting zero size uses a scale of 1 instead of dividing by zero.
Vector2 Window::ToScreen(float x, float y) const {
    // Points to drawable pixels, then flip: SDL counts rows from the top, the engine from the bottom.
    const float sx = width() > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(width()) : 1.0f;
    const float sy = height() > 0 ? static_cast<float>(pixelHeight()) / static_cast<float>(height()) : 1.0f;
    return {x * sx, static_cast<float>(pixelHeight()) - 1.0f - y * sy};
}

// Drains the queue completely and runs the callbacks synchronously, in the order SDL delivers the
// events.
void Window::PumpEvents(const WindowEvents& ev) {
    SDL_Event e;
    const Uint32 myId = SDL_GetWindowID(window_);
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                if (ev.onQuitRequested) ev.onQuitRequested();
                break;
            case SDL_WINDOWEVENT:
                // This break only leaves the outer switch, so polling continues with the next
                // event.
                if (e.window.windowID != myId) break;
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // The event carries its size in points, so the pixel size is queried
                        // instead.
                        if (ev.onResized) ev.onResized(pixelWidth(), pixelHeight());
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        if (ev.onFocusChanged) ev.onFocusChanged(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        if (ev.onFocusChanged) ev.onFocusChanged(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // The flag makes repeated minimise events report a single pause.
                        if (!minimised_ && ev.onPauseChanged) ev.onPauseChanged(true);
                        minimised_ = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        // SDL also sends this event when a maximised window returns to normal
                        // size, so a resume is reported only after a minimise.
                        if (minimised_ && ev.onPauseChanged) ev.onPauseChanged(false);
                        minimised_ = false;
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        // SDL normally follows the closing of the last window with SDL_QUIT, so
                        // one click can call this twice; the callback must tolerate that.
                        if (ev.onQuitRequested) ev.onQuitRequested();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                if (ev.onPauseChanged) ev.onPauseChanged(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (ev.onPauseChanged) ev.onPauseChanged(false);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (ev.onMouseButton) {
                    MouseButtonEvent m;
                    m.position = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                    m.button = e.button.button;
                    m.down = e.type == SDL_MOUSEBUTTONDOWN;
                    m.clicks = e.button.clicks;
                    // SDL can send a mouse event for a touch as well as the finger event. The mark
                    // lets a listener that handles both ignore the copy.
                    m.fromTouch = e.button.which == SDL_TOUCH_MOUSEID;
                    ev.onMouseButton(m);
                }
                break;
            case SDL_MOUSEMOTION:
                if (ev.onMouseMove) {
                    MouseMoveEvent m;
                    m.position = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                    const float sx = width() > 0 ? static_cast<float>(pixelWidth()) / width() : 1.0f;
                    const float sy = height() > 0 ? static_cast<float>(pixelHeight()) / height() : 1.0f;
                    // A movement is scaled like a position but only negated, not offset by the
                    // height: 5 points down at two pixels per point is -10.
                    m.delta = {e.motion.xrel * sx, -e.motion.yrel * sy};
                    m.leftHeld = (e.motion.state & SDL_BUTTON_LMASK) != 0;
                    m.fromTouch = e.motion.which == SDL_TOUCH_MOUSEID;
                    ev.onMouseMove(m);
                }
                break;
            case SDL_MOUSEWHEEL:
                if (ev.onMouseWheel) ev.onMouseWheel(e.wheel.preciseY);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                if (ev.onTouch) {
                    // Finger positions are 0..1 of the window, y down.
                    const float pw = static_cast<float>(pixelWidth()), ph = static_cast<float>(pixelHeight());
                    WindowTouchEvent t;
                    t.fingerId = static_cast<int64_t>(e.tfinger.fingerId);
                    t.phase = e.type == SDL_FINGERDOWN ? WindowTouchPhase::Began
                              : e.type == SDL_FINGERUP ? WindowTouchPhase::Ended
                                                       : WindowTouchPhase::Moved;
                    // A finger a quarter of the way down a 1280-pixel window lands at y 960.
                    t.position = {e.tfinger.x * pw, (1.0f - e.tfinger.y) * ph};
                    t.delta = {e.tfinger.dx * pw, -e.tfinger.dy * ph};
                    t.pressure = e.tfinger.pressure;
                    ev.onTouch(t);
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (ev.onKey) {
                    WindowKeyEvent k;
                    k.key = SDL_GetKeyName(e.key.keysym.sym);
                    k.down = e.type == SDL_KEYDOWN;
                    k.repeat = e.key.repeat != 0;
                    // SDL gives an empty name for keys it cannot name; those are dropped because
                    // listeners tell keys apart by name alone.
                    if (!k.key.empty()) ev.onKey(k);
                }
                break;
            default:
                break;
        }
    }
}

}  // namespace engine
