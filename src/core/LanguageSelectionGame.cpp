/*
 * Fills a drop-down with the cultures that have a text table and loads the table of the one
 * picked. Start builds options and cultures_ side by side, so one index serves both lists and the
 * box. A pick runs through Select, which stores the index, to OnChangeLanguage, which loads the
 * table and records the language's name.
 */
#include "core/LanguageSelectionGame.h"

#include <algorithm>

#include "core/CrosssceneData.h"
#include "core/LocalizationManager.h"
#include "platform/ui/Dropdown.h"

namespace Glintfield::Scripts::Localization {

void LanguageSelectionGame::Start() {
    cultures_.clear();
    options.clear();
    for (const CultureInfo& culture : Cultures()) {
        if (!LocalizationManager::HasTable(culture.language)) continue;
        cultures_.push_back(culture);
        options.emplace_back(culture.englishName);
    }
    const auto start = LocalizationManager::GetSystemLanguage(LocalizationManager::_debugSettings);
    // Stays -1 when the start language is not listed; the box then shows entry 0.
    value = -1;
    for (std::size_t i = 0; i < cultures_.size(); ++i) {
        if (start && cultures_[i].englishName == LanguageName(*start)) value = static_cast<int>(i);
    }
    if (engine::Dropdown* box = dropdown.get()) {
        box->ClearOptions();
        box->AddOptions(options);
        // Set without notifying, so showing the first choice loads no table.
        box->SetValueWithoutNotify(std::max(value, 0));
        box->onValueChanged.RemoveAllListeners();
        box->onValueChanged.AddListener([this](int index) { Select(index); });
    }
}

void LanguageSelectionGame::Select(int index) {
    value = index;
    OnChangeLanguage();
}

void LanguageSelectionGame::OnChangeLanguage() {
    if (value < 0 || value >= static_cast<int>(cultures_.size())) return;
    const SystemLanguage language = cultures_[static_cast<std::size_t>(value)].language;
    LocalizationManager::LoadLanguage(language);
    Core::CrosssceneData::selectedLanguage = std::string(LanguageName(language));
}

}  // namespace Glintfield::Scripts::Localization
