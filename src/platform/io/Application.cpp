/*
 * Keeps process-wide values in one AppState that the static methods read and write without
 * locking, and opens web pages by starting xdg-open. OpenURL checks the address with
 * IsOpenableURL, remembers it, then either stops there when headless or spawns the opener. Each
 * spawned pid stays in the state until a later OpenURL collects it. Quit only has an effect beyond
 * a warning once SetQuitHandler has been given a handler.
 */
#include "platform/io/Application.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/io/Paths.h"

extern char** environ;

namespace engine {
namespace {

struct AppState {
    int targetFrameRate = -1;
    std::string version = "0.1.0";
    bool headless = false;
    std::function<void()> quitHandler;
    std::string lastOpenedURL;
    std::vector<pid_t> openers;  // xdg-open children not yet reaped
};

AppState& State() {
    static AppState state;
    return state;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// For log lines: no control characters, bounded length.
std::string Printable(std::string_view text) {
    std::string out;
    for (const char c : text.substr(0, 200)) {
        const auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7f) ? '?' : c;
    }
    if (text.size() > 200) out += "...";
    return out;
}

// With WNOHANG, waitpid returns 0 while a child still runs, which keeps its entry. The pid (just
// collected) or -1 (an error) drops it. Without this, finished openers would stay behind as
// zombies.
void ReapOpeners() {
    auto& pids = State().openers;
    std::erase_if(pids, [](pid_t pid) {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

}  // namespace

int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }
const std::string& Application::version() { return State().version; }
void Application::SetVersion(std::string version) { State().version = std::move(version); }
std::string Application::platform() { return "Linux"; }
bool Application::isHeadless() { return State().headless; }
void Application::SetHeadless(bool headless) { State().headless = headless; }
std::string Application::persistentDataPath() { return Paths::DataDir().string(); }

void Application::SetQuitHandler(std::function<void()> handler) { State().quitHandler = std::move(handler); }

void Application::Quit() {
    // Copy: the handler may replace itself.
    const auto handler = State().quitHandler;
    if (handler) handler();
    else Debug::LogWarning("Application.Quit: no quit handler registered");
}

bool Application::IsOpenableURL(std::string_view url) {
    std::size_t schemeLength = 0;
    if (StartsWithNoCase(url, "https://")) schemeLength = 8;
    else if (StartsWithNoCase(url, "http://")) schemeLength = 7;
    else return false;
    const std::string_view rest = url.substr(schemeLength);
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;  // no host
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;  // spaces and control characters are never part of an address
    }
    return true;
}

// A true result means that xdg-open was started, or that the address was logged when headless. It
// does not say that a page appeared.
bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableURL(url)) {
        Debug::LogWarning("Application.OpenURL: refusing '" + Printable(url) +
                          "': only http:// and https:// addresses are opened");
        return false;
    }
    AppState& s = State();
    // The view need not end in a NUL, so this copy also supplies the C string that argv points to
    // below.
    s.lastOpenedURL = std::string(url);
    if (s.headless) {
        Debug::Log("Application.OpenURL (headless): " + s.lastOpenedURL);
        return true;
    }

    ReapOpeners();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets an empty standard input, so it cannot take input meant for the game's
    // terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::string program = "xdg-open";
    std::vector<char*> argv{program.data(), s.lastOpenedURL.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number instead of setting errno, so strerror is given rc.
    if (rc != 0) {
        Debug::LogWarning("Application.OpenURL: cannot start xdg-open (" + std::string(std::strerror(rc)) +
                          "); not opened: " + s.lastOpenedURL);
        return false;
    }
    s.openers.push_back(pid);
    Debug::Log("Application.OpenURL: " + s.lastOpenedURL);
    return true;
}

const std::string& Application::LastOpenedURL() { return State().lastOpenedURL; }

}  // namespace engine
