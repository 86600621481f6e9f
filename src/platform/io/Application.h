#pragma once
// Process-wide facts and requests: frame rate, version, platform, quitting, opening web pages.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Application {
public:
    // -1: the platform's default rate.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static const std::string& version();
    static void SetVersion(std::string version);
    static std::string platform();
    static bool isHeadless();
    static void SetHeadless(bool headless);
    static std::string persistentDataPath();

    // The engine registers what quitting means (ending the frame loop).
    static void SetQuitHandler(std::function<void()> handler);
    static void Quit();

    // Opens an http:// or https:// address in the desktop's browser (xdg-open, started directly,
    // never through a shell). Anything else is refused with a warning and false. Headless, or
    // without xdg-open, the address is only logged and remembered.
    static bool OpenURL(std::string_view url);
    static const std::string& LastOpenedURL();
    static bool IsOpenableURL(std::string_view url);
};

}  // namespace engine
