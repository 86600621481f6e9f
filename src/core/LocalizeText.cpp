/*
 * Puts a label's localized text on it and keeps it current while enabled. Awake looks for the
 * label; OnEnable takes the text it finds there as the default, applies the entry and subscribes
 * to language changes; OnDisable ends that subscription.
 */
#include "core/LocalizeText.h"

#include "core/LocalizationManager.h"
#include "core/UiLabel.h"
#include "platform/ui/Text.h"

namespace Glintfield::Scripts::Localization {

void LocalizeText::Awake() {
    if (gameObject()) textObject = Core::UiLabel::Find(*gameObject());
}

void LocalizeText::OnEnable() {
    if (KeepsAuthoredText(instanceID)) return;
    engine::Text* label = textObject.get();
    // Looks again when there is no label yet or the earlier one is gone.
    if (!label && gameObject()) {
        label = Core::UiLabel::Find(*gameObject());
        textObject = label;
    }
    if (!label) return;
    _originalText = label->text();
    Apply();
    // A label on screen follows a language switch at once rather than at its next showing.
    languageChanged_ = LocalizationManager::OnLanguageChanged().Subscribe([this] { Apply(); });
}

void LocalizeText::OnDisable() { languageChanged_.Reset(); }

void LocalizeText::Apply() {
    engine::Text* label = textObject.get();
    if (!label) return;
    _currentText = LocalizationManager::GetText(instanceID, _originalText);
    label->set_text(_currentText);
}

}  // namespace Glintfield::Scripts::Localization
