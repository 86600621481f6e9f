/*
 * Builds the settings panel, hidden at first, with its title, language list, clear button and
 * close button. It goes on the canvas named CanvasGlobal, which is created only when the scene has
 * none. The title and the clear button start with English text and are tied to text ids through
 * Localize.
 */
#include "scenes/SettingsPanel.h"

#include "core/GUIEvents.h"
#include "core/TextIds.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIImage.h"
#include "scenes/LanguageDropdown.h"
#include "scenes/SceneKit.h"

namespace Glintfield::Scenes {

namespace TextIds = Scripts::Localization::TextIds;
using engine::Color;
using engine::SpriteCache;
using engine::UIBuilder;

void BuildSettingsPanel() {
    engine::GameObject* canvas = engine::GameObject::Find("CanvasGlobal");
    if (!canvas) canvas = UIBuilder::CreateCanvas("CanvasGlobal", 10)->gameObject();
    engine::RectTransform* panel = UIBuilder::CreatePanel(canvas->transform(), "Settings", Color(0, 0, 0, 0.55f));
    engine::UIImage* frame = UIBuilder::CreateImage(panel->transform(), "Image", SpriteCache::Get("UI/popup_frame"), {620, 640});
    engine::Transform* f = frame->transform();
    Localize(OutlinedLabel(f, "Title", "Settings", 52, {500, 80}, {0, 240})->transform(), TextIds::Settings);
    PlaceLanguageDropdown(f, {0, 70});
    engine::Button* clear = UIBuilder::CreateButton(f, "ClearProgress", "Clear progress", {380, 90}, {0, -150},
                                                    SpriteCache::Get("UI/button_red"), Color::white(), 30);
    clear->onClick.AddListener([] { Scripts::GUI::GUIEvents::ClearGameProgress(); });
    // The caption is a child of the button named "Text"; if it is not found, the button keeps its
    // English text.
    if (engine::Transform* label = clear->transform()->Find("Text")) Localize(label, TextIds::ClearProgress);
    engine::Button* close = UIBuilder::CreateButton(f, "Close", "", {80, 80}, {270, 280}, SpriteCache::Get("UI/close"));
    engine::GameObject* panelObject = panel->gameObject();
    // The close button is a descendant of the panel, so its listener keeps a plain pointer to it.
    close->onClick.AddListener([panelObject] { panelObject->SetActive(false); });
    // Hidden last, once the children are in place; other code has to activate the panel to show
    // it.
    panelObject->SetActive(false);
}

}  // namespace Glintfield::Scenes
