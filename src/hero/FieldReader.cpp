/*
 * Reads typed values out of level JSON and keeps going when a field is wrong. A missing field
 * silently gives the caller's fallback, while a field of the wrong kind gives the fallback and a
 * reported problem. Child and Item make readers for nested data that share the same problem list
 * and file and extend the path, so a report names the exact place.
 */
#include "hero/FieldReader.h"

#include <cmath>

#include "platform/engine/Debug.h"

namespace Glintfield::HeroGame {

namespace {
const nlohmann::json& Null() {
    // Static, so the reference handed out stays valid for readers of an absent key.
    static const nlohmann::json n;
    return n;
}
}  // namespace

void FieldReader::Problem(const std::string& field, const std::string& message) const {
    HeroLevelProblem p{file_, field, message};
    // With a list the problems are collected for the caller; without one they go to the log.
    if (problems_) problems_->push_back(p);
    else engine::Debug::LogError(p.ToString());
}

FieldReader FieldReader::Child(const char* key) const {
    return {Has(key) ? j_.at(key) : Null(), Path(key), problems_, file_};
}

FieldReader FieldReader::Item(const nlohmann::json& item, const std::string& key, std::size_t index) const {
    // Item 2 of a list gets a path ending in "[2]".
    return {item, Path(key) + "[" + std::to_string(index) + "]", problems_, file_};
}

float FieldReader::Float(const char* key, float fallback) const {
    if (!Has(key)) return fallback;
    const auto& v = j_.at(key);
    // The kind is tested first because get<double>() throws on a value that is not a number.
    if (!v.is_number() || !std::isfinite(v.get<double>())) {
        Problem(Path(key), "must be a number");
        return fallback;
    }
    return v.get<float>();
}

int FieldReader::Int(const char* key, int fallback) const {
    if (!Has(key)) return fallback;
    const auto& v = j_.at(key);
    // A number written as 3.0 is stored as floating point, so it is refused although it is whole.
    if (!v.is_number_integer()) {
        Problem(Path(key), "must be a whole number");
        return fallback;
    }
    return v.get<int>();
}

bool FieldReader::Bool(const char* key, bool fallback) const {
    if (!Has(key)) return fallback;
    const auto& v = j_.at(key);
    if (!v.is_boolean()) {
        Problem(Path(key), "must be true or false");
        return fallback;
    }
    return v.get<bool>();
}

std::string FieldReader::String(const char* key, const std::string& fallback) const {
    if (!Has(key)) return fallback;
    const auto& v = j_.at(key);
    if (!v.is_string()) {
        Problem(Path(key), "must be a text");
        return fallback;
    }
    return v.get<std::string>();
}

engine::Vector2 FieldReader::Vec2(const char* key, engine::Vector2 fallback) const {
    if (!Has(key)) return fallback;
    const auto& v = j_.at(key);
    // A third number is allowed and ignored: [1.5, 2, 0] reads as (1.5, 2). The size test has to
    // precede the element reads.
    if (!v.is_array() || v.size() < 2 || v.size() > 3 || !v[0].is_number() || !v[1].is_number()) {
        Problem(Path(key), "must be a list of two numbers [x, y]");
        return fallback;
    }
    return {v[0].get<float>(), v[1].get<float>()};
}

std::string FieldReader::OneOf(const char* key, const std::vector<std::string>& allowed, const std::string& fallback) const {
    // The fallback is checked against the list as well, so it should be one of the allowed values;
    // otherwise an absent field is reported too.
    const std::string s = String(key, fallback);
    for (const auto& a : allowed) {
        if (a == s) return s;
    }
    std::string list;
    for (const auto& a : allowed) list += (list.empty() ? "" : ", ") + a;
    Problem(Path(key), "'" + s + "' is not one of " + list);
    return fallback;
}

}  // namespace Glintfield::HeroGame
