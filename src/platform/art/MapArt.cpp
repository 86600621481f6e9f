// The level map: level nodes in their three states, the path dots, the avatar marker, the backdrop.
#include <cmath>

#include "platform/art/ArtCatalogue.h"
#include "platform/art/ArtStyle.h"

namespace engine::art {
namespace {

// Paints back to front, so each layer covers part of the one before. Sizes are fractions of the
// width and the centre is s / 2 on both axes, so the canvas must be square.
void DrawNode(Canvas2D& c, int state) {  // 0 open, 1 locked, 2 current
    const float s = static_cast<float>(c.Width());
    const Vector2 m{s / 2, s / 2};
    // Drawn before the plinth and disc so that they cover its middle and only the rim of light
    // shows.
    if (state == 2) c.Glow(Path::Circle(m, s * 0.4f), s * 0.12f, WithAlpha(Hex(0xFFF080), 0.9f));
    // Any state other than 0 or 1 takes the last colour, but only 2 gets the glow.
    const Color col = state == 0 ? Hex(0x3A9AF0) : state == 1 ? Hex(0x8A8EA0) : Hex(0xFFB020);
    // a plinth under the disc so the node reads as a button standing on the map
    c.Fill(Path::Ellipse({m.x, m.y + s * 0.08f}, s * 0.38f, s * 0.34f), Darker(col, 0.5f));
    DrawCandy(c, Path::Circle(m, s * 0.36f), col, {.outline = s * 0.035f, .shadowBlur = s * 0.05f, .shadowOffset = {0, s * 0.05f}});
    // Dark at the top and light at the bottom, the reverse of a raised surface, so the face looks
    // sunken. Both colours are translucent and let the disc show through.
    c.Fill(Path::Circle(m, s * 0.25f), Paint::Linear({0, m.y - s * 0.25f}, {0, m.y + s * 0.25f}, WithAlpha(Darker(col, 0.35f), 0.55f),
                                                     WithAlpha(Lighter(col, 0.2f), 0.3f)));
    if (state == 1) {
        // The padlock is laid out in units of u, which is 25.6 px on a 128 px canvas.
        const float u = s * 0.2f;
        // Keeps only the upper half of the ring as the shackle. The clip ends at m.y - 0.05u while
        // the body starts at m.y - 0.1u, so the two overlap slightly and no gap shows. It must be
        // popped before the body, which lies mostly below it.
        c.PushClip(Path::Rect(0, 0, s, m.y - u * 0.05f));
        c.Fill(Path::Ring({m.x, m.y - u * 0.1f}, u * 0.55f, u * 0.33f), Hex(0xD8DCE4));
        c.PopClip();
        DrawCandy(c, Path::RoundRect(m.x - u * 0.8f, m.y - u * 0.1f, u * 1.6f, u * 1.1f, u * 0.2f), Hex(0xF0B020),
                  {.outline = s * 0.02f, .shadowBlur = 2, .shadowOffset = {0, 1}, .gloss = 0.4f});
        c.FillCircle({m.x, m.y + u * 0.35f}, u * 0.16f, Paint::Solid(Hex(0x5A3A08)));
    }
}

void DrawPathDot(Canvas2D& c) {
    const float s = static_cast<float>(c.Width());
    DrawCandy(c, Path::Circle({s / 2, s / 2}, s * 0.34f), Hex(0xFFF0D0), {.outline = s * 0.08f, .shadowBlur = 3, .shadowOffset = {0, 2}});
}

void DrawAvatar(Canvas2D& c) {
    // a map pin with a round face frame; the pivot is the pin's point
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    Path pin;
    // The width is used for y as well, so the head is a true circle at the top and the extra
    // height is left for the point. At 112 x 140 the centre is (56, 56) and the tip is at y = 137.
    const Vector2 m{w / 2, w / 2};
    const float r = w * 0.44f;
    // Angles grow clockwise on screen because y points down. The arc runs from 144 to 396 degrees
    // over the top, leaving a 108 degree gap at the bottom that the line to the tip and the
    // closing edge fill.
    pin.ArcTo(m, r, kPi * 0.8f, kPi * 2.2f);
    pin.LineTo({w / 2, h - 3});
    pin.Close();
    DrawCandy(c, pin, Hex(0xF03A6A), {.outline = w * 0.04f});
    c.FillAndStroke(Path::Circle(m, r * 0.68f), Paint::Radial(m, r, Hex(0xFFF4E0), Hex(0xF8D8B0)), w * 0.03f, Hex(0x8A1A3A));
    // a smiling face stands in for the player's picture
    for (int side : {-1, 1}) c.FillCircle({m.x + side * r * 0.24f, m.y - r * 0.1f}, r * 0.08f, Paint::Solid(Hex(0x303040)));
    std::vector<Vector2> smile;
    for (int i = 0; i <= 10; ++i) {
        // Runs from 36 to 144 degrees. With y down the sine is largest in the middle, so the curve
        // sags there and the corners turn up.
        const float a = kPi * 0.2f + kPi * 0.6f * i / 10;
        smile.push_back({m.x + r * 0.3f * std::cos(a), m.y + r * 0.05f + r * 0.25f * std::sin(a)});
    }
    c.DrawPolyline(smile, r * 0.08f, Paint::Solid(Hex(0x303040)));
}

void DrawMapBackground(Canvas2D& c) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    // The stops at 0.35 and 0.36 almost touch, which makes a nearly sharp horizon. At a height of
    // 960 it lies between y = 336 and 346.
    c.Fill(Path::Rect(0, 0, w, h), Paint::Linear({0, 0}, {0, h}, {{0, Hex(0x7ED6FF)}, {0.35f, Hex(0xBDEBFF)}, {0.36f, Hex(0x8EDC6A)}, {1, Hex(0x3E9A3A)}}));
    // One generator with a fixed seed feeds the clouds and then the flowers. Adding, removing or
    // reordering a Range call moves everything drawn after it.
    Rng rng(3);
    for (int i = 0; i < 6; ++i) {  // clouds in the sky band
        // Braces evaluate left to right, so x takes its number before y. Ordinary call arguments
        // would not promise that order.
        const Vector2 p{rng.Range(0, w), rng.Range(h * 0.04f, h * 0.28f)};
        Path cloud = Path::Ellipse(p, 40, 16);
        // The three shapes wind the same way and are filled as one path, so a non-zero fill covers
        // their overlaps once instead of stacking the 0.85 alpha.
        cloud.Append(Path::Circle({p.x - 14, p.y - 8}, 16)).Append(Path::Circle({p.x + 12, p.y - 12}, 20));
        c.Fill(cloud, WithAlpha(Color::white(), 0.85f));
    }
    for (int i = 0; i < 5; ++i) {  // rolling hills
        // Later hills start lower and cover the feet of earlier ones. At a height of 960 the first
        // base line is 384, so with a swing of 22 its crest stays below the horizon.
        const float y = h * (0.4f + 0.13f * i);
        Path hill;
        hill.MoveTo({0, h});
        for (int k = 0; k <= 32; ++k) {
            const float x = w * k / 32;
            // Each hill shows 1.3 waves across the width, and i * 1.7 shifts the phase so the
            // crests do not line up.
            hill.LineTo({x, y + 22 * std::sin(x / w * 2 * kPi * 1.3f + i * 1.7f)});
        }
        hill.LineTo({w, h});
        hill.Close();
        const Color g = Hex(i % 2 ? 0x6CC850 : 0x58B440);
        c.Fill(hill, Paint::Linear({0, y - 20}, {0, y + h * 0.13f}, Lighter(g, 0.15f), Darker(g, 0.1f)));
    }
    for (int i = 0; i < 40; ++i) {  // flowers and bushes
        // Starts at 0.42h, below the horizon, and is drawn last so the plants stand on top of all
        // the hills.
        const Vector2 p{rng.Range(0, w), rng.Range(h * 0.42f, h)};
        if (i % 3 == 0) {
            c.Fill(Path::Circle(p, rng.Range(8, 14)), Hex(0x2E7A2A));
        } else {
            const Color petal = PieceColour(i % kPieceColours);
            c.Fill(Path::Star(p, 6, 3, 5, rng.Range(0, 1)), Lighter(petal, 0.3f));
            c.FillCircle(p, 2, Paint::Solid(Hex(0xFFF080)));
        }
    }
}

void DrawHighlight(Canvas2D& c) {
    // a soft golden ring with sparkles, drawn under the next level's node
    const float s = static_cast<float>(c.Width());
    const Vector2 m{s / 2, s / 2};
    c.Glow(Path::Ring(m, s * 0.42f, s * 0.34f), s * 0.06f, WithAlpha(Hex(0xFFE060), 0.8f));
    c.Fill(Path::Ring(m, s * 0.41f, s * 0.36f), WithAlpha(Hex(0xFFF4B0), 0.95f));
    for (int i = 0; i < 8; ++i) {
        const float a = kPi * 2 * i / 8;
        // A sparkle's centre at 0.45s plus its radius of 0.05s reaches exactly 0.5s, the canvas
        // edge. Rotating the star by a keeps one of its points facing outwards.
        const Vector2 p{m.x + std::cos(a) * s * 0.45f, m.y + std::sin(a) * s * 0.45f};
        c.Fill(Path::Star(p, s * 0.05f, s * 0.018f, 4, a), WithAlpha(Color::white(), 0.95f));
    }
}

// One tile of the tall map picture: meadow with lighter patches, flowers and pebbles. Everything
// that crosses the top or bottom edge is drawn again on the other side, so tiles stack seamlessly.
void DrawMeadow(Canvas2D& c) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    c.Fill(Path::Rect(0, 0, w, h), Paint::Solid(Hex(0x6CC24E)));
    Rng rng(11);
    // Draws a shape at p and again one tile height away if it lies within r of the top or bottom
    // edge. With h = 1000, a patch at y = 20 with r = 50 is repeated at 1020, filling the bottom
    // of the tile. r must be at least the shape's vertical reach, or the seam cuts it. The left
    // and right edges do not wrap.
    auto twice = [&](auto draw, Vector2 p, float r) {
        draw(p);
        if (p.y < r) draw({p.x, p.y + h});
        if (p.y > h - r) draw({p.x, p.y - h});
    };
    for (int i = 0; i < 14; ++i) {
        const Vector2 p{rng.Range(0, w), rng.Range(0, h)};
        // Sizes are picked before the lambda, not inside it, because a Range call there would give
        // the second copy a different shape.
        const float rx = rng.Range(60, 130), ry = rng.Range(30, 60);
        const Color g = Hex(i % 2 ? 0x7AD05A : 0x5EB444);
        twice([&](Vector2 q) { c.Fill(Path::Ellipse(q, rx, ry), WithAlpha(g, 0.7f)); }, p, ry);
    }
    for (int i = 0; i < 60; ++i) {
        const Vector2 p{rng.Range(0, w), rng.Range(0, h)};
        if (i % 4 == 0) {
            twice([&](Vector2 q) { c.Fill(Path::Ellipse(q, 7, 4), Hex(0xB8B0A0)); }, p, 8);
        } else {
            const Color petal = PieceColour(i % kPieceColours);
            twice([&](Vector2 q) {
                // The rotation is constant, so both copies match. The margin of 8 passed below
                // covers the star's radius of 6.
                c.Fill(Path::Star(q, 6, 3, 5, 0.3f), Lighter(petal, 0.35f));
                c.FillCircle(q, 2, Paint::Solid(Hex(0xFFF080)));
            }, p, 8);
        }
    }
}

// Layers run from the ground shadow up to the red dots. The crown must follow the trunk, as it
// hides the trunk's top: at a height of 150 the trunk starts at 82.5 and the crown reaches down to
// about 97.
void DrawTree(Canvas2D& c) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    c.Fill(Path::Ellipse({w / 2, h - 8}, w * 0.32f, 8), WithAlpha(Hex(0x1E4A1A), 0.35f));
    c.Fill(Path::RoundRect(w / 2 - 9, h * 0.55f, 18, h * 0.42f, 6), Hex(0x8A5A2E));
    DrawCandy(c, Path::Circle({w / 2, h * 0.36f}, w * 0.36f), Hex(0x3E9A34), {.outline = 3, .gloss = 0.35f});
    DrawCandy(c, Path::Circle({w * 0.32f, h * 0.5f}, w * 0.22f), Hex(0x46A83A), {.outline = 3, .gloss = 0.3f});
    DrawCandy(c, Path::Circle({w * 0.68f, h * 0.5f}, w * 0.22f), Hex(0x46A83A), {.outline = 3, .gloss = 0.3f});
    for (int i = 0; i < 3; ++i) c.FillCircle({w * (0.35f + 0.15f * i), h * (0.3f + 0.1f * (i % 2))}, 5, Paint::Solid(Hex(0xF04050)));
}

void DrawPond(Canvas2D& c) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    c.Fill(Path::Ellipse({w / 2, h / 2}, w * 0.48f, h * 0.46f), Hex(0x4E9A3A));
    // Slightly smaller than the green ellipse beneath, which stays visible as a bank about 8 px
    // wide at 220 x 140. The gradient's centre is moved up and left to match the highlight.
    c.Fill(Path::Ellipse({w / 2, h / 2}, w * 0.44f, h * 0.40f), Paint::Radial({w * 0.4f, h * 0.4f}, w * 0.5f, Hex(0x9AE0FF), Hex(0x3A8AD8)));
    c.Fill(Path::Ellipse({w * 0.38f, h * 0.38f}, w * 0.12f, h * 0.05f), WithAlpha(Color::white(), 0.6f));
}

}  // namespace

// Pairs each sprite's name and size with its painter; DrawNode needs lambdas to bind its state.
// Several painters use fixed pixel lengths, so changing a size here changes their proportions as
// well.
void AddMapArt(ArtCatalogue& cat) {
    cat.Add(Sprite("Map/level_open", 128, 128), [](Canvas2D& c) { DrawNode(c, 0); });
    cat.Add(Sprite("Map/level_locked", 128, 128), [](Canvas2D& c) { DrawNode(c, 1); });
    cat.Add(Sprite("Map/level_current", 128, 128), [](Canvas2D& c) { DrawNode(c, 2); });
    cat.Add(Sprite("Map/path_dot", 32, 32), DrawPathDot);
    cat.Add(Sprite("Map/avatar", 112, 140, 100, {0.5f, 0.0f}), DrawAvatar);
    cat.Add(Sprite("Map/background", 540, 960), DrawMapBackground);
    cat.Add(Sprite("Map/highlight", 160, 160), DrawHighlight);
    cat.Add(Sprite("Map/meadow", 600, 1000), DrawMeadow);
    cat.Add(Sprite("Map/tree", 120, 150, 100, {0.5f, 0.0f}), DrawTree);
    cat.Add(Sprite("Map/pond", 220, 140), DrawPond);
}

}  // namespace engine::art
