#include "match3/targets/ScorePopup.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace Glintfield::Scripts::TargetScripts {

const std::array<engine::Color, 6>& ScorePopup::scoresColors() {
    static const std::array<engine::Color, 6> colors = {
        engine::Color{0.95f, 0.30f, 0.30f, 1}, engine::Color{0.35f, 0.65f, 1.00f, 1}, engine::Color{0.40f, 0.85f, 0.35f, 1},
        engine::Color{1.00f, 0.85f, 0.25f, 1}, engine::Color{0.75f, 0.45f, 0.95f, 1}, engine::Color{1.00f, 0.60f, 0.20f, 1}};
    return colors;
}

const std::array<engine::Color, 6>& ScorePopup::scoresColorsOutline() {
    static const std::array<engine::Color, 6> colors = {
        engine::Color{0.45f, 0.05f, 0.05f, 1}, engine::Color{0.05f, 0.20f, 0.50f, 1}, engine::Color{0.05f, 0.35f, 0.05f, 1},
        engine::Color{0.50f, 0.35f, 0.00f, 1}, engine::Color{0.30f, 0.05f, 0.45f, 1}, engine::Color{0.50f, 0.25f, 0.00f, 1}};
    return colors;
}

ScorePopup* ScorePopup::Show(int value, engine::Vector3 position, int color) {
    engine::GameObject* canvas = engine::GameObject::Find("CanvasScore");
    auto* go = engine::GameObject::Create("PopupScore", canvas ? canvas->transform() : nullptr);
    go->transform()->SetPosition(position);
    auto* popup = go->AddComponent<ScorePopup>();
    popup->value = value;
    popup->color = color;
    if (canvas) {
        const std::size_t i = color >= 0 && color < 6 ? static_cast<std::size_t>(color) : 0;
        auto* text = go->AddComponent<engine::Text>();
        text->set_text(std::to_string(value));
        text->color = scoresColors()[i];
        text->outlineColor = scoresColorsOutline()[i];
        text->outlineWidth = 2;
        text->alignment = engine::TextAnchor::MiddleCenter;
    }
    engine::Destroy(go, kLifetime);
    return popup;
}

}  // namespace Glintfield::Scripts::TargetScripts
