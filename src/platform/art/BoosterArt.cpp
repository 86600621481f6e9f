// One icon per booster kind, named as the booster kind so the game can look them up by name.
#include <cmath>
#include <string>

#include "platform/art/ArtCatalogue.h"
#include "platform/art/ArtStyle.h"

namespace engine::art {
namespace {

// Draws the booster icons on a shared 128 px layout: a coloured badge goes down first, then a
// small motif built around the centre point. AddBoosterArt ties the painters to their catalogue
// names, and the registered sprite size has to equal kS since the coordinates are fixed. Motifs
// with surface detail follow one pattern: candy body without gloss, detail under a clip, clip
// removed, then gloss over everything.
constexpr float kS = 128.0f;
const Vector2 kM{kS / 2, kS / 2};

// The radius of 57.6 px leaves about 6 px to the sprite's edge on each side.
void Base(Canvas2D& c, Color col) { DrawBadge(c, kM, kS * 0.45f, col); }

void DrawExtraMoves(Canvas2D& c) {
    Base(c, Hex(0x2E96F0));
    // A 52 px high text starting at y = 38 is centred on 64, the middle of the badge.
    DrawText(c, "+5", kM.x, 38, 52, 10, Color::white(), Hex(0x0A3A80));
}

void DrawPackages(Canvas2D& c) {
    Base(c, Hex(0x9A4CF0));
    // the wrapped piece look in miniature
    const Path box = Path::RoundRect(34, 42, 60, 56, 10);
    // Gloss is switched off here and added at the end, because the ribbon painted next would cover
    // it.
    DrawCandy(c, box, PieceColour(0), {.outline = 3, .gloss = 0});
    c.PushClip(box);
    c.Fill(Path::Rect(kM.x - 6, 0, 12, kS), Hex(0xFFF3B0));
    c.Fill(Path::Rect(0, 64, kS, 10), Hex(0xFFF3B0));
    c.PopClip();
    // The ribbon also covers the inner part of the box's outline, so the outline is drawn once
    // more.
    c.Stroke(box, 3, Darker(PieceColour(0), 0.55f));
    for (int side : {-1, 1}) {
        // The bow's loops sit 11 px either side of the middle and are 11 px in half-width, so they
        // meet at the knot. Multiplying by side mirrors both position and tilt.
        const Vector2 lc{kM.x + side * 11.0f, 38};
        c.FillAndStroke(Path::Ellipse(lc, 11, 7).Rotated(side * 0.45f, lc), Paint::Solid(Hex(0xFFE27A)), 2.5f, Hex(0xB08A20));
    }
    c.Gloss(box, 0.45f);
}

void DrawStripes(Canvas2D& c) {
    Base(c, Hex(0x38B8A0));
    const Path p = PieceShape(5, kM, 66);
    DrawCandy(c, p, PieceColour(5), {.outline = 3, .gloss = 0});
    c.PushClip(p);
    // Five 7 px stripes at a spacing of 14 px, so the gaps are as wide as the stripes. They run
    // from y = 32.5 to 95.5, and the clip shapes their ends to the piece.
    for (int i = -2; i <= 2; ++i) c.Fill(Path::Rect(0, kM.y + i * 14.0f - 3.5f, kS, 7), WithAlpha(Color::white(), 0.92f));
    c.PopClip();
    c.Stroke(p, 3, Darker(PieceColour(5), 0.55f));
    c.Gloss(p, 0.5f);
}

void DrawExtraTime(Canvas2D& c) {
    Base(c, Hex(0x2E96F0));
    // Moved down 4 px to balance the button on top, which spans y = 22 to 34 and ends where the
    // face begins.
    const Vector2 m{kM.x, kM.y + 4};
    const Path face = Path::Circle(m, 34);
    c.FillAndStroke(Path::RoundRect(m.x - 8, m.y - 46, 16, 12, 4), Paint::Solid(Hex(0xF0C030)), 3, Hex(0x6A4A00));
    DrawCandy(c, face, Hex(0xFFD040), {.outline = 3.5f, .gloss = 0});
    c.Fill(Path::Circle(m, 26), Paint::Radial(m, 26, Color::white(), Hex(0xE8ECF4)));
    // Twelve marks, 30 degrees apart, from 21 to 24 px out, which keeps them on the white dial of
    // radius 26.
    for (int i = 0; i < 12; ++i) {
        const float a = i * kPi / 6;
        c.DrawLine({m.x + 21 * std::cos(a), m.y + 21 * std::sin(a)}, {m.x + 24 * std::cos(a), m.y + 24 * std::sin(a)}, 2.2f,
                   Paint::Solid(Hex(0x505A70)));
    }
    // Both hands are one line bent at the centre: one points straight up, the other to about four
    // o'clock.
    c.DrawPolyline({{m.x, m.y - 17}, m, {m.x + 12, m.y + 6}}, 4.5f, Paint::Solid(Hex(0x303848)));
    c.FillCircle(m, 3.5f, Paint::Solid(Hex(0xF03A3A)));
    c.Gloss(face, 0.4f);
}

// Measures are multiples of r, so the bomb can be drawn at other sizes. The fuse and neck come
// before the body, which hides their lower ends, and the spark comes last to sit on the fuse's
// tip.
void DrawBombIcon(Canvas2D& c, Vector2 m, float r) {
    c.DrawPolyline({{m.x + r * 0.5f, m.y - r * 0.8f}, {m.x + r * 0.8f, m.y - r * 1.2f}, {m.x + r * 1.15f, m.y - r * 1.25f}}, r * 0.16f,
                   Paint::Solid(Hex(0x8A6A40)));
    c.Fill(Path::RoundRect(m.x + r * 0.25f, m.y - r * 1.0f, r * 0.5f, r * 0.36f, r * 0.08f).Rotated(0.7f, {m.x + r * 0.5f, m.y - r * 0.82f}),
           Hex(0x606878));
    DrawCandy(c, Path::Circle(m, r), Hex(0x383848), {.outline = r * 0.08f, .shadowBlur = 4, .shadowOffset = {0, 2}, .gloss = 0.5f});
    c.Fill(Path::Star({m.x + r * 1.2f, m.y - r * 1.28f}, r * 0.42f, r * 0.17f, 7, 0.2f), Hex(0xFFD23A));
    c.Fill(Path::Star({m.x + r * 1.2f, m.y - r * 1.28f}, r * 0.2f, r * 0.09f, 7, 0.2f), Hex(0xFFFFE0));
}

void DrawBomb(Canvas2D& c) {
    Base(c, Hex(0xF07A1A));
    // Shifted left and down because the fuse and spark stick out at the upper right; the pair then
    // looks centred on the badge.
    DrawBombIcon(c, {kM.x - 6, kM.y + 8}, 30);
}

void DrawMulticolorCandy(Canvas2D& c) {
    Base(c, Hex(0xF04A8A));
    const Path ball = Path::Circle(kM, 36);
    DrawCandy(c, ball, Hex(0x5A3220), {.outline = 3, .gloss = 0});
    Rng rng(7);
    // Two pixels smaller than the ball, which keeps sprinkles off its outline. A sprinkle centred
    // 32 px out would otherwise reach past the edge.
    c.PushClip(Path::Circle(kM, 34));
    for (int i = 0; i < 36; ++i) {
        // The square root spreads the sprinkles evenly over the disc. A random value of 0.25 gives
        // r = 16, half the radius, which encloses a quarter of the area; without the root they
        // would crowd in the middle.
        const float a = rng.Range(0, 2 * kPi), r = 32 * std::sqrt(rng.Next());
        const Vector2 p{kM.x + r * std::cos(a), kM.y + r * std::sin(a)};
        c.Fill(Path::RoundRect(p.x - 4.5f, p.y - 1.7f, 9, 3.4f, 1.7f).Rotated(rng.Range(0, kPi), p),
               Lighter(PieceColour(i % kPieceColours), 0.15f));
    }
    c.PopClip();
    c.Gloss(ball, 0.55f);
}

void DrawFreeMove(Canvas2D& c) {
    Base(c, Hex(0x44C030));
    // two curved arrows chasing each other: a swap that costs no move
    for (int k = 0; k < 2; ++k) {
        // The second arrow is the first turned by half a circle.
        const float rot = k * kPi;
        std::vector<Vector2> arc;
        for (int i = 0; i <= 20; ++i) {
            // Sweeps 135 degrees, from -171 to -36 for the first arrow. The remaining 45 degrees
            // before the other arrow's tail make room for the head.
            const float a = rot - kPi * 0.95f + kPi * 0.75f * i / 20;
            arc.push_back({kM.x + 30 * std::cos(a), kM.y + 30 * std::sin(a)});
        }
        const Vector2 tip = arc.back();
        // Must equal the arc's last angle, -0.95 + 0.75 = -0.2 of pi, since the head's direction
        // is taken from it. Here dir runs along the circle and nrm points away from its centre.
        const float ta = rot - kPi * 0.2f;
        const Vector2 dir{-std::sin(ta), std::cos(ta)}, nrm{std::cos(ta), std::sin(ta)};
        Path head = Path::Polygon({tip + dir * 14, tip + nrm * 12, tip - nrm * 12});
        Path arrow = Path::Polyline(arc, 10);
        arrow.Append(head);
        // The border is a stroke around shaft and head together, filled first; the white arrow
        // then covers its inner half.
        c.Fill(arrow.StrokeOutline(6), Hex(0x1E6A0A));
        c.Fill(arrow, Color::white());
    }
}

void DrawExplodeArea(Canvas2D& c) {
    Base(c, Hex(0xF03A3A));
    const Path burst = Path::Star(kM, 44, 24, 10, 0.15f, 3);
    c.FillAndStroke(burst, Paint::Radial(kM, 44, Hex(0xFFFFB0), Hex(0xFF8A10)), 3.5f, Hex(0x8A2A00));
    const Path inner = Path::Star(kM, 24, 13, 8, 0.4f, 2);
    c.Fill(inner, Paint::Radial(kM, 24, Color::white(), Hex(0xFFE040)));
}

void DrawMarmaladeIcon(Canvas2D& c) {
    Base(c, Hex(0x38B8A0));
    // The wings are painted before the body so that the body hides where they join it.
    for (int side : {-1, 1}) {
        const Vector2 wc{kM.x + side * 22.0f, 44};
        const Path wing = Path::Ellipse(wc, 17, 11).Rotated(side * -0.5f, wc);
        c.Fill(wing, WithAlpha(Color::white(), 0.85f));
        c.Stroke(wing, 2, Hex(0x3A5870));
    }
    const Color body = PieceColour(0);
    DrawCandy(c, Path::Ellipse({kM.x, 72}, 26, 24), body, {.outline = 3});
    for (int side : {-1, 1}) {
        const Vector2 e{kM.x + side * 10.0f, 68};
        c.FillAndStroke(Path::Circle(e, 6.5f), Paint::Solid(Color::white()), 2, Darker(body, 0.6f));
        // The pupils are shifted the same way in both eyes, not mirrored, so the figure looks in
        // one direction instead of squinting.
        c.Fill(Path::Circle({e.x + 1.3f, e.y + 1}, 3.2f), Hex(0x202028));
    }
}

}  // namespace

// The game looks icons up by these names, so changing one means changing the booster kind it
// matches.
void AddBoosterArt(ArtCatalogue& cat) {
    cat.Add(Sprite("Boosters/ExtraMoves", 128, 128), DrawExtraMoves);
    cat.Add(Sprite("Boosters/Packages", 128, 128), DrawPackages);
    cat.Add(Sprite("Boosters/Stripes", 128, 128), DrawStripes);
    cat.Add(Sprite("Boosters/ExtraTime", 128, 128), DrawExtraTime);
    cat.Add(Sprite("Boosters/Bomb", 128, 128), DrawBomb);
    cat.Add(Sprite("Boosters/MulticolorCandy", 128, 128), DrawMulticolorCandy);
    cat.Add(Sprite("Boosters/FreeMove", 128, 128), DrawFreeMove);
    cat.Add(Sprite("Boosters/ExplodeArea", 128, 128), DrawExplodeArea);
    cat.Add(Sprite("Boosters/Marmalade", 128, 128), DrawMarmaladeIcon);
}

}  // namespace engine::art
