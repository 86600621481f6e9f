#pragma once
// JSON records of the animation data (clips, controllers, skeletons). Internal to this folder.
#include "platform/anim/AnimationClip.h"
#include "platform/json/JsonRecord.h"
#include "platform/tween/AnimationCurveJson.h"

namespace engine {

GF_JSON_ENUM_BY_NAME(AnimatedProperty, PositionX, PositionY, PositionZ, ScaleX, ScaleY, RotationZ, ColorR, ColorG,
                     ColorB, ColorA)
GF_JSON_RECORD(CurveTrack, path, property, curve)
GF_JSON_RECORD(SpriteKey, time, sprite)
GF_JSON_RECORD(SpriteTrack, path, keys)
GF_JSON_RECORD(ActiveKey, time, active)
GF_JSON_RECORD(ActiveTrack, path, keys)
GF_JSON_RECORD(AnimationEvent, time, functionName, stringParameter, floatParameter, intParameter)
GF_JSON_RECORD(AnimationClip, name, length, loop, curves, sprites, actives, events)

namespace anim_json {

// Parses `text` into `out` (fields over its defaults). On failure returns false with a message
// naming the source and the field.
template <class T>
bool Read(std::string_view text, std::string_view source, T& out, std::string* error) {
    const auto fail = [&](const std::string& what) {
        if (error) *error = std::string(source) + ": " + what;
        return false;
    };
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        return fail(std::string("not valid JSON (") + e.what() + ")");
    }
    try {
        T value = out;
        json_detail::Read(j, value);
        out = std::move(value);
    } catch (const JsonReadError& e) {
        return fail(e.what());
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    return true;
}

template <class T>
std::string Write(const T& value, bool pretty) {
    return json_detail::Write(value).dump(pretty ? 2 : -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace anim_json
}  // namespace engine
