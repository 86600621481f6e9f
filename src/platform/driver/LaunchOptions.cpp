/*
 * Turns the argument list into a LaunchOptions and builds the matching help text. Both work from
 * the same two option tables, the driver's own and the one the caller passes in, so one entry
 * makes a flag both accepted and documented. Parsing goes left to right and stops at the first bad
 * argument, leaving the message in the result's error beside the options read so far, so callers
 * need to check ok() before using them. Driver flags land in their own fields, the game's flags in
 * the extra map.
 */
#include "platform/driver/LaunchOptions.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace engine {
namespace {

// A day of game time: far more than any test or bot run, and a bound on a typo like 1e308.
constexpr double kMaxRunSeconds = 86400.0;

// Built on the first call and kept until exit, which keeps the pointers handed out by FindSpec
// valid. A new entry also needs its own branch in ParseCommandLine; without one its value lands in
// extra.
const std::vector<OptionSpec>& DriverOptions() {
    static const std::vector<OptionSpec> specs = {
        {"help", false, "", "show this text"},
        {"headless", false, "", "run without a window, with fixed 1/60 s frames, as fast as the machine allows"},
        {"seed", true, "N", "seed of the game's random source"},
        {"data-dir", true, "DIR", "folder of the save and settings.json (default $XDG_DATA_HOME/glintfield)"},
        {"assets", true, "DIR", "folder of assets laid out like the shipped ones, searched first"},
        {"set", true, "NAME=VALUE", "override a setting of settings.json (repeatable)"},
        {"scene", true, "NAME", "start in this scene instead of the start-up scene"},
        {"seconds", true, "S", "end the run after S seconds of game time"},
        {"script", true, "FILE", "run a JSON list of steps"},
        {"screenshot", true, "FILE", "write a PNG of the last frame when the run ends"},
        {"dump", true, "FILE|-", "write a JSON snapshot of the game when the run ends (- for stdout)"},
    };
    return specs;
}

// Driver entries are searched first, so a game option that reuses a name such as seed is never
// reached. The result points into one of the two tables and must not outlive the game's list.
const OptionSpec* FindSpec(const std::string& name, const std::vector<OptionSpec>& game) {
    for (const auto& s : DriverOptions()) {
        if (s.name == name) return &s;
    }
    for (const auto& s : game) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args, const std::vector<OptionSpec>& gameOptions) {
    ParseResult r;
    LaunchOptions& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        if (arg.rfind("--", 0) != 0) {
            r.error = "unexpected argument '" + arg + "' (options start with --; see --help)";
            return r;
        }
        arg = arg.substr(2);
        std::string value;
        bool inlineValue = false;
        if (const auto eq = arg.find('='); eq != std::string::npos && arg.rfind("set", 0) != 0) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        } else if (arg.rfind("set=", 0) == 0) {
            // Everything after the first '=' is kept: --set=Gems=100 gives Gems=100, which the set
            // branch further down splits into name and value.
            value = arg.substr(4);
            arg = "set";
            inlineValue = true;
        }
        const OptionSpec* spec = FindSpec(arg, gameOptions);
        if (!spec) {
            r.error = "unknown option --" + arg + " (see --help)";
            return r;
        }
        if (spec->takesValue && !inlineValue) {
            if (i + 1 >= args.size()) {
                r.error = "option --" + arg + " needs a value (" + spec->valueName + ")";
                return r;
            }
            // Advancing i keeps the loop from reading the value as an option of its own. The text
            // is taken as it stands, so "--dump -" stores a lone dash.
            value = args[++i];
        } else if (!spec->takesValue && inlineValue) {
            r.error = "option --" + arg + " takes no value";
            return r;
        }
        if (arg == "help") {
            o.help = true;
        } else if (arg == "headless") {
            o.headless = true;
        } else if (arg == "seed") {
            uint64_t seed = 0;
            // from_chars takes no sign or leading space, so -1 fails, and so does a number too big
            // for 64 bits. For 12x it succeeds but stops at the x, which the pointer check
            // catches.
            const auto res = std::from_chars(value.data(), value.data() + value.size(), seed);
            if (res.ec != std::errc{} || res.ptr != value.data() + value.size()) {
                r.error = "option --seed: '" + value + "' is not a whole number >= 0";
                return r;
            }
            o.seed = seed;
        } else if (arg == "data-dir") {
            // An empty folder name would quietly mean the real save folder.
            if (value.empty()) {
                r.error = "option --data-dir: needs a folder name";
                return r;
            }
            o.dataDir = value;
        } else if (arg == "assets") {
            o.assetsDir = value;
        } else if (arg == "set") {
            const auto eq = value.find('=');
            if (eq == std::string::npos || eq == 0) {
                // Not echoed: it may be a secret typed without its name.
                r.error = "option --set: expects NAME=VALUE";
                return r;
            }
            // Split at the first '=', so A=b=c sets A to b=c, and A= gives an empty value. Repeats
            // are all kept, in command-line order.
            o.settings.emplace_back(value.substr(0, eq), value.substr(eq + 1));
        } else if (arg == "scene") {
            o.scene = value;
        } else if (arg == "seconds") {
            char* end = nullptr;
            const double s = std::strtod(value.c_str(), &end);
            // strtod also reads inf and nan, hence the isfinite test. 5s is refused because
            // parsing stops before the s, and 1e308 by the upper bound; 0 is accepted.
            if (value.empty() || end != value.c_str() + value.size() || !std::isfinite(s) || s < 0 || s > kMaxRunSeconds) {
                r.error = "option --seconds: '" + value + "' is not a number of seconds from 0 to 86400";
                return r;
            }
            o.seconds = s;
        } else if (arg == "script") {
            o.script = value;
        } else if (arg == "screenshot") {
            o.screenshot = value;
        } else if (arg == "dump") {
            o.dump = value;
        } else {
            // A switch is stored with an empty value, so Has() is the way to test for it, not
            // Get().
            o.extra[arg] = value;
        }
    }
    return r;
}

std::string UsageText(const std::string& program, const std::vector<OptionSpec>& gameOptions) {
    std::ostringstream out;
    out << "usage: " << program << " [options]\n\noptions:\n";
    auto line = [&out](const OptionSpec& s) {
        std::string left = "  --" + s.name + (s.takesValue ? " " + s.valueName : "");
        // Pads short entries so the help texts line up; the size test matters because resize would
        // cut off a longer one.
        if (left.size() < 26) left.resize(26, ' ');
        out << left << " " << s.help << "\n";
    };
    for (const auto& s : DriverOptions()) line(s);
    for (const auto& s : gameOptions) line(s);
    out << "\nscript steps (a JSON list, run in order):\n"
           "  {\"wait\": S}  {\"wait_until\": {\"scene\": \"game\"}, \"timeout\": S}  {\"load_scene\": NAME}\n"
           "  {\"tap\": [X, Y]}  {\"drag\": {\"from\": [X, Y], \"to\": [X, Y], \"seconds\": S}}  {\"press\": \"path/of/button\"}\n"
           "  {\"key\": \"Escape\"}  {\"pause\": true}  {\"quit\": true}  {\"screenshot\": FILE}  {\"dump\": FILE}\n"
           "  {\"set_prefs\": {\"Gems\": 100}}  (screen pixels with y up)\n";
    return out.str();
}

}  // namespace engine
