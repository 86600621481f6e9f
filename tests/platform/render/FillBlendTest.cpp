#include <gtest/gtest.h>

#include <array>

#include "platform/render/RenderBackend.h"
#include "platform/render/Texture.h"

namespace engine::test {
namespace {

// Every byte value in every colour channel over a 100 x 100 picture, opaque.
std::shared_ptr<const Texture> AllValues() {
    Image img(100, 100);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            uint8_t* p = img.pixel(x, y);
            p[0] = static_cast<uint8_t>(x + 100 * y);
            p[1] = static_cast<uint8_t>(x * 7 + y * 3);
            p[2] = static_cast<uint8_t>(255 - x - 100 * y);
            p[3] = 255;
        }
    }
    return Texture::FromImage(std::move(img), "all values");
}

// The picture one to one in the lower-left corner, then a fill over `fill` (y-up pixels).
Image PictureUnderFill(int screen, Rect fill, Color colour) {
    auto backend = CreateOffscreenBackend(screen, screen);
    static const auto picture = AllValues();
    const std::array<Vertex, 4> quad{{{{0, 0}, Color::white(), {0, 1}},
                                      {{100, 0}, Color::white(), {1, 1}},
                                      {{100, 100}, Color::white(), {1, 0}},
                                      {{0, 100}, Color::white(), {0, 0}}}};
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    backend->BeginFrame(Color::black());
    backend->DrawTriangles(picture.get(), quad, kQuad);
    backend->FillRect(fill, colour);
    backend->EndFrame();
    return backend->ReadPixels();
}

}  // namespace

// A dimming over the whole screen is blended by our own loop, a small fill by the renderer's: both
// give the same pixels, for every channel value and across alphas.
TEST(FillBlend, LargeFillBlendsExactlyAsTheRendererDoes) {
    for (const Color colour : {Color{0, 0, 0, 0.5f}, Color{0.2f, 0.6f, 1.0f, 0.7f}, Color{1, 1, 1, 1.0f / 255},
                               Color{0.9f, 0.1f, 0.4f, 254.0f / 255}}) {
        // 97 pixels wide: rows that are no whole number of vector steps.
        const Image small = PictureUnderFill(100, {0, 0, 97, 100}, colour);  // under the direct-blend size
        const Image large = PictureUnderFill(700, {0, 0, 97, 700}, colour);
        int differing = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                const uint8_t* s = small.pixel(x, y);
                const uint8_t* l = large.pixel(x, 600 + y);  // rows from the top
                for (int k = 0; k < 4; ++k) differing += s[k] != l[k];
            }
        }
        EXPECT_EQ(differing, 0) << "alpha " << colour.a;
    }
}

}  // namespace engine::test
