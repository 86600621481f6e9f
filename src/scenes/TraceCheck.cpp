/*
 * Replays recorded turns on the rules model and reports how often the model ends up where the game
 * did. Run reads the whole trace, plays each chosen record in a fresh game and adds the outcome to
 * its level's TraceLevelReport; a differing turn is printed at once, the level reports after the
 * loop, and their sum last. TurnLine and LevelLine write plain text, TurnJson and LevelJson build
 * the objects printed with --json. A report with level 0 stands for the whole trace.
 */
#include "scenes/TraceCheck.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "match3/bot/ModelPlay.h"
#include "match3/items/ItemsTypes.h"

namespace Glintfield::Scenes {

namespace {

using Scripts::Model::ReplayOutcome;
using Scripts::Model::TraceState;
using Scripts::Model::TurnRecord;

// Splits the board's picture at line breaks, so the JSON shows one array element per row.
std::vector<std::string> Rows(const TraceState& s) {
    std::vector<std::string> rows;
    std::istringstream in(s.Picture());
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    return rows;
}

// Searching a vector instead of using a map keeps the reasons in the order they first came up.
void Count(std::vector<std::pair<std::string, int>>& tally, const std::string& why, int n = 1) {
    const auto it = std::find_if(tally.begin(), tally.end(), [&](const auto& e) { return e.first == why; });
    if (it == tally.end()) tally.emplace_back(why, n);
    else it->second += n;
}

void CountPair(std::vector<std::pair<std::string, std::pair<int, int>>>& tally, const std::string& pair, int replayed, int same) {
    auto it = std::find_if(tally.begin(), tally.end(), [&](const auto& e) { return e.first == pair; });
    if (it == tally.end()) it = tally.insert(tally.end(), {pair, {0, 0}});
    it->second.first += replayed;
    it->second.second += same;
}

std::string PairOf(const TurnRecord& r) {
    const auto kind = [&r](Scripts::Level::Vector2Int at) -> std::string {
        const Scripts::Model::TraceCell* c = r.before.At(at);
        return c && c->piece ? std::string(Scripts::Items::ItemsTypesName(c->piece->kind)) : "none";
    };
    // The names are sorted, so the direction of the swap does not split the tally: PACKAGE onto
    // NONE and NONE onto PACKAGE are both "NONE + PACKAGE". A missing cell or one without a piece
    // counts as "none".
    std::string a = kind(r.from), b = kind(r.to);
    if (b < a) std::swap(a, b);
    return a + " + " + b;
}

}  // namespace

// level is not touched, so a sum started from a default report keeps level 0, which LevelLine and
// LevelJson read as the whole trace.
void TraceLevelReport::Add(const TraceLevelReport& o) {
    turns += o.turns;
    replayed += o.replayed;
    matching += o.matching;
    byChance += o.byChance;
    withTaken += o.withTaken;
    withTakenSame += o.withTakenSame;
    gameSeconds += o.gameSeconds;
    modelSeconds += o.modelSeconds;
    for (const auto& [why, n] : o.skipped) Count(skipped, why, n);
    for (const auto& [pair, n] : o.pairs) CountPair(pairs, pair, n.first, n.second);
}

std::string TraceCheck::TurnLine(const TurnRecord& r, const ReplayOutcome& o) {
    // The run is shown one higher than it is stored, so run 0 reads as "run 1"; TurnJson writes
    // the stored number.
    std::string line = "level " + std::to_string(r.level) + " run " + std::to_string(r.run + 1) + " turn " +
                       std::to_string(r.turn) + " board " + std::to_string(r.board) + ": ";
    if (o.differences.empty()) return line + "the same";
    const auto& d = o.differences.front();
    line += d.kind;
    if (!d.where.empty()) line += (d.kind == "target" ? " " : " at ") + d.where;
    line += ": game " + d.expected + ", model " + d.actual;
    if (o.differences.size() > 1) line += " (and " + std::to_string(o.differences.size() - 1) + " more)";
    return line;
}

nlohmann::ordered_json TraceCheck::TurnJson(const TurnRecord& r, const ReplayOutcome& o) {
    nlohmann::ordered_json j;
    j["level"] = r.level;
    j["run"] = r.run;
    j["turn"] = r.turn;
    j["board"] = r.board;
    j["swap"] = {{"from", {r.from.x, r.from.y}}, {"to", {r.to.x, r.to.y}}};
    j["differences"] = nlohmann::ordered_json::array();
    for (const auto& d : o.differences)
        j["differences"].push_back({{"kind", d.kind}, {"where", d.where}, {"game", d.expected}, {"model", d.actual}});
    j["before"] = Rows(r.before);
    j["game"] = Rows(r.after);
    j["model"] = Rows(o.after);
    return j;
}

std::string TraceCheck::LevelLine(const TraceLevelReport& r) {
    char text[200];
    std::snprintf(text, sizeof text, "turns %4d  replayed %4d  same %4d (%4d by another draw)  mismatch %5.1f%%", r.turns,
                  r.replayed, r.matching, r.byChance, 100.0 * r.MismatchRate());
    // Level numbers are padded to three places, so 7, 42 and 130 line up in a column.
    std::string line = r.level > 0 ? "level " + std::string(r.level < 10 ? "  " : r.level < 100 ? " " : "") +
                                         std::to_string(r.level) + "  " + text
                                   : std::string("all levels ") + text;
    if (r.withTaken > 0) {
        std::snprintf(text, sizeof text, "  with called-off swaps %d (%d same)", r.withTaken, r.withTakenSame);
        line += text;
    }
    // The sums are divided by the replayed turns, so a level whose turns were all skipped shows no
    // times.
    if (r.replayed > 0) {
        std::snprintf(text, sizeof text, "  turn %.2f s (model %.2f s)", r.gameSeconds / r.replayed, r.modelSeconds / r.replayed);
        line += text;
    }
    for (const auto& [why, n] : r.skipped) line += "  skipped " + std::to_string(n) + ": " + why;
    if (r.level == 0 && !r.pairs.empty()) {
        line += "\nby the pieces swapped (same of replayed):";
        for (const auto& [pair, n] : r.pairs) line += "  " + pair + " " + std::to_string(n.second) + "/" + std::to_string(n.first);
    }
    return line;
}

nlohmann::ordered_json TraceCheck::LevelJson(const TraceLevelReport& r) {
    nlohmann::ordered_json j;
    if (r.level > 0) j["level"] = r.level;
    else j["level"] = "all";
    j["turns"] = r.turns;
    j["replayed"] = r.replayed;
    j["same"] = r.matching;
    j["same_by_another_draw"] = r.byChance;
    j["with_called_off_swaps"] = r.withTaken;
    j["with_called_off_swaps_same"] = r.withTakenSame;
    j["mismatch_rate"] = r.MismatchRate();
    j["turn_seconds"] = r.replayed ? r.gameSeconds / r.replayed : 0.0;
    j["model_turn_seconds"] = r.replayed ? r.modelSeconds / r.replayed : 0.0;
    j["skipped"] = nlohmann::ordered_json::object();
    for (const auto& [why, n] : r.skipped) j["skipped"][why] = n;
    if (r.level == 0) {
        j["pairs"] = nlohmann::ordered_json::object();
        for (const auto& [pair, n] : r.pairs) j["pairs"][pair] = {{"replayed", n.first}, {"same", n.second}};
    }
    return j;
}

int TraceCheck::Run(const std::string& path, const std::vector<int>& levels, bool json, std::FILE* out, std::FILE* err) {
    std::vector<TurnRecord> records;
    std::string error;
    if (!Scripts::Model::TurnTrace::ReadFile(path, records, error)) {
        std::fprintf(err, "autoplay: --trace-check %s\n", error.c_str());
        return 2;
    }
    std::map<int, TraceLevelReport> reports;
    // reports is sorted by level; order keeps the sequence in which levels first appear in the
    // trace, and the output follows it.
    std::vector<int> order;
    int code = 0;
    for (const TurnRecord& r : records) {
        if (!levels.empty() && std::find(levels.begin(), levels.end(), r.level) == levels.end()) continue;
        auto [it, fresh] = reports.try_emplace(r.level);
        TraceLevelReport& report = it->second;
        if (fresh) {
            report.level = r.level;
            order.push_back(r.level);
        }
        ++report.turns;
        std::string why;
        // Each record gets a new game, so one replay does not start from what another left. A
        // level without a model ends the run with 2 at this point: turn lines already printed
        // stay, but no level lines follow.
        auto game = Scripts::Bot::ModelPlay::NewGame(r.level, &why);
        if (!game) {
            std::fprintf(err, "autoplay: --trace-check %s: %s\n", path.c_str(), why.c_str());
            return 2;
        }
        const ReplayOutcome outcome = Scripts::Model::TurnReplay::Replay(*game, r, kTries);
        // A record counts as skipped only if the replay gave a reason and found no difference;
        // with both it goes on and is reported as a mismatch. Skipped turns stay in turns but not
        // in replayed, so they do not affect the mismatch rate.
        if (!outcome.skipped.empty() && outcome.differences.empty()) {
            Count(report.skipped, outcome.skipped);
            continue;
        }
        ++report.replayed;
        CountPair(report.pairs, PairOf(r), 1, outcome.differences.empty() ? 1 : 0);
        report.gameSeconds += r.after.seconds - r.before.seconds;
        report.withTaken += outcome.taken > 0 ? 1 : 0;
        report.withTakenSame += outcome.taken > 0 && outcome.differences.empty() ? 1 : 0;
        report.modelSeconds += outcome.modelSeconds;
        if (outcome.differences.empty()) {
            ++report.matching;
            // A draw above 0 means the first draw of the random choices did not match but a later
            // one did.
            report.byChance += outcome.draw > 0 ? 1 : 0;
            continue;
        }
        code = 1;
        const std::string line = json ? TurnJson(r, outcome).dump() : TurnLine(r, outcome);
        std::fprintf(out, "%s\n", line.c_str());
    }
    TraceLevelReport all;
    for (const int level : order) {
        const std::string line = json ? LevelJson(reports[level]).dump() : LevelLine(reports[level]);
        std::fprintf(out, "%s\n", line.c_str());
        all.Add(reports[level]);
    }
    // When the level filter leaves no record, no sum is printed and the code stays 0.
    if (!order.empty()) {
        const std::string line = json ? LevelJson(all).dump() : LevelLine(all);
        std::fprintf(out, "%s\n", line.c_str());
    }
    return code;
}

}  // namespace Glintfield::Scenes
