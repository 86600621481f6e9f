#pragma once
// Text <-> record conversion for records declared with GF_JSON_RECORD. Never throws: malformed
// text or a field of the wrong type gives nullopt / false and, when asked, a message.
#include <cstdint>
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

    // Deeper nesting than any record of the game needs; refused before parsing, since copying,
    // comparing and printing a value recurse through it.
    static constexpr int kMaxDepth = 64;

    // Parses JSON text; on failure returns nullopt with the parser's message.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string* error = nullptr);
    // The deepest nesting of arrays and objects in the text (brackets inside strings don't count).
    static int Depth(std::string_view text);

    // The whole number `v` holds when it is one within [lo, hi]; unsigned values above the signed
    // range are refused, never wrapped.
    static std::optional<int64_t> IntegerIn(const nlohmann::json& v, int64_t lo, int64_t hi);
    // The number `v` holds when it is finite and within [lo, hi].
    static std::optional<double> NumberIn(const nlohmann::json& v, double lo, double hi);
    // Serialises; bad UTF-8 in strings becomes U+FFFD instead of failing.
    static std::string Dump(const nlohmann::json& json, bool prettyPrint = false);
};

}  // namespace engine
