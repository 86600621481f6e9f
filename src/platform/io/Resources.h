#pragma once
// Read-only game assets under a "Resources" folder, addressed like "Levels/Level_1" (no extension).
// Search order: the override folder (--assets DIR), then the shipped assets, which are found next
// to the executable or at the folder the build was configured with.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/json/JsonUtility.h"

namespace engine {

class Resources {
public:
    // DIR/Resources, or DIR itself when it is a Resources folder. An empty path clears it.
    static bool SetOverrideRoot(const std::filesystem::path& dir);
    // Replaces the shipped folder (tools and tests); an empty path finds it again.
    static bool SetShippedRoot(const std::filesystem::path& dir);
    // The Resources folders searched, in order.
    static std::vector<std::filesystem::path> Roots();

    // Text of "<path>.json", ".txt" or ".bytes" from the first root that has one.
    static std::optional<std::string> LoadText(std::string_view path);
    // Parsed JSON; on a parse failure logs an error naming the file and fills `error`.
    static std::optional<nlohmann::json> LoadJson(std::string_view path, std::string* error = nullptr);
    // A record declared with GF_JSON_RECORD; a bad field is reported with the file and field.
    template <class T>
    static std::optional<T> Load(std::string_view path, std::string* error = nullptr);

    // Any asset of that name (text, picture, sound...).
    static bool Exists(std::string_view path);
    static std::optional<std::filesystem::path> ResolveFile(std::string_view path);
    // Asset paths in a folder, without extensions, each once however many roots have it; sorted.
    static std::vector<std::string> List(std::string_view folder, bool recursive = false);

private:
    static void ReportRecordError(std::string_view path, const std::string& message, std::string* error);
};

template <class T>
std::optional<T> Resources::Load(std::string_view path, std::string* error) {
    const auto json = LoadJson(path, error);
    if (!json) return std::nullopt;
    T value{};
    std::string message;
    if (!JsonUtility::FromJsonValue(*json, value, &message)) {
        ReportRecordError(path, message, error);
        return std::nullopt;
    }
    return value;
}

}  // namespace engine
