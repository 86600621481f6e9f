// Match-3 pieces: the six coloured shapes, their bonus variants and the special pieces.
#include <cmath>
#include <string>

#include "platform/art/ArtCatalogue.h"
#include "platform/art/ArtStyle.h"

namespace engine::art {
namespace {

// Paints the match-3 piece sprites from vector shapes and registers each one with the catalogue as
// a sprite description plus a draw function. AddPieceArt is the way in; where a drawing comes in
// several colours it binds the colour index into a lambda. The draw functions keep nothing between
// calls and paint back to front, so the order of calls inside them is the layering. Many positions
// are literal pixels on the shared piece canvas (y down), so a change of kPiecePx moves the parts
// placed from kMid but not the literal ones.
constexpr float kP = static_cast<float>(kPiecePx);
const Vector2 kMid{kP / 2, kP / 2};
// Plain and striped pieces share this size and the centre kMid, so their silhouettes coincide when
// one sprite replaces the other.
constexpr float kShape = 82.0f;

SpriteInfo PieceSprite(const std::string& name) { return Sprite(name, kPiecePx, kPiecePx, kBoardPpu); }

void DrawPiece(Canvas2D& c, int colour) { DrawCandy(c, PieceShape(colour, kMid, kShape), PieceColour(colour)); }

// Paints the candy without gloss, lays the bands over it, then adds outline and gloss on top, so
// the shine runs across the bands. The flag names the direction the bands run in, not the axis
// they are stacked along.
void DrawStriped(Canvas2D& c, int colour, bool horizontal) {
    const Path shape = PieceShape(colour, kMid, kShape);
    const Color base = PieceColour(colour);
    CandyStyle st;
    st.gloss = 0;
    DrawCandy(c, shape, base, st);
    c.PushClip(shape);
    for (int i = -2; i <= 2; ++i) {
        // The offsets are -34, -17, 0, 17 and 34 px from the middle. Each band is 9 px thick,
        // which leaves 8 px of candy between neighbours.
        const float o = static_cast<float>(i) * 17.0f;
        Path band = horizontal ? Path::Rect(0, kMid.y + o - 4.5f, kP, 9) : Path::Rect(kMid.x + o - 4.5f, 0, 9, kP);
        // A dark copy goes down first, shifted 1.5 px across the band, so only a thin sliver of it
        // shows below or to the right.
        c.Fill(band.Translated(horizontal ? Vector2{0, 1.5f} : Vector2{1.5f, 0}), WithAlpha(Darker(base, 0.5f), 0.45f));
        c.Fill(band, WithAlpha(Color::white(), 0.9f));
    }
    c.PopClip();
    // The bands run up to the shape's edge and cover the inner part of the outline, so it is
    // stroked again. This has to follow PopClip, or the outer half of the stroke would be cut
    // away.
    c.Stroke(shape, 3.0f, Darker(base, 0.55f));
    c.Gloss(shape, 0.5f);
}

// Layers a box, its crossed ribbons, the bow and a small emblem. The box is 72 by 68 px from (12,
// 18), which leaves the top of the canvas for the bow.
void DrawPackage(Canvas2D& c, int colour) {
    const Color base = PieceColour(colour);
    const Path box = Path::RoundRect(12, 18, 72, 68, 12);
    DrawCandy(c, box, base, {.outline = 3, .gloss = 0});
    const Color ribbon = Hex(0xFFF3B0);
    c.PushClip(box);
    c.Fill(Path::Rect(kMid.x - 7, 0, 14, kP), ribbon);
    c.Fill(Path::Rect(0, 47, kP, 12), ribbon);
    // The darker strip spans kMid.x + 4 to + 7, ending flush with the ribbon's right edge as its
    // shaded side.
    c.Fill(Path::Rect(kMid.x + 4, 0, 3, kP), WithAlpha(Hex(0xE0B040), 0.8f));
    c.PopClip();
    c.Stroke(box, 3.0f, Darker(base, 0.55f));
    // bow: two loops and a knot
    const Color bowEdge = Hex(0xB08A20);
    for (int side : {-1, 1}) {
        // Multiplying offset and angle by side mirrors the loop; each turns about its own centre,
        // so the outer ends droop.
        Path loop = Path::Ellipse({kMid.x + side * 13.0f, 14}, 12, 8).Rotated(side * 0.45f, {kMid.x + side * 13.0f, 14});
        c.FillAndStroke(loop, Paint::Linear({0, 6}, {0, 22}, Hex(0xFFF8D0), Hex(0xF0C850)), 2.5f, bowEdge);
    }
    c.FillAndStroke(Path::Circle({kMid.x, 17}, 6.5f), Paint::Solid(Hex(0xFFE27A)), 2.5f, bowEdge);
    // the colour's own silhouette as an emblem keeps wrapped pieces readable without colour
    const Path emblem = PieceShape(colour, {kMid.x, 56}, 28);
    c.FillAndStroke(emblem, CandyPaint(emblem, Lighter(base, 0.15f)), 2.0f, Darker(base, 0.6f));
    c.Gloss(box, 0.45f);
}

void DrawMulticolor(Canvas2D& c) {
    const Path ball = Path::Circle(kMid, 40);
    CandyStyle st;
    st.gloss = 0;
    DrawCandy(c, ball, Hex(0x5A3220), st);
    // The fixed seed gives the same sprinkles on each run. Every sprinkle takes three numbers in
    // order (angle, radius, tilt), so an extra draw in the loop would rearrange all that follow.
    Rng rng(7);
    c.PushClip(Path::Circle(kMid, 38));
    for (int i = 0; i < 46; ++i) {
        // The square root spreads sprinkles evenly over the area: a draw of 0.25 gives r = 18,
        // half the radius, which encloses a quarter of the disc. Without it they would crowd the
        // centre.
        const float a = rng.Range(0, 2 * kPi), r = 36 * std::sqrt(rng.Next());
        const Vector2 p{kMid.x + r * std::cos(a), kMid.y + r * std::sin(a)};
        const Color col = PieceColour(i % kPieceColours);
        const Path sprinkle = Path::RoundRect(p.x - 5, p.y - 1.8f, 10, 3.6f, 1.8f).Rotated(rng.Range(0, kPi), p);
        c.Fill(sprinkle, Lighter(col, 0.15f));
    }
    c.PopClip();
    c.Gloss(ball, 0.55f);
}

// Wings go down before the body so that it hides their inner ends. The antennae start at y 36,
// just inside the body's top edge, so no gap shows at the root.
void DrawMarmalade(Canvas2D& c, int colour) {
    const Color base = PieceColour(colour);
    // wings first, translucent, behind the body
    for (int side : {-1, 1}) {
        const Vector2 wc{kMid.x + side * 24.0f, 30};
        const Path wing = Path::Ellipse(wc, 18, 12).Rotated(side * -0.5f, wc);
        c.Fill(wing, Paint::Linear({wc.x, 18}, {wc.x, 42}, WithAlpha(Hex(0xFFFFFF), 0.85f), WithAlpha(Hex(0xBFE8FF), 0.55f)));
        c.Stroke(wing, 2.0f, WithAlpha(Hex(0x5A7890), 0.8f));
    }
    const Path body = Path::Ellipse({kMid.x, 58}, 27, 25);
    DrawCandy(c, body, base, {.outline = 3, .gloss = 0.55f});
    for (int side : {-1, 1}) {
        const Vector2 e{kMid.x + side * 10.0f, 54};
        c.FillAndStroke(Path::Circle(e, 7), Paint::Solid(Color::white()), 2, Darker(base, 0.6f));
        // The pupil's shift is not multiplied by side, so both eyes look the same way instead of
        // mirroring each other.
        c.Fill(Path::Circle({e.x + 1.5f, e.y + 1}, 3.5f), Hex(0x202028));
        c.Fill(Path::Circle({e.x + 0.2f, e.y - 1.5f}, 1.4f), Color::white());
        // antennae
        c.DrawPolyline({{kMid.x + side * 6.0f, 36}, {kMid.x + side * 12.0f, 24}, {kMid.x + side * 17.0f, 20}}, 2.5f,
                       Paint::Solid(Darker(base, 0.55f)));
        c.FillCircle({kMid.x + side * 17.0f, 20}, 3.5f, Paint::Solid(Darker(base, 0.3f)));
    }
    c.DrawPolyline({{kMid.x - 7, 68}, {kMid.x, 72}, {kMid.x + 7, 68}}, 2.5f, Paint::Solid(Darker(base, 0.6f)));
}

void DrawCherry(Canvas2D& c) {
    const Color stem = Hex(0x4E8A2A);
    Path stems;
    stems.Append(Path::Polyline({{30, 62}, {38, 40}, {50, 22}, {58, 14}}, 4));
    // Both stems end at (58, 14). Collected in one path and filled once, they merge there without
    // a seam.
    stems.Append(Path::Polyline({{66, 60}, {62, 38}, {58, 14}}, 4));
    c.Fill(stems, stem);
    const Path leaf = Path::Ellipse({68, 16}, 13, 6).Rotated(-0.4f, {68, 16});
    c.FillAndStroke(leaf, Paint::Linear({60, 10}, {76, 22}, Hex(0x8EE060), Hex(0x3C9A2C)), 2, Hex(0x25601A));
    // The fruits come last and cover the lower stem ends. Their centres are about 36 px apart
    // against 38 px of combined radius, so the right one slightly overlaps the left.
    for (Vector2 p : {Vector2{30, 66}, Vector2{66, 64}}) DrawCandy(c, Path::Circle(p, 19), Hex(0xD4102A));
}

void DrawHazelnut(Canvas2D& c) {
    const Path nut = Path::Ellipse({kMid.x, 54}, 32, 34);
    DrawCandy(c, nut, Hex(0xA8682E), {.gloss = 0.35f});
    // the cap on top
    Path cap;
    cap.MoveTo({14, 40});
    // The upper curve peaks at y 17.5 and the lower one sags to y 46, so the cap's rim bulges
    // downward over the nut.
    cap.CubicTo({18, 10}, {78, 10}, {82, 40});
    cap.CubicTo({62, 48}, {34, 48}, {14, 40});
    cap.Close();
    c.FillAndStroke(cap, Paint::Linear({0, 14}, {0, 46}, Hex(0x9E7A48), Hex(0x5E4020)), 3, Hex(0x3A2410));
    Rng rng(11);
    // Specks are scattered over a rectangle around the cap; the clip drops those that miss its
    // curved outline. The braced point evaluates x before y, which keeps the pattern repeatable.
    c.PushClip(cap);
    for (int i = 0; i < 30; ++i)
        c.FillCircle({rng.Range(14, 82), rng.Range(16, 46)}, 1.5f, Paint::Solid(WithAlpha(Hex(0x3A2410), 0.5f)));
    c.PopClip();
    c.DrawLine({48, 14}, {52, 4}, 4, Paint::Solid(Hex(0x5E4020)));
}

void DrawTimeBomb(Canvas2D& c, int colour) {
    const Color base = PieceColour(colour);
    const Path ball = Path::Circle({kMid.x, 52}, 38);
    // fuse and spark behind the ball's top
    c.DrawPolyline({{62, 22}, {70, 10}, {80, 8}}, 5, Paint::Solid(Hex(0x6A5030)));
    c.Fill(Path::Star({82, 8}, 8, 3.5f, 6, 0.3f), Hex(0xFFD23A));
    c.Fill(Path::RoundRect(52, 14, 20, 14, 3).Rotated(0.6f, {62, 21}), Hex(0x585868));
    DrawCandy(c, ball, base);
    // counter area: a white disc with a dial rim where the move count is written
    const Path dial = Path::Circle({kMid.x, 54}, 22);
    // The gradient's centre sits 4 px above the dial's, so the grey gathers towards the lower rim.
    c.FillAndStroke(dial, Paint::Radial({kMid.x, 50}, 24, Color::white(), Hex(0xE6E6EE)), 3, Darker(base, 0.6f));
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * kPi / 6;
        c.DrawLine({kMid.x + 18 * std::cos(a), 54 + 18 * std::sin(a)}, {kMid.x + 20 * std::cos(a), 54 + 20 * std::sin(a)},
                   1.6f, Paint::Solid(Hex(0x9090A0)));
    }
}

void DrawSpiral(Canvas2D& c) {
    const Path disc = Path::Circle(kMid, 40);
    CandyStyle st;
    st.gloss = 0;
    DrawCandy(c, disc, Hex(0xF4F0FA), st);
    std::vector<Vector2> sp;
    for (int i = 0; i <= 160; ++i) {
        const float t = static_cast<float>(i) / 160.0f;
        // The arm makes 3.2 turns while r grows from 3 to 36, about 10.3 px per turn. At 9 px wide
        // it leaves a narrow line of the pale disc between turns.
        const float a = t * 3.2f * 2 * kPi, r = 3 + t * 33;
        sp.push_back({kMid.x + r * std::cos(a), kMid.y + r * std::sin(a)});
    }
    // The arm's outer edge reaches 36 + 4.5 = 40.5 px, just past the 40 px disc, so the clip trims
    // it.
    c.PushClip(disc);
    c.DrawPolyline(sp, 9, Paint::Linear({10, 10}, {86, 86}, {{0, Hex(0xFF4FA0)}, {0.5f, Hex(0x9A4CF0)}, {1, Hex(0x2F9CF0)}}));
    c.PopClip();
    c.Stroke(disc, 3, Hex(0x6A4A8A));
    c.Gloss(disc, 0.55f);
}

}  // namespace

// The badge a piece carries on a time level: five more seconds when the piece goes.
void DrawPlusFive(Canvas2D& c) {
    // Measures are fractions of the canvas width, except the shadow, which stays in fixed pixels.
    // At 48 px the disc's radius is about 21 px.
    const float s = static_cast<float>(c.Width());
    DrawCandy(c, Path::Circle({s / 2, s / 2}, s * 0.44f), Hex(0x3CC85A), {.outline = s * 0.06f, .shadowBlur = 2, .shadowOffset = {0, 1}});
    DrawText(c, "+5", s / 2, s * 0.24f, s * 0.5f, s * 0.1f, Color::white(), Hex(0x1E5A28));
}

void AddPieceArt(ArtCatalogue& cat) {
    for (int i = 0; i < kPieceColours; ++i) {
        const std::string base = "Items/piece_" + std::to_string(i);
        // The index is captured by value, so each lambda keeps its own colour after the loop has
        // moved on.
        cat.Add(PieceSprite(base), [i](Canvas2D& c) { DrawPiece(c, i); });
        cat.Add(PieceSprite(base + "_striped_h"), [i](Canvas2D& c) { DrawStriped(c, i, true); });
        cat.Add(PieceSprite(base + "_striped_v"), [i](Canvas2D& c) { DrawStriped(c, i, false); });
        cat.Add(PieceSprite(base + "_package"), [i](Canvas2D& c) { DrawPackage(c, i); });
    }
    cat.Add(PieceSprite("Items/multicolor"), DrawMulticolor);
    for (int i = 0; i < kPieceColours; ++i)
        cat.Add(PieceSprite("Items/marmalade_" + std::to_string(i)), [i](Canvas2D& c) { DrawMarmalade(c, i); });
    cat.Add(PieceSprite("Items/ingredient_0"), DrawCherry);
    cat.Add(PieceSprite("Items/ingredient_1"), DrawHazelnut);
    for (int i = 0; i < kPieceColours; ++i)
        cat.Add(PieceSprite("Items/time_bomb_" + std::to_string(i)), [i](Canvas2D& c) { DrawTimeBomb(c, i); });
    cat.Add(PieceSprite("Items/spiral"), DrawSpiral);
    cat.Add(Sprite("Items/plus_five", 48, 48, kBoardPpu), DrawPlusFive);
}

}  // namespace engine::art
