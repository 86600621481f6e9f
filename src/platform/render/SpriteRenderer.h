#pragma once
// Draws a sprite at its transform. Simple mode: the sprite's size (pixels / pixels-per-unit) times
// the transform's scale. Sliced and Tiled: `size` (local units) is filled with a nine-slice or with
// repeats of the sprite.
#include "platform/engine/Math.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer : public Cloneable<SpriteRenderer, Renderer> {
public:
    SpriteRef sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vector2 size{0, 0};  // used by Sliced and Tiled; zero = the sprite's own size

    // Size in local units before the transform's scale.
    Vector2 DrawSize() const;
    // World-space axis-aligned bounds of what is drawn (empty without a sprite).
    Rect Bounds() const;

    void Draw(RenderBackend& backend, const CameraView& view) override;
    float GetAlpha() const override { return color.a; }
    void SetAlpha(float alpha) override { color.a = alpha; }
};

}  // namespace engine
