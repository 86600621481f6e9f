#pragma once
// A sprite (or a plain colour when it has none) filling its box: stretched, nine-sliced, or
// partly filled for progress bars and timers (fillAmount 0..1 cuts the picture horizontally,
// vertically or as a clock sweep; bar fills of a nine-sliced sprite keep its ends in shape). Named UIImage because Image is the CPU picture type.
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// fillOrigin values per method.
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class UIImage : public Cloneable<UIImage, Graphic>, public ISpriteTarget {
public:
    SpriteRef sprite;
    SpriteRef GetAnimatedSprite() const override { return sprite; }
    void SetAnimatedSprite(SpriteRef s) override { sprite = std::move(s); }
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Simple and radial fills: keep the sprite's proportions inside the box.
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
    // A piece of the picture: where it goes in the box and where it samples the sprite (both 0..1).
    struct Cell {
        float s0, t0, s1, t1;
        float u0, v0, u1, v1;
    };
    std::vector<Cell> SlicedCells(Rect box) const;
    void DrawCells(RenderBackend& backend, const UIPlacement& p, Rect r, Color c, const std::vector<Cell>& cells, Rect window);
    void DrawSimple(RenderBackend& backend, const UIPlacement& p, Rect r, Color c);
    void DrawSliced(RenderBackend& backend, const UIPlacement& p, Rect r, Color c);
    void DrawFilled(RenderBackend& backend, const UIPlacement& p, Rect r, Color c);

    float fillAmount_ = 1.0f;
};

}  // namespace engine
