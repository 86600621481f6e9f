#pragma once
// The desktop window: portrait 720 x 1280 scaled down to fit the desktop, resizable, high-DPI
// aware. It turns the system's events into WindowEvents and makes the render backend that draws
// into it.
#include <memory>
#include <string>

#include "platform/render/RenderBackend.h"
#include "platform/window/WindowEvents.h"

struct SDL_Window;

namespace engine {

struct WindowConfig {
    std::string title = "Glintfield";
    int logicalWidth = 720;
    int logicalHeight = 1280;
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
};

struct DisplayProbe {
    bool available = false;
    std::string reason;  // why not, when unavailable
};

class Window {
public:
    // Whether a window can be opened here: a display is named (DISPLAY, WAYLAND_DISPLAY, or an
    // explicit SDL_VIDEODRIVER) and the video system starts.
    static DisplayProbe TryOpen();
    // Null with the reason in `error` when no window can be made.
    static std::unique_ptr<Window> Create(const WindowConfig& config = {}, std::string* error = nullptr);
    // The window size for a logical size on a desktop of that usable size: scaled down (never up)
    // to fit, keeping the aspect.
    static void FitToDesktop(int logicalW, int logicalH, int usableW, int usableH, int& outW, int& outH);

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    std::unique_ptr<RenderBackend> CreateBackend(std::string* error = nullptr);

    // Drawable size in pixels (larger than the window size on high-DPI screens).
    int pixelWidth() const;
    int pixelHeight() const;
    // Window size in the system's points.
    int width() const;
    int height() const;
    void SetTitle(const std::string& title);
    const WindowConfig& config() const { return config_; }
    SDL_Window* native() const { return window_; }

    // Reads every pending system event and calls the matching callbacks.
    void PumpEvents(const WindowEvents& events);

private:
    Window(SDL_Window* w, WindowConfig config) : window_(w), config_(std::move(config)) {}
    Vector2 ToScreen(float x, float y) const;

    SDL_Window* window_;
    WindowConfig config_;
    bool minimised_ = false;
};

}  // namespace engine
