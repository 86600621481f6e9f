#include <gtest/gtest.h>

#include "platform/render/StretchCrop.h"

namespace engine::test {
namespace {

Image Pattern(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.pixel(x, y);
            p[0] = static_cast<uint8_t>(x * 37 + y * 11);
            p[1] = static_cast<uint8_t>(x * 5 + y * 71);
            p[2] = static_cast<uint8_t>((x ^ y) * 29);
            p[3] = static_cast<uint8_t>(255 - x * 13);
        }
    }
    return img;
}

struct CropCase {
    const char* name;
    RectInt src;
    int width, height;
    RectInt crop;
    bool flipX, flipY;
};

// A part cut from the stretch is exactly that part of the whole stretch, mirrored or not, for
// enlargements far beyond any screen as well as reductions.
TEST(StretchCrop, APartEqualsThatPartOfTheWholeStretch) {
    const Image src = Pattern(9, 7);
    const CropCase cases[] = {
        {"enlarged", {0, 0, 9, 7}, 90, 70, {13, 21, 40, 30}, false, false},
        {"enlarged region, mirrored", {2, 1, 4, 4}, 64, 48, {0, 5, 33, 20}, true, true},
        {"one source pixel over many", {3, 3, 1, 1}, 50, 40, {10, 10, 5, 5}, false, false},
        {"reduced", {0, 0, 9, 7}, 5, 4, {1, 1, 4, 3}, true, false},
        {"a last row and column", {1, 0, 8, 7}, 31, 29, {30, 28, 1, 1}, false, true},
    };
    for (const CropCase& c : cases) {
        const Image whole = StretchCrop(src, c.src, c.width, c.height, {0, 0, c.width, c.height}, c.flipX, c.flipY);
        const Image part = StretchCrop(src, c.src, c.width, c.height, c.crop, c.flipX, c.flipY);
        ASSERT_EQ(part.width, c.crop.width) << c.name;
        ASSERT_EQ(part.height, c.crop.height) << c.name;
        for (int y = 0; y < part.height; ++y) {
            for (int x = 0; x < part.width; ++x) {
                for (int k = 0; k < 4; ++k) {
                    ASSERT_EQ(part.pixel(x, y)[k], whole.pixel(c.crop.x + x, c.crop.y + y)[k]) << c.name << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(StretchCrop, KeepsColoursAndMirrorsEnds) {
    const Image src = Pattern(4, 3);
    // The same size: an exact copy. Mirrored: the first column is the last.
    const Image same = StretchCrop(src, {0, 0, 4, 3}, 4, 3, {0, 0, 4, 3});
    EXPECT_EQ(same.rgba, src.rgba);
    const Image mirrored = StretchCrop(src, {0, 0, 4, 3}, 4, 3, {0, 0, 4, 3}, true, false);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(mirrored.pixel(0, 1)[k], src.pixel(3, 1)[k]);
    // Enlarged, the corners keep their source pixel's colour.
    const Image big = StretchCrop(src, {0, 0, 4, 3}, 400, 300, {390, 290, 10, 10});
    for (int k = 0; k < 4; ++k) EXPECT_EQ(big.pixel(9, 9)[k], src.pixel(3, 2)[k]);
}

TEST(StretchCrop, RefusesRegionsOutsideThePicture) {
    const Image src = Pattern(4, 4);
    EXPECT_TRUE(StretchCrop(src, {2, 2, 3, 1}, 10, 10, {0, 0, 1, 1}).empty());   // region beyond the picture
    EXPECT_TRUE(StretchCrop(src, {0, 0, 4, 4}, 10, 10, {5, 5, 6, 1}).empty());   // part beyond the stretch
    EXPECT_TRUE(StretchCrop(src, {0, 0, 4, 4}, 0, 10, {0, 0, 1, 1}).empty());    // no size
    EXPECT_TRUE(StretchCrop(Image{}, {0, 0, 1, 1}, 10, 10, {0, 0, 1, 1}).empty());
}

}  // namespace
}  // namespace engine::test
