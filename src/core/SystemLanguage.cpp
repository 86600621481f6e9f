/*
 * Translates between language values and their names, and lists the cultures for those languages.
 * Both lookups walk the name table generated beside the enum, so they cannot disagree with each
 * other. The culture list is written by hand and needs its own entry when a language is added.
 */
#include "core/SystemLanguage.h"

namespace Glintfield::Scripts::Localization {

std::string_view LanguageName(SystemLanguage language) {
    // The argument is a null pointer, so only its type tells the helper which enum's names are
    // wanted.
    for (const auto& [value, name] : gf_json_enum_names(static_cast<SystemLanguage*>(nullptr))) {
        if (value == language) return name;
    }
    // Reached only by a value outside the name table, such as an integer cast to the enum.
    return "Unknown";
}

std::optional<SystemLanguage> ParseLanguage(std::string_view name) {
    for (const auto& [value, text] : gf_json_enum_names(static_cast<SystemLanguage*>(nullptr))) {
        // The comparison is exact: "German" is found and "german" is not. "Unknown" is in the
        // table too, so it parses to a value instead of nullopt.
        if (text == name) return value;
    }
    return std::nullopt;
}

const std::vector<CultureInfo>& Cultures() {
    using L = SystemLanguage;
    // Built on the first call and shared afterwards, so the returned reference stays valid.
    // Unknown has no culture here.
    static const std::vector<CultureInfo> cultures = {
        {"ar", "Arabic", L::Arabic},       {"zh", "Chinese", L::Chinese},       {"cs", "Czech", L::Czech},
        {"da", "Danish", L::Danish},       {"nl", "Dutch", L::Dutch},           {"en", "English", L::English},
        {"fi", "Finnish", L::Finnish},     {"fr", "French", L::French},         {"de", "German", L::German},
        {"el", "Greek", L::Greek},         {"hu", "Hungarian", L::Hungarian},   {"id", "Indonesian", L::Indonesian},
        {"it", "Italian", L::Italian},     {"ja", "Japanese", L::Japanese},     {"ko", "Korean", L::Korean},
        {"no", "Norwegian", L::Norwegian}, {"pl", "Polish", L::Polish},         {"pt", "Portuguese", L::Portuguese},
        {"ro", "Romanian", L::Romanian},   {"ru", "Russian", L::Russian},       {"es", "Spanish", L::Spanish},
        {"sv", "Swedish", L::Swedish},     {"th", "Thai", L::Thai},             {"tr", "Turkish", L::Turkish},
        {"uk", "Ukrainian", L::Ukrainian}, {"vi", "Vietnamese", L::Vietnamese},
    };
    return cultures;
}

}  // namespace Glintfield::Scripts::Localization
