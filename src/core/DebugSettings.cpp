/*
 * Turns the debug settings asset into a DebugSettings value. Load fetches the text and hands it to
 * Parse, which maps the JSON onto the record and then runs each of the six hotkey fields through
 * KeyName, so code that reads a parsed value sees one spelling per key. A failure in one step
 * gives up the whole value: Parse returns nullopt with a message that starts with the source, and
 * Load logs it and falls back to the defaults.
 */
#include "core/DebugSettings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/io/Resources.h"
#include "platform/json/JsonUtility.h"

namespace Glintfield::Scripts::Core {

namespace {

// Goes through unsigned char because std::tolower is undefined for negative values, which a plain
// char can hold for non-ASCII bytes.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Named keys as the window reports them, plus the spellings people write for them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 33> kNamed{{
    {"escape", "Escape"},     {"esc", "Escape"},          {"space", "Space"},        {"return", "Return"},
    {"enter", "Return"},      {"tab", "Tab"},             {"backspace", "Backspace"}, {"delete", "Delete"},
    {"insert", "Insert"},     {"home", "Home"},           {"end", "End"},            {"pageup", "PageUp"},
    {"pagedown", "PageDown"}, {"left", "Left"},           {"right", "Right"},        {"up", "Up"},
    {"down", "Down"},         {"leftarrow", "Left"},      {"rightarrow", "Right"},   {"uparrow", "Up"},
    {"downarrow", "Down"},    {"ac back", "AC Back"},     {"minus", "-"},            {"equals", "="},
    {"-", "-"},               {"=", "="},                 {"comma", ","},            {",", ","},
    {"period", "."},          {".", "."},                 {"slash", "/"},            {"/", "/"},
    {"backquote", "`"},
}};

}  // namespace

// Tries the regular forms before the table: a single letter or digit, "alpha" plus a digit, the F
// keys, then kNamed. Single punctuation marks such as "-" are not alphanumeric, so they fall
// through to the table.
std::optional<std::string> DebugSettings::KeyName(std::string_view written) {
    if (written.empty()) return std::string();
    const std::string low = Lower(written);
    // One letter or digit; "Alpha5" for a digit key of the top row.
    if (low.size() == 1 && std::isalnum(static_cast<unsigned char>(low[0]))) {
        return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(low[0]))));
    }
    if (low.size() == 6 && low.starts_with("alpha") && std::isdigit(static_cast<unsigned char>(low[5]))) {
        return std::string(1, low[5]);
    }
    // F1 .. F12.
    if (low.size() >= 2 && low.size() <= 3 && low[0] == 'f' &&
        std::all_of(low.begin() + 1, low.end(), [](unsigned char c) { return std::isdigit(c); })) {
        // At most two digits get here, so stoi cannot overflow. "f5" and "F05" both give "F5",
        // while "f0" and "f13" are refused. A lone "f" was already taken as a letter above.
        const int n = std::stoi(low.substr(1));
        if (n >= 1 && n <= 12) return "F" + std::to_string(n);
        return std::nullopt;
    }
    for (const auto& [name, key] : kNamed) {
        if (low == name) return std::string(key);
    }
    return std::nullopt;
}

std::optional<DebugSettings> DebugSettings::Parse(std::string_view text, std::string_view source, std::string* error) {
    auto fail = [&](const std::string& message) -> std::optional<DebugSettings> {
        if (error) *error = std::string(source) + ": " + message;
        return std::nullopt;
    };
    std::string message;
    const auto json = engine::JsonUtility::Parse(text, &message);
    if (!json) return fail(message);
    if (!json->is_object()) return fail(std::string("expected an object, got ") + json->type_name());
    DebugSettings settings;
    if (!engine::JsonUtility::FromJsonValue(*json, settings, &message)) return fail(message);
    const std::array<std::pair<const char*, std::string*>, 6> keys{{{"Regen", &settings.Regen},
                                                                     {"Win", &settings.Win},
                                                                     {"Lose", &settings.Lose},
                                                                     {"Restart", &settings.Restart},
                                                                     {"SubSwitch", &settings.SubSwitch},
                                                                     {"Back", &settings.Back}}};
    // The pointers in keys lead into settings, so writing the canonical name back changes the
    // value that is returned. An empty name comes back empty and passes; an unknown name ends the
    // parse with the field named.
    for (const auto& [field, value] : keys) {
        const auto key = KeyName(*value);
        if (!key) return fail(std::string("field '") + field + "': no key is named \"" + *value + "\"");
        *value = *key;
    }
    return settings;
}

DebugSettings DebugSettings::Load(std::string* error) {
    const auto text = engine::Resources::LoadText(kAsset);
    // A missing asset is a normal case: defaults, no log, and error left untouched.
    if (!text) return {};
    const auto file = engine::Resources::ResolveFile(kAsset);
    const std::string source = file ? file->string() : std::string(kAsset);
    std::string message;
    auto settings = Parse(*text, source, &message);
    if (!settings) {
        engine::Debug::LogError("debug settings " + message);
        if (error) *error = message;
        return {};
    }
    return *settings;
}

}  // namespace Glintfield::Scripts::Core
