#pragma once
// Reads the fields of one object of a level file; every bad value becomes a problem that names the
// file and the field path ("objects[3].components.Goblin.speed"), and a default is used instead.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Math.h"

namespace Glintfield::HeroGame {

struct HeroLevelProblem {
    std::string file;
    std::string field;
    std::string message;
    std::string ToString() const { return file + ": " + (field.empty() ? "" : "field '" + field + "': ") + message; }
};

class FieldReader {
public:
    FieldReader(const nlohmann::json& object, std::string path, std::vector<HeroLevelProblem>* problems, std::string file)
        : j_(object), path_(std::move(path)), problems_(problems), file_(std::move(file)) {}

    bool Has(const char* key) const { return j_.is_object() && j_.contains(key); }
    const nlohmann::json& json() const { return j_; }
    const std::string& path() const { return path_; }
    std::string Path(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
    FieldReader Child(const char* key) const;
    FieldReader Item(const nlohmann::json& item, const std::string& key, std::size_t index) const;

    float Float(const char* key, float fallback) const;
    int Int(const char* key, int fallback) const;
    bool Bool(const char* key, bool fallback) const;
    std::string String(const char* key, const std::string& fallback) const;
    engine::Vector2 Vec2(const char* key, engine::Vector2 fallback) const;
    // A value in a fixed set; `fallback` when absent.
    std::string OneOf(const char* key, const std::vector<std::string>& allowed, const std::string& fallback) const;
    void Problem(const std::string& field, const std::string& message) const;
    std::vector<HeroLevelProblem>* problems() const { return problems_; }
    const std::string& file() const { return file_; }

private:
    const nlohmann::json& j_;
    std::string path_;
    std::vector<HeroLevelProblem>* problems_;
    std::string file_;
};

}  // namespace Glintfield::HeroGame
