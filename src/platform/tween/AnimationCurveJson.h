/*
 * Converts keyframes and curves to and from JSON, sending tangents through helpers that spell
 * infinities as strings. Other fields go straight to the shared field functions, and the curve
 * itself is declared as a record with one field, its keyframes.
 */
#pragma once
// JSON of curves: {"keyframes": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 1}, ...]}.
// A step tangent is written as "Infinity" / "-Infinity" (JSON numbers cannot hold it).
#include <cmath>
#include <limits>

#include "platform/json/JsonRecord.h"
#include "platform/tween/AnimationCurve.h"

namespace engine {

namespace curve_json_detail {
// Only infinities take the string form; other values go through WriteField like ordinary numbers.
inline void WriteTangent(nlohmann::json& j, const char* name, float t) {
    if (std::isinf(t)) {
        j[name] = t > 0 ? "Infinity" : "-Infinity";
    } else {
        json_detail::WriteField(j, name, t);
    }
}
inline void ReadTangent(const nlohmann::json& j, const char* name, float& t) {
    // A number, a missing field or any other string falls through to ReadField, so those cases
    // follow the same rules as the remaining fields.
    if (const auto it = j.find(name); it != j.end() && it->is_string()) {
        if (*it == "Infinity") {
            t = std::numeric_limits<float>::infinity();
            return;
        }
        if (*it == "-Infinity") {
            t = -std::numeric_limits<float>::infinity();
            return;
        }
    }
    json_detail::ReadField(j, name, t);
}
}  // namespace curve_json_detail

// Names here must match those in gf_json_read_fields, or saved curves would not read back.
[[maybe_unused]] inline void gf_json_write_fields(nlohmann::json& j, const Keyframe& k) {
    json_detail::WriteField(j, "time", k.time);
    json_detail::WriteField(j, "value", k.value);
    curve_json_detail::WriteTangent(j, "inTangent", k.inTangent);
    curve_json_detail::WriteTangent(j, "outTangent", k.outTangent);
}
[[maybe_unused]] inline void gf_json_read_fields(const nlohmann::json& j, Keyframe& k) {
    json_detail::ReadField(j, "time", k.time);
    json_detail::ReadField(j, "value", k.value);
    curve_json_detail::ReadTangent(j, "inTangent", k.inTangent);
    curve_json_detail::ReadTangent(j, "outTangent", k.outTangent);
}
[[maybe_unused]] inline void to_json(nlohmann::json& j, const Keyframe& k) { j = json_detail::Write(k); }
[[maybe_unused]] inline void from_json(const nlohmann::json& j, Keyframe& k) { json_detail::Read(j, k); }

GF_JSON_RECORD(AnimationCurve, keyframes)

}  // namespace engine
