#pragma once
// The command line of the game. The driver knows its own flags; the game adds its own (e.g.
// --level, --autoplay) through OptionSpec, so one parser reports every bad argument the same way.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct OptionSpec {
    std::string name;        // without the leading dashes
    bool takesValue = false;
    std::string valueName;   // shown in --help
    std::string help;
};

struct LaunchOptions {
    bool help = false;
    bool headless = false;
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string assetsDir;
    std::vector<std::pair<std::string, std::string>> settings;  // --set name=value
    std::string scene;
    std::optional<double> seconds;
    std::string script;
    std::string screenshot;
    std::string dump;
    // Flags the game registered: name -> value ("" for a switch).
    std::map<std::string, std::string> extra;

    bool Has(const std::string& name) const { return extra.count(name) != 0; }
    std::string Get(const std::string& name, const std::string& fallback = "") const {
        const auto it = extra.find(name);
        return it == extra.end() ? fallback : it->second;
    }
};

struct ParseResult {
    LaunchOptions options;
    std::string error;  // one line; empty when the command line is fine
    bool ok() const { return error.empty(); }
};

ParseResult ParseCommandLine(const std::vector<std::string>& args, const std::vector<OptionSpec>& gameOptions = {});
std::string UsageText(const std::string& program, const std::vector<OptionSpec>& gameOptions = {});

}  // namespace engine
