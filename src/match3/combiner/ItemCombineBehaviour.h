#pragma once
// The shapes that form one bonus kind, with the priority of that kind among the others (lower is
// tried first). Each bonus kind's shapes ship as a JSON file under "Combines/":
//
//     {"itemType": "PACKAGE", "priority": 1,
//      "matrix": [{"items": [1, 1, 1, 0, 0,
//                            0, 0, 1, 0, 0,
//                            0, 0, 1, 0, 0,
//                            0, 0, 0, 0, 0,
//                            0, 0, 0, 0, 0]}]}
//
// Each grid is tried in every rotation its kind allows (stripes: as drawn and upside down; the
// others: all four quarter turns), anywhere in the match.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match3/combiner/ItemTemplates.h"
#include "match3/items/ItemsTypes.h"
#include "platform/json/JsonRecord.h"

namespace Glintfield::Scripts::System::Combiner {

struct ItemCombineBehaviour {
    static constexpr int maxCols = 5;
    static constexpr int maxRows = 5;
    static constexpr const char* kFolder = "Combines";

    Items::ItemsTypes itemType = Items::ItemsTypes::NONE;
    int priority = 0;
    std::vector<ItemTemplates> matrix;
    std::string source;  // the asset it came from; not stored

    // Some grid has a marked cell.
    bool HasShape() const;

    // Reads one shape file; a problem gives nullopt and "<file>: field '<path>': <problem>".
    static std::optional<ItemCombineBehaviour> Load(std::string_view path, std::string* error = nullptr);
    static std::optional<ItemCombineBehaviour> FromJson(const nlohmann::json& json, std::string* error = nullptr);
    // Every shape file of the folder in name order. Broken files are left out, each with its
    // message in `errors` and the log.
    static std::vector<ItemCombineBehaviour> LoadAll(std::string_view folder = kFolder,
                                                     std::vector<std::string>* errors = nullptr);
};
GF_JSON_RECORD(ItemCombineBehaviour, itemType, priority, matrix)

}  // namespace Glintfield::Scripts::System::Combiner
