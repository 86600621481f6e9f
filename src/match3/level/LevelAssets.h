#pragma once
// Reads level assets as records. Every problem names the file and the field, with the kind of value
// that was expected ("unknown square type"), and nothing is thrown.
#include <optional>
#include <string>
#include <string_view>

#include "platform/io/Resources.h"
#include "platform/json/JsonRecord.h"
#include "platform/json/JsonUtility.h"

namespace Glintfield::Scripts::Level {

enum class AssetStatus { Loaded, Missing, Broken };

class LevelAssets {
public:
    // "Levels/Level_7.json": the asset path with the extension of the file that serves it.
    static std::string DisplayName(std::string_view path);

    // The record at `path`. Missing gives nullopt with status Missing and no error text; a file that
    // does not parse or holds a bad field gives Broken and "<file>: field '<path>': <problem>".
    template <class T>
    static std::optional<T> Load(std::string_view path, std::string* error = nullptr, AssetStatus* status = nullptr) {
        auto set = [&](AssetStatus s) {
            if (status) *status = s;
        };
        const auto text = engine::Resources::LoadText(path);
        if (!text) {
            set(AssetStatus::Missing);
            return std::nullopt;
        }
        std::string message;
        const auto json = engine::JsonUtility::Parse(*text, &message);
        if (!json) {
            set(AssetStatus::Broken);
            if (error) *error = DisplayName(path) + ": not valid JSON: " + message;
            return std::nullopt;
        }
        T value{};
        try {
            engine::json_detail::Read(*json, value);
        } catch (const engine::JsonReadError& e) {
            set(AssetStatus::Broken);
            if (error) *error = DisplayName(path) + ": " + Describe(e);
            return std::nullopt;
        } catch (const std::exception& e) {
            set(AssetStatus::Broken);
            if (error) *error = DisplayName(path) + ": " + e.what();
            return std::nullopt;
        }
        set(AssetStatus::Loaded);
        return value;
    }

    // "field 'a.b[2].c': unknown square type "X"" — enum names are told by what they name.
    static std::string Describe(const engine::JsonReadError& error);
};

}  // namespace Glintfield::Scripts::Level
