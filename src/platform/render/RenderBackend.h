#pragma once
// Where drawing goes. All coordinates are screen pixels with y up ((0, 0) = bottom-left).
// Implementations provide a few primitives (triangles, rectangles, text, clipping, read-back);
// sprites, nine-slices, lines and polygons are built on them here, so the world renderers and the
// UI draw the same way.
#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/render/Image.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

struct SDL_Window;

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Output size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Offscreen: a new surface of that size. Window: follow the window's drawable size (arguments
    // are ignored, the real size is read back).
    virtual void Resize(int width, int height) = 0;
    virtual bool isOffscreen() const = 0;

    virtual void BeginFrame(Color clear) = 0;
    // Shows the frame (window); offscreen keeps the picture for reading.
    virtual void EndFrame() = 0;

    // Clipping: every draw until the matching PopClip is cut to the rectangle (intersected with the
    // clip already in force).
    virtual void PushClip(Rect screenRect) = 0;
    virtual void PopClip() = 0;
    virtual int clipDepth() const = 0;

    virtual void FillRect(Rect rect, Color color) = 0;
    // Triangles from vertex triples (indices empty) or indexed. `texture` null draws plain colour.
    virtual void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                               std::span<const int> indices = {}) = 0;

    // Text inside `area`, aligned and wrapped as the style says. Text taller or wider than the area
    // is not cut (clip it when needed).
    virtual void DrawText(const TextStyle& style, std::string_view text, Rect area) = 0;
    // The size the text takes; wrapWidth > 0 (with style.wrap) breaks lines at that width.
    virtual TextExtent MeasureText(const TextStyle& style, std::string_view text, float wrapWidth = 0) = 0;

    // The current picture (rows top to bottom, as Image stores them).
    virtual Image ReadPixels() = 0;

    // Built on the primitives above.
    void DrawSprite(const Sprite& sprite, Rect rect, Color tint = Color::white(), bool flipX = false, bool flipY = false);
    // Corners in order bottom-left, bottom-right, top-right, top-left (the sprite's own orientation).
    void DrawSpriteQuad(const Sprite& sprite, const std::array<Vector2, 4>& corners, Color tint = Color::white(),
                        bool flipX = false, bool flipY = false);
    // Nine-slice: corners keep their size (times borderScale), edges and centre stretch.
    void DrawSpriteSliced(const Sprite& sprite, Rect rect, Color tint = Color::white(), float borderScale = 1.0f);
    void DrawLine(Vector2 a, Vector2 b, float thickness, Color color);
    // A strip of connected segments with widths and colours blended from start to end.
    void DrawPolyline(std::span<const Vector2> points, float startWidth, float endWidth, Color startColor,
                      Color endColor, bool loop = false);
    void FillPolygon(std::span<const Vector2> convexPoints, Color color);
    void FillCircle(Vector2 center, float radius, Color color, int segments = 32);
    void DrawRectOutline(Rect rect, float thickness, Color color);

    // Saves the current picture as PNG.
    bool SavePng(const std::string& path);
};

// SDL implementations. The window variant draws into an SDL window created elsewhere.
std::unique_ptr<RenderBackend> CreateOffscreenBackend(int width, int height);
// vsync: present waits for the display. Null when SDL cannot make a renderer for the window.
std::unique_ptr<RenderBackend> CreateWindowBackend(SDL_Window* window, bool vsync, std::string* error = nullptr);

}  // namespace engine
