// The hero level checker: builds each level's objects without running them and reports what a
// designer got wrong, with the file and the field.
#include <functional>
#include <map>
#include <set>

#include "hero/HeroLevelAsset.h"
#include "hero/HeroTags.h"
#include "hero/LevelManager.h"
#include "hero/PinLong.h"
#include "hero/Spawners.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/io/Resources.h"

namespace Glintfield::HeroGame {

namespace {

// Visits a parent before its children and hands over the path of names, such as "Pin/Path/To". The
// starting transform is not visited itself and its name is not in the path.
void Walk(engine::Transform* t, const std::function<void(engine::GameObject&, const std::string&)>& visit, const std::string& path) {
    for (engine::Transform* c : t->children()) {
        const std::string p = path.empty() ? c->gameObject().name() : path + "/" + c->gameObject().name();
        visit(c->gameObject(), p);
        Walk(c, visit, p);
    }
}

}  // namespace

// Builds the level under a temporary root, gathers tags and pins in one walk, then tests them
// against the level's type. Findings are appended to the report, so one report can serve many
// levels.
void HeroLevelAsset::Check(int level, HeroLevelReport& report) {
    RegisterTemplates();
    const std::string path = Manager::LevelManager::AssetPath(level);
    const std::string file = path + ".json";
    std::string error;
    const auto json = engine::Resources::LoadJson(path, &error);
    // Recorded before the load result is tested, so an unreadable level still counts as found and
    // CheckAll does not claim there are none.
    report.levels.push_back(level);
    if (!json) {
        report.problems.push_back({file, "", error.empty() ? "cannot be read" : error});
        return;
    }
    engine::GameObject* root = engine::GameObject::Create("Check " + std::to_string(level));
    // Must come before Build, which puts back the state it finds; an active root would be switched
    // on at the end and the level would start.
    root->SetActive(false);
    Build(*json, *root, file, &report.problems);
    root->SetActive(false);
    auto add = [&](const std::string& field, const std::string& message) { report.problems.push_back({file, field, message}); };

    std::map<std::string, int> tags;
    std::set<std::string> pinNames, ropeNames;
    Walk(root->transform(), [&](engine::GameObject& go, const std::string& where) {
        ++tags[go.tag()];
        if (go.GetComponent<PinLong>()) {
            // The insert fails when the name is already in the set, so the second and each later
            // pin of the same name adds a report.
            if (!pinNames.insert(go.name()).second) add("objects", "two pins are named '" + go.name() + "' (a touch finds a pin by its name)");
            engine::Transform* p = go.transform()->Find("Path");
            engine::Transform* to = p ? p->Find("To") : nullptr;
            engine::Transform* from = p ? p->Find("From") : nullptr;
            engine::Transform* box = go.transform()->Find("Box");
            // The missing parts are tested first, so the distance is measured only when both
            // markers exist. Markers closer than 0.0001 count as the same place.
            if (!to || !from || !box || !box->Find("Edge")) {
                add(where, "a pin needs the children Path/To, Path/From and Box/Edge");
            } else if (engine::Vector3::Distance(to->localPosition(), from->localPosition()) < 1e-4f) {
                add(where, "Path/To and Path/From are at the same place: the pin has no way out");
            }
        }
    }, "");
    const int level1 = level;
    const auto types = Manager::LevelManager::LoadLevelTypes();
    // Levels count from 1 and the list from 0, so level 3 reads types[2]. A level outside the list
    // is treated as COIN and the checks go on.
    const Manager::LEVEL_TYPE type = level1 >= 1 && level1 <= static_cast<int>(types.size()) ? types[static_cast<std::size_t>(level1 - 1)]
                                                                                             : Manager::LEVEL_TYPE::COIN;
    if (level1 < 1 || level1 > static_cast<int>(types.size())) {
        report.problems.push_back({"levels/LevelTypes.json", "levelTypeLst", "has no entry for level " + std::to_string(level) + " (it plays as COIN)"});
    }
    // Reading a tag that was not seen adds it to the map with 0, so a level without a hero reports
    // "has 0".
    if (tags[Tags::Hero] != 1) add("objects", "needs exactly one object tagged \"Hero\", has " + std::to_string(tags[Tags::Hero]));
    if (pinNames.empty()) add("objects", "has no pull pin");
    // Coins count as present if there is a GoalSpawner component or an object with the Coin tag,
    // since a spawner makes its coins only during play.
    const bool coins = [&] {
        bool any = false;
        Walk(root->transform(), [&](engine::GameObject& go, const std::string&) { any = any || go.GetComponent<GoalSpawner>() || go.CompareTag(Tags::Coin); }, "");
        return any;
    }();
    switch (type) {
        case Manager::LEVEL_TYPE::PRINCESS:
            if (tags[Tags::Princess] == 0) add("objects", "a PRINCESS level needs an object tagged \"Princess\"");
            break;
        case Manager::LEVEL_TYPE::GOBLIN:
            if (tags[Tags::Goblin] == 0) add("objects", "a GOBLIN level needs at least one object tagged \"Goblin\"");
            if (tags[Tags::Princess] + tags[Tags::Chest] > 0 || coins) add("objects", "a GOBLIN level is won by its goblins alone: it must have no princess, chest or coins");
            break;
        // Covers COIN and the other types without a case of their own: either a chest or coins is
        // enough.
        default:
            if (tags[Tags::Chest] == 0 && !coins) add("objects", "a " + std::string(Manager::LevelTypeName(type)) + " level needs coins or a chest");
            break;
    }
    // The root goes last, because the coin search above still walks its objects.
    engine::Destroy(root);
}

HeroLevelReport HeroLevelAsset::CheckAll() {
    HeroLevelReport report;
    // Levels come in rising order, so the problems are grouped by level in that order.
    for (int level : Levels()) Check(level, report);
    if (report.levels.empty()) report.problems.push_back({"levels", "", "no hero level found (levels/Level 1.json, ...)"});
    return report;
}

}  // namespace Glintfield::HeroGame
