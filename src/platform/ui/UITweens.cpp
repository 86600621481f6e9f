/*
 * Builds tweens that read and write one property of an interface component through a pair of small
 * functions. Most calls go through Property, which wraps the pair in a handle check and binds the
 * tween to the component. Fading a Graphic takes the separate Tweens::Fade route, because its
 * alpha is part of a colour.
 */
#include "platform/ui/UITweens.h"

#include "platform/engine/Handle.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIImage.h"

namespace engine::UITweens {
namespace {

// A float, Vector2 or Color property of a component, read and written through a handle so a
// tween outliving its target writes nothing.
template <class C, class T, class Get, class Set>
Tween Property(C& target, T to, float duration, Get get, Set set) {
    // Both lambdas copy this handle and never hold the reference itself, which could dangle once
    // the component is destroyed.
    const Handle<C> h(&target);
    return Tweens::To<T>(
               [h, get]() -> T {
                   C* c = h.get();
                   // With the target gone the getter still has to return something, so it gives a
                   // zero-like default that the setter will not write anywhere.
                   return c ? get(*c) : T{};
               },
               [h, set](T v) {
                   if (C* c = h.get()) set(*c, v);
               },
               to, duration)
        .SetTarget(target);
}

}  // namespace

Tween Fade(Graphic& graphic, float toAlpha, float duration) {
    const Handle<Graphic> h(&graphic);
    // The accessors pass the whole colour, read afresh through the handle, so a tint set while the
    // fade runs is kept.
    return Tweens::Fade(
        graphic, [h] { return h.get() ? h->color : engine::Color::clear(); },
        [h](engine::Color c) {
            if (Graphic* g = h.get()) g->color = c;
        },
        toAlpha, duration);
}

// The type is written engine::Color because this function's name hides it inside the namespace.
// The setter replaces all four channels, so a Fade running on the same graphic would compete with
// it for alpha.
Tween Color(Graphic& graphic, engine::Color to, float duration) {
    return Property(graphic, to, duration, [](Graphic& g) { return g.color; }, [](Graphic& g, engine::Color c) { g.color = c; });
}

Tween Fade(CanvasGroup& group, float toAlpha, float duration) {
    return Property(group, toAlpha, duration, [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float a) { g.alpha = a; });
}

Tween FillAmount(UIImage& image, float to, float duration) {
    return Property(image, to, duration, [](UIImage& i) { return i.fillAmount(); },
                    [](UIImage& i, float v) { i.set_fillAmount(v); });
}

Tween AnchorPos(RectTransform& rect, Vector2 to, float duration) {
    return Property(rect, to, duration, [](RectTransform& r) { return r.anchoredPosition(); },
                    [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); });
}

Tween SizeDelta(RectTransform& rect, Vector2 to, float duration) {
    return Property(rect, to, duration, [](RectTransform& r) { return r.sizeDelta(); },
                    [](RectTransform& r, Vector2 v) { r.SetSizeDelta(v); });
}

Tween VerticalNormalizedPosition(ScrollRect& scroll, float to, float duration) {
    return Property(scroll, to, duration, [](ScrollRect& s) { return s.verticalNormalizedPosition(); },
                    [](ScrollRect& s, float v) { s.set_verticalNormalizedPosition(v); });
}

}  // namespace engine::UITweens
