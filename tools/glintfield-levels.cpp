// glintfield-levels: checks, lists and builds the match-3 level assets, and checks the hero levels.
//
//   glintfield-levels check [DIR] [--casual FILE] [--strong FILE] [--curve FILE]
//                                       every problem of the match-3 and hero levels with its file and
//                                       field; exit 1 on any. With bot
//                                       results (the lines of `glintfield --autoplay --json --bot P`)
//                                       it also warns where a level's win rate leaves the difficulty
//                                       curve (tools/levels/difficulty-curve.json unless --curve)
//   glintfield-levels list [DIR]        one line per level: boards, sizes, limit, colours, targets
//   glintfield-levels build SRC [DIR]   writes Levels/Level_<n>.json and Levels/Targets/TargetLevel<n>.json
//                                       from a source file of board pictures (tools/levels/level-sources.json)
//
// DIR is a folder laid out like assets/ (DIR/Resources/Levels) or a Resources folder (DIR/Levels);
// without it the shipped assets are used.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "hero/HeroLevelAsset.h"
#include "match3/level/DifficultyCurve.h"
#include "match3/level/LevelChecker.h"
#include "match3/level/LevelData.h"
#include "match3/level/LevelPicture.h"
#include "match3/level/TargetEditorScriptable.h"
#include "match3/level/TargetLevel.h"
#include "platform/driver/PlatformAssets.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/io/Resources.h"
#include "platform/json/JsonUtility.h"

namespace fs = std::filesystem;
using namespace Glintfield::Scripts;
using Level::LevelChecker;

namespace {

// Returns 2, so that a wrong command line can be told from exit 1, which means problems were found
// or a build failed.
int Usage() {
    std::cerr << "usage: glintfield-levels check [DIR] [--casual FILE] [--strong FILE] [--curve FILE] | list [DIR] |"
                 " build SOURCE [DIR]\n";
    return 2;
}

// Accepts a folder that holds Resources, a Resources folder, or the levels folder itself, and
// makes it the root the loaders read from. It prints its own message when nothing fits, so callers
// just return.
bool UseRoot(const std::string& dir) {
    fs::path p(dir);
    // Match-3 levels live in Levels, hero levels in levels.
    for (const char* folder : {"Levels", "levels"}) {
        if (fs::is_directory(p / "Resources" / folder) || fs::is_directory(p / folder)) return engine::Resources::SetShippedRoot(p);
        // When DIR is the levels folder itself, the root is its parent, because assets are looked
        // up by a path that includes the folder name.
        if (p.filename() == folder && fs::is_directory(p)) return engine::Resources::SetShippedRoot(p.parent_path());
    }
    std::cerr << "glintfield-levels: " << dir << " has no Resources/Levels, Resources/levels, Levels or levels folder\n";
    return false;
}

// An empty casual or strong path means that profile was not given. The curve path is filled with a
// default before the arguments are read.
struct CurveFiles {
    std::string casual, strong, curve;
};

// Results of one profile; a line naming another profile is refused, since mixing them up would
// check a level against the wrong standard.
std::optional<Level::BotResults> LoadResults(const std::string& path, const std::string& profile) {
    std::string error;
    auto results = Level::BotResults::Load(path, &error);
    if (!results) {
        std::cerr << error << "\n";
        return std::nullopt;
    }
    for (const auto& r : results->levels) {
        // A line without a 'bot' value is accepted as the given profile. The first line that names
        // another profile rejects the whole file.
        if (!r.bot.empty() && r.bot != profile) {
            std::cerr << path << ": line " << r.line << ": 'bot' is \"" << r.bot << "\" but the file was given as --"
                      << profile << "\n";
            return std::nullopt;
        }
    }
    return results;
}

// The hero levels are built (not run) to be checked, so they need an engine and the game's art.
bool CheckHero() {
    engine::Engine engine;
    // Installed after the engine is created and before the check, which needs both in place to
    // build the levels.
    engine::InstallAssetProviders();
    const auto report = Glintfield::HeroGame::HeroLevelAsset::CheckAll();
    for (const auto& p : report.problems) std::cout << p.ToString() << "\n";
    // One problem of whatever severity is enough to fail the hero check.
    if (!report.problems.empty()) {
        std::cout << "checked " << report.levels.size() << " hero levels: " << report.problems.size() << " errors\n";
        return false;
    }
    std::cout << "checked " << report.levels.size() << " hero levels: no problems\n";
    return true;
}

int Check(const CurveFiles& files) {
    auto report = LevelChecker::CheckAll();
    // The curve file is read only when bot results were given, so a plain check works without one.
    if (!files.casual.empty() || !files.strong.empty()) {
        std::string error;
        const auto curve = Level::DifficultyCurve::Load(files.curve, &error);
        if (!curve) {
            std::cerr << error << "\n";
            // Input that cannot be read gives 2, which keeps it apart from 1 for problems found in
            // the levels.
            return 2;
        }
        std::optional<Level::BotResults> casual, strong;
        if (!files.casual.empty() && !(casual = LoadResults(files.casual, "casual"))) return 2;
        if (!files.strong.empty() && !(strong = LoadResults(files.strong, "strong"))) return 2;
        std::vector<int> levels;
        for (const auto& l : report.levels) levels.push_back(l.level);
        // A profile that was not given is passed as null. The curve's findings join the report
        // before the counts below are taken, so they are part of the totals.
        for (auto& p : curve->Check(levels, casual ? &*casual : nullptr, strong ? &*strong : nullptr))
            report.problems.push_back(std::move(p));
    }
    for (const auto& p : report.problems) std::cout << p.ToString() << "\n";
    const int errors = report.ErrorCount(), warnings = report.WarningCount();
    bool bad = false;
    if (!report.problems.empty()) {
        std::cout << "checked " << report.levels.size() << " levels: " << errors << " errors, " << warnings
                  << " warnings\n";
        // Warnings alone also fail the check, so a win rate outside the curve gives exit 1 even
        // with no errors.
        bad = true;
    } else {
        std::cout << "checked " << report.levels.size() << " levels: no problems\n";
    }
    // CheckHero stands on the left so that it runs and prints its findings even when the match-3
    // levels already failed. With the operands swapped, && would skip it.
    return CheckHero() && !bad ? 0 : 1;
}

int List() {
    const auto report = LevelChecker::CheckAll();
    // The widths here and in the row format below must stay the same for the columns to line up.
    std::printf("%-5s %-6s %-20s %-10s %-7s %s\n", "level", "boards", "size", "limit", "colours", "targets");
    for (const auto& l : report.levels) {
        std::printf("%-5d %-6d %-20s %-10s %-7d %s\n", l.level, l.boards, l.sizes.c_str(), l.limit.c_str(), l.colours,
                    l.targets.c_str());
    }
    // Problems are only counted here, as their details belong to check. Unlike there, warnings
    // neither show nor change the exit code.
    if (report.ErrorCount() > 0) std::cout << report.ErrorCount() << " errors: run 'glintfield-levels check'\n";
    return report.ErrorCount() > 0 ? 1 : 0;
}

// Indented, except that each square of a board stays on one line so a board reads row by row.
void Pretty(std::ostream& out, const nlohmann::json& j, int depth) {
    // One space of indent for each level of nesting.
    const std::string pad(static_cast<std::size_t>(depth), ' ');
    // A square is recognised by its "blocks" key, so an object with that key is written on one
    // line wherever it appears.
    const bool square = j.is_object() && j.contains("blocks");
    // Plain values and empty containers also go on one line, so an empty list is written as []
    // without a line break.
    if (square || (!j.is_object() && !j.is_array()) || j.empty()) {
        out << j.dump();
        return;
    }
    const bool object = j.is_object();
    out << (object ? "{" : "[");
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        out << (first ? "\n" : ",\n") << pad << " ";
        first = false;
        // The key goes through a json string so that quotes and control characters in it are
        // escaped.
        if (object) out << nlohmann::json(it.key()).dump() << ": ";
        Pretty(out, *it, depth + 1);
    }
    out << "\n" << pad << (object ? "}" : "]");
}

bool WriteFile(const fs::path& path, const nlohmann::json& json) {
    // Throws when the folder cannot be made, which main catches and reports. A folder that already
    // exists is no error.
    fs::create_directories(path.parent_path());
    // Binary mode keeps the line endings as "\n" on each platform, so the same source gives the
    // same bytes.
    std::ofstream out(path, std::ios::binary);
    Pretty(out, json, 0);
    out << "\n";
    // Writing to a stream that failed to open does nothing and leaves it failed, so this one test
    // covers opening as well.
    return static_cast<bool>(out);
}

// One level of the source file: its values, its boards as pictures and its targets by kind name.
int Build(const std::string& source, const std::string& dir) {
    std::ifstream in(source);
    if (!in) {
        std::cerr << source << ": cannot read\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const auto json = engine::JsonUtility::Parse(text.str(), &error);
    if (!json) {
        std::cerr << source << ": " << error << "\n";
        return 1;
    }
    // Load is given no path and build does not call UseRoot, so DIR decides where files are
    // written and not which catalogue is used.
    const auto catalogue = TargetScripts::TargetEditorScriptable::Load(&error);
    if (!catalogue) {
        std::cerr << error << "\n";
        return 1;
    }
    // Output goes under DIR/Resources/Levels, whereas check and list also accept a DIR that is
    // itself a Resources or levels folder.
    const fs::path levels = fs::path(dir) / "Resources" / "Levels";
    int built = 0;
    // Values read with at() are required: a missing one throws, and main prints the message and
    // returns 1. Values read with value() are optional and have a default. Levels are written one
    // by one, so those before a failing one stay on disk.
    for (const auto& src : json->at("levels")) {
        const int n = src.at("level").get<int>();
        const std::string where = source + ": level " + std::to_string(n);
        Level::LevelData level;
        level.Name = "Level " + std::to_string(n);
        level.levelNum = n;
        // Whatever is not exactly "TIME" counts as a limit in moves, including a misspelt value.
        level.limitType = src.value("limitType", "MOVES") == "TIME" ? Level::LIMIT::TIME : Level::LIMIT::MOVES;
        level.limit = src.at("limit").get<int>();
        level.colorLimit = src.at("colorLimit").get<int>();
        const auto stars = src.at("stars").get<std::vector<int>>();
        // Fewer than three stars make at() throw, which ends the build. Further entries are
        // ignored.
        level.star1 = stars.at(0);
        level.star2 = stars.at(1);
        level.star3 = stars.at(2);
        level.selectedTutorial = src.value("selectedTutorial", 0);
        level.enableMarmalade = src.value("enableMarmalade", false);
        for (std::size_t i = 0; i < src.at("fields").size(); ++i) {
            const auto& f = src.at("fields")[i];
            Level::LevelPicture::Options options;
            const std::string flow = f.value("flow", "down");
            // World y grows upwards, so "up" is {0, 1}. An unknown word falls through to down, the
            // default.
            options.flow = flow == "up" ? engine::Vector2{0, 1} : flow == "left" ? engine::Vector2{-1, 0}
                         : flow == "right" ? engine::Vector2{1, 0} : engine::Vector2{0, -1};
            options.bombTimer = f.value("bombTimer", 15);
            auto field = Level::LevelPicture::Parse(f.at("picture").get<std::vector<std::string>>(), options, &error);
            if (!field) {
                std::cerr << where << ", field " << i << ": " << error << "\n";
                return 1;
            }
            // The position in the source's list becomes the field's number, so reordering the
            // fields renumbers them.
            field->subLevel = static_cast<int>(i);
            field->noRegenLevel = f.value("noRegenLevel", false);
            level.fields.push_back(std::move(*field));
        }
        TargetScripts::TargetLevel targets;
        for (const auto& t : src.at("targets")) {
            const std::string kind = t.at("kind").get<std::string>();
            // Targets are stored by their index in the catalogue and not by name. Reordering the
            // catalogue would change what levels built earlier ask for.
            const int index = catalogue->IndexOf(kind);
            if (index < 0) {
                std::cerr << where << ": target kind \"" << kind << "\" is not in the catalogue\n";
                return 1;
            }
            TargetScripts::TargetObject object;
            object.targetType.type = index;
            for (const auto& icon : t.value("icons", std::vector<std::string>{})) {
                // The flag is worked out before the icon is added, so it is true for the first
                // icon alone: icons a and b become {a, true} and {b, false}.
                object.sprites.push_back({icon, object.sprites.empty()});
            }
            object.CountDrawer.count = t.value("count", 0);
            object.NotFinishUntilMoveOut = t.value("notFinishUntilMoveOut", false);
            object.ShowTheScoreForStar.ShowTheScore = t.value("showScore", false);
            targets.targets.push_back(object);
            // The level file repeats each target in short form, with its prefab, count and first
            // icon. These are taken from the same object as the target file, so the two files
            // agree.
            TargetScripts::SubTargetContainer sub;
            const auto* entry = catalogue->At(index);
            sub.targetPrefab = entry->prefabs.empty() ? "" : entry->prefabs.front();
            sub.count = object.CountDrawer.count;
            sub.extraObject = object.sprites.empty() ? "" : object.sprites.front().icon;
            level.subTargetsContainers.push_back(sub);
        }
        // The first target also gives the level its target name and index, so the order of targets
        // in the source matters.
        const auto* first = catalogue->At(targets.targets.front().targetType.type);
        level.target = TargetScripts::TargetContainer{};
        level.target->name = first->name;
        level.targetIndex = targets.targets.front().targetType.type;
        Level::LevelContainer container{level};
        // The level file is written first, and if that fails the target file is not attempted.
        if (!WriteFile(levels / ("Level_" + std::to_string(n) + ".json"), engine::json_detail::Write(container)) ||
            !WriteFile(levels / "Targets" / ("TargetLevel" + std::to_string(n) + ".json"),
                       engine::json_detail::Write(targets))) {
            std::cerr << where << ": cannot write under " << levels << "\n";
            return 1;
        }
        ++built;
    }
    std::cout << "built " << built << " levels under " << levels.string() << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Debug::SetEchoLevel(engine::LogLevel::Error);
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    // Covers missing or mistyped json values and file system errors, which are thrown from deep
    // inside the commands, and turns them into one message and exit 1.
    try {
        if (command == "list") {
            if (argc > 3) return Usage();
            // The root has to be set before List, which loads the levels from it. Without DIR the
            // shipped assets stay in use.
            if (argc == 3 && !UseRoot(argv[2])) return 2;
            return List();
        }
        if (command == "check") {
            CurveFiles files{.casual = {}, .strong = {}, .curve = (fs::path(GF_ASSETS_DIR).parent_path() / "tools" / "levels" /
                                       "difficulty-curve.json").string()};
            std::string dir;
            for (int i = 2; i < argc; ++i) {
                const std::string arg = argv[i];
                // Known options give the string to fill, and other arguments give null and are
                // taken as DIR or refused below.
                std::string* into = arg == "--casual" ? &files.casual : arg == "--strong" ? &files.strong
                                  : arg == "--curve"  ? &files.curve : nullptr;
                if (into) {
                    if (i + 1 >= argc) {
                        std::cerr << "glintfield-levels: " << arg << " needs a file\n";
                        return 2;
                    }
                    *into = argv[++i];
                } else if (arg.starts_with("--") || !dir.empty()) {
                    // Reached by an unknown option or by a second folder.
                    return Usage();
                } else {
                    dir = arg;
                }
            }
            // Done after the whole command line is read, so DIR may stand before or after the
            // options and a usage mistake is reported first.
            if (!dir.empty() && !UseRoot(dir)) return 2;
            return Check(files);
        }
        if (command == "build") {
            if (argc < 3 || argc > 4) return Usage();
            // DIR is not passed through UseRoot here, because a build may write to a folder that
            // has no levels yet. WriteFile makes the folders it needs.
            const std::string dir = argc == 4 ? argv[3] : std::string(GF_ASSETS_DIR);
            return Build(argv[2], dir);
        }
    } catch (const std::exception& e) {
        std::cerr << "glintfield-levels: " << e.what() << "\n";
        return 1;
    }
    // Reached when the command is none of the three.
    return Usage();
}
