#pragma once
// Text placed in the world (score pop-ups over the board). Sizes are in world units, so the text
// scales with the camera and the transform; the anchor says which point of the text block sits
// on the transform's position.
#include <string>

#include "platform/engine/Math.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"

namespace engine {

class TextMesh : public Cloneable<TextMesh, Renderer> {
public:
    std::string text;
    float characterSize = 0.5f;  // font size in world units
    Color color = Color::white();
    bool bold = false;
    float outlineWidth = 0;      // world units
    Color outlineColor = Color::black();
    HorizontalAlign alignment = HorizontalAlign::Center;
    VerticalAlign anchor = VerticalAlign::Middle;
    float wrapWidth = 0;         // world units; 0 = no wrapping
    float lineSpacing = 1.0f;

    // The style and screen rectangle this text gets under a view.
    TextStyle StyleFor(const CameraView& view) const;

    void Draw(RenderBackend& backend, const CameraView& view) override;
    float GetAlpha() const override { return color.a; }
    void SetAlpha(float alpha) override {
        color.a = alpha;
        outlineColor.a = alpha;
    }
};

}  // namespace engine
