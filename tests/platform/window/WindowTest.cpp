/*
 * These tests cover opening a window, turning SDL events into engine events, drawing into a window
 * and pacing the loop. SDL picks its video driver from environment variables, so the tests change
 * those through a guard that restores them. The fixture opens a window on the dummy driver, makes
 * the render backend from it and then hands the window to its module. Tests push events into SDL's
 * queue and run one engine frame to have them delivered.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Screen.h"
#include "platform/window/FramePacer.h"
#include "platform/window/WindowModule.h"

namespace engine {
namespace {

// Keeps environment variables as they were.
class EnvGuard {
public:
    // The value is copied, because the pointer from getenv may stop being valid once the variable
    // is changed. The name is kept as a bare pointer, so it must outlive the guard; string
    // literals do.
    explicit EnvGuard(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) old_ = v;
    }
    ~EnvGuard() {
        // A variable that was unset is removed again, which is not the same as leaving it set to
        // an empty string.
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }
    // Null removes the variable.
    void Set(const char* v) { v ? setenv(name_, v, 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(Window, ReportsWhyNoDisplayIsAvailable) {
    // SDL_VIDEODRIVER is cleared as well, since a driver forced from outside, such as the dummy
    // one, could open a window without any display.
    EnvGuard d("DISPLAY"), w("WAYLAND_DISPLAY"), v("SDL_VIDEODRIVER");
    d.Set(nullptr);
    w.Set(nullptr);
    v.Set(nullptr);
    const DisplayProbe p = Window::TryOpen();
    EXPECT_FALSE(p.available);
    EXPECT_NE(p.reason.find("DISPLAY"), std::string::npos);
    std::string error;
    EXPECT_EQ(Window::Create({}, &error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST(Window, FitsThePortraitSizeToTheDesktop) {
    int w = 0, h = 0;
    // 1280 is too tall for 1040, so both sides shrink by 1040 / 1280 = 0.8125, giving about 585 x
    // 1040. The ratio check leaves room for rounding to whole pixels.
    Window::FitToDesktop(720, 1280, 1920, 1040, w, h);
    EXPECT_LE(h, 1040);
    EXPECT_NEAR(static_cast<double>(w) / h, 720.0 / 1280.0, 0.01);
    Window::FitToDesktop(720, 1280, 3840, 2100, w, h);  // never scaled up
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 1280);
}

// A window on SDL's dummy video driver: works without a display, so events and the window
// backend are checked everywhere.
class DummyWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the window is created, because SDL reads the variable when it starts
        // its video part.
        driver_.Set("dummy");
        std::string error;
        auto win = Window::Create({}, &error);
        ASSERT_NE(win, nullptr) << error;
        // The backend is made while `win` still holds the window; the move into WindowModule two
        // lines below leaves `win` null.
        render_ = &engine_.AddModule<RenderModule>(win->CreateBackend(&error));
        ASSERT_NE(render_->backend(), nullptr) << error;
        module_ = &engine_.AddModule<WindowModule>(std::move(win), render_);
    }
    // SDL copies the event into its queue, so a caller may change its own event and push it again.
    // A result other than 1 means the event was filtered out or failed.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }

    // Declared before the engine, so it is destroyed after it and the dummy driver stays selected
    // while the modules shut down.
    EnvGuard driver_{"SDL_VIDEODRIVER"};
    Engine engine_{EngineConfig{.headless = true}};
    RenderModule* render_ = nullptr;
    WindowModule* module_ = nullptr;
};

TEST_F(DummyWindow, TurnsSystemEventsIntoScreenPixelsWithYUp) {
    Window& win = module_->window();
    const int h = win.pixelHeight();
    EXPECT_EQ(Screen::height(), h);
    EXPECT_GT(h, win.pixelWidth());  // portrait

    std::vector<MouseButtonEvent> buttons;
    std::vector<WindowTouchEvent> touches;
    std::vector<WindowKeyEvent> keys;
    int quits = 0;
    // The handlers capture the locals above by reference, so they must not be called after the
    // test body returns.
    module_->events().onMouseButton = [&](const MouseButtonEvent& m) { buttons.push_back(m); };
    module_->events().onTouch = [&](const WindowTouchEvent& t) { touches.push_back(t); };
    module_->events().onKey = [&](const WindowKeyEvent& k) { keys.push_back(k); };
    module_->events().onQuitRequested = [&] { ++quits; };

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(win.native());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = 10;
    e.button.y = 0;  // top row
    e.button.clicks = 1;
    Push(e);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    // SDL gives finger positions as fractions of the window, unlike the mouse position above,
    // which is in window units.
    f.tfinger.fingerId = 3;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;  // a quarter down from the top
    Push(f);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_ESCAPE;
    Push(k);
    k.key.keysym.sym = SDLK_SPACE;
    Push(k);
    SDL_Event q{};
    q.type = SDL_QUIT;
    Push(q);

    // This one frame delivers all five queued events.
    engine_.Frame(1.0f / 60);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_TRUE(buttons[0].down);
    // SDL counts y down from the top and the engine counts it up from the bottom, so row 0 becomes
    // about h - 1.
    EXPECT_NEAR(buttons[0].position.y, h - 1, 1.0f);
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, WindowTouchPhase::Began);
    EXPECT_NEAR(touches[0].position.y, h * 0.75f, 1.0f);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].key, "Escape");
    EXPECT_EQ(keys[1].key, "Space");
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(engine_.hasQuit());  // the quit request ends the loop at the frame's end
}

TEST_F(DummyWindow, WindowBackendDrawsAndReadsBackLikeOffscreen) {
    RenderBackend& b = *render_->backend();
    EXPECT_FALSE(b.isOffscreen());
    b.BeginFrame(Color::black());
    b.FillRect({0, 0, 10, 10}, Color::red());
    // Read while the frame is still open, before EndFrame finishes it.
    const Image img = b.ReadPixels();
    b.EndFrame();
    ASSERT_EQ(img.width, b.width());
    // FillRect counts y from the bottom while image rows run from the top, so the red square lies
    // in the last ten rows and height - 3 falls inside it. Only the red channel is compared.
    const uint8_t* bottomLeft = img.pixel(2, img.height - 3);
    const uint8_t* topLeft = img.pixel(2, 2);
    EXPECT_EQ(bottomLeft[0], 255);
    EXPECT_EQ(topLeft[0], 0);
}

TEST(FramePacer, HoldsTheLoopNearTheTargetRate) {
    FramePacer pacer(100);
    // The first tick has no earlier one to be measured from, so its result is dropped.
    pacer.Tick();
    float total = 0;
    for (int i = 0; i < 10; ++i) total += pacer.Tick();
    // Ten ticks at 100 a second take about 0.1 s. Only a lower bound is checked, as a busy machine
    // may make the loop later but not earlier.
    EXPECT_GE(total, 0.09f);
    // A target of 0 turns the waiting off, so a tick returns far below the bound.
    pacer.set_targetFrameRate(0);
    pacer.Tick();
    EXPECT_LT(pacer.Tick(), 0.05f);
}

}  // namespace engine
