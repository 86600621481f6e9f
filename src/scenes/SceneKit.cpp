/*
 * Builds the parts that scenes share: outlined labels, the main camera, the service objects and a
 * whole simple screen. BuildScreen makes the canvas first, then the background, title, subtitle
 * and button column as its children, and returns the canvas's transform so the caller can add
 * more. The order counts, because later siblings are drawn over earlier ones and the background
 * has to stay behind.
 */
#include "scenes/SceneKit.h"

#include "core/LocalizationManager.h"
#include "core/SceneEventHandler.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIImage.h"

namespace Glintfield::Scenes {

using engine::UIBuilder;

engine::Text* OutlinedLabel(engine::Transform* parent, const std::string& name, const std::string& text, float size,
                            engine::Vector2 box, engine::Vector2 position) {
    return OutlinedLabel(parent, name, text, size, box, position, engine::TextAnchor::MiddleCenter);
}

// Both overloads end here, so the label style is set in one place; the shorter one passes
// MiddleCenter.
engine::Text* OutlinedLabel(engine::Transform* parent, const std::string& name, const std::string& text, float size,
                            engine::Vector2 box, engine::Vector2 position, engine::TextAnchor alignment) {
    engine::Text* t = UIBuilder::CreateText(parent, name, text, size, box, position, alignment, engine::Color::white());
    t->bold = true;
    t->outlineWidth = 2;
    t->outlineColor = engine::Color::FromBytes(40, 30, 70);
    return t;
}

void CreateMainCamera(engine::Color background) {
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->set_tag("MainCamera");
    go->transform()->SetPosition({0, 0, -10});
    auto* cam = go->AddComponent<engine::Camera>();
    // orthographicSize is half the visible height, so 6.4 gives a view 12.8 units tall.
    cam->orthographicSize = 6.4f;
    cam->backgroundColor = background;
}

void PlaceSharedServices() {
    engine::GameObject::Create("SceneEventHandler")->AddComponent<Scripts::Core::SceneEventHandler>();
    engine::GameObject::Create("LocalizationManager")->AddComponent<Scripts::Localization::LocalizationManager>();
}

engine::Transform* BuildScreen(const std::string& backgroundSprite, const std::string& title, const std::string& subtitle,
                               const std::vector<RouteButton>& buttons) {
    engine::Canvas* canvas = UIBuilder::CreateCanvas("Canvas");
    engine::Transform* root = canvas->transform();
    UIBuilder::CreatePanel(root, "Background", engine::Color::white(), engine::SpriteCache::Get(backgroundSprite));
    // Outlined so the titles read on any background.
    engine::Text* heading = UIBuilder::CreateText(root, "Title", title, 72, {680, 110}, {0, 470},
                                                  engine::TextAnchor::MiddleCenter, engine::Color::FromBytes(255, 222, 90));
    heading->bold = true;
    heading->outlineWidth = 4;
    heading->outlineColor = engine::Color::FromBytes(70, 30, 90);
    engine::Text* sub = UIBuilder::CreateText(root, "Subtitle", subtitle, 32, {660, 90}, {0, 380},
                                              engine::TextAnchor::MiddleCenter, engine::Color::white());
    sub->outlineWidth = 2;
    sub->outlineColor = engine::Color::FromBytes(40, 40, 80);
    engine::RectTransform* column = UIBuilder::CreateElement(root, "Buttons", {560, 800}, {0, -120});
    const std::vector<std::string> looks = {"UI/button_green", "UI/button_blue", "UI/button_orange", "UI/button_red"};
    // Buttons go down from 300 in steps of 116, their height of 96 plus a gap of 20: 300, 184, 68
    // and so on.
    float y = 300;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const RouteButton& b = buttons[i];
        // The looks repeat after four: the fifth button (i = 4) is green again, since 4 % 4 is 0.
        engine::Button* button = UIBuilder::CreateButton(column->transform(), b.name, b.label, {480, 96}, {0, y},
                                                         engine::SpriteCache::Get(looks[i % looks.size()]),
                                                         engine::Color::white(), 34);
        // An empty std::function throws when it is called, so a button without an action gets no
        // listener.
        if (b.onClick) button->onClick.AddListener(b.onClick);
        y -= 116;
    }
    return root;
}

}  // namespace Glintfield::Scenes
