/*
 * Checks sprites that are drawn by recipe, from their names and stated sizes down to the finished
 * pixels. A name leads through Info to the stated size and through Get to a cached picture, and
 * the tests hold the two against each other. Tests that just read use the shared catalogue, so
 * pictures drawn by one can serve the next. Tests that add recipes, clear the cache or count
 * warnings build their own catalogue, because such changes would otherwise leak into the rest.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/art/ArtCatalogue.h"
#include "platform/engine/Debug.h"

using namespace engine;

namespace {

// Reduces a picture to one flag per pixel, set from alpha 128 up. Alpha is the last of four bytes,
// hence the start at 3 and the step of 4. Colour is dropped, so two masks differ only where the
// outlines do.
std::vector<bool> AlphaMask(const Image& img) {
    std::vector<bool> m;
    for (size_t i = 3; i < img.rgba.size(); i += 4) m.push_back(img.rgba[i] >= 128);
    return m;
}

// Drawn translucent on purpose: board cells let the backdrop through, the thin jelly layer and
// the empty pin slot show what lies beneath, particles are tinted and blended by the emitter.
const std::set<std::string> kSeeThrough{"Squares/cell_light", "Squares/cell_dark", "Squares/jelly_1", "Hero/puzzle_pin_slot",
                                        "Particles/soft_dot", "Particles/smoke"};

}  // namespace

TEST(ArtCatalogue, EveryNameDrawsAVisibleSpriteOfItsStatedSize) {
    const ArtCatalogue& cat = ArtCatalogue::Shared();
    const std::vector<std::string> names = cat.Names();
    // The floor on the count keeps the loop below from passing on an empty or badly shrunken list.
    ASSERT_GT(names.size(), 100u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "duplicate names";
    for (const std::string& name : names) {
        const SpriteInfo* info = cat.Info(name);
        // Has to be an ASSERT, since the size checks below dereference info; the same goes for
        // img.
        ASSERT_NE(info, nullptr) << name;
        const Image* img = cat.Get(name);
        ASSERT_NE(img, nullptr) << name;
        EXPECT_FALSE(img->empty()) << name;
        EXPECT_EQ(img->width, info->width) << name;
        EXPECT_EQ(img->height, info->height) << name;
        EXPECT_EQ(img->rgba.size(), static_cast<size_t>(img->width) * img->height * 4) << name;
        EXPECT_GT(info->pixelsPerUnit, 0) << name;
        EXPECT_TRUE(info->pivot.x >= 0 && info->pivot.x <= 1 && info->pivot.y >= 0 && info->pivot.y <= 1) << name;
        size_t opaque = 0, visible = 0;
        for (size_t i = 3; i < img->rgba.size(); i += 4) {
            // The comparison adds 0 or 1. Alpha 250 and up counts in both sums, 100 to 249 in
            // visible alone.
            opaque += img->rgba[i] >= 250;
            visible += img->rgba[i] >= 100;
        }
        // Bytes / 4 is the pixel count, and / 50 takes 2 % of it: a 100 x 100 sprite has 40000
        // bytes, so more than 200 pixels must be visible.
        EXPECT_GT(visible, img->rgba.size() / 4 / 50) << name << " is barely visible";
        if (!kSeeThrough.count(name)) {
            EXPECT_GT(opaque, 0u) << name << " has no opaque pixel";
        }
    }
}

TEST(ArtCatalogue, HoldsTheSpritesTheGameAsksFor) {
    const ArtCatalogue& cat = ArtCatalogue::Shared();
    std::vector<std::string> wanted;
    for (int i = 0; i < 6; ++i) {
        const std::string p = "Items/piece_" + std::to_string(i);
        // The empty suffix asks for the plain piece, so each number adds four names here and two
        // more below.
        for (const char* suffix : {"", "_striped_h", "_striped_v", "_package"}) wanted.push_back(p + suffix);
        wanted.push_back("Items/marmalade_" + std::to_string(i));
        wanted.push_back("Items/time_bomb_" + std::to_string(i));
    }
    for (const char* boost : {"ExtraMoves", "Packages", "Stripes", "ExtraTime", "Bomb", "MulticolorCandy", "FreeMove",
                              "ExplodeArea", "Marmalade"})
        wanted.push_back(std::string("Boosters/") + boost);
    for (const char* n : {"Items/multicolor", "Items/ingredient_0", "Items/ingredient_1", "Items/spiral", "Squares/cell_light",
                          "Squares/cell_dark", "Squares/jelly_1", "Squares/jelly_2", "Squares/solid_1", "Squares/solid_3",
                          "Squares/big_block", "UI/star_filled", "UI/star_empty", "UI/heart", "UI/coin", "Map/level_locked",
                          "Hero/pin_long", "Hero/chest_open", "Hero/lava_drop", "Hero/water_drop"})
        wanted.push_back(n);
    // EXPECT rather than ASSERT, so one run lists all the missing names.
    for (const std::string& n : wanted) EXPECT_TRUE(cat.Has(n)) << n;
    EXPECT_EQ(cat.Info("Squares/big_block")->width, 2 * cat.Info("Squares/cell_light")->width);
}

TEST(ArtCatalogue, PieceColoursHaveDifferentSilhouettes) {
    const ArtCatalogue& cat = ArtCatalogue::Shared();
    std::vector<std::vector<bool>> masks;
    for (int i = 0; i < 6; ++i) masks.push_back(AlphaMask(*cat.Get("Items/piece_" + std::to_string(i))));
    for (int a = 0; a < 6; ++a)
        for (int b = a + 1; b < 6; ++b) {
            // differ counts pixels inside exactly one of the two shapes, either those inside at
            // least one. With 300 differing out of 2000 the ratio is 0.15, which passes. Both
            // masks are walked with the size of the first, so the pieces must share one picture
            // size.
            size_t differ = 0, either = 0;
            for (size_t k = 0; k < masks[a].size(); ++k) {
                differ += masks[a][k] != masks[b][k];
                either += masks[a][k] || masks[b][k];
            }
            // Two blank pictures would make the ratio below a division by zero.
            ASSERT_GT(either, 0u);
            // at least 12 % of the combined outline area belongs to only one of the two shapes
            EXPECT_GT(static_cast<double>(differ) / static_cast<double>(either), 0.12) << "piece_" << a << " vs piece_" << b;
        }
}

TEST(ArtCatalogue, DrawingIsDeterministicAndCached) {
    ArtCatalogue cat;
    const std::vector<std::string> sample{"Items/piece_3", "Items/multicolor", "Squares/sugar", "Hero/gold_pile", "UI/button_green"};
    std::vector<std::vector<uint8_t>> first;
    for (const std::string& n : sample) {
        const Image* img = cat.Get(n);
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(cat.Get(n), img) << "second Get must hit the cache";
        // The bytes are copied, because the picture behind img belongs to the cache that is
        // emptied below.
        first.push_back(img->rgba);
    }
    // Without this the loop would compare the cached pictures with themselves. The second
    // catalogue shows that the pixels do not depend on the instance either.
    cat.ClearCache();
    ArtCatalogue other;
    for (size_t i = 0; i < sample.size(); ++i) {
        EXPECT_EQ(cat.Get(sample[i])->rgba, first[i]) << sample[i];
        EXPECT_EQ(other.Get(sample[i])->rgba, first[i]) << sample[i];
    }
}

TEST(ArtCatalogue, UnknownNameGivesNullWithAWarning) {
    ArtCatalogue cat;
    LogCapture log;
    // Pieces are numbered 0 to 5, so this is the first number past the end.
    EXPECT_EQ(cat.Get("Items/piece_6"), nullptr);
    EXPECT_EQ(cat.Get(""), nullptr);
    EXPECT_TRUE(log.Contains("Items/piece_6", LogLevel::Warning));
    // Counted before the Info and Has calls, so the two warnings come from the two failed Get
    // calls alone.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_EQ(cat.Info("nope"), nullptr);
    EXPECT_FALSE(cat.Has("nope"));
}

TEST(ArtCatalogue, AddReplacesARecipeAndItsCachedPixels) {
    ArtCatalogue cat;
    const size_t count = cat.Names().size();
    const Image* before = cat.Get("UI/plus");
    ASSERT_NE(before, nullptr);
    SpriteInfo info;
    info.name = "UI/plus";
    info.width = 8;
    info.height = 4;
    // Reusing a name replaces its recipe, and the next Get must draw the new size instead of
    // returning the cached picture. The old pointer is not used after this call.
    cat.Add(info, [](Canvas2D& c) { c.Clear(Color::red()); });
    const Image* after = cat.Get("UI/plus");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->width, 8);
    EXPECT_EQ(after->pixel(3, 2)[0], 255);
    EXPECT_EQ(cat.Names().size(), count);
    // Only the name changes; the 8 x 4 size carries over from above.
    info.name = "Game/extra";
    cat.Add(info, nullptr);  // no recipe: a transparent picture of the stated size
    ASSERT_NE(cat.Get("Game/extra"), nullptr);
    EXPECT_EQ(cat.Get("Game/extra")->width, 8);
    EXPECT_EQ(cat.Names().back(), "Game/extra");
}

TEST(ArtCatalogue, ContactSheetShowsEverySprite) {
    // the shared catalogue's sprites are already drawn by the first test, which keeps this one quick
    const ArtCatalogue& cat = ArtCatalogue::Shared();
    EXPECT_TRUE(cat.ContactSheet(0).empty());
    EXPECT_TRUE(cat.ContactSheet(-3).empty());
    const Image sheet1 = cat.ContactSheet(16);
    ASSERT_FALSE(sheet1.empty());
    const size_t n = cat.Names().size();
    // Rounds up to whole rows of 16: 101 sprites give 116 / 16 = 7 rows, the last one partly
    // filled.
    const int rows = static_cast<int>((n + 15) / 16);
    // A 6 pixel margin comes first, then 206 pixels for each column.
    EXPECT_EQ(sheet1.width, 6 + 16 * 206);
    EXPECT_EQ(sheet1.height, 6 + rows * 206);
    // The sheet has to be opaque even where sprites are see-through. ASSERT stops at the first bad
    // pixel instead of reporting thousands.
    for (size_t i = 3; i < sheet1.rgba.size(); i += 4) ASSERT_EQ(sheet1.rgba[i], 255);
    // the first cell holds piece_0 (red) at its centre
    const uint8_t* centre = sheet1.pixel(6 + 100, 6 + 100);
    EXPECT_GT(centre[0], 150);
    EXPECT_LT(centre[2], 120);
}
