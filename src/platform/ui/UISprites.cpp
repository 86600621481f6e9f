/*
 * Draws white shapes pixel by pixel on the CPU and keeps each finished sprite for the life of the
 * program. RoundedRect and Circle clamp the requested size, look it up in their own cache, and on
 * a miss have Shape fill an image whose alpha comes from Coverage.
 */
#include "platform/ui/UISprites.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "platform/render/Image.h"

namespace engine {
namespace {

// Coverage of a pixel by a rounded box of half-size h and corner radius r (centre at origin).
float Coverage(float x, float y, float hx, float hy, float r) {
    // The distance to the outline is negative inside; subtracting it from 0.5 gives a ramp one
    // pixel wide, so a pixel centred on the outline gets alpha 0.5.
    const float qx = std::fabs(x) - (hx - r), qy = std::fabs(y) - (hy - r);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
    return std::clamp(0.5f - outside, 0.0f, 1.0f);
}

Image Shape(int w, int h, float r) {
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float a = Coverage(x + 0.5f - w * 0.5f, y + 0.5f - h * 0.5f, w * 0.5f, h * 0.5f, r);
            uint8_t* p = img.pixel(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(a * 255));
        }
    }
    return img;
}

}  // namespace

SpriteRef UISprites::RoundedRect(int radius) {
    static std::map<int, SpriteRef> cache;
    radius = std::clamp(radius, 1, 256);
    // Looked up after clamping, so radius 0 and radius 1 share one entry.
    SpriteRef& s = cache[radius];
    if (!s) {
        // Radius 16 gives a 36-pixel image with 17-pixel borders, leaving 2 solid pixels in the
        // middle to stretch.
        const int size = radius * 2 + 4;
        const float b = static_cast<float>(radius + 1);
        s = Sprite::FromImage(Shape(size, size, static_cast<float>(radius)), "ui_rounded_" + std::to_string(radius),
                              {0.5f, 0.5f}, 100.0f, Vector4{b, b, b, b});
    }
    return s;
}

SpriteRef UISprites::Circle(int diameter) {
    static std::map<int, SpriteRef> cache;
    diameter = std::clamp(diameter, 2, 1024);
    SpriteRef& s = cache[diameter];
    if (!s) s = Sprite::FromImage(Shape(diameter, diameter, diameter * 0.5f), "ui_circle_" + std::to_string(diameter));
    return s;
}

}  // namespace engine
