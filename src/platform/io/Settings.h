#pragma once
// Service addresses and keys: settings.json in the data folder (a flat object of name -> text,
// number or true/false), each overridable from the command line (--set name=value). Settings whose
// name says key/secret/token/password are secret: their values never reach a log or a dump.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Settings {
public:
    // Replaces the values read from a file. A missing file is not an error; a malformed one is
    // logged once with its name and leaves only the overrides. Returns false on a malformed file.
    static bool Load(const std::filesystem::path& file);
    // The same from text already read; `source` names it in the log.
    static bool LoadText(std::string_view text, const std::string& source);
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    // Load(Paths::DataDir() / "settings.json").
    static bool LoadFromDataDir();
    static void Override(std::string_view name, std::string_view value);
    // "name=value" as given to --set.
    static bool ApplyOverride(std::string_view assignment);
    static void Reset();

    static bool Has(std::string_view name);
    static std::string Get(std::string_view name, std::string_view defaultValue = "");
    static int GetInt(std::string_view name, int defaultValue = 0);
    static float GetFloat(std::string_view name, float defaultValue = 0.0f);
    static bool GetBool(std::string_view name, bool defaultValue = false);
    static std::vector<std::string> Names();

    static bool IsSecret(std::string_view name);
    // The address with its credentials hidden: "user:pw@" and the values of query fields whose
    // names are secrets become "***". Other text comes back as it is.
    static std::string RedactUrl(std::string_view url);
    // Every setting with secrets shown as "***".
    static std::map<std::string, std::string> Redacted();
    // "name=value, ..." from Redacted(), for logs.
    static std::string Describe();
};

}  // namespace engine
