/*
 * Creates a short-lived number at a given point and tints it from two tables derived from the
 * piece colours. Show builds the object, adds the text only when the score canvas exists, and
 * schedules the object's destruction at once, so callers have nothing to clean up. The tables are
 * built on first use and shared by all later pop-ups.
 */
#include "match3/targets/ScorePopup.h"

#include <string>

#include "platform/art/ArtStyle.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Glintfield::Scripts::TargetScripts {

// The pieces' own colours (red, yellow, green, blue, purple, orange), lightened so the digits read
// over the piece that made them, with a dark outline of the same hue.
const std::array<engine::Color, 6>& ScorePopup::scoresColors() {
    static const std::array<engine::Color, 6> colors = [] {
        std::array<engine::Color, 6> out{};
        for (int i = 0; i < 6; ++i) {
            const engine::Color c = engine::art::PieceColour(i);
            // Moves each channel 35% of the way to white: 0 becomes 0.35, 0.2 becomes 0.48 and 1
            // stays 1.
            out[static_cast<std::size_t>(i)] = {0.35f + 0.65f * c.r, 0.35f + 0.65f * c.g, 0.35f + 0.65f * c.b, 1};
        }
        return out;
    }();
    return colors;
}

const std::array<engine::Color, 6>& ScorePopup::scoresColorsOutline() {
    static const std::array<engine::Color, 6> colors = [] {
        std::array<engine::Color, 6> out{};
        for (int i = 0; i < 6; ++i) {
            const engine::Color c = engine::art::PieceColour(i);
            // Scales all channels alike, which darkens the colour but keeps its hue: 0.2 becomes
            // 0.07.
            out[static_cast<std::size_t>(i)] = {0.35f * c.r, 0.35f * c.g, 0.35f * c.b, 1};
        }
        return out;
    }();
    return colors;
}

ScorePopup* ScorePopup::Show(int value, engine::Vector3 position, int color) {
    engine::GameObject* canvas = engine::GameObject::Find("CanvasScore");
    auto* go = engine::GameObject::Create("PopupScore", canvas ? canvas->transform() : nullptr);
    // In front of the pieces, at the piece.
    go->transform()->SetPosition({position.x, position.y, position.z - 1});
    auto* popup = go->AddComponent<ScorePopup>();
    popup->value = value;
    popup->color = color;
    if (canvas) {
        // A colour outside 0..5 falls back to the first tint, which keeps the table lookups below
        // in range.
        const std::size_t i = color >= 0 && color < 6 ? static_cast<std::size_t>(color) : 0;
        auto* text = go->AddComponent<engine::Text>();
        text->set_text(std::to_string(value));
        text->color = scoresColors()[i];
        text->outlineColor = scoresColorsOutline()[i];
        text->outlineWidth = 3;
        text->fontSize = kFontSize;
        text->bold = true;
        text->alignment = engine::TextAnchor::MiddleCenter;
        text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
        text->rectTransform().SetSizeDelta({kBoxWidth, kFontSize * 1.5f});
    }
    // Runs with or without a canvas, so a pop-up without text goes away too; the returned pointer
    // must not be kept past the lifetime.
    engine::Destroy(go, kLifetime);
    return popup;
}

}  // namespace Glintfield::Scripts::TargetScripts
