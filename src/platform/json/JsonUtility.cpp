/*
 * Turns text into nlohmann::json and back, and takes range-checked numbers out of parsed values.
 * Parse runs Depth over the raw text first and calls the parser only when the nesting is within
 * the limit. Failures come back as nullopt, not as exceptions.
 */
#include "platform/json/JsonUtility.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::optional<nlohmann::json> JsonUtility::Parse(std::string_view text, std::string* error) {
    if (Depth(text) > kMaxDepth) {
        if (error) *error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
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

namespace engine {

// One pass without recursion: [{"a":"[["}] gives 2. Syntax errors are left to the parser.
int JsonUtility::Depth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

std::optional<int64_t> JsonUtility::IntegerIn(const nlohmann::json& v, int64_t lo, int64_t hi) {
    int64_t value = 0;
    // Tested first because is_number_integer is also true for unsigned values. Floats are refused,
    // even 3.0.
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
        value = static_cast<int64_t>(u);
    } else if (v.is_number_integer()) {
        value = v.get<int64_t>();
    } else {
        return std::nullopt;
    }
    if (value < lo || value > hi) return std::nullopt;
    return value;
}

std::optional<double> JsonUtility::NumberIn(const nlohmann::json& v, double lo, double hi) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.is_number_unsigned() ? static_cast<double>(v.get<uint64_t>())
                     : v.is_number_integer() ? static_cast<double>(v.get<int64_t>())
                                             : v.get<double>();
    // NaN would pass both comparisons, hence the separate finite test.
    if (!std::isfinite(d) || d < lo || d > hi) return std::nullopt;
    return d;
}

}  // namespace engine
