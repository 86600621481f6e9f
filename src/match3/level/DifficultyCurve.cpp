/*
 * Reads the intended win rates and the bot's measured results from JSON, and compares the two.
 * Each Load reads the whole file and passes the text to its Parse, which stops at the first
 * problem, writes a message to the optional error string and returns nullopt. Results are one JSON
 * object per line, while the curve is a single object. Check then takes a parsed curve and up to
 * two result sets and returns warnings, never stopping early, so one run shows everything that is
 * off.
 */
#include "match3/level/DifficultyCurve.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace Glintfield::Scripts::Level {

namespace {

bool ReadText(const std::string& path, std::string& text, std::string* error) {
    // Binary mode keeps the bytes as stored, so lines may end in a carriage return;
    // BotResults::Parse counts it as blank.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": cannot read";
        return false;
    }
    std::stringstream s;
    s << in.rdbuf();
    // An empty file still succeeds with empty text, and the parsers decide what that means: no
    // results for BotResults, an error for the curve.
    text = s.str();
    return true;
}

// Returns false so that a caller can report and fail in one statement, as the percent lambda does.
// The error pointer may be null.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// Rounds to whole percent for messages only: 2 wins of 3 print as 67%. Comparisons use the
// unrounded rate, so a rate of 59.6 can be reported as 60% and still be under a floor of 60.
std::string Percent(double v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.0f%%", v);
    return buf;
}

// A whole number of at least `least` under `key`, or a message naming the key.
bool WholeNumber(const nlohmann::json& j, const char* key, int least, int& out, std::string& why) {
    const auto it = j.find(key);
    if (it == j.end()) return why = std::string("'") + key + "' is missing", false;
    // A number written as 10.0 is refused too, since the JSON library stores it as floating point.
    // The value is compared as long long, before it is narrowed to int.
    if (!it->is_number_integer() || it->get<long long>() < least)
        return why = std::string("'") + key + "' must be a whole number of at least " + std::to_string(least), false;
    out = it->get<int>();
    return true;
}

}  // namespace

// The pointer goes into the levels vector, so it holds only until that vector changes.
const LevelResult* BotResults::Find(int level) const {
    for (const LevelResult& r : levels) {
        if (r.level == level) return &r;
    }
    return nullptr;
}

std::optional<BotResults> BotResults::Load(const std::string& path, std::string* error) {
    std::string text;
    if (!ReadText(path, text, error)) return std::nullopt;
    return Parse(text, path, error);
}

std::optional<BotResults> BotResults::Parse(const std::string& text, const std::string& file, std::string* error) {
    BotResults results;
    results.file = file;
    std::istringstream in(text);
    std::string row;
    int number = 0;
    while (std::getline(in, row)) {
        // Counted before blank lines are skipped, so messages give the true line in the file.
        ++number;
        if (row.find_first_not_of(" \t\r") == std::string::npos) continue;
        const std::string where = file + ": line " + std::to_string(number) + ": ";
        // With exceptions turned off, bad JSON comes back as a discarded value, which the next
        // test catches.
        const auto j = nlohmann::json::parse(row, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            Fail(error, where + "not a JSON object (expected one line of `glintfield --autoplay --json`)");
            return std::nullopt;
        }
        LevelResult r;
        r.line = number;
        std::string why;
        // The chain stops at the first bad key, so the message in why belongs to that key.
        // Requiring at least one run also keeps the win rate meaningful.
        if (!WholeNumber(j, "level", 1, r.level, why) || !WholeNumber(j, "runs", 1, r.runs, why) ||
            !WholeNumber(j, "wins", 0, r.wins, why)) {
            Fail(error, where + why);
            return std::nullopt;
        }
        if (r.wins > r.runs) {
            Fail(error, where + "'wins' " + std::to_string(r.wins) + " is more than 'runs' " + std::to_string(r.runs));
            return std::nullopt;
        }
        // Optional: when the key is absent threeStarWins stays empty, which Check treats as
        // unknown rather than zero.
        if (j.contains("three_star_wins")) {
            int three = 0;
            if (!WholeNumber(j, "three_star_wins", 0, three, why) || three > r.wins) {
                Fail(error, where + "'three_star_wins' must be a whole number from 0 to 'wins'");
                return std::nullopt;
            }
            r.threeStarWins = three;
        }
        if (const auto bot = j.find("bot"); bot != j.end() && bot->is_string()) r.bot = bot->get<std::string>();
        // Looks only at earlier lines, because this one is added afterwards.
        if (results.Find(r.level)) {
            Fail(error, where + "level " + std::to_string(r.level) + " is listed twice");
            return std::nullopt;
        }
        results.levels.push_back(r);
    }
    return results;
}

// A plain scan that does not rely on order, since Parse calls it for duplicates before the bands
// are sorted.
const DifficultyBand* DifficultyCurve::For(int level) const {
    for (const DifficultyBand& b : casual) {
        if (b.level == level) return &b;
    }
    return nullptr;
}

std::optional<DifficultyCurve> DifficultyCurve::Load(const std::string& path, std::string* error) {
    std::string text;
    if (!ReadText(path, text, error)) return std::nullopt;
    return Parse(text, path, error);
}

std::optional<DifficultyCurve> DifficultyCurve::Parse(const std::string& text, const std::string& file,
                                                      std::string* error) {
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Fail(error, file + ": not a JSON object");
        return std::nullopt;
    }
    DifficultyCurve curve;
    auto percent = [&](const nlohmann::json& from, const char* key, const std::string& field, double& out) {
        const auto it = from.find(key);
        // An absent key counts as success and leaves the output untouched, so strongMin keeps its
        // default of 95 and a caller can detect the gap by a preset value.
        if (it == from.end()) return true;
        if (!it->is_number() || it->get<double>() < 0 || it->get<double>() > 100)
            return Fail(error, file + ": field '" + field + "': must be a percentage from 0 to 100");
        out = it->get<double>();
        return true;
    };
    if (!percent(j, "strongMin", "strongMin", curve.strongMin) ||
        !percent(j, "threeStarShareMax", "threeStarShareMax", curve.threeStarShareMax))
        return std::nullopt;
    const auto bands = j.find("casual");
    if (bands == j.end() || !bands->is_array()) {
        Fail(error, file + ": field 'casual': must be a list of level bands");
        return std::nullopt;
    }
    for (std::size_t i = 0; i < bands->size(); ++i) {
        const auto& b = (*bands)[i];
        const std::string field = "casual[" + std::to_string(i) + "]";
        DifficultyBand band;
        std::string why;
        if (!b.is_object() || !WholeNumber(b, "level", 1, band.level, why)) {
            Fail(error, file + ": field '" + field + "': " + (b.is_object() ? why : "must be an object"));
            return std::nullopt;
        }
        // Tested separately because percent accepts a missing key, which would leave the target at
        // 0.
        if (!b.contains("target")) {
            Fail(error, file + ": field '" + field + ".target': is missing");
            return std::nullopt;
        }
        // Minus one marks a side the file does not give. It cannot come from the file, as percent
        // refuses anything below 0.
        band.low = -1;
        band.high = -1;
        if (!percent(b, "target", field + ".target", band.target) || !percent(b, "low", field + ".low", band.low) ||
            !percent(b, "high", field + ".high", band.high))
            return std::nullopt;
        // A band left open on a side reaches ten points from the target.
        if (band.low < 0) band.low = std::max(0.0, band.target - 10);
        // Both sides are held within 0 to 100: a target of 95 alone gives 85 to 100, and a target
        // of 5 gives 0 to 15.
        if (band.high < 0) band.high = std::min(100.0, band.target + 10);
        // Can fail only through a low or high given in the file, as the filled-in sides always
        // enclose the target.
        if (!(band.low <= band.target && band.target <= band.high)) {
            Fail(error, file + ": field '" + field + "': needs low <= target <= high (level " +
                            std::to_string(band.level) + ")");
            return std::nullopt;
        }
        if (curve.For(band.level)) {
            Fail(error, file + ": field '" + field + ".level': level " + std::to_string(band.level) + " is listed twice");
            return std::nullopt;
        }
        curve.casual.push_back(band);
    }
    // Sorted only at the end, so the indexes in the messages above match the order in the file.
    std::sort(curve.casual.begin(), curve.casual.end(),
              [](const DifficultyBand& a, const DifficultyBand& b) { return a.level < b.level; });
    return curve;
}

// A null result set skips its checks altogether, whereas an empty one yields a missing-result
// warning for each level that gets that far.
std::vector<LevelProblem> DifficultyCurve::Check(const std::vector<int>& levels, const BotResults* casualResults,
                                                 const BotResults* strongResults) const {
    std::vector<LevelProblem> out;
    auto warn = [&](const BotResults& from, const LevelResult* r, int level, std::string message) {
        // A missing result has no line to point to, so the message then begins with the level
        // alone.
        const std::string where = r ? "line " + std::to_string(r->line) + ", " : "";
        out.push_back({from.file, "", where + "level " + std::to_string(level) + ": " + std::move(message), true});
    };
    auto measured = [](const LevelResult& r) {
        return Percent(r.WinRate()) + " (" + std::to_string(r.wins) + " of " + std::to_string(r.runs) + ")";
    };
    const std::set<int> shipped(levels.begin(), levels.end());
    auto unknown = [&](const BotResults& from) {
        for (const LevelResult& r : from.levels) {
            if (!shipped.count(r.level)) warn(from, &r, r.level, "is not a shipped level");
        }
    };
    for (const int level : levels) {
        if (casualResults) {
            const DifficultyBand* band = For(level);
            const LevelResult* r = casualResults->Find(level);
            // Without a band there is nothing to compare, so the level gets this one warning even
            // if its result is missing too.
            if (!band) {
                warn(*casualResults, r, level, "has no band in the difficulty curve");
            } else if (!r) {
                warn(*casualResults, nullptr, level, "has no casual result");
            } else {
                const double rate = r->WinRate();
                // The edges belong to the band: with 50 to 70, a rate of exactly 50 or 70 passes.
                if (rate < band->low || rate > band->high) {
                    warn(*casualResults, r, level,
                         "casual wins " + measured(*r) + ", " + (rate < band->low ? "under" : "over") + " its band " +
                             Percent(band->low) + " to " + Percent(band->high) + " (target " + Percent(band->target) + ")");
                }
                // The share is of wins, not runs: 6 three-star wins out of 10 make 60 and exceed
                // the default limit of 50, while 5 of 10 pass. The test for wins prevents a
                // division by zero.
                if (r->threeStarWins && r->wins > 0 && 100.0 * *r->threeStarWins / r->wins > threeStarShareMax) {
                    warn(*casualResults, r, level,
                         "casual earns three stars on " + std::to_string(*r->threeStarWins) + " of its " +
                             std::to_string(r->wins) + " wins (at most " + Percent(threeStarShareMax) + ")");
                }
            }
        }
        if (strongResults) {
            const LevelResult* r = strongResults->Find(level);
            if (!r) {
                warn(*strongResults, nullptr, level, "has no strong result");
            } else if (r->WinRate() < strongMin) {
                warn(*strongResults, r, level, "strong wins " + measured(*r) + ", under " + Percent(strongMin));
            }
        }
    }
    // Runs after the loop above, which visits only the levels asked for and would never notice a
    // result for another one.
    if (casualResults) unknown(*casualResults);
    if (strongResults) unknown(*strongResults);
    return out;
}

}  // namespace Glintfield::Scripts::Level
