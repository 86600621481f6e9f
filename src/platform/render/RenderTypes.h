#pragma once
// Plain values passed to the drawing backend. Every position here is in SCREEN PIXELS WITH Y UP:
// (0, 0) is the bottom-left corner of the output, as world space and input use.
#include <cstdint>
#include <string>

#include "platform/engine/Math.h"

namespace engine {

// One corner of a triangle: where it lands, its colour (multiplies the texture) and where it
// samples the texture (0..1 over the whole texture, v = 0 at the top row of the picture).
struct Vertex {
    Vector2 position;
    Color color = Color::white();
    Vector2 uv;
};

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// How a piece of text looks. Sizes are in output pixels.
struct TextStyle {
    float size = 32;                  // nominal font size (em height) in pixels
    Color color = Color::white();
    bool bold = false;
    float outlineWidth = 0;           // pixels; 0 = none. Drawn under the fill.
    Color outlineColor = Color::black();
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool wrap = false;                // break lines at spaces to stay within the area's width
    float lineSpacing = 1.0f;         // multiplies the font's line height
    float rotation = 0;               // degrees, counter-clockwise about the area's centre
};

// Text laid out for drawing: the size it takes and the number of lines.
struct TextExtent {
    Vector2 size;
    int lines = 0;
};

// Nine-slice insets (left, bottom, right, top) shrunk together where the box is smaller than its
// borders, so corners never fold over each other.
inline void FitSliceBorders(float& left, float& bottom, float& right, float& top, float width, float height) {
    if (left + right > width && left + right > 0) {
        const float k = width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > height && bottom + top > 0) {
        const float k = height / (bottom + top);
        bottom *= k;
        top *= k;
    }
}

inline uint8_t ColorByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace engine
