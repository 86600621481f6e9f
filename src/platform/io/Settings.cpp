/*
 * Holds named settings as text in two layers, values read from a JSON file and overrides that win
 * over them, and converts them when they are asked for. Load reads the file with a size limit and
 * passes it to LoadText, which replaces the file layer only; Override and ApplyOverride write the
 * other. The getters go through Find and fall back to the caller's default. Names, Describe and
 * the warnings about unusable values go through the redaction code, whereas Get returns the real
 * value. The shared state has no lock.
 */
#include "platform/io/Settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "platform/engine/Debug.h"
#include "platform/io/Paths.h"
#include "platform/json/JsonUtility.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// std::less<> lets the maps be searched with a string_view without building a string first.
struct SettingsState {
    std::map<std::string, std::string, std::less<>> fromFile;
    std::map<std::string, std::string, std::less<>> overrides;
};

SettingsState& State() {
    static SettingsState state;
    return state;
}

// The result points into the maps, so it must not be kept across a call that reloads, overrides or
// resets settings.
const std::string* Find(std::string_view name) {
    const SettingsState& s = State();
    if (const auto it = s.overrides.find(name); it != s.overrides.end()) return &it->second;
    if (const auto it = s.fromFile.find(name); it != s.fromFile.end()) return &it->second;
    return nullptr;
}

// Taking the character as unsigned char matters, because tolower is undefined for negative values.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Returns a view into the caller's text, which must outlive it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

void WarnUnusable(std::string_view name, const std::string& value, const char* expected) {
    const std::string shown = Settings::IsSecret(name) ? std::string("***") : "\"" + Settings::RedactUrl(value) + "\"";
    Debug::LogWarning("Settings: '" + std::string(name) + "' is " + shown + ", not " + expected +
                      "; using the default");
}

}  // namespace

// A missing file counts as success, since settings are optional. The old file values are cleared
// first, so none remain after a failure, while overrides stay.
bool Settings::Load(const fs::path& file) {
    SettingsState& s = State();
    s.fromFile.clear();
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        Debug::Log("Settings: no " + file.string() + "; using defaults and command-line values");
        return true;
    }
    std::ifstream in(file, std::ios::binary);
    // Settings are a few lines; a bound keeps a device or a huge file from being read whole.
    std::string text(kMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Cuts the buffer to the bytes actually read, so the zero filling never reaches the parser.
    text.resize(static_cast<std::size_t>(in.gcount()));
    // A file shorter than the buffer sets both the fail and eof bits, which is the normal case.
    // Failing without eof means the file could not be opened or read.
    if (in.bad() || (!in && !in.eof())) {
        Debug::LogError("Settings: cannot read " + file.string() + "; using command-line values only");
        return false;
    }
    // The buffer is one byte larger than the limit, so a file of exactly kMaxFileBytes passes and
    // one byte more is caught here.
    if (text.size() > kMaxFileBytes) {
        Debug::LogError("Settings: " + file.string() + " is larger than 1 MB; using command-line values only");
        return false;
    }
    return LoadText(text, file.string());
}

// source is used only in messages. The file layer is cleared here as well because this can be
// called without Load.
bool Settings::LoadText(std::string_view text, const std::string& source) {
    SettingsState& s = State();
    s.fromFile.clear();
    const std::filesystem::path file = source;
    std::string error;
    const auto json = JsonUtility::Parse(text, &error);
    // The parser quotes the text it stopped at, which may be part of a secret.
    if (const auto quoted = error.find("; last read"); quoted != std::string::npos) error.resize(quoted);
    // Valid JSON of another kind, such as a list, is refused too, and the message then names the
    // type found instead of a parse error.
    if (!json || !json->is_object()) {
        Debug::LogError("Settings: " + file.string() + " is not a JSON object of settings (" +
                        (json ? std::string("found ") + json->type_name() : error) +
                        "); using command-line values only");
        return false;
    }
    // Each value is kept as text for the getters to convert: true becomes "true" and 60 becomes
    // "60". A null, list or object is logged and skipped, and the load still succeeds.
    for (const auto& [name, value] : json->items()) {
        if (value.is_string()) {
            s.fromFile[name] = value.get<std::string>();
        } else if (value.is_boolean()) {
            s.fromFile[name] = value.get<bool>() ? "true" : "false";
        } else if (value.is_number()) {
            s.fromFile[name] = value.dump();
        } else {
            Debug::LogError("Settings: " + file.string() + ": field '" + name + "' is " + value.type_name() +
                            "; only text, numbers and true/false are settings, so it is ignored");
        }
    }
    return true;
}

bool Settings::LoadFromDataDir() { return Load(Paths::DataDir() / "settings.json"); }

void Settings::Override(std::string_view name, std::string_view value) {
    State().overrides.insert_or_assign(std::string(name), std::string(value));
}

// Splits at the first '=', so "filter=a=b" sets "filter" to "a=b". The name is trimmed but the
// value is stored as typed, and "name=" stores an empty value that still hides the one from the
// file.
bool Settings::ApplyOverride(std::string_view assignment) {
    const auto eq = assignment.find('=');
    const std::string_view name = eq == std::string_view::npos ? std::string_view() : Trim(assignment.substr(0, eq));
    if (name.empty()) {
        // Don't echo the text: it may be a secret typed without its name.
        Debug::LogError("Settings: --set expects name=value");
        return false;
    }
    Override(name, assignment.substr(eq + 1));
    return true;
}

void Settings::Reset() {
    State().fromFile.clear();
    State().overrides.clear();
}

// True for a value that is empty or unusable as well; only a missing name gives false.
bool Settings::Has(std::string_view name) { return Find(name) != nullptr; }

std::string Settings::Get(std::string_view name, std::string_view defaultValue) {
    const std::string* v = Find(name);
    return v ? *v : std::string(defaultValue);
}

int Settings::GetInt(std::string_view name, int defaultValue) {
    const std::string* v = Find(name);
    if (!v) return defaultValue;
    const std::string_view text = Trim(*v);
    int out = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole trimmed text must be a number in range. For "12px" parsing stops at 'p', so end is
    // not the end of the text and the default is returned; an empty or overflowing value also
    // gives the default. from_chars takes no leading '+', so "+5" is rejected too.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        WarnUnusable(name, *v, "a whole number");
        return defaultValue;
    }
    return out;
}

float Settings::GetFloat(std::string_view name, float defaultValue) {
    const std::string* v = Find(name);
    if (!v) return defaultValue;
    const std::string_view text = Trim(*v);
    float out = 0;
    // from_chars ignores the locale, so the decimal sign is a point on every system.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        WarnUnusable(name, *v, "a number");
        return defaultValue;
    }
    return out;
}

bool Settings::GetBool(std::string_view name, bool defaultValue) {
    const std::string* v = Find(name);
    if (!v) return defaultValue;
    // Trimmed and lowered first, so " Yes " reads as true.
    const std::string text = Lower(Trim(*v));
    if (text == "true" || text == "1" || text == "yes" || text == "on") return true;
    if (text == "false" || text == "0" || text == "no" || text == "off") return false;
    WarnUnusable(name, *v, "true or false");
    return defaultValue;
}

std::vector<std::string> Settings::Names() {
    std::vector<std::string> names;
    for (const auto& [name, value] : Redacted()) names.push_back(name);
    return names;
}

// Matches anywhere in the name and in either case: "ApiKey" is a secret, and so is "hotkey". A new
// kind of secret needs a name containing one of these words, or another word here, to be hidden in
// logs.
bool Settings::IsSecret(std::string_view name) {
    const std::string lower = Lower(name);
    for (const char* word : {"key", "secret", "token", "password"}) {
        if (lower.find(word) != std::string::npos) return true;
    }
    return false;
}

// Hides the user part and the secret query values: after the scheme, "user:pw@host/p?a=1&key=2"
// becomes "***@host/p?a=1&key=***". Text without "://" is returned unchanged.
std::string Settings::RedactUrl(std::string_view url) {
    const auto scheme = url.find("://");
    if (scheme == std::string_view::npos) return std::string(url);
    std::string out(url.substr(0, scheme + 3));
    std::string_view rest = url.substr(scheme + 3);
    const std::size_t authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
    const std::string_view authority = rest.substr(0, authorityEnd);
    // The last '@' ends the user part, so a password that itself contains '@' is hidden whole.
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        out += "***";
        out += authority.substr(at);
    } else {
        out += authority;
    }
    rest.remove_prefix(authorityEnd);
    const auto query = rest.find('?');
    out += rest.substr(0, query);
    if (query == std::string_view::npos) return out;
    rest.remove_prefix(query);
    // "?a=1&key=2#frag": each field keeps its name; a secret's value is hidden.
    std::size_t i = 0;
    // At the top of each pass i stands on a separator. For "?a=1&key=2#frag" the first field is
    // "a=1" and i moves to 4, the next is "key=2", shown as "key=***", and i moves to 10, where
    // '#' ends the query. Stepping over the separator guarantees progress even when a field is
    // empty.
    while (i < rest.size()) {
        const char sep = rest[i];
        if (sep == '#') {
            out += rest.substr(i);
            break;
        }
        out += sep;
        ++i;
        const std::size_t end = std::min(rest.find_first_of("&;#", i), rest.size());
        const std::string_view field = rest.substr(i, end - i);
        const auto eq = field.find('=');
        if (eq != std::string_view::npos && IsSecret(field.substr(0, eq))) {
            out += field.substr(0, eq + 1);
            out += "***";
        } else {
            out += field;
        }
        i = end;
    }
    return out;
}

std::map<std::string, std::string> Settings::Redacted() {
    const SettingsState& s = State();
    std::map<std::string, std::string> out(s.fromFile.begin(), s.fromFile.end());
    // Overrides replace file values of the same name, giving the same precedence as Find.
    for (const auto& [name, value] : s.overrides) out.insert_or_assign(name, value);
    for (auto& [name, value] : out) value = IsSecret(name) ? std::string("***") : RedactUrl(value);
    return out;
}

std::string Settings::Describe() {
    std::string out;
    for (const auto& [name, value] : Redacted()) {
        if (!out.empty()) out += ", ";
        out += name + "=" + value;
    }
    return out;
}

}  // namespace engine
