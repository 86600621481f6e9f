/*
 * Supplies the shared look of the art recipes: palette and silhouettes for pieces, layered
 * shading, a stroke font and sprite descriptions. The drawing functions work back to front, so
 * later layers cover earlier ones. Text goes from DrawText through DrawGlyph to GlyphStrokes,
 * which gives polylines in a unit box that are then scaled and thickened into paths. Many sizes
 * are fractions of one given size, so shapes keep their proportions when scaled.
 */
#include "platform/art/ArtStyle.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::art {

const char* PieceColourName(int colour) {
    // The names, the colours in PieceColour and the shapes in PieceShape share one index, so a
    // change of order has to be made in all three.
    static const char* names[kPieceColours] = {"red", "yellow", "green", "blue", "purple", "orange"};
    return (colour >= 0 && colour < kPieceColours) ? names[colour] : "grey";
}

Color PieceColour(int colour) {
    static const uint32_t rgb[kPieceColours] = {0xE8283C, 0xFFC81E, 0x3CC83C, 0x2A8CF0, 0xA046DC, 0xFF7A1A};
    return (colour >= 0 && colour < kPieceColours) ? Hex(rgb[colour]) : Hex(0x9A9AA8);
}

Path PieceShape(int colour, Vector2 c, float s) {
    // s is the nominal diameter; each silhouette is tuned to look equally "big".
    switch (colour) {
        case 0: return Path::Heart({c.x, c.y + s * 0.02f}, s * 1.02f);
        case 1: return Path::Star({c.x, c.y + s * 0.04f}, s * 0.54f, s * 0.29f, 5, 0, s * 0.07f);
        // Spans 0.84 s each way: for s = 100 around (50, 50) the square runs from 8 to 92.
        case 2: return Path::RoundRect(c.x - s * 0.42f, c.y - s * 0.42f, s * 0.84f, s * 0.84f, s * 0.14f);
        case 3: return Path::Drop({c.x, c.y + s * 0.17f}, s * 0.33f);
        case 4: return Path::RoundedPolygon({{c.x, c.y - s * 0.52f}, {c.x + s * 0.42f, c.y}, {c.x, c.y + s * 0.52f},
                                             {c.x - s * 0.42f, c.y}},
                                            s * 0.08f);
        // Colour 5 and out-of-range values both end here and get the circle.
        default: return Path::Circle(c, s * 0.45f);
    }
}

Paint CandyPaint(const Path& shape, Color base) {
    float x0, y0, x1, y1;
    shape.Bounds(x0, y0, x1, y1);
    const Vector2 centre{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
    // For a box from (0, 0) to (100, 100) the centre is (50, 50), the radius 62 and the focal
    // point (38, 30), which puts the highlight up and to the left. The larger side sets the
    // radius, so a long shape is still shaded as one ball.
    const float r = std::max(x1 - x0, y1 - y0) * 0.62f;
    const Vector2 focal{x0 + (x1 - x0) * 0.38f, y0 + (y1 - y0) * 0.3f};
    return Paint::RadialFocal(centre, r, focal,
                              {{0.0f, Lighter(base, 0.45f)}, {0.45f, base}, {0.85f, Darker(base, 0.2f)}, {1.0f, Darker(base, 0.35f)}});
}

void DrawCandy(Canvas2D& c, const Path& shape, Color base, const CandyStyle& st) {
    // The shadow goes first so that the body covers its middle; outline and gloss come last and
    // lie over the shading. A zero outline or gloss skips that layer.
    if (st.shadow) c.DropShadow(shape, st.shadowOffset, st.shadowBlur, WithAlpha(Color::black(), st.shadowAlpha));
    c.Fill(shape, CandyPaint(shape, base));
    // a little reflected light along the lower inside edge gives the shape volume
    c.InnerShadow(shape, {0, -3}, 5, WithAlpha(Lighter(base, 0.5f), 0.35f));
    if (st.outline > 0) c.Stroke(shape, st.outline, Darker(base, 0.55f));
    if (st.gloss > 0) c.Gloss(shape, st.gloss);
}

void DrawBadge(Canvas2D& c, Vector2 ctr, float r, Color base) {
    const Path disc = Path::Circle(ctr, r);
    c.DropShadow(disc, {0, r * 0.06f}, r * 0.12f, WithAlpha(Color::black(), 0.4f));
    c.Fill(disc, Paint::Linear({ctr.x, ctr.y - r}, {ctr.x, ctr.y + r}, Lighter(base, 0.25f), Darker(base, 0.3f)));
    c.Stroke(disc, r * 0.08f, Darker(base, 0.55f));
    c.Stroke(Path::Circle(ctr, r * 0.86f), r * 0.04f, WithAlpha(Color::white(), 0.35f));
}

namespace {

// Stroke font on a 0..1 x 0..1 box (x right, y down); a glyph is a list of polylines.
using Strokes = std::vector<std::vector<Vector2>>;

// Gives n + 1 points with both ends included, so an arc of a full turn closes on its first point.
// As y points down, -kPi / 2 is the top and growing angles run clockwise on the screen.
std::vector<Vector2> ArcPts(Vector2 c, float rx, float ry, float a0, float a1, int n = 14) {
    std::vector<Vector2> p;
    for (int i = 0; i <= n; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
        p.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
    return p;
}

Strokes GlyphStrokes(char ch) {
    switch (ch) {
        case '0': return {ArcPts({0.5f, 0.5f}, 0.42f, 0.5f, 0, 2 * kPi, 28)};
        case '1': return {{{0.25f, 0.2f}, {0.55f, 0.0f}, {0.55f, 1.0f}}};
        case '2': {
            // The arc runs from the left over the top to just past the right-hand side; the two
            // added points make the diagonal and the base line.
            auto p = ArcPts({0.5f, 0.28f}, 0.4f, 0.28f, -kPi, 0.35f);
            p.push_back({0.08f, 1.0f});
            p.push_back({0.92f, 1.0f});
            return {p};
        }
        case '3': {
            // The upper arc ends at (0.5, 0.52) and the lower one starts at (0.5, 0.48), so
            // joining them into one polyline leaves a step of only 0.04 at the waist.
            auto a = ArcPts({0.5f, 0.26f}, 0.38f, 0.26f, -kPi * 0.9f, kPi * 0.5f);
            auto b = ArcPts({0.5f, 0.74f}, 0.42f, 0.26f, -kPi * 0.5f, kPi * 0.9f);
            a.insert(a.end(), b.begin(), b.end());
            return {a};
        }
        case '4': return {{{0.7f, 1.0f}, {0.7f, 0.0f}, {0.05f, 0.7f}, {0.95f, 0.7f}}};
        case '5': {
            std::vector<Vector2> p{{0.85f, 0.0f}, {0.2f, 0.0f}, {0.12f, 0.45f}};
            auto b = ArcPts({0.48f, 0.68f}, 0.42f, 0.32f, -kPi * 0.75f, kPi * 0.8f);
            p.insert(p.end(), b.begin(), b.end());
            return {p};
        }
        case '6': {
            // The spine ends at (0.05, 0.6) and the loop begins at (0.08, 0.7), close enough to
            // run on as one line.
            auto p = ArcPts({0.6f, 0.6f}, 0.55f, 0.6f, -kPi * 0.55f, -kPi, 8);
            auto b = ArcPts({0.5f, 0.7f}, 0.42f, 0.3f, -kPi, kPi, 24);
            p.insert(p.end(), b.begin(), b.end());
            return {p};
        }
        case '7': return {{{0.08f, 0.0f}, {0.92f, 0.0f}, {0.4f, 1.0f}}};
        case '8': return {ArcPts({0.5f, 0.25f}, 0.34f, 0.25f, 0, 2 * kPi, 22), ArcPts({0.5f, 0.73f}, 0.42f, 0.27f, 0, 2 * kPi, 24)};
        case '9': {
            auto p = ArcPts({0.5f, 0.3f}, 0.42f, 0.3f, 0, 2 * kPi, 24);
            // The loop ends at (0.92, 0.3) and the tail picks up right below it at (0.92, 0.4).
            auto b = ArcPts({0.4f, 0.4f}, 0.52f, 0.6f, 0, kPi * 0.45f, 8);
            p.insert(p.end(), b.begin(), b.end());
            return {p};
        }
        case '+': return {{{0.5f, 0.15f}, {0.5f, 0.85f}}, {{0.12f, 0.5f}, {0.88f, 0.5f}}};
        case '-': return {{{0.15f, 0.5f}, {0.85f, 0.5f}}};
        case 'x': return {{{0.15f, 0.25f}, {0.85f, 0.95f}}, {{0.85f, 0.25f}, {0.15f, 0.95f}}};
        // Each dot is a stroke only 0.01 long, so the stroke width gives it its size.
        case ':': return {{{0.5f, 0.3f}, {0.5f, 0.31f}}, {{0.5f, 0.8f}, {0.5f, 0.81f}}};
        // Other characters, the space among them, have no strokes; DrawGlyph still returns the
        // usual advance, which leaves a gap in the text.
        default: return {};
    }
}

}  // namespace

float DrawGlyph(Canvas2D& c, char ch, float x, float y, float h, float stroke, Color fill, Color outline) {
    const float w = h * 0.62f;
    const Strokes strokes = GlyphStrokes(ch);
    Path body;
    for (const auto& line : strokes) {
        std::vector<Vector2> pts;
        for (Vector2 p : line) pts.push_back({x + p.x * w, y + p.y * h});
        body.Append(Path::Polyline(pts, stroke));
    }
    Path outlinePath;
    for (const auto& line : strokes) {
        std::vector<Vector2> pts;
        for (Vector2 p : line) pts.push_back({x + p.x * w, y + p.y * h});
        outlinePath.Append(Path::Polyline(pts, stroke + stroke * 0.7f));
    }
    // The outline is the same line at 1.7 times the width, so 0.35 of the stroke shows on each
    // side once the body lies over it. Drawn in the other order it would hide the body.
    if (outline.a > 0) c.Fill(outlinePath, outline);
    c.Fill(body, fill);
    return w + stroke * 0.9f;
}

float DrawText(Canvas2D& c, const std::string& text, float cx, float y, float h, float stroke, Color fill, Color outline) {
    // Must match what DrawGlyph returns, or the text would sit off centre. With h = 100, stroke =
    // 10 and three characters, each takes 71; 213 less the trailing 9 gives 204, so drawing starts
    // 102 left of cx.
    const float adv = h * 0.62f + stroke * 0.9f;
    const float total = adv * static_cast<float>(text.size()) - stroke * 0.9f;
    float x = cx - total * 0.5f;
    for (char ch : text) x += DrawGlyph(c, ch, x, y, h, stroke, fill, outline);
    return total;
}

// An xorshift step: the same starting state gives the same sequence, and a state of zero would
// stay zero. With a 32-bit unsigned state, dropping eight bits and dividing by 2^24 gives a result
// from 0 up to but not including 1.
float Rng::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / 16777216.0f;
}

SpriteInfo Sprite(std::string name, int w, int h, float ppu, Vector2 pivot) {
    SpriteInfo s;
    s.name = std::move(name);
    s.width = w;
    s.height = h;
    s.pixelsPerUnit = ppu;
    s.pivot = pivot;
    return s;
}

// One inset serves all four sides; pixels per unit and pivot are left at the defaults of Sprite.
SpriteInfo Sliced(std::string name, int w, int h, float inset) {
    SpriteInfo s = Sprite(std::move(name), w, h);
    s.border = {inset, inset, inset, inset};
    return s;
}

}  // namespace engine::art
