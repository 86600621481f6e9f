/*
 * Counts the pins of a level and moves the whole catalogue between memory and JSON text. FromJson
 * reads entry by entry through small typed readers, which throw a ReadError naming the field. A
 * single catch turns that into the error text, so a caller gets a complete catalogue or none.
 * BuiltIn sends the asset through the same reader and builds a plain list itself when that fails.
 */
#include "puzzle_pins/PuzzleLevels.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine/Debug.h"
#include "platform/io/Resources.h"

namespace Glintfield::Scripts::Puzzle {

// Counted afresh on each call, so changed flags show at once. A level without pins gives 0, which
// makes AllCollected true for it.
int PuzzleLevels::CollectedPins() const {
    return static_cast<int>(std::count_if(PinInfo.begin(), PinInfo.end(), [](const PinInfos& p) { return p.isPinCollected; }));
}
int PuzzleLevels::PlacedPins() const {
    return static_cast<int>(std::count_if(PinInfo.begin(), PinInfo.end(), [](const PinInfos& p) { return p.isPlaced; }));
}

std::string PuzzleCatalogue::ToJson(const std::vector<PuzzleLevels>& levels) {
    // The ordered type keeps members as inserted, where plain json would sort them by name.
    // Starting from an explicit array makes an empty catalogue write a list and not null, though
    // FromJson still refuses an empty one.
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const PuzzleLevels& l : levels) {
        nlohmann::ordered_json pins = nlohmann::ordered_json::array();
        for (const PinInfos& p : l.PinInfo) {
            pins.push_back({{"_pinId", p._pinId}, {"isPinCollected", p.isPinCollected}, {"isPlaced", p.isPlaced}});
        }
        items.push_back({{"Level", l.Level},
                         {"HeroPuzzleLevelNumber", l.HeroPuzzleLevelNumber},
                         {"isLevelComplete", l.isLevelComplete},
                         {"PinInfo", std::move(pins)}});
    }
    nlohmann::ordered_json root;
    root["items"] = std::move(items);
    return root.dump();
}

namespace {

// Thrown by the readers below and caught in FromJson, which joins the halves into text such as:
// field 'items[2].Level': missing.
struct ReadError {
    std::string field;
    std::string what;
};

const nlohmann::json& Member(const nlohmann::json& obj, const char* name, const std::string& path) {
    const auto it = obj.find(name);
    if (it == obj.end()) throw ReadError{path + name, "missing"};
    return *it;
}
int Int(const nlohmann::json& obj, const char* name, const std::string& path) {
    const nlohmann::json& v = Member(obj, name, path);
    if (!v.is_number_integer()) throw ReadError{path + name, "must be a whole number"};
    // Read wide and range-checked before the cast, so narrowing to int cannot change the value.
    // Both limits are themselves accepted.
    const auto n = v.get<long long>();
    if (n < -1000000 || n > 1000000) throw ReadError{path + name, "out of range"};
    return static_cast<int>(n);
}
bool Bool(const nlohmann::json& obj, const char* name, const std::string& path) {
    const nlohmann::json& v = Member(obj, name, path);
    if (!v.is_boolean()) throw ReadError{path + name, "must be true or false"};
    return v.get<bool>();
}

}  // namespace

std::optional<std::vector<PuzzleLevels>> PuzzleCatalogue::FromJson(const std::string& text, std::string* error,
                                                                    std::vector<std::string>* warnings) {
    // With exceptions switched off, bad text gives a discarded value, which is tested below.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    auto fail = [&](const std::string& why) -> std::optional<std::vector<PuzzleLevels>> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (root.is_discarded()) return fail("not valid JSON");
    // The order matters: the const lookup of items needs an object that has the key, so both are
    // tested first.
    if (!root.is_object() || !root.contains("items") || !root["items"].is_array()) return fail("field 'items': must be a list");
    std::vector<PuzzleLevels> out;
    try {
        const auto& items = root["items"];
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Ends in a dot so a reader can append the member name, giving for example
            // items[0].Level.
            const std::string path = "items[" + std::to_string(i) + "].";
            const nlohmann::json& e = items[i];
            if (!e.is_object()) throw ReadError{"items[" + std::to_string(i) + "]", "must be an object"};
            PuzzleLevels l;
            l.Level = Int(e, "Level", path);
            l.HeroPuzzleLevelNumber = Int(e, "HeroPuzzleLevelNumber", path);
            l.isLevelComplete = Bool(e, "isLevelComplete", path);
            const nlohmann::json& pins = Member(e, "PinInfo", path);
            if (!pins.is_array()) throw ReadError{path + "PinInfo", "must be a list"};
            for (std::size_t k = 0; k < pins.size(); ++k) {
                const std::string pinPath = path + "PinInfo[" + std::to_string(k) + "].";
                if (!pins[k].is_object()) throw ReadError{path + "PinInfo[" + std::to_string(k) + "]", "must be an object"};
                PinInfos p;
                p._pinId = Int(pins[k], "_pinId", pinPath);
                p.isPinCollected = Bool(pins[k], "isPinCollected", pinPath);
                p.isPlaced = Bool(pins[k], "isPlaced", pinPath);
                // A wrong id is repaired, but a missing or non-integer one has already failed in
                // Int. The second pin with id 5 becomes 1, and the warning names both numbers.
                if (p._pinId != static_cast<int>(k)) {
                    if (warnings) warnings->push_back("field '" + pinPath + "_pinId': " + std::to_string(p._pinId) + " renumbered to " + std::to_string(k));
                    p._pinId = static_cast<int>(k);
                }
                l.PinInfo.push_back(p);
            }
            // Position says nothing about this number, so unlike Level it cannot be restored and
            // the whole text fails.
            if (l.HeroPuzzleLevelNumber < 1) throw ReadError{path + "HeroPuzzleLevelNumber", "must be 1 or more"};
            // Positions count from 0 and levels from 1, so the third entry, i = 2, must be level
            // 3; a stored 7 there is changed to 3.
            if (l.Level != static_cast<int>(i) + 1) {
                if (warnings) warnings->push_back("field '" + path + "Level': " + std::to_string(l.Level) + " renumbered to " + std::to_string(i + 1));
                l.Level = static_cast<int>(i) + 1;
            }
            out.push_back(std::move(l));
        }
    } catch (const ReadError& e) {
        // Entries already read into out are dropped with it.
        return fail("field '" + e.field + "': " + e.what);
    }
    if (out.empty()) return fail("field 'items': the catalogue is empty");
    return out;
}

std::vector<PuzzleLevels> PuzzleCatalogue::BuiltIn() {
    std::string error;
    if (const auto text = engine::Resources::LoadText("levels/Catalogue")) {
        // No warnings list is passed, so ids renumbered in the asset go unreported here.
        if (auto levels = FromJson(*text, &error)) return *levels;
        engine::Debug::LogError("levels/Catalogue.json: " + error + "; using one entry per level");
    }
    // Fallback: the shipped hero levels in order, one pin each, the first one already won so it plays.
    std::vector<PuzzleLevels> out;
    // Stops at the first number without an asset: with levels 1, 2 and 4 present, the list has two
    // entries.
    for (int n = 1; engine::Resources::Exists("levels/Level " + std::to_string(n)); ++n) {
        PuzzleLevels l;
        l.Level = n;
        l.HeroPuzzleLevelNumber = n;
        l.PinInfo.push_back({0, n == 1, false});
        out.push_back(std::move(l));
    }
    // Keeps the result from being empty even when no level asset is found, with level 1 playable
    // through its collected pin.
    if (out.empty()) out.push_back({1, 1, false, {{0, true, false}}});
    return out;
}

}  // namespace Glintfield::Scripts::Puzzle
