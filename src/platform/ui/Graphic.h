#pragma once
// Base of every drawn interface element (images, texts). It draws into its RectTransform's box;
// the owning canvas decides where that box lands on screen.
#include "platform/anim/IColorTarget.h"
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/RenderBackend.h"
#include "platform/ui/Canvas.h"

namespace engine {

class RectTransform;
class Transform;

// Where an element's local points land on screen: an affine map (translation, rotation, scale).
struct UIPlacement {
    Vector2 origin;
    Vector2 ax{1, 0};  // screen step per local unit of x
    Vector2 ay{0, 1};  // screen step per local unit of y

    Vector2 Apply(Vector2 local) const { return origin + ax * local.x + ay * local.y; }
    // Local point under a screen point; nullopt when the element is squashed to nothing.
    std::optional<Vector2> Inverse(Vector2 screen) const;
    float scaleX() const { return ax.Magnitude(); }
    float scaleY() const { return ay.Magnitude(); }
    // Degrees, counter-clockwise.
    float rotation() const;
    bool axisAligned() const { return ax.y == 0 && ay.x == 0 && ax.x >= 0 && ay.y >= 0; }
    Rect ScreenBounds(Rect local) const;

    static UIPlacement Of(const Transform& transform, const CanvasSpace& space);
};

class Graphic : public Component, public IColorTarget {
public:
    Color color = Color::white();
    // Animations drive the colour of interface graphics like that of sprites.
    Color GetAnimatedColor() const override { return color; }
    void SetAnimatedColor(Color c) override { color = c; }
    // Catches the pointer (and so hides what lies beneath it from the pointer).
    bool raycastTarget = true;

    // The element's box (added when the object has none).
    RectTransform& rectTransform() const;
    Canvas* canvas() const;

    // A colour the controls lay over `color` (pressed, disabled); white by default.
    Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }

    // Draws `rect` (the element's local box) at `placement`, with the group opacity `alpha`.
    virtual void Draw(RenderBackend& backend, const UIPlacement& placement, Rect rect, float alpha) = 0;
    // Whether a local point inside the box counts as a hit.
    virtual bool HitTest(Vector2 local, Rect rect) const { return rect.Contains(local); }

    float GetAlpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }

    void Awake() override;

protected:
    Color DrawColor(float groupAlpha) const {
        const Color c = color * tint_;
        return {c.r, c.g, c.b, c.a * groupAlpha};
    }

private:
    Color tint_ = Color::white();
};

}  // namespace engine
