#pragma once
// Top-level arrays through the record serializer: the array travels inside an object whose single
// field is "items".
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/json/JsonUtility.h"

namespace Glintfield::Scripts::Core {

class JsonHelper {
public:
    template <class T>
    struct Wrapper {
        std::vector<T> items;
    };

    // Exactly this text: the saved arrays of older versions start this way.
    static std::string WrapArray(std::string_view jsonArray) {
        return "{ \"items\": " + std::string(jsonArray) + "}";
    }

    // A bare JSON array. Text that is not an array of T gives an empty list and the reason in
    // `error` (logged when no error is asked for).
    template <class T>
    static std::vector<T> FromJson(std::string_view jsonArray, std::string* error = nullptr) {
        return FromJsonWrapped<T>(WrapArray(jsonArray), error);
    }

    // Text that already is an object with an "items" field.
    template <class T>
    static std::vector<T> FromJsonWrapped(std::string_view jsonObject, std::string* error = nullptr) {
        std::string message;
        auto wrapper = engine::JsonUtility::FromJson<Wrapper<T>>(jsonObject, &message);
        if (!wrapper) {
            if (error) {
                *error = message;
            } else {
                engine::Debug::LogError("JSON array: " + message);
            }
            return {};
        }
        return std::move(wrapper->items);
    }

    template <class T>
    static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
        return engine::JsonUtility::ToJson(Wrapper<T>{array}, prettyPrint);
    }
};

template <class T>
void gf_json_write_fields(nlohmann::json& j, const JsonHelper::Wrapper<T>& value) {
    engine::json_detail::WriteField(j, "items", value.items);
}
template <class T>
void gf_json_read_fields(const nlohmann::json& j, JsonHelper::Wrapper<T>& value) {
    engine::json_detail::ReadField(j, "items", value.items);
}

}  // namespace Glintfield::Scripts::Core
