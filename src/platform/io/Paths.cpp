/*
 * Works out where the data folder and the running executable are. DataDir prefers the folder
 * stored by SetDataDir and otherwise derives the default from the environment again on each call.
 * Finding a folder does not create it; EnsureDir does that.
 */
#include "platform/io/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/engine/Debug.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path& DataDirOverride() {
    static fs::path dir;
    return dir;
}

fs::path HomeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r can return 0 and still find no entry, hence the check of found. The strings lie
    // in buffer, so the path is built before it goes away.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
        return found->pw_dir;
    }
    return {};
}

}  // namespace

fs::path Paths::DefaultDataDir() {
    // XDG says a relative value is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / "glintfield";
    }
    const fs::path home = HomeDir();
    if (!home.empty()) return home / ".local/share/glintfield";
    return fs::current_path() / ".glintfield";
}

fs::path Paths::DataDir() {
    const fs::path& set = DataDirOverride();
    return set.empty() ? DefaultDataDir() : set;
}

void Paths::SetDataDir(fs::path dir) {
    std::error_code ec;
    // A relative folder is fixed against the current directory now, so a later change of directory
    // does not move the data.
    if (!dir.empty() && dir.is_relative()) {
        const fs::path absolute = fs::absolute(dir, ec);
        if (!ec) dir = absolute;
    }
    DataDirOverride() = std::move(dir);
}

bool Paths::EnsureDir(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // An existing folder is a success, though create_directories returns false for it, so that
    // result is not used.
    if (ec || !fs::is_directory(dir, ec)) {
        Debug::LogError("Paths: cannot create the folder " + dir.string() + (ec ? ": " + ec.message() : ""));
        return false;
    }
    return true;
}

fs::path Paths::ExecutableDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

}  // namespace engine
