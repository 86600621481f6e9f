#pragma once
// Tweens of interface properties: fades of images, texts and groups, colours, bar fills,
// layout positions and scroll positions. Each tween is bound to its target and dies with it.
// Needs a TweenModule in the engine, as every tween does.
#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;
class ScrollRect;
class UIImage;

namespace UITweens {

// Alpha of an image or a text (only alpha changes; the colour may change meanwhile).
Tween Fade(Graphic& graphic, float toAlpha, float duration);
Tween Color(Graphic& graphic, engine::Color to, float duration);
Tween Fade(CanvasGroup& group, float toAlpha, float duration);
Tween FillAmount(UIImage& image, float to, float duration);
Tween AnchorPos(RectTransform& rect, Vector2 to, float duration);
Tween SizeDelta(RectTransform& rect, Vector2 to, float duration);
Tween VerticalNormalizedPosition(ScrollRect& scroll, float to, float duration);

}  // namespace UITweens
}  // namespace engine
