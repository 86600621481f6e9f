#pragma once
// A straight band between two world points (a lightning or laser between pieces). Either end can
// follow a transform. With a sprite, the picture is stretched along the band; a glow draws a wider,
// fainter band behind it.
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace engine {

class Beam : public Cloneable<Beam, Renderer> {
public:
    Vector3 start;
    Vector3 end;
    Handle<Transform> startTarget;  // when alive, overrides start
    Handle<Transform> endTarget;    // when alive, overrides end
    float width = 0.15f;            // world units
    Color color = Color::white();
    SpriteRef sprite;               // optional
    float glow = 0;                 // extra width of the faint band behind, as a multiple of width

    Vector3 StartPoint() const;
    Vector3 EndPoint() const;

    void Draw(RenderBackend& backend, const CameraView& view) override;
    float GetAlpha() const override { return color.a; }
    void SetAlpha(float alpha) override { color.a = alpha; }
};

}  // namespace engine
