/*
 * Turns bonus shape JSON into checked records. LoadAll walks a folder and calls Load for each
 * path, Load fetches the JSON and hands it to FromJson, and the cell reader below is used while
 * the grids are parsed. Problems travel back as text that gains detail on the way: FromJson names
 * the field, Load puts the file name in front, and LoadAll logs the result and carries on with the
 * next path.
 */
#include "match3/combiner/ItemCombineBehaviour.h"

#include "platform/engine/Debug.h"
#include "platform/io/Resources.h"

namespace Glintfield::Scripts::System::Combiner {

void from_json(const nlohmann::json& j, ItemTemplate& cell) {
    if (j.is_boolean()) {
        cell.item = j.get<bool>();
    } else if (j.is_number_integer() && (j.get<int>() == 0 || j.get<int>() == 1)) {
        cell.item = j.get<int>() == 1;
    } else if (j.is_object()) {
        engine::json_detail::ReadField(j, "item", cell.item);
    } else {
        // Anything else stops the read, including 2, 1.0, null and strings; the offending value is
        // quoted in the message.
        throw engine::JsonReadError("", "expected 0, 1, true, false or {\"item\": ...}, got " + j.dump());
    }
}

// Only the mark is written, in its shortest form. The position is left out, so it has to be worked
// out again after reading, as FromJson does.
void to_json(nlohmann::json& j, const ItemTemplate& cell) { j = cell.item ? 1 : 0; }

// The size checks in FromJson accept an empty list and grids with no marked cell, so a successful
// load does not imply that this is true.
bool ItemCombineBehaviour::HasShape() const {
    for (const auto& grid : matrix) {
        for (const auto& cell : grid.items) {
            if (cell.item) return true;
        }
    }
    return false;
}

std::optional<ItemCombineBehaviour> ItemCombineBehaviour::FromJson(const nlohmann::json& json, std::string* error) {
    auto fail = [&](const std::string& message) -> std::optional<ItemCombineBehaviour> {
        if (error) *error = message;
        return std::nullopt;
    };
    if (!json.is_object()) return fail(std::string("expected an object, got ") + json.type_name());
    if (!json.contains("itemType")) return fail("field 'itemType': missing (the bonus kind the shapes form)");
    if (!json.contains("matrix")) return fail("field 'matrix': missing (the list of 5 x 5 grids)");
    ItemCombineBehaviour behaviour;
    std::string message;
    if (!engine::JsonUtility::FromJsonValue(json, behaviour, &message)) return fail(message);
    // NONE is also the field's default value, so it cannot stand for a real choice.
    if (behaviour.itemType == Items::ItemsTypes::NONE) return fail("field 'itemType': NONE is not a bonus kind");
    constexpr std::size_t cells = maxCols * maxRows;
    for (std::size_t g = 0; g < behaviour.matrix.size(); ++g) {
        auto& items = behaviour.matrix[g].items;
        // The count has to be right before the loop below, which indexes all 25 cells without
        // further checks.
        if (items.size() != cells) {
            return fail("field 'matrix[" + std::to_string(g) + "].items': expected " + std::to_string(cells) +
                        " cells (5 rows of 5), got " + std::to_string(items.size()));
        }
        for (std::size_t i = 0; i < cells; ++i) {
            // Column is the remainder and row the quotient by 5: index 7 becomes (2, 1).
            items[i].position = {static_cast<int>(i) % maxCols, static_cast<int>(i) / maxCols};
        }
    }
    return behaviour;
}

std::optional<ItemCombineBehaviour> ItemCombineBehaviour::Load(std::string_view path, std::string* error) {
    std::string parseError;
    const auto json = engine::Resources::LoadJson(path, &parseError);
    const auto file = engine::Resources::ResolveFile(path);
    // Messages show the resolved file when there is one, otherwise the path as the caller gave it.
    const std::string name = file ? file->string() : std::string(path);
    if (!json) {
        if (error) *error = parseError.empty() ? name + ": not found" : parseError;
        return std::nullopt;
    }
    std::string message;
    auto behaviour = FromJson(*json, &message);
    if (!behaviour) {
        if (error) *error = name + ": " + message;
        return std::nullopt;
    }
    // Set only here, so a record made directly by FromJson has an empty source.
    behaviour->source = std::string(path);
    return behaviour;
}

std::vector<ItemCombineBehaviour> ItemCombineBehaviour::LoadAll(std::string_view folder, std::vector<std::string>* errors) {
    std::vector<ItemCombineBehaviour> out;
    for (const auto& path : engine::Resources::List(folder)) {
        std::string error;
        if (auto behaviour = Load(path, &error)) {
            out.push_back(std::move(*behaviour));
        } else {
            engine::Debug::LogError("Bonus shapes: " + error);
            if (errors) errors->push_back(error);
        }
    }
    return out;
}

}  // namespace Glintfield::Scripts::System::Combiner
