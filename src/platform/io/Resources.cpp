/*
 * Finds and reads game assets by extensionless name in up to two root folders, the override before
 * the shipped one. Every lookup by path first passes CheckPath, then walks Roots, where FindText
 * tries the text extensions and FindAny accepts other kinds too. The roots live in one shared
 * RootsState without locking, and the shipped root is searched for on first need and then
 * remembered. The first root with a match decides the result, even if that file then fails to read
 * or parse.
 */
#include "platform/io/Resources.h"

#include <array>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <system_error>

#include "platform/engine/Debug.h"
#include "platform/io/Paths.h"

#ifndef GF_ASSETS_DIR
#define GF_ASSETS_DIR ""
#endif

namespace engine {
namespace {

namespace fs = std::filesystem;

// The order is the preference: FindText tries these from left to right, and ExtensionRank uses the
// index as the rank.
constexpr std::array<std::string_view, 3> kTextExtensions{".json", ".txt", ".bytes"};

// An empty overrideRoot means there is none. In shippedRoot an empty path means the search ran and
// found nothing, which differs from nullopt and prevents a new search on each call.
struct RootsState {
    fs::path overrideRoot;
    std::optional<fs::path> shippedRoot;  // nullopt: not looked for yet
};

RootsState& State() {
    static RootsState state;
    return state;
}

// The error_code overload makes a failed check count as "no" instead of throwing.
bool IsDir(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// DIR/Resources when there is one, else DIR itself.
std::optional<fs::path> ResourcesFolderOf(const fs::path& dir) {
    if (IsDir(dir / "Resources")) return dir / "Resources";
    if (IsDir(dir)) return dir;
    return std::nullopt;
}

fs::path FindShipped() {
    std::vector<fs::path> candidates;
    const fs::path exeDir = Paths::ExecutableDir();
    if (!exeDir.empty()) {
        candidates = {exeDir / "../assets", exeDir / "../../assets", exeDir / "../share/glintfield/assets"};
    }
    // An empty setting is skipped, since joining it with "Resources" would give a folder relative
    // to the current directory.
    if (std::string_view(GF_ASSETS_DIR).size() > 0) candidates.emplace_back(GF_ASSETS_DIR);
    for (const auto& c : candidates) {
        // Unlike ResourcesFolderOf, a candidate counts only if it contains a Resources folder.
        // weakly_canonical then removes the ".." parts, so logged paths read plainly.
        if (IsDir(c / "Resources")) return fs::weakly_canonical(c / "Resources");
    }
    Debug::LogError("Resources: no shipped assets folder found (looked next to the executable and at " +
                    std::string(GF_ASSETS_DIR) + ")");
    return {};
}

// Asset paths come from data and callers; they must stay inside the roots.
bool CheckPath(std::string_view path, bool allowEmpty) {
    auto refuse = [&](const char* why) {
        Debug::LogError("Resources: refusing asset path '" + std::string(path) + "': " + why);
        return false;
    };
    if (path.empty()) return allowEmpty || refuse("empty");
    // The system's file calls stop at a NUL, so they would open a different, shorter path than the
    // one checked here.
    if (path.find('\0') != std::string_view::npos) return refuse("contains a NUL byte");
    // Joining a root with an absolute path discards the root, so this must be caught before any
    // lookup.
    if (path.front() == '/') return refuse("absolute paths are not assets");
    std::size_t start = 0;
    // Compares whole segments: "a/../b" yields "a" and then "..", and is refused, while "a..b" is
    // one segment and passes. For the last segment, find gives npos, min turns that into the size,
    // and start then moves past the size to end the loop.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") return refuse("'..' leaves the assets folder");
        start = end + 1;
    }
    return true;
}

// Order among files of the same name: text kinds first, then by extension.
int ExtensionRank(const fs::path& file) {
    // ".json" ranks 0, ".txt" 1, ".bytes" 2 and other extensions 3.
    const std::string ext = file.extension().string();
    for (std::size_t i = 0; i < kTextExtensions.size(); ++i) {
        if (ext == kTextExtensions[i]) return static_cast<int>(i);
    }
    return static_cast<int>(kTextExtensions.size());
}

std::optional<fs::path> FindText(const fs::path& root, std::string_view asset) {
    for (const auto ext : kTextExtensions) {
        fs::path candidate = root / asset;
        // Appends to the name and does not replace an extension, so "v1.5" becomes "v1.5.json",
        // not "v1.json".
        candidate += ext;
        if (IsFile(candidate)) return candidate;
    }
    return std::nullopt;
}

// Tries the text kinds, then the name exactly as given, then files in the same folder whose name
// without extension matches.
std::optional<fs::path> FindAny(const fs::path& root, std::string_view asset) {
    if (auto text = FindText(root, asset)) return text;
    const fs::path base = root / asset;
    if (IsFile(base)) return base;  // given with its extension
    const fs::path dir = base.parent_path();
    const std::string stem = base.filename().string();
    std::optional<fs::path> best;
    std::error_code ec;
    // A missing folder sets ec, so the loop does not run and nothing is found.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.stem() != stem || !IsFile(p)) continue;
        // Directory order is unspecified, so ties in rank are settled by extension to keep the
        // choice stable: "hero.ogg" and "hero.png" both rank 3, and ".ogg" sorts first.
        if (!best || std::make_pair(ExtensionRank(p), p.extension()) < std::make_pair(ExtensionRank(*best), best->extension())) {
            best = p;
        }
    }
    return best;
}

std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::LogError("Resources: cannot read " + file.string());
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file sets the fail bit on text, not on in. Only in.bad() is tested afterwards, so
    // an empty file loads as an empty string.
    text << in.rdbuf();
    if (in.bad()) {
        Debug::LogError("Resources: reading " + file.string() + " failed");
        return std::nullopt;
    }
    return std::move(text).str();
}

}  // namespace

bool Resources::SetOverrideRoot(const fs::path& dir) {
    RootsState& s = State();
    if (dir.empty()) {
        s.overrideRoot.clear();
        return true;
    }
    const auto folder = ResourcesFolderOf(dir);
    if (!folder) {
        Debug::LogError("Resources: the assets folder " + dir.string() + " does not exist; using the shipped assets");
        // A failed call also drops an earlier override, whereas SetShippedRoot keeps its earlier
        // root on failure.
        s.overrideRoot.clear();
        return false;
    }
    s.overrideRoot = *folder;
    return true;
}

bool Resources::SetShippedRoot(const fs::path& dir) {
    RootsState& s = State();
    if (dir.empty()) {
        s.shippedRoot.reset();
        return true;
    }
    const auto folder = ResourcesFolderOf(dir);
    if (!folder) {
        Debug::LogError("Resources: the assets folder " + dir.string() + " does not exist");
        return false;
    }
    s.shippedRoot = *folder;
    return true;
}

// Returns none, one or two folders. The shipped search runs here, so its error is logged on first
// use and again only after SetShippedRoot has been given an empty path.
std::vector<fs::path> Resources::Roots() {
    RootsState& s = State();
    if (!s.shippedRoot) s.shippedRoot = FindShipped();
    std::vector<fs::path> roots;
    if (!s.overrideRoot.empty()) roots.push_back(s.overrideRoot);
    if (!s.shippedRoot->empty()) roots.push_back(*s.shippedRoot);
    return roots;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    if (!CheckPath(path, false)) return std::nullopt;
    for (const auto& root : Roots()) {
        // The root outranks the extension: a ".bytes" file in the override hides a ".json" file in
        // the shipped root. A read failure is returned at once and the next root is not tried.
        if (const auto file = FindText(root, path)) return ReadFile(*file);
    }
    return std::nullopt;
}

// Fills error for a refused path, an unreadable file, bad JSON and a missing asset. On success
// error is left untouched, so callers should test the result and not the string.
std::optional<nlohmann::json> Resources::LoadJson(std::string_view path, std::string* error) {
    if (!CheckPath(path, false)) {
        if (error) *error = "refused asset path '" + std::string(path) + "'";
        return std::nullopt;
    }
    for (const auto& root : Roots()) {
        const auto file = FindText(root, path);
        if (!file) continue;
        const auto text = ReadFile(*file);
        if (!text) {
            if (error) *error = "cannot read " + file->string();
            return std::nullopt;
        }
        std::string message;
        auto json = JsonUtility::Parse(*text, &message);
        if (!json) {
            message = file->string() + ": " + message;
            Debug::LogError("Resources: " + message);
            if (error) *error = message;
        }
        // Returned even when parsing failed, so a broken override is reported and not hidden by
        // the shipped copy.
        return json;
    }
    if (error) *error = "asset '" + std::string(path) + "' not found";
    return std::nullopt;
}

void Resources::ReportRecordError(std::string_view path, const std::string& message, std::string* error) {
    // Resolves the asset again to name a file in the message, falling back to the asset path if
    // none is found.
    const auto file = ResolveFile(path);
    const std::string text = (file ? file->string() : std::string(path)) + ": " + message;
    Debug::LogError("Resources: " + text);
    if (error) *error = text;
}

bool Resources::Exists(std::string_view path) { return ResolveFile(path).has_value(); }

std::optional<fs::path> Resources::ResolveFile(std::string_view path) {
    if (!CheckPath(path, false)) return std::nullopt;
    for (const auto& root : Roots()) {
        if (auto file = FindAny(root, path)) return file;
    }
    return std::nullopt;
}

std::vector<std::string> Resources::List(std::string_view folder, bool recursive) {
    if (!CheckPath(folder, true)) return {};
    std::string prefix(folder);
    while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    // The set merges names found in both roots, or under several extensions, and keeps them
    // sorted.
    std::set<std::string> found;
    for (const auto& root : Roots()) {
        const fs::path dir = prefix.empty() ? root : root / prefix;
        if (!IsDir(dir)) continue;
        auto add = [&](const fs::directory_entry& entry) {
            const fs::path& p = entry.path();
            if (!entry.is_regular_file() || p.filename().string().front() == '.') return;
            // With folder "Levels" and the file "Levels/World/L1.json", relative is
            // "World/L1.json", asset becomes "World/L1" and the stored name is "Levels/World/L1",
            // which LoadText accepts as it is.
            const fs::path relative = p.lexically_relative(dir);
            std::string asset = (relative.parent_path() / relative.stem()).generic_string();
            found.insert(prefix.empty() ? asset : prefix + "/" + asset);
        };
        std::error_code ec;
        if (recursive) {
            // An error while walking ends the loop for this root, and the names gathered so far
            // are kept.
            for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) add(*it);
        } else {
            for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) add(*it);
        }
    }
    return {found.begin(), found.end()};
}

}  // namespace engine
