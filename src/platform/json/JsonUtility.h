#pragma once
// Text <-> record conversion for records declared with GF_JSON_RECORD. Never throws: malformed
// text or a field of the wrong type gives nullopt / false and, when asked, a message.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/json/JsonRecord.h"

namespace engine {

class JsonUtility {
public:
    template <class T>
    static std::string ToJson(const T& value, bool prettyPrint = false) {
        return Dump(json_detail::Write(value), prettyPrint);
    }

    // A new T with the text's fields over T's defaults.
    template <class T>
    static std::optional<T> FromJson(std::string_view text, std::string* error = nullptr) {
        T value{};
        if (!FromJsonOverwrite(text, value, error)) return std::nullopt;
        return value;
    }

    // Writes the text's fields over `target`; on any error `target` is left as it was.
    template <class T>
    static bool FromJsonOverwrite(std::string_view text, T& target, std::string* error = nullptr) {
        const auto parsed = Parse(text, error);
        if (!parsed) return false;
        return FromJsonValue(*parsed, target, error);
    }

    template <class T>
    static bool FromJsonValue(const nlohmann::json& json, T& target, std::string* error = nullptr) {
        try {
            T copy = target;
            json_detail::Read(json, copy);
            target = std::move(copy);
            return true;
        } catch (const std::exception& e) {
            if (error) *error = e.what();
            return false;
        }
    }

    // Parses JSON text; on failure returns nullopt with the parser's message.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string* error = nullptr);
    // Serialises; bad UTF-8 in strings becomes U+FFFD instead of failing.
    static std::string Dump(const nlohmann::json& json, bool prettyPrint = false);
};

}  // namespace engine
