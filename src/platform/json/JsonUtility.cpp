#include "platform/json/JsonUtility.h"

namespace engine {

std::optional<nlohmann::json> JsonUtility::Parse(std::string_view text, std::string* error) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::string JsonUtility::Dump(const nlohmann::json& json, bool prettyPrint) {
    return json.dump(prettyPrint ? 4 : -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
