/*
 * Turns the parsed command-line options into one checked AutoplayOptions. Specs lists the flags
 * for the driver's parser, and Read fills the struct from what was parsed, stopping at the first
 * bad value or clashing pair with a one-line reason. ParseLevels expands the --level text into
 * level numbers; Read calls it near the end, and the game's host calls it directly for a run that
 * starts one level.
 */
#include "scenes/AutoplayOptions.h"

#include <algorithm>
#include <charconv>
#include <thread>

namespace Glintfield::Scenes {

namespace {

// Shared by the range and the single-number branch, so malformed text gets the same message in
// both.
constexpr const char* kLevelForm = "--level: expected a number, a range like 1-30 or all";

// A whole decimal number filling the text.
bool Whole(const std::string& text, int& value) {
    // Leaves sign and range to the callers: "-5" is a whole number here and yields -5.
    if (text.empty()) return false;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    // Overflow shows up in ec, trailing characters in ptr: "12x" parses as 12 but stops at the x,
    // so it is refused.
    return res.ec == std::errc{} && res.ptr == text.data() + text.size();
}

// The value of a flag that names a file; a flag given without one is refused.
bool FileName(const engine::LaunchOptions& o, const std::string& flag, std::string& out, std::string& error) {
    out = o.Get(flag);
    if (!out.empty()) return true;
    error = "--" + flag + ": expected a file name";
    return false;
}

}  // namespace

// Rows with true carry the form of their value, such as N or FILE; rows with false are plain
// switches.
std::vector<engine::OptionSpec> AutoplayOptions::Specs() {
    return {{"level", true, "N|a-b|all", "start level N; with --autoplay the levels to play"},
            {"autoplay", false, "", "the bot plays the --level levels and reports per level (needs --headless)"},
            {"runs", true, "K", "runs per level for --autoplay (default 1)"},
            {"json", false, "", "--autoplay reports one JSON object per level per line"},
            {"bot", true, "strong|casual", "--autoplay's player: the strong bot (default) or a casual player"},
            {"fast", false, "", "--autoplay at logic speed: the game's rules on a board model, without the engine or animations"},
            {"instant", false, "", "--autoplay in the full game with the level's start and end sequence in instant mode"},
            {"fidelity", false, "", "--autoplay plays each level in the full game and at logic speed and compares the win rates"},
            {"jobs", true, "N", "--autoplay spreads its runs over N processes (default: one per core)"},
            {"trace", true, "FILE", "--autoplay writes every turn the bot played to FILE (one JSON object a turn)"},
            {"trace-check", true, "FILE", "--autoplay plays every turn of a --trace FILE again on the rules model and prints what differs"}};
}

// Reduces the three forms to first and last, so one set of range checks serves them all. With 30
// levels, "3-5" gives 3, 4, 5, while "28-31" is refused because there is no level 31. The output
// is cleared up front and filled last, so a failure leaves it empty.
bool AutoplayOptions::ParseLevels(const std::string& text, int lastLevel, std::vector<int>& out, std::string& error) {
    out.clear();
    int first = 0, last = 0;
    if (text == "all") {
        first = 1;
        last = lastLevel;
        // Without this check "all" over zero levels would pass the later tests and succeed with an
        // empty list.
        if (lastLevel < 1) {
            error = "--level all: the game has no levels";
            return false;
        }
    } else if (const auto dash = text.find('-'); dash != std::string::npos && dash > 0) {
        // A dash in first place is not a range, so "-5" goes to the single-number branch and is
        // told that levels start at 1. "3-" fails here because nothing follows the dash.
        if (!Whole(text.substr(0, dash), first) || !Whole(text.substr(dash + 1), last)) {
            error = kLevelForm;
            return false;
        }
        // Also catches "3--5", whose second number reads as -5.
        if (first > last) {
            error = "--level " + text + ": the range runs backwards";
            return false;
        }
    } else {
        if (!Whole(text, first)) {
            error = kLevelForm;
            return false;
        }
        last = first;
    }
    if (first < 1) {
        error = "--level " + text + ": levels start at 1";
        return false;
    }
    if (last > lastLevel) {
        error = "--level " + text + ": there is no level " + std::to_string(last) + " (the last level is " +
                std::to_string(lastLevel) + ")";
        return false;
    }
    for (int n = first; n <= last; ++n) out.push_back(n);
    return true;
}

// The order of the checks decides which complaint the user sees when several apply. When this
// returns false the output may be half filled, so it is usable only after true.
bool AutoplayOptions::Read(const engine::LaunchOptions& o, int lastLevel, AutoplayOptions& out, std::string& error) {
    // Starts from the defaults, so a struct used before carries nothing over.
    out = {};
    out.autoplay = o.Has("autoplay");
    out.json = o.Has("json");
    if (o.Has("runs")) {
        if (!Whole(o.Get("runs"), out.runs) || out.runs < 1) {
            error = "--runs: expected a whole number of at least 1, got '" + o.Get("runs") + "'";
            return false;
        }
    }
    // Runs before the other values are looked at, so a flag given without --autoplay is reported
    // as such, not for its value. The --runs value has already been checked above.
    for (const char* flag : {"runs", "json", "bot", "fast", "instant", "fidelity", "jobs", "trace", "trace-check"}) {
        if (!out.autoplay && o.Has(flag)) {
            error = std::string("--") + flag + ": only with --autoplay";
            return false;
        }
    }
    if (o.Has("bot")) {
        const std::string& name = o.Get("bot");
        if (name == "strong") out.profile = Scripts::Bot::BotProfile::Strong;
        else if (name == "casual") out.profile = Scripts::Bot::BotProfile::Casual;
        else {
            error = "--bot: expected strong or casual, got '" + name + "'";
            return false;
        }
    }
    out.fast = o.Has("fast");
    out.fidelity = o.Has("fidelity");
    if (out.fast && out.fidelity) {
        error = "--fast: --fidelity already plays at logic speed as well as in the full game";
        return false;
    }
    out.instant = o.Has("instant");
    if (out.instant && (out.fast || out.fidelity)) {
        error = out.fast ? "--instant: give either --instant or --fast" : "--instant: --fidelity compares the full game with logic speed";
        return false;
    }
    // --instant may go with --trace, since it still plays the full game; the two modes that use
    // the rules model may not.
    if (o.Has("trace")) {
        if (!FileName(o, "trace", out.trace, error)) return false;
        if (out.fidelity || out.fast) {
            error = out.fidelity ? "--trace: records one way of playing; drop --fidelity"
                                 : "--trace: records the full game's turns; drop --fast";
            return false;
        }
    }
    if (o.Has("trace-check")) {
        if (!FileName(o, "trace-check", out.traceCheck, error)) return false;
        // --jobs, --json and --level are not in this list and stay usable with a replay.
        for (const char* other : {"trace", "fast", "instant", "fidelity", "runs", "bot"}) {
            if (o.Has(other)) {
                error = std::string("--trace-check: replays a trace, it plays nothing; drop --") + other;
                return false;
            }
        }
    }
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1. This
    // default comes before the --jobs check, which overwrites it when the flag is given.
    out.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (o.Has("jobs") && (!Whole(o.Get("jobs"), out.jobs) || out.jobs < 1 || out.jobs > 256)) {
        error = "--jobs: expected a whole number from 1 to 256, got '" + o.Get("jobs") + "'";
        return false;
    }
    if (out.autoplay && !o.headless) {
        error = "--autoplay: needs --headless";
        return false;
    }
    // A replay takes its turns from the trace file, so it alone may leave --level out.
    if (out.autoplay && !o.Has("level") && out.traceCheck.empty()) {
        error = "--autoplay: needs --level (N, a range like 1-30, or all)";
        return false;
    }
    if (o.Has("level") && !ParseLevels(o.Get("level"), lastLevel, out.levels, error)) return false;
    // Counts levels, not the form of the text: "4-4" passes because it expands to one level.
    if (!out.autoplay && out.levels.size() > 1) {
        error = "--level " + o.Get("level") + ": without --autoplay, give one level number";
        return false;
    }
    return true;
}

}  // namespace Glintfield::Scenes
