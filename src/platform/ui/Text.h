#pragma once
// A label drawn inside its box: size, colour, alignment, bold, wrapping, an optional outline
// (own fields or an Outline component) and best fit, which shrinks the size until the text fits.
#include <string>

#include "platform/render/RenderTypes.h"
#include "platform/ui/Graphic.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Cloneable<Text, Graphic> {
public:
    Text() { raycastTarget = false; }

    const std::string& text() const { return text_; }
    void set_text(std::string value) { text_ = std::move(value); }

    float fontSize = 32;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    float lineSpacing = 1.0f;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    // Truncate cuts what runs past the bottom of the box.
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    bool resizeTextForBestFit = false;
    float resizeTextMinSize = 10;
    float resizeTextMaxSize = 40;
    // Outline in canvas units; 0 leaves it to an Outline component, if any.
    float outlineWidth = 0;
    Color outlineColor = Color::black();

    // The size used at the last draw (best fit may have lowered it).
    float lastDrawnFontSize() const { return lastSize_; }
    // The style this label draws with at a given canvas-to-screen scale.
    TextStyle StyleFor(float size, float screenScale, float groupAlpha) const;

    void Draw(RenderBackend& backend, const UIPlacement& placement, Rect rect, float alpha) override;

private:
    float BestFitSize(RenderBackend& backend, float scale, Vector2 screenSize);

    std::string text_;
    float lastSize_ = 0;
    // Best-fit result for the last text and box, so it is searched once, not every frame.
    std::string fitText_;
    Vector2 fitBox_{-1, -1};
    float fitScale_ = -1;
    Vector3 fitKey_{-1, -1, -1};  // min, max, bold
    float fitSize_ = 0;
};

// Draws an outline around a sibling Text.
class Outline : public Cloneable<Outline> {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
};

}  // namespace engine
