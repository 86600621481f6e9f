/*
 * Computes just the cropped pixels of a stretched, optionally mirrored picture. The column taps
 * are worked out once, then each output row finds its two source rows and blends four source
 * pixels for each output pixel. Both axes use TapAt, so they share the same rule at the edges.
 */
#include "platform/render/StretchCrop.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Where output pixel i of n (over m source pixels) samples: the two source pixels and the weight
// of the second. Pixel centres map onto pixel centres.
struct Tap {
    int a, b;
    float w;
};
Tap TapAt(int i, int n, int m) {
    // Stretching 2 pixels to 4, output pixel 1 lands on 1.5 * 2 / 4 - 0.5 = 0.25: source pixels 0
    // and 1 with weight 0.25. Pixel 0 lands on -0.25 and is clamped to 0, so edge pixels repeat
    // instead of reading outside.
    const float s = std::clamp((static_cast<float>(i) + 0.5f) * static_cast<float>(m) / static_cast<float>(n) - 0.5f, 0.0f,
                               static_cast<float>(m - 1));
    const int a = static_cast<int>(s);
    return {a, std::min(a + 1, m - 1), s - static_cast<float>(a)};
}

}  // namespace

Image StretchCrop(const Image& image, RectInt src, int width, int height, RectInt crop, bool flipX, bool flipY) {
    if (src.x < 0 || src.y < 0 || src.width <= 0 || src.height <= 0 || src.x + src.width > image.width ||
        src.y + src.height > image.height || width <= 0 || height <= 0 || crop.x < 0 || crop.y < 0 || crop.width <= 0 ||
        crop.height <= 0 || crop.x + crop.width > width || crop.y + crop.height > height) {
        return {};
    }
    Image out(crop.width, crop.height);
    std::vector<Tap> cols(static_cast<size_t>(crop.width));
    for (int x = 0; x < crop.width; ++x) {
        const int at = crop.x + x;
        // The crop offset is added before mirroring, so `crop` counts in the mirrored picture:
        // with width 10 and crop.x 2, the first column samples stretched column 7.
        cols[static_cast<size_t>(x)] = TapAt(flipX ? width - 1 - at : at, width, src.width);
    }
    for (int y = 0; y < crop.height; ++y) {
        const int at = crop.y + y;
        const Tap row = TapAt(flipY ? height - 1 - at : at, height, src.height);
        // Row pointers start at src.x because the taps count from the region's own left edge.
        const uint8_t* r0 = image.pixel(src.x, src.y + row.a);
        const uint8_t* r1 = image.pixel(src.x, src.y + row.b);
        uint8_t* o = out.pixel(0, y);
        for (const Tap& c : cols) {
            const uint8_t* p00 = r0 + c.a * 4;
            const uint8_t* p01 = r0 + c.b * 4;
            const uint8_t* p10 = r1 + c.a * 4;
            const uint8_t* p11 = r1 + c.b * 4;
            for (int k = 0; k < 4; ++k) {
                const float top = static_cast<float>(p00[k]) + (static_cast<float>(p01[k]) - static_cast<float>(p00[k])) * c.w;
                const float bottom = static_cast<float>(p10[k]) + (static_cast<float>(p11[k]) - static_cast<float>(p10[k])) * c.w;
                // Blends across both rows first, then between them. The weights stay within 0 to
                // 1, so the rounded result fits a byte.
                o[k] = static_cast<uint8_t>(std::lround(top + (bottom - top) * row.w));
            }
            o += 4;
        }
    }
    return out;
}

}  // namespace engine
