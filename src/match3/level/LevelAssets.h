#pragma once
// Reads level assets as records. Every problem names the file and the field, with the kind of value
// that was expected ("unknown square type"), and nothing is thrown.
#include <map>
#include <mutex>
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
    // A record read before from the same text is copied rather than parsed again (each bot run
    // loads its level afresh); a changed file is read anew.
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
        Parsed<T>& parsed = ParsedRecords<T>();
        {
            const std::lock_guard lock(parsed.mutex);
            if (const auto it = parsed.byPath.find(path); it != parsed.byPath.end() && it->second.text == *text) {
                set(AssetStatus::Loaded);
                return it->second.value;
            }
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
        {
            const std::lock_guard lock(parsed.mutex);
            parsed.byPath.insert_or_assign(std::string(path), typename Parsed<T>::Entry{*text, value});
        }
        return value;
    }

    // "field 'a.b[2].c': unknown square type "X"" — enum names are told by what they name.
    static std::string Describe(const engine::JsonReadError& error);

private:
    // Records are plain values read from the text alone, so the text is the whole key.
    template <class T>
    struct Parsed {
        struct Entry {
            std::string text;
            T value;
        };
        std::mutex mutex;
        std::map<std::string, Entry, std::less<>> byPath;
    };
    template <class T>
    static Parsed<T>& ParsedRecords() {
        static Parsed<T> records;
        return records;
    }
};

}  // namespace Glintfield::Scripts::Level
