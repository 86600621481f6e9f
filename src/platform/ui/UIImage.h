#pragma once
// A sprite (or a plain colour when it has none) filling its box: stretched, nine-sliced, or
// partly filled for progress bars and timers (fillAmount 0..1 cuts the picture horizontally,
// vertically or as a clock sweep). Named UIImage because Image is the CPU picture type.
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// fillOrigin values per method.
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class UIImage : public Cloneable<UIImage, Graphic> {
public:
    SpriteRef sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Simple and Filled: keep the sprite's proportions inside the box.
    bool preserveAspect = false;
    // Sliced: draw the middle piece.
    bool fillCenter = true;
    // Sliced: larger values make the corners smaller.
    float pixelsPerUnitMultiplier = 1.0f;

    float fillAmount() const { return fillAmount_; }
    void set_fillAmount(float value) { fillAmount_ = Mathf::Clamp01(value); }

    // Sizes the box to the sprite's pixels.
    void SetNativeSize();
    // The part of the box the picture covers (preserveAspect applied).
    Rect DrawRect(Rect box) const;

    void Draw(RenderBackend& backend, const UIPlacement& placement, Rect rect, float alpha) override;

private:
    void DrawSimple(RenderBackend& backend, const UIPlacement& p, Rect r, Color c);
    void DrawSliced(RenderBackend& backend, const UIPlacement& p, Rect r, Color c);
    void DrawFilled(RenderBackend& backend, const UIPlacement& p, Rect r, Color c);

    float fillAmount_ = 1.0f;
};

}  // namespace engine
