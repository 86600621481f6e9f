#pragma once
// Text numbers with their default texts, as the target catalogue and language pickers carry them.
#include <string>

#include "core/SystemLanguage.h"
#include "platform/json/JsonRecord.h"

namespace Glintfield::Scripts::Localization {

struct LocalizationIndex {
    std::string text;
    int index = 0;
};
GF_JSON_RECORD(LocalizationIndex, text, index)

struct LocalizationIndexFolder {
    LocalizationIndex description;
    LocalizationIndex failed;
};
GF_JSON_RECORD(LocalizationIndexFolder, description, failed)

struct LanguageObject {
    SystemLanguage language = SystemLanguage::English;
    std::string text;
};
GF_JSON_RECORD(LanguageObject, language, text)

}  // namespace Glintfield::Scripts::Localization
