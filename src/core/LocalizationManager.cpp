/*
 * Keeps one number-to-text table for the whole game and answers lookups from it. Awake claims the
 * single instance and loads the first language; LoadLanguage reads a table's text, has ParseTable
 * fill _dic and then raises OnLanguageChanged, after which listeners can ask GetText again. The
 * table is static, so loads and lookups need no instance, but GetText returns an empty string
 * while the table has no entries.
 */
#include "core/LocalizationManager.h"

#include <cctype>
#include <charconv>

#include "core/CrosssceneData.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Services.h"
#include "platform/engine/SingleInstance.h"
#include "platform/io/Resources.h"

namespace Glintfield::Scripts::Localization {

namespace {
// The cast matters: isspace is undefined for negative values, which the bytes of non-ASCII text
// can be. Trimming also removes the '\r' left by Windows line ends.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string TablePath(SystemLanguage language) { return std::string(LocalizationManager::kFolder) + std::string(LanguageName(language)); }
}  // namespace

void LocalizationManager::ResetStatics() {
    THIS.reset();
    _debugSettings.reset();
    _dic.reset();
}

void LocalizationManager::Awake() {
    // A second manager stops here, before loading, so it leaves the current table alone; the flag
    // also keeps its OnDestroy from clearing THIS.
    if (!engine::SingleInstance<LocalizationManager>::Claim(this, THIS)) {
        duplicate_ = true;
        return;
    }
    _debugSettings = engine::Resources::LoadJson(kDebugSettings);
    LoadLanguage(GetSystemLanguage(_debugSettings));
}

void LocalizationManager::OnDestroy() {
    if (!duplicate_ && THIS.get() == this) THIS.reset();
}

std::optional<SystemLanguage> LocalizationManager::GetSystemLanguage(const std::optional<nlohmann::json>&) {
    Core::CrosssceneData::selectedLanguage = std::string(LanguageName(SystemLanguage::English));
    return SystemLanguage::English;
}

// Reads the text but does not parse it, so a malformed table still counts as present.
bool LocalizationManager::HasTable(SystemLanguage language) { return engine::Resources::LoadText(TablePath(language)).has_value(); }

bool LocalizationManager::ParseTable(std::string_view content, std::string_view source, std::map<int, std::string>& table,
                                     std::string* error) {
    int lineNumber = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = content.find('\n', start);
        const std::string_view line = content.substr(start, end == std::string_view::npos ? content.npos : end - start);
        ++lineNumber;
        auto fail = [&](const std::string& why) {
            const std::string message = std::string(source) + " line " + std::to_string(lineNumber) + ": " + why;
            if (error) *error = message;
            engine::Debug::LogError("text table " + message);
            return false;
        };
        const std::size_t colon = line.find(':');
        // A newline at the very end of the content leaves one more, empty line, which is a fault
        // too. The entries before it are already in the table, but the result is false.
        if (colon == std::string_view::npos) {
            return fail(Trim(line).empty() ? "empty line" : "no ':' in \"" + std::string(line) + "\"");
        }
        const std::string_view numberText = Trim(line.substr(0, colon));
        int number = 0;
        const auto [ptr, ec] = std::from_chars(numberText.data(), numberText.data() + numberText.size(), number);
        // The number must fill the whole trimmed part: "12a" stops at the 'a' and is refused, as
        // is a value too large for int.
        if (numberText.empty() || ec != std::errc() || ptr != numberText.data() + numberText.size()) {
            return fail("\"" + std::string(numberText) + "\" is not a text number");
        }
        // The text ends at a second ':' when there is one.
        std::string_view text = line.substr(colon + 1);
        // For example, "12: Moves : left" stores "Moves" under 12.
        if (const std::size_t second = text.find(':'); second != std::string_view::npos) text = text.substr(0, second);
        // emplace does not overwrite, so the first text of a repeated number stays.
        if (!table.emplace(number, std::string(Trim(text))).second) {
            return fail("text number " + std::to_string(number) + " appears twice");
        }
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

bool LocalizationManager::LoadLanguage(std::optional<SystemLanguage> language) {
    std::string path = TablePath(language.value_or(SystemLanguage::English));
    std::optional<std::string> content = engine::Resources::LoadText(path);
    if (!content) {
        // The path changes along with the content, so later errors name the table that was really
        // tried.
        path = TablePath(SystemLanguage::English);
        content = engine::Resources::LoadText(path);
    }
    // Starts from a new empty map, so no text of the previous language remains and its numbers do
    // not count as duplicates. If no table is found, the map stays empty.
    _dic.value().emplace();
    const bool ok = content && ParseTable(*content, path, *_dic);
    if (!content) engine::Debug::LogError("text table " + path + " not found");
    // Raised after the table is filled, because handlers read it straight away, and raised even
    // when the load failed.
    OnLanguageChanged().Invoke();
    return ok;
}

engine::Event<>& LocalizationManager::OnLanguageChanged() {
    static engine::GameValue<engine::Event<>> event;
    return event.value();
}

std::string LocalizationManager::GetText(int instanceId, std::string_view defaultText) {
    if (!_dic || _dic->empty()) return "";
    const auto it = _dic->find(instanceId);
    if (it == _dic->end()) {
        engine::Debug::LogError("text number " + std::to_string(instanceId) + " is missing from the text table");
        return std::string(defaultText);
    }
    return it->second.empty() ? std::string(defaultText) : it->second;
}

}  // namespace Glintfield::Scripts::Localization
