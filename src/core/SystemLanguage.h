#pragma once
// Languages by the names the text tables are filed under ("Localization/English").
#include <optional>
#include <string_view>
#include <vector>

#include "platform/json/JsonRecord.h"

namespace Glintfield::Scripts::Localization {

enum class SystemLanguage {
    Arabic, Chinese, Czech, Danish, Dutch, English, Finnish, French, German, Greek, Hungarian, Indonesian,
    Italian, Japanese, Korean, Norwegian, Polish, Portuguese, Romanian, Russian, Spanish, Swedish, Thai,
    Turkish, Ukrainian, Vietnamese, Unknown,
};
GF_JSON_ENUM_BY_NAME(SystemLanguage, Arabic, Chinese, Czech, Danish, Dutch, English, Finnish, French, German, Greek,
                     Hungarian, Indonesian, Italian, Japanese, Korean, Norwegian, Polish, Portuguese, Romanian,
                     Russian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, Unknown)

std::string_view LanguageName(SystemLanguage language);
std::optional<SystemLanguage> ParseLanguage(std::string_view name);

// A culture the platform knows: its English name is the language's name ("German").
struct CultureInfo {
    std::string_view name;         // "de"
    std::string_view englishName;  // "German"
    SystemLanguage language;
};
const std::vector<CultureInfo>& Cultures();

}  // namespace Glintfield::Scripts::Localization
