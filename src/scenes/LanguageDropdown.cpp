/*
 * Puts a caption and a language drop-down under one holder and returns that holder, so a settings
 * panel places both with a single position. Localize ties a label to a text number by adding a
 * component while the label's object is switched off, then puts the object's former state back.
 */
#include "scenes/LanguageDropdown.h"

#include "core/LanguageSelectionGame.h"
#include "core/LocalizeText.h"
#include "core/TextIds.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilder.h"
#include "scenes/SceneKit.h"

namespace Glintfield::Scenes {

namespace TextIds = Scripts::Localization::TextIds;

void Localize(engine::Transform* label, int textNumber) {
    if (!label) return;
    // Added inactive so that its first showing already knows its number.
    engine::GameObject& object = label->gameObject();
    // A label that was hidden before the call must stay hidden, so its own flag is kept.
    const bool shown = object.activeSelf();
    object.SetActive(false);
    object.AddComponent<Scripts::Localization::LocalizeText>()->instanceID = textNumber;
    object.SetActive(shown);
}

engine::Transform* PlaceLanguageDropdown(engine::Transform* parent, engine::Vector2 position) {
    engine::RectTransform* holder = engine::UIBuilder::CreateElement(parent, "Language", {460, 150}, position);
    engine::Text* caption = OutlinedLabel(holder->transform(), "Caption", "Language", 34, {440, 50}, {0, 45});
    Localize(caption->transform(), TextIds::Language);
    engine::Dropdown* box = engine::UIBuilder::CreateDropdown(holder->transform(), "Dropdown", {}, {360, 72}, {0, -25});
    auto* chooser = box->gameObject()->AddComponent<Scripts::Localization::LanguageSelectionGame>();
    // The component and its drop-down sit on the same object, so this plain pointer lives as long
    // as they do.
    chooser->dropdown = box;
    return holder->transform();
}

}  // namespace Glintfield::Scenes
