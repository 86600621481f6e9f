/*
 * Tests text, the sprite cache, screenshots, particles, beams and lines against rendered pixels or
 * measured values. Text tests use a wider output and mostly draw through a temporary overlay pass,
 * then count lit pixels in a region. The asset tests follow a sprite name through the file
 * resolver, then the generators, and finally to a placeholder. PNG files are written to the test
 * temp directory and read back.
 */
#include <filesystem>
#include <fstream>

#include "RenderFixture.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/render/Beam.h"
#include "platform/render/ImageFile.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"

namespace engine::test {
namespace {

// Counts pixels whose red, green and blue add up to more than threshold. The region is in y-up
// pixels, excludes its right and top edges, and must lie inside the image because nothing clamps
// it.
int CountLit(const Image& img, Rect r, int threshold = 60) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
            const uint8_t* p = img.pixel(x, img.height - 1 - y);
            if (p[0] + p[1] + p[2] > threshold) ++n;
        }
    }
    return n;
}

class TextFixture : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // The world height stays 10 units, so 200 pixels now make 20 pixels a unit.
        module_->OnResize(400, 200);
    }
    Image DrawOnly(const TextStyle& style, std::string_view text, Rect area) {
        // The pass refers to the caller's style and text, so it is removed before returning;
        // leaving it would also draw this text into the next picture.
        const int id = module_->AddOverlayPass(0, [&](RenderBackend& b) { b.DrawText(style, text, area); });
        Image img = module_->ReadPixels();
        module_->RemoveOverlayPass(id);
        return img;
    }
};

}  // namespace

TEST_F(TextFixture, DrawsGlyphPixelsWhereTheAlignmentPutsThem) {
    RenderBackend& b = *module_->backend();
    TextStyle s;
    s.size = 28;
    const std::string text = "Score 1230";
    const Rect area{0, 0, 400, 200};
    struct Case {
        HorizontalAlign h;
        VerticalAlign v;
        Rect expectedZone;
    };
    for (const Case& c : {Case{HorizontalAlign::Left, VerticalAlign::Top, {0, 140, 200, 60}},
                          Case{HorizontalAlign::Right, VerticalAlign::Bottom, {200, 0, 200, 60}},
                          Case{HorizontalAlign::Center, VerticalAlign::Middle, {100, 70, 200, 60}}}) {
        s.horizontal = c.h;
        s.vertical = c.v;
        const Image img = DrawOnly(s, text, area);
        const int total = CountLit(img, area);
        EXPECT_GT(total, 100);
        // Equal counts for the zone and the full area mean that no lit pixel falls outside the
        // zone.
        EXPECT_EQ(CountLit(img, c.expectedZone), total) << static_cast<int>(c.h) << "/" << static_cast<int>(c.v);
    }
    // Measuring grows with the text, wrapping adds lines.
    const TextExtent shortText = b.MeasureText(s, "Hi");
    const TextExtent longText = b.MeasureText(s, "Hi there, player");
    EXPECT_GT(longText.size.x, shortText.size.x * 3);
    // Twice the font size should about double the height; 1.7 leaves room for rounding of font
    // metrics.
    EXPECT_GT(b.MeasureText({.size = 56}, "Hi").size.y, shortText.size.y * 1.7f);
    s.wrap = true;
    const TextExtent wrapped = b.MeasureText(s, "one two three four five six", 120);
    EXPECT_GE(wrapped.lines, 3);
    // One pixel of slack over the wrap width of 120.
    EXPECT_LE(wrapped.size.x, 120 + 1);
    EXPECT_EQ(b.MeasureText(s, "a\nb\nc").lines, 3);
    // Empty text has no lines at all, not one empty line.
    EXPECT_EQ(b.MeasureText(s, "").lines, 0);
}

TEST_F(TextFixture, OutlineDrawsUnderTheFillInItsOwnColour) {
    TextStyle s;
    s.size = 40;
    s.color = {0, 0, 1, 1};
    s.outlineWidth = 3;
    s.outlineColor = {1, 0, 0, 1};
    s.horizontal = HorizontalAlign::Center;
    s.vertical = VerticalAlign::Middle;
    const Image img = DrawOnly(s, "OK", {0, 0, 400, 200});
    int red = 0, blue = 0;
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        // The gaps between the thresholds leave out edge pixels where outline and fill mix, so the
        // counts cover clearly red or clearly blue pixels only.
        if (img.rgba[i] > 200 && img.rgba[i + 2] < 50) ++red;
        if (img.rgba[i + 2] > 200 && img.rgba[i] < 50) ++blue;
    }
    EXPECT_GT(red, 50);
    EXPECT_GT(blue, 50);
    // Alpha fades the whole text.
    s.color.a = 0;
    // The outline has its own alpha, so both must be 0 for the text to vanish.
    s.outlineColor.a = 0;
    EXPECT_EQ(CountLit(DrawOnly(s, "OK", {0, 0, 400, 200}), {0, 0, 400, 200}), 0);
}

TEST_F(TextFixture, WorldTextScalesWithTheCamera) {
    GameObject* g = GameObject::Create("Popup");
    auto* t = g->AddComponent<TextMesh>();
    t->text = "+50";
    t->characterSize = 1;
    const TextStyle near = t->StyleFor(camera_->View());
    // Doubling the visible height from 10 to 20 units halves the scale from 20 to 10 pixels a
    // unit, and the text size with it. The picture below is drawn at this wider view.
    camera_->orthographicSize = 10;
    const TextStyle far = t->StyleFor(camera_->View());
    EXPECT_NEAR(near.size, 2 * far.size, 1e-3f);
    const Image img = module_->ReadPixels();
    // Centred on the transform (the screen centre).
    EXPECT_GT(CountLit(img, {170, 80, 60, 40}), 20);
    EXPECT_EQ(CountLit(img, {0, 0, 150, 200}), 0);
}

TEST_F(RenderFixture, UnknownSpriteGivesOnePlaceholderAndOneWarning) {
    LogCapture log;
    const SpriteRef a = SpriteCache::Get("Items/no_such_piece");
    const SpriteRef b = SpriteCache::Get("Items/no_such_piece");
    ASSERT_NE(a, nullptr);
    // The placeholder is cached under the requested name, so the second lookup returns the same
    // sprite without a second warning.
    EXPECT_EQ(a, b);
    EXPECT_TRUE(a->isPlaceholder());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("Items/no_such_piece", LogLevel::Warning));
    // Find reports a missing sprite as null, where Get would hand out a placeholder.
    EXPECT_EQ(SpriteCache::Find("Items/other_missing"), nullptr);
    // It is drawn, and visibly so.
    AddSprite(Color::white(), {0, 0})->sprite = a;
    const Rgba p = AtWorld(module_->ReadPixels(), {0.1f, 0.1f});
    EXPECT_GT(p.r, 50);
    // Equal red and blue with no green is the placeholder's magenta look, which a white tint
    // leaves unchanged.
    EXPECT_EQ(p.g, 0);
    EXPECT_EQ(p.r, p.b);
}

TEST_F(RenderFixture, GeneratorsAndFilesProvideSpritesSharedByName) {
    int calls = 0;
    SpriteCache::AddGenerator([&](std::string_view name) -> std::optional<GeneratedSprite> {
        ++calls;
        // Returning nullopt means this generator does not know the name, and the lookup goes on.
        if (name != "Items/piece_0") return std::nullopt;
        // 20 pixels wide at 20 pixels a unit gives the width of 1 checked below; the pivot is in
        // the middle of the bottom edge.
        GeneratedSprite g{Image(20, 10), {0.5f, 0}, 20, {}};
        return g;
    });
    const SpriteRef piece = SpriteCache::Get("Items/piece_0");
    EXPECT_EQ(piece, SpriteCache::Get("Items/piece_0"));  // identity: the game compares sprites
    // The second lookup came from the cache, so the generator ran once.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(piece->isPlaceholder());
    EXPECT_FLOAT_EQ(piece->size().x, 1.0f);
    EXPECT_FLOAT_EQ(piece->pivot().y, 0.0f);

    // Files come first, found through the resolver; a broken file warns with its path and falls
    // through to the generators.
    const auto dir = std::filesystem::path(::testing::TempDir()) / "sprite_files";
    std::filesystem::create_directories(dir);
    Image red(4, 4);
    // Sets red and alpha in each pixel, which makes the picture opaque red.
    for (size_t i = 0; i < red.rgba.size(); i += 4) red.rgba[i] = red.rgba[i + 3] = 255;
    ASSERT_TRUE(ImageFile::SavePng(red, (dir / "Red.png").string()));
    { std::ofstream((dir / "Broken.png").string()) << "not a png"; }
    SpriteCache::SetFileResolver([&](std::string_view name) -> std::optional<std::string> {
        // Maps a sprite name to a file of that name in the directory; nullopt when it does not
        // exist lets the generators try.
        const auto p = dir / (std::string(name) + ".png");
        if (std::filesystem::exists(p)) return p.string();
        return std::nullopt;
    });
    const SpriteRef fromFile = SpriteCache::Get("Red");
    ASSERT_FALSE(fromFile->isPlaceholder());
    EXPECT_EQ(fromFile->texture()->image().rgba[0], 255);
    LogCapture log;
    // The file exists but cannot be decoded, and the generator refuses this name too, so the
    // placeholder is what remains.
    EXPECT_TRUE(SpriteCache::Get("Broken")->isPlaceholder());
    EXPECT_TRUE(log.Contains("Broken.png", LogLevel::Warning));
}

TEST_F(RenderFixture, ScreenshotIsAReadablePngOfTheFrame) {
    AddSprite(Color::green(), {0, 0}, 0, "Default", 4);
    const std::string path = ::testing::TempDir() + "render_shot.png";
    ASSERT_TRUE(module_->Screenshot(path));
    const auto read = ImageFile::LoadPng(path);
    ASSERT_TRUE(read.has_value());
    const Image live = module_->ReadPixels();
    EXPECT_EQ(read->width, 100);
    // PNG is lossless and the scene did not change in between, so the file and a fresh frame must
    // match byte for byte.
    EXPECT_EQ(read->rgba, live.rgba);
    EXPECT_EQ(AtWorld(*read, {0, 0}).g, 255);
    LogCapture log;
    // A path that cannot be written gives false and a warning naming it.
    EXPECT_FALSE(module_->Screenshot("/nonexistent-dir/x.png"));
    EXPECT_TRUE(log.Contains("/nonexistent-dir/x.png", LogLevel::Warning));
}

TEST_F(RenderFixture, ParticlesAreRepeatableFromTheSeedAndDieWithAge) {
    // Runs one system from the given seed and returns it with the x positions of its particles.
    // The seed is set first because the particles draw on the shared random state.
    auto run = [&](uint64_t seed) {
        Random::InitState(seed);
        GameObject* g = GameObject::Create("Fx");
        auto* ps = g->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        // 25 particles at time 0 and 5 more at 0.2 seconds.
        ps->bursts = {{0, 25}, {0.2f, 5}};
        ps->startLifetime = {0.5f, 0.5f};
        ps->duration = 0.3f;
        ps->gravity = {0, -10};
        ps->Play();
        // The burst at time 0 is out as soon as Play returns, before any Simulate.
        EXPECT_EQ(ps->particleCount(), 25);
        // 15 steps of 1/60 make 0.25 seconds: past the second burst, but short of the 0.5 second
        // lifetime, so 25 + 5 = 30 are alive.
        for (int i = 0; i < 15; ++i) ps->Simulate(1.0f / 60);
        EXPECT_EQ(ps->particleCount(), 30);
        std::vector<float> xs;
        for (const auto& p : ps->particles()) xs.push_back(p.position.x);
        return std::pair{ps, xs};
    };
    auto [ps1, a] = run(11);
    auto [ps2, b] = run(11);
    auto [ps3, c] = run(12);
    // Exact equality of the floats is meant: the same seed and steps must repeat the same
    // positions.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_GT(CountLit(module_->ReadPixels(), {0, 0, 100, 100}), 10);
    // Brings the total to 55/60, about 0.92 seconds; the last burst, born at 0.2, is gone by about
    // 0.7.
    for (int i = 0; i < 40; ++i) ps1->Simulate(1.0f / 60);
    EXPECT_EQ(ps1->particleCount(), 0);
    EXPECT_FALSE(ps1->isAlive());
    // A rate emits over the duration and stops when not looping.
    ps2->Clear();
    ps2->bursts.clear();
    // 100 a second for 0.5 seconds makes about 50. The 5 second lifetime keeps them alive through
    // the simulated second, and the tolerance covers emission at step boundaries.
    ps2->emissionRate = 100;
    ps2->duration = 0.5f;
    ps2->startLifetime = {5, 5};
    ps2->Play();
    for (int i = 0; i < 60; ++i) ps2->Simulate(1.0f / 60);
    EXPECT_NEAR(ps2->particleCount(), 50, 2);
    EXPECT_FALSE(ps2->isPlaying());
}

TEST_F(RenderFixture, BeamAndLineDrawBetweenTheirPoints) {
    GameObject* a = GameObject::Create("A");
    a->transform()->SetPosition({-3, -3, 0});
    auto* beam = GameObject::Create("Beam")->AddComponent<Beam>();
    // The start follows this transform, while the end is a fixed point.
    beam->startTarget = a->transform();
    beam->end = {3, -3};
    beam->width = 0.4f;
    beam->color = Color::red();
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->positions = {{-3, 2}, {0, 4}, {3, 2}};
    line->SetWidth(0.4f);
    line->startColor = Color::green();
    line->endColor = Color::blue();
    Image img = module_->ReadPixels();
    EXPECT_EQ(AtWorld(img, {0, -3}).r, 255);
    // The beam is 0.4 wide and covers y from -3.2 to -2.8, so this point is below it.
    EXPECT_EQ(AtWorld(img, {0, -3.5f}).r, 0);
    // On the first segment y rises 2 over 3 units, so at x = -2.6 it is 2 + 0.4 * 2 / 3, about
    // 2.27. So close to the end the colour is still nearly pure green.
    EXPECT_GT(AtWorld(img, {-2.6f, 2.27f}).g, 200);
    EXPECT_GT(AtWorld(img, {2.6f, 2.27f}).b, 200);
    // The line is open: a closing segment from the last point back to the first would pass through
    // here.
    EXPECT_EQ(AtWorld(img, {0, 2}).g + AtWorld(img, {0, 2}).b, 0);
    // The beam follows its target; once the target is gone it keeps its own point.
    a->transform()->SetPosition({-3, 3, 0});
    img = module_->ReadPixels();
    // The beam now runs diagonally from (-3, 3) to (3, -3), away from its old left end.
    EXPECT_EQ(AtWorld(img, {-2.5f, -3}).r, 0);
    Destroy(a);
    // Runs a frame after Destroy so that the removal has taken effect before the beam is asked for
    // its start.
    engine_->RunFrames(1);
    // The beam's own start was never set, so it falls back to the origin.
    EXPECT_EQ(beam->StartPoint(), (Vector3{0, 0, 0}));
}

}  // namespace engine::test
