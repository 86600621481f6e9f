/*
 * Turns a label's fields into a TextStyle and draws it in screen space. Draw maps the box through
 * the placement, picks the font size, has StyleFor build the style and hands both to the backend.
 * Best fit measures with that same StyleFor, so the size it picks matches what is drawn. Font
 * sizes stay in canvas units until StyleFor multiplies them by the scale.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"

namespace engine {
namespace {

// Left-hand anchors take the default branch, just as the upper ones do in VerticalOf.
HorizontalAlign HorizontalOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter: return HorizontalAlign::Center;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight: return HorizontalAlign::Right;
        default: return HorizontalAlign::Left;
    }
}

VerticalAlign VerticalOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight: return VerticalAlign::Middle;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight: return VerticalAlign::Bottom;
        default: return VerticalAlign::Top;
    }
}

}  // namespace

TextStyle Text::StyleFor(float size, float scale, float groupAlpha) const {
    TextStyle s;
    s.size = size * scale;
    s.color = DrawColor(groupAlpha);
    s.bold = bold;
    s.horizontal = HorizontalOf(alignment);
    s.vertical = VerticalOf(alignment);
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.lineSpacing = lineSpacing;
    // The label's own outline wins; the sibling component counts only when outlineWidth is not
    // positive and the component is enabled.
    if (outlineWidth > 0) {
        s.outlineWidth = outlineWidth * scale;
        s.outlineColor = outlineColor;
    } else if (const Outline* o = gameObject() ? gameObject()->GetComponent<Outline>() : nullptr; o && o->enabled()) {
        // A single width stands in for the offset: the larger magnitude, so {2, -2} at scale 1.5
        // gives 3.
        s.outlineWidth = std::max(std::fabs(o->effectDistance.x), std::fabs(o->effectDistance.y)) * scale;
        s.outlineColor = o->effectColor;
    }
    // Makes the outline fade with the text: an outline alpha of 0.5 under text at 0.5 draws at
    // 0.25.
    s.outlineColor.a *= s.color.a;
    return s;
}

float Text::BestFitSize(RenderBackend& backend, float scale, Vector2 box) {
    const Vector3 key{resizeTextMinSize, resizeTextMaxSize, bold ? 1.0f : 0.0f};
    if (fitText_ == text_ && fitBox_ == box && fitScale_ == scale && fitKey_ == key) return fitSize_;
    const float lo = std::max(1.0f, std::min(resizeTextMinSize, resizeTextMaxSize));
    const float hi = std::max(lo, resizeTextMaxSize);
    // The box is in screen units, so candidates are measured scaled, with half a unit of
    // tolerance. Without wrapping the width passed is 0 and the text's full width must fit.
    auto fits = [&](float size) {
        const TextStyle st = StyleFor(size, scale, 1);
        const TextExtent e = backend.MeasureText(st, text_, st.wrap ? box.x : 0);
        return e.size.x <= box.x + 0.5f && e.size.y <= box.y + 0.5f;
    };
    // Whole sizes, largest that fits (the smallest allowed when none does).
    int a = static_cast<int>(std::ceil(lo)), b = static_cast<int>(std::floor(hi));
    // Binary search that relies on larger sizes needing more room. From 10 to 40 it tries 25; if
    // that fits it is kept and 33 is next, otherwise 17.
    int best = a;
    while (a <= b) {
        const int mid = (a + b) / 2;
        if (fits(static_cast<float>(mid))) {
            best = mid;
            a = mid + 1;
        } else {
            b = mid - 1;
        }
    }
    fitText_ = text_;
    fitBox_ = box;
    fitScale_ = scale;
    fitKey_ = key;
    fitSize_ = static_cast<float>(best);
    return fitSize_;
}

void Text::Draw(RenderBackend& backend, const UIPlacement& p, Rect rect, float alpha) {
    if (text_.empty()) return;
    // The vertical scale drives the font size, while the box width follows the horizontal scale.
    const float scale = p.scaleY();
    if (scale <= 0) return;
    const Vector2 centre = p.Apply(rect.center());
    const Vector2 box{rect.width * p.scaleX(), rect.height * scale};
    const Rect area{centre.x - box.x * 0.5f, centre.y - box.y * 0.5f, box.x, box.y};
    const float size = resizeTextForBestFit ? BestFitSize(backend, scale, box) : fontSize;
    // Recorded before the alpha test, so a fully transparent label still reports its size.
    lastSize_ = size;
    TextStyle style = StyleFor(size, scale, alpha);
    if (style.color.a <= 0) return;
    style.rotation = p.rotation();
    // The clip area is an upright rectangle, so a rotated label is drawn unclipped.
    const bool clip = verticalOverflow == VerticalWrapMode::Truncate && p.axisAligned();
    if (clip) backend.PushClip(area);
    backend.DrawText(style, text_, area);
    if (clip) backend.PopClip();
}

}  // namespace engine
