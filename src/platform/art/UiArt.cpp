// Interface sprites: buttons, panels, stars, lives, coins and the small icon set.
#include <cmath>
#include <string>
#include <vector>

#include "platform/art/ArtCatalogue.h"
#include "platform/art/ArtStyle.h"

namespace engine::art {
namespace {

// Paints the interface sprites and registers them by name, size and, where needed, pivot or
// nine-slice inset. AddUiArt is the way in: it pairs each description with a draw function, using
// small lambdas to fix a colour, state or size. The draw functions read their size back from the
// canvas, and the icons work in fractions of its width, so one drawing can serve several
// resolutions. The round icons share a badge that must be painted before their white glyph.
// Stretchable sprites use fixed pixel margins instead, and those have to agree with the insets
// given at registration.
constexpr int kBtnW = 320, kBtnH = 124;

// Draws a face standing on a darker lower slab. Pressing changes only how far the face stands
// clear of the slab, so the two states can be swapped without the button shifting.
void DrawButton(Canvas2D& c, Color base, bool pressed) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    // The slab starts at top + lip, which is 12 in both states (2 + 10 or 9 + 3), so it stays put
    // while the face sinks by 7 px.
    const float lip = pressed ? 3.0f : 10.0f, top = pressed ? 9.0f : 2.0f;
    // Subtracting (top - 2) cancels the change in lip: at h = 124 this gives 124 - 12 - 10 - 0 =
    // 102 and 124 - 12 - 3 - 7 = 102. The slab then ends at y 114, leaving 10 px below for the
    // shadow.
    const float bh = h - 12 - lip - (top - 2);
    const Path face = Path::RoundRect(4, top, w - 8, bh, bh * 0.42f);
    const Path under = Path::RoundRect(4, top + lip, w - 8, bh, bh * 0.42f);
    c.DropShadow(under, {0, 3}, 6, WithAlpha(Color::black(), 0.4f));
    c.Fill(under, Darker(base, 0.45f));
    const Color faceTop = pressed ? Lighter(base, 0.05f) : Lighter(base, 0.3f);
    c.Fill(face, Paint::Linear({0, top}, {0, top + bh}, {{0, faceTop}, {0.55f, base}, {1, Darker(base, 0.15f)}}));
    // One outline goes round face and lip together, so its height is bh + lip and it ends level
    // with the slab.
    c.Stroke(Path::RoundRect(4, top, w - 8, bh + lip, bh * 0.42f), 3.5f, Darker(base, 0.6f));
    // glossy band across the upper half
    c.PushClip(face);
    // The radius is half the band's height, which makes it a pill. Pressing lowers its opacity
    // from 0.55 to 0.25 so that the sunken face looks duller.
    c.Fill(Path::RoundRect(18, top + 6, w - 36, bh * 0.38f, bh * 0.19f),
           Paint::Linear({0, top + 6}, {0, top + 6 + bh * 0.38f}, WithAlpha(Color::white(), pressed ? 0.25f : 0.55f),
                         WithAlpha(Color::white(), 0.08f)));
    c.PopClip();
}

// The margins are fixed pixels, since the sprite is nine-sliced. A corner ends 6 + 36 = 42 px in,
// inside the 56 px inset, so stretching leaves it round; keep that true when changing either
// number.
void DrawPanel(Canvas2D& c) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const Path p = Path::RoundRect(6, 6, w - 12, h - 14, 36);
    c.DropShadow(p, {0, 6}, 10, WithAlpha(Color::black(), 0.45f));
    c.Fill(p, Paint::Linear({0, 0}, {0, h}, Hex(0xFFF8E8), Hex(0xF4DDB4)));
    // The inner shadow goes between fill and stroke: it tints the fill, and the border then stays
    // clean on top of it.
    c.InnerShadow(p, {0, 4}, 10, WithAlpha(Hex(0xA07840), 0.35f));
    c.Stroke(p, 5, Hex(0x9A6A34));
}

// Nests a cream sheet inside a violet frame. The corners of the outer shape end 8 + 60 = 68 px in
// and those of the sheet 36 + 38 = 74 px in, both within the 110 px inset.
void DrawPopupFrame(Canvas2D& c) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const Path outer = Path::RoundRect(8, 8, w - 16, h - 20, 60);
    c.DropShadow(outer, {0, 10}, 18, WithAlpha(Color::black(), 0.5f));
    c.Fill(outer, Paint::Linear({0, 0}, {0, h}, Hex(0x7C6CF0), Hex(0x4A34B8)));
    c.Stroke(outer, 6, Hex(0x251870));
    c.Stroke(Path::RoundRect(18, 18, w - 36, h - 40, 52), 3, WithAlpha(Color::white(), 0.35f));
    // The sheet ends at h - 56 and the frame at h - 12, so the frame is 44 px thick at the bottom
    // but 28 px at the top and sides. The gradient below uses the same h - 56 and must follow if
    // this height changes.
    const Path inner = Path::RoundRect(36, 36, w - 72, h - 92, 38);
    c.Fill(inner, Paint::Linear({0, 36}, {0, h - 56}, Hex(0xFFFBF0), Hex(0xF6E4C4)));
    c.InnerShadow(inner, {0, 6}, 12, WithAlpha(Hex(0x3A2A80), 0.45f));
    c.Stroke(inner, 3, Hex(0x2E2290));
}

void DrawRibbon(Canvas2D& c) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const Color red = Hex(0xE8384C);
    // Tails are painted before the band, which starts at x 50. Each tail reaches 70 px in, so 20
    // px of it is tucked underneath and no gap can open at the fold.
    for (int side : {-1, 1}) {  // folded tails
        const float x = side < 0 ? 0 : w;
        const float in = side < 0 ? 70.0f : w - 70;
        // the notch of the swallow tail points back towards the band
        const Path tail = Path::Polygon({{x, 30}, {in, 30}, {in, h - 8}, {x, h - 8}, {x - side * 28.0f, (30 + h - 8) / 2}});
        c.FillAndStroke(tail, Paint::Solid(Darker(red, 0.25f)), 3, Darker(red, 0.6f));
    }
    // The band ends at h - 22 while the tails reach h - 8, so they hang 14 px lower. Its rounded
    // corners end 50 + 14 = 64 px in, inside the 90 px inset.
    const Path band = Path::RoundRect(50, 8, w - 100, h - 30, 14);
    c.DropShadow(band, {0, 4}, 6, WithAlpha(Color::black(), 0.4f));
    c.FillAndStroke(band, Paint::Linear({0, 8}, {0, h - 22}, Lighter(red, 0.3f), Darker(red, 0.1f)), 3.5f, Darker(red, 0.6f));
    c.Gloss(band, 0.35f);
}

// Inner radius and corner rounding follow the outer radius, so the star keeps its proportions at
// any size.
Path StarPath(Vector2 ctr, float r) { return Path::Star(ctr, r, r * 0.5f, 5, 0, r * 0.12f); }

// Both states use the same outline, so a filled star covers an empty one exactly. The filled one
// is raised with a drop shadow; the empty one is translucent and gets an inner shadow, which reads
// as a socket.
void DrawStar(Canvas2D& c, bool filled) {
    const float s = static_cast<float>(c.Width());
    // The centre is lowered by 3 percent of the size, 3.84 px at 128. With a radius of 0.46 the
    // circle round the star still ends at 0.99 of the height.
    const Vector2 ctr{s / 2, s / 2 + s * 0.03f};
    const Path star = StarPath(ctr, s * 0.46f);
    if (filled) {
        DrawCandy(c, star, Hex(0xFFCC1A), {.outline = s * 0.035f, .shadowBlur = s * 0.05f, .shadowOffset = {0, s * 0.03f}});
    } else {
        c.Fill(star, Paint::Linear({0, 0}, {0, s}, Hex(0x5A5878, 0.85f), Hex(0x3A3850, 0.85f)));
        c.InnerShadow(star, {0, s * 0.04f}, s * 0.06f, WithAlpha(Color::black(), 0.6f));
        c.Stroke(star, s * 0.03f, Hex(0x22202E));
    }
}

void DrawHeart(Canvas2D& c) {
    const float s = static_cast<float>(c.Width());
    DrawCandy(c, Path::Heart({s / 2, s / 2}, s * 0.92f), Hex(0xF0284A), {.outline = s * 0.035f});
}

// Builds the coin from three nested shapes, each with a gradient whose ends match its own top and
// bottom: 0.06 and 0.94 for the disc are 0.5 minus and plus its radius of 0.44.
void DrawCoin(Canvas2D& c) {
    const float s = static_cast<float>(c.Width());
    const Vector2 m{s / 2, s / 2};
    const Path disc = Path::Circle(m, s * 0.44f);
    c.DropShadow(disc, {0, s * 0.03f}, s * 0.05f, WithAlpha(Color::black(), 0.4f));
    c.Fill(disc, Paint::Linear({0, s * 0.06f}, {0, s * 0.94f}, Hex(0xFFE45A), Hex(0xE0901A)));
    c.Stroke(disc, s * 0.035f, Hex(0x8A5200));
    const Path face = Path::Circle(m, s * 0.33f);
    // This gradient runs from dark to light, the reverse of the disc's, so the middle looks
    // pressed in.
    c.Fill(face, Paint::Linear({0, s * 0.17f}, {0, s * 0.83f}, Hex(0xF4A828), Hex(0xFFE070)));
    c.Stroke(face, s * 0.02f, Hex(0xB07010));
    const Path emblem = Path::Star(m, s * 0.2f, s * 0.09f, 5, 0, s * 0.02f);
    c.FillAndStroke(emblem, Paint::Linear({0, s * 0.3f}, {0, s * 0.7f}, Hex(0xFFF6C0), Hex(0xFFC830)), s * 0.02f, Hex(0xB07010));
    c.Gloss(disc, 0.45f);
}

// Coins lying in stacks, seen from the front: one, two or three stacks for a small, middle and big pack.
void DrawCoinPile(Canvas2D& c, int size) {
    const float w = static_cast<float>(c.Width());
    const float h = static_cast<float>(c.Height());
    // At a width of 192 a coin has rx of about 32.6 and ry of about 13.7, and the step is about 11
    // px. The step is smaller than ry, so each coin hides most of the face of the one below.
    const float rx = w * 0.17f, ry = rx * 0.42f, step = ry * 0.8f;
    struct Stack {
        float x;
        int coins;
    };
    std::vector<Stack> stacks;
    // Sizes of 1 or less give one stack and anything above 2 gives three. Neighbouring stacks are
    // closer than a coin's width, so a later entry in the list stands in front of an earlier one.
    if (size <= 1) stacks = {{0.5f, 3}};
    else if (size == 2) stacks = {{0.36f, 4}, {0.64f, 3}};
    else stacks = {{0.24f, 3}, {0.5f, 6}, {0.76f, 4}};
    for (const Stack& st : stacks) {
        const float x = w * st.x;
        // Coins are painted from the bottom up because each must cover the one beneath; reversing
        // the loop would turn the stack inside out.
        for (int i = 0; i < st.coins; ++i) {
            const float y = h * 0.84f - step * static_cast<float>(i);
            const Path edge = Path::RoundRect(x - rx, y - ry * 0.2f, rx * 2, ry * 1.2f, ry * 0.6f);
            c.FillAndStroke(edge, Paint::Linear({0, y}, {0, y + ry}, Hex(0xE8A020), Hex(0xA86010)), w * 0.008f, Hex(0x7A4400));
            const Path top = Path::Ellipse({x, y - ry * 0.2f}, rx, ry);
            c.FillAndStroke(top, Paint::Linear({0, y - ry}, {0, y + ry * 0.6f}, Hex(0xFFF08A), Hex(0xF4B030)), w * 0.008f, Hex(0x8A5200));
            // Only the top coin gets the inner ring and the gloss, as the faces below it are
            // mostly covered.
            if (i == st.coins - 1) {
                c.Stroke(Path::Ellipse({x, y - ry * 0.2f}, rx * 0.62f, ry * 0.62f), w * 0.008f, Hex(0xC08018));
                c.Gloss(top, 0.4f);
            }
        }
    }
}

void DrawLock(Canvas2D& c) {
    const float s = static_cast<float>(c.Width());
    const Path shackle = Path::Ring({s / 2, s * 0.4f}, s * 0.24f, s * 0.15f);
    // The clip keeps the ring's upper part as the arch. Without it the lower half of the ring
    // would show in the gap above the body and between the legs.
    c.PushClip(Path::Rect(0, 0, s, s * 0.45f));
    c.Fill(shackle, Paint::Linear({0, s * 0.15f}, {0, s * 0.45f}, Hex(0xE8ECF2), Hex(0x8A94A4)));
    c.Stroke(shackle, s * 0.025f, Hex(0x3A404C));
    c.PopClip();
    for (int side : {-1, 1}) {
        // 0.195 is midway between the ring's radii of 0.24 and 0.15, and the leg's width of 0.09
        // is their difference, so the legs continue the arch. Change these together.
        const float x = s / 2 + side * s * 0.195f;
        c.FillAndStroke(Path::Rect(x - s * 0.045f, s * 0.38f, s * 0.09f, s * 0.12f), Paint::Solid(Hex(0x9AA4B4)), s * 0.025f, Hex(0x3A404C));
    }
    // The body starts at 0.44 and the legs end at 0.5, so it must be painted after them to cover
    // their lower ends.
    const Path body = Path::RoundRect(s * 0.16f, s * 0.44f, s * 0.68f, s * 0.48f, s * 0.1f);
    DrawCandy(c, body, Hex(0xF0B020), {.outline = s * 0.03f, .shadowBlur = s * 0.05f, .shadowOffset = {0, s * 0.03f}, .gloss = 0.45f});
    c.Fill(Path::Circle({s / 2, s * 0.63f}, s * 0.07f), Hex(0x5A3A08));
    c.Fill(Path::RoundRect(s / 2 - s * 0.03f, s * 0.63f, s * 0.06f, s * 0.16f, s * 0.03f), Hex(0x5A3A08));
}

void DrawCloseButton(Canvas2D& c) {
    const float s = static_cast<float>(c.Width());
    const Vector2 m{s / 2, s / 2};
    DrawCandy(c, Path::Circle(m, s * 0.42f), Hex(0xF03A3A), {.outline = s * 0.04f, .gloss = 0.45f});
    Path x;
    // Both strokes go into one path so that the shadow is cast by the whole cross; drawn
    // separately, the second bar would cast its shadow on the first.
    x.Append(Path::Line({s * 0.34f, s * 0.34f}, {s * 0.66f, s * 0.66f}, s * 0.12f));
    x.Append(Path::Line({s * 0.66f, s * 0.34f}, {s * 0.34f, s * 0.66f}, s * 0.12f));
    c.DropShadow(x, {0, s * 0.02f}, s * 0.02f, WithAlpha(Hex(0x600000), 0.6f));
    c.Fill(x, Color::white());
}

// Shared background of the round icons. It paints the full disc, so call it before the glyph; the
// colour is blue unless the caller passes another.
void IconBadge(Canvas2D& c, Color col = Hex(0x3A9AF0)) {
    const float s = static_cast<float>(c.Width());
    DrawCandy(c, Path::Circle({s / 2, s / 2}, s * 0.42f), col, {.outline = s * 0.04f, .gloss = 0.4f});
}

void DrawGear(Canvas2D& c) {
    IconBadge(c);
    const float s = static_cast<float>(c.Width());
    const Vector2 m{s / 2, s / 2};
    std::vector<Vector2> pts;
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
        // Each tooth takes four points, so the 32 points lie 11.25 degrees apart. Subtracting a
        // quarter turn puts the first point at the top.
        const float a = 2 * kPi * static_cast<float>(i) / (teeth * 4) - kPi / 2;
        // Points 0 and 1 of each four lie on the outer radius and 2 and 3 on the inner one, giving
        // a flat tooth followed by a flat gap. At 112 px these radii are about 31.4 and 23.5.
        const float r = (i % 4 == 0 || i % 4 == 1) ? s * 0.28f : s * 0.21f;
        pts.push_back({m.x + r * std::cos(a), m.y + r * std::sin(a)});
    }
    Path shape = Path::RoundedPolygon(pts, s * 0.015f);
    // The hole depends on winding: under NonZero the reversed circle cancels the gear's fill.
    // Without Reversed it would vanish into the solid shape. The shadow uses the same path and so
    // has the hole too.
    shape.Append(Path::Circle(m, s * 0.09f).Reversed());
    c.DropShadow(shape, {0, s * 0.02f}, s * 0.02f, WithAlpha(Hex(0x0A2A60), 0.6f));
    c.Fill(shape, Color::white());
}

void DrawPause(Canvas2D& c) {
    IconBadge(c);
    const float s = static_cast<float>(c.Width());
    // The bars span 0.34 to 0.45 and 0.55 to 0.66, so they lie evenly about the middle with a gap
    // of 0.1.
    Path bars = Path::RoundRect(s * 0.34f, s * 0.3f, s * 0.11f, s * 0.4f, s * 0.03f);
    bars.Append(Path::RoundRect(s * 0.55f, s * 0.3f, s * 0.11f, s * 0.4f, s * 0.03f));
    c.DropShadow(bars, {0, s * 0.02f}, s * 0.02f, WithAlpha(Hex(0x0A2A60), 0.6f));
    c.Fill(bars, Color::white());
}

// Strikes out an icon, so it has to be called after the glyph. The white line is 0.15 wide and the
// red one 0.09, which leaves a 0.03 border on each side to part the red from what lies beneath.
void Slash(Canvas2D& c) {
    const float s = static_cast<float>(c.Width());
    const Path slash = Path::Line({s * 0.26f, s * 0.26f}, {s * 0.74f, s * 0.74f}, s * 0.09f);
    c.Fill(Path::Line({s * 0.26f, s * 0.26f}, {s * 0.74f, s * 0.74f}, s * 0.15f), Color::white());
    c.Fill(slash, Hex(0xF03A3A));
}

// The off state keeps the whole glyph, waves included, and differs by a grey badge and the slash
// on top.
void DrawSound(Canvas2D& c, bool on) {
    IconBadge(c, on ? Hex(0x3A9AF0) : Hex(0x8A94A8));
    const float s = static_cast<float>(c.Width());
    Path spk = Path::RoundedPolygon({{s * 0.26f, s * 0.42f}, {s * 0.36f, s * 0.42f}, {s * 0.5f, s * 0.3f}, {s * 0.5f, s * 0.7f},
                                     {s * 0.36f, s * 0.58f}, {s * 0.26f, s * 0.58f}},
                                    s * 0.02f);
    Path waves;
    // Two arcs at 0.1 and 0.19 of the size share a centre just right of the speaker's front edge.
    // Each has 13 points running from -0.8 to 0.8 radians, so it opens symmetrically to the right.
    for (float r : {0.1f, 0.19f}) {
        std::vector<Vector2> arc;
        for (int i = 0; i <= 12; ++i) {
            const float a = -0.8f + 1.6f * static_cast<float>(i) / 12;
            arc.push_back({s * 0.52f + s * r * std::cos(a), s * 0.5f + s * r * std::sin(a)});
        }
        waves.Append(Path::Polyline(arc, s * 0.05f));
    }
    // The speaker and waves are joined only to cast one shadow. It must be painted before both
    // fills, or the shadow of one part would fall on the other.
    Path all = spk;
    all.Append(waves);
    c.DropShadow(all, {0, s * 0.02f}, s * 0.02f, WithAlpha(Hex(0x0A2A60), 0.6f));
    c.Fill(spk, Color::white());
    c.Fill(waves, Color::white());
    if (!on) Slash(c);
}

void DrawMusic(Canvas2D& c, bool on) {
    IconBadge(c, on ? Hex(0x3A9AF0) : Hex(0x8A94A8));
    const float s = static_cast<float>(c.Width());
    // Joins two heads, two stems and a beam into one path, so overlaps fill solid and cast a
    // single shadow. The right head and stem are the left ones moved 0.24 across and 0.06 up.
    Path note;
    note.Append(Path::Ellipse({s * 0.38f, s * 0.66f}, s * 0.08f, s * 0.06f).Rotated(-0.4f, {s * 0.38f, s * 0.66f}));
    note.Append(Path::Ellipse({s * 0.62f, s * 0.6f}, s * 0.08f, s * 0.06f).Rotated(-0.4f, {s * 0.62f, s * 0.6f}));
    note.Append(Path::Rect(s * 0.43f, s * 0.3f, s * 0.04f, s * 0.36f));
    note.Append(Path::Rect(s * 0.67f, s * 0.24f, s * 0.04f, s * 0.36f));
    // The beam runs from the left edge of the first stem, 0.43, to the right edge of the second,
    // 0.67 + 0.04 = 0.71. It rises by the same 0.06 as the stems' tops.
    note.Append(Path::Polygon({{s * 0.43f, s * 0.3f}, {s * 0.71f, s * 0.24f}, {s * 0.71f, s * 0.33f}, {s * 0.43f, s * 0.39f}}));
    c.DropShadow(note, {0, s * 0.02f}, s * 0.02f, WithAlpha(Hex(0x0A2A60), 0.6f));
    c.Fill(note, Color::white());
    if (!on) Slash(c);
}

void DrawHand(Canvas2D& c) {
    // a pointing hand, finger tip at the top-left quarter (the pivot)
    const float s = static_cast<float>(c.Width());
    Path hand;
    // The outline starts at the finger tip and runs clockwise: down the finger, over the knuckles,
    // round the wrist and up past the thumb. The tip's place is tied to the pivot given in
    // AddUiArt, so move both together.
    hand.MoveTo({s * 0.30f, s * 0.10f});
    hand.CubicTo({s * 0.36f, s * 0.04f}, {s * 0.44f, s * 0.08f}, {s * 0.44f, s * 0.16f});
    hand.LineTo({s * 0.44f, s * 0.42f});
    hand.CubicTo({s * 0.52f, s * 0.36f}, {s * 0.6f, s * 0.4f}, {s * 0.6f, s * 0.46f});
    hand.CubicTo({s * 0.68f, s * 0.42f}, {s * 0.76f, s * 0.46f}, {s * 0.76f, s * 0.52f});
    hand.CubicTo({s * 0.84f, s * 0.5f}, {s * 0.9f, s * 0.56f}, {s * 0.88f, s * 0.64f});
    hand.LineTo({s * 0.84f, s * 0.8f});
    hand.CubicTo({s * 0.8f, s * 0.92f}, {s * 0.7f, s * 0.96f}, {s * 0.56f, s * 0.96f});
    hand.LineTo({s * 0.44f, s * 0.96f});
    hand.CubicTo({s * 0.34f, s * 0.96f}, {s * 0.28f, s * 0.9f}, {s * 0.22f, s * 0.8f});
    hand.LineTo({s * 0.1f, s * 0.6f});
    hand.CubicTo({s * 0.06f, s * 0.52f}, {s * 0.14f, s * 0.46f}, {s * 0.2f, s * 0.52f});
    hand.LineTo({s * 0.28f, s * 0.62f});
    hand.LineTo({s * 0.28f, s * 0.16f});
    hand.CubicTo({s * 0.28f, s * 0.13f}, {s * 0.29f, s * 0.11f}, {s * 0.30f, s * 0.10f});
    hand.Close();
    c.DropShadow(hand, {s * 0.03f, s * 0.04f}, s * 0.05f, WithAlpha(Color::black(), 0.4f));
    c.Fill(hand, Paint::Linear({0, 0}, {s, s}, Hex(0xFFFFFF), Hex(0xE4E8F0)));
    // The creases lie at x 0.6 and 0.76, where the knuckle curves meet, and suggest separate
    // fingers without any further outlines.
    for (float x : {0.6f, 0.76f}) c.DrawLine({s * x, s * 0.5f}, {s * x, s * 0.62f}, s * 0.02f, Paint::Solid(Hex(0xA0A8B8)));
    c.Stroke(hand, s * 0.03f, Hex(0x303848));
}

// Draws either the trough or the filling, on canvases of the same size. The filling is inset 6 px
// against the trough's 2, so when laid over it a 4 px rim of the trough remains visible.
void DrawProgress(Canvas2D& c, bool fill) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const Path bar = Path::RoundRect(2, 2, w - 4, h - 4, (h - 4) / 2);
    if (!fill) {
        c.Fill(bar, Paint::Linear({0, 0}, {0, h}, Hex(0x241C48), Hex(0x3E3470)));
        c.InnerShadow(bar, {0, 3}, 5, WithAlpha(Color::black(), 0.7f));
        c.Stroke(bar, 3, Hex(0x140E2C));
    } else {
        const Path in = Path::RoundRect(6, 6, w - 12, h - 12, (h - 12) / 2);
        c.Fill(in, Paint::Linear({0, 6}, {0, h - 6}, {{0, Hex(0xB8FF7A)}, {0.5f, Hex(0x5CD82A)}, {1, Hex(0x2E9A14)}}));
        c.PushClip(in);
        // The radius factor 0.15 is half the height factor 0.3, so the highlight is a pill; at h =
        // 48 it is 10.8 px high with a radius of 5.4.
        c.Fill(Path::RoundRect(14, 9, w - 28, (h - 12) * 0.3f, (h - 12) * 0.15f), WithAlpha(Color::white(), 0.55f));
        c.PopClip();
        c.Stroke(in, 2, Hex(0x1E6A0A));
    }
}

void DrawPlus(Canvas2D& c) {
    const float s = static_cast<float>(c.Width());
    DrawCandy(c, Path::Circle({s / 2, s / 2}, s * 0.42f), Hex(0x44CC30), {.outline = s * 0.05f, .shadowBlur = 3, .shadowOffset = {0, 2}});
    // The arms cross in one path and are filled once as a single white shape. Each runs from 0.28
    // to 0.72, which keeps the cross centred on the disc.
    Path p = Path::Line({s / 2, s * 0.28f}, {s / 2, s * 0.72f}, s * 0.14f);
    p.Append(Path::Line({s * 0.28f, s / 2}, {s * 0.72f, s / 2}, s * 0.14f));
    c.Fill(p, Color::white());
}

void DrawCheck(Canvas2D& c) {
    const float s = static_cast<float>(c.Width());
    // One list of points serves three strokes of different width, so shadow, edge and fill stay
    // aligned. The dark stroke is 0.22 wide and the light one 0.14, leaving an edge of 0.04 on
    // each side, 3.84 px at 96.
    const std::vector<Vector2> pts{{s * 0.18f, s * 0.52f}, {s * 0.42f, s * 0.74f}, {s * 0.82f, s * 0.26f}};
    c.DropShadow(Path::Polyline(pts, s * 0.2f), {0, s * 0.03f}, s * 0.04f, WithAlpha(Color::black(), 0.4f));
    c.Fill(Path::Polyline(pts, s * 0.22f), Hex(0x1E6A0A));
    c.Fill(Path::Polyline(pts, s * 0.14f), Paint::Linear({0, s * 0.2f}, {0, s * 0.8f}, Hex(0xB8FF7A), Hex(0x44C020)));
}

void DrawCounterBadge(Canvas2D& c) {
    const float s = static_cast<float>(c.Width());
    // Outline and radius scale with the canvas, but the shadow's blur and offset are fixed pixels,
    // so they would look weaker on a larger sprite.
    DrawCandy(c, Path::Circle({s / 2, s / 2}, s * 0.42f), Hex(0xF03A4A), {.outline = s * 0.06f, .shadowBlur = 3, .shadowOffset = {0, 2}});
}

// Painted from back to front: legs and ear first, so the body hides where they join it, then the
// snout and the small details on top. The pig faces right.
void DrawPiggy(Canvas2D& c) {
    const float s = static_cast<float>(c.Width());
    const Color pink = Hex(0xFF8EB4);
    for (float x : {0.3f, 0.62f})
        c.FillAndStroke(Path::RoundRect(s * x, s * 0.7f, s * 0.1f, s * 0.16f, s * 0.03f), Paint::Solid(Darker(pink, 0.15f)), s * 0.025f,
                        Darker(pink, 0.6f));
    const Path ear = Path::RoundedPolygon({{s * 0.3f, s * 0.34f}, {s * 0.36f, s * 0.14f}, {s * 0.5f, s * 0.3f}}, s * 0.03f);
    c.FillAndStroke(ear, Paint::Solid(Darker(pink, 0.1f)), s * 0.025f, Darker(pink, 0.6f));
    const Path body = Path::Ellipse({s * 0.5f, s * 0.52f}, s * 0.38f, s * 0.28f);
    DrawCandy(c, body, pink, {.outline = s * 0.025f, .gloss = 0.4f});
    const Path snout = Path::Ellipse({s * 0.84f, s * 0.54f}, s * 0.08f, s * 0.1f);
    c.FillAndStroke(snout, Paint::Solid(Lighter(pink, 0.2f)), s * 0.025f, Darker(pink, 0.6f));
    for (float y : {0.5f, 0.58f}) c.FillCircle({s * 0.85f, s * y}, s * 0.018f, Paint::Solid(Darker(pink, 0.6f)));
    c.FillCircle({s * 0.66f, s * 0.44f}, s * 0.03f, Paint::Solid(Hex(0x202020)));
    c.Fill(Path::RoundRect(s * 0.4f, s * 0.27f, s * 0.18f, s * 0.04f, s * 0.02f), Darker(pink, 0.6f));
    // The tail starts at x 0.12, which is the body's left edge (0.5 - 0.38), and curls outward
    // from there.
    c.DrawPolyline({{s * 0.12f, s * 0.5f}, {s * 0.06f, s * 0.44f}, {s * 0.1f, s * 0.38f}}, s * 0.025f, Paint::Solid(Darker(pink, 0.5f)));
}

void DrawGiftBox(Canvas2D& c) {
    const float s = static_cast<float>(c.Width());
    const Color box = Hex(0x9A4CF0), ribbon = Hex(0xFFD23A);
    const Path body = Path::RoundRect(s * 0.14f, s * 0.42f, s * 0.72f, s * 0.5f, s * 0.05f);
    DrawCandy(c, body, box, {.outline = s * 0.025f, .gloss = 0});
    // The lid reaches down to 0.46 while the body starts at 0.42, so painting it second hides the
    // body's upper edge. It also sticks out by 0.06 on each side.
    const Path lid = Path::RoundRect(s * 0.08f, s * 0.3f, s * 0.84f, s * 0.16f, s * 0.04f);
    DrawCandy(c, lid, Lighter(box, 0.1f), {.outline = s * 0.025f, .gloss = 0.3f});
    // The ribbon runs from the lid's top at 0.3 to the body's bottom at 0.92, so it must follow
    // both to cross them in one piece.
    c.FillAndStroke(Path::Rect(s * 0.44f, s * 0.3f, s * 0.12f, s * 0.62f), Paint::Solid(ribbon), s * 0.02f, Darker(ribbon, 0.5f));
    for (int side : {-1, 1}) {
        const Vector2 lc{s * 0.5f + side * s * 0.13f, s * 0.2f};
        c.FillAndStroke(Path::Ellipse(lc, s * 0.14f, s * 0.08f).Rotated(side * 0.5f, lc), Paint::Solid(ribbon), s * 0.025f,
                        Darker(ribbon, 0.5f));
    }
    c.FillAndStroke(Path::Circle({s * 0.5f, s * 0.27f}, s * 0.06f), Paint::Solid(Lighter(ribbon, 0.2f)), s * 0.02f, Darker(ribbon, 0.5f));
}

// Paints the wheel outward in layers: shadow, segments, rim, lights, outline and hub. The rim
// hides the segments' outer ends and the hub hides their tips, so both have to come after the
// segment loop.
void DrawWheel(Canvas2D& c) {
    const float s = static_cast<float>(c.Width());
    const Vector2 m{s / 2, s / 2};
    const float r = s * 0.46f;
    c.DropShadow(Path::Circle(m, r), {0, s * 0.015f}, s * 0.03f, WithAlpha(Color::black(), 0.5f));
    const int n = 8;
    for (int i = 0; i < n; ++i) {
        // The extra half segment (kPi / n) centres segment 0 at the top: it spans -112.5 to -67.5
        // degrees, and higher indices follow clockwise. Anything placed over the segments must use
        // the same order and offset.
        const float a0 = 2 * kPi * i / n - kPi / 2 - kPi / n, a1 = a0 + 2 * kPi / n;
        const Color col = PieceColour(i % kPieceColours);
        // Even and odd segments take their colours from different places in the palette and are
        // lightened by different amounts, which helps neighbours stand apart.
        const Color seg = i % 2 == 0 ? Lighter(col, 0.1f) : Lighter(PieceColour((i + 3) % kPieceColours), 0.25f);
        c.Fill(Path::Sector(m, r * 0.93f, a0, a1), Paint::Radial(m, r, Lighter(seg, 0.4f), seg));
        c.DrawLine(m, {m.x + r * 0.93f * std::cos(a0), m.y + r * 0.93f * std::sin(a0)}, s * 0.008f, Paint::Solid(Hex(0xFFF4D0)));
    }
    // Segments reach 0.93 of the radius and the rim starts at 0.9, so the overlap leaves no gap
    // between them.
    c.Fill(Path::Ring(m, r, r * 0.9f), Paint::Linear({0, 0}, {0, s}, Hex(0xFFE070), Hex(0xC07A10)));
    for (int i = 0; i < 16; ++i) {
        const float a = 2 * kPi * i / 16;
        // The lights sit at 0.95 of the radius, midway across the rim. At 22.5 degrees apart they
        // fall in turn on a segment's centre line and on a border between two segments.
        c.FillCircle({m.x + r * 0.95f * std::cos(a), m.y + r * 0.95f * std::sin(a)}, s * 0.012f, Paint::Solid(Hex(0xFFFFF0)));
    }
    c.Stroke(Path::Circle(m, r), s * 0.008f, Hex(0x6A3A00));
    DrawCandy(c, Path::Circle(m, r * 0.16f), Hex(0xFFC830), {.outline = s * 0.008f});
}

void DrawWheelPointer(Canvas2D& c) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    // The triangle has its flat side at the top and its tip at the bottom, near the pivot given in
    // AddUiArt; the two must move together.
    Path p = Path::RoundedPolygon({{w * 0.1f, h * 0.08f}, {w * 0.9f, h * 0.08f}, {w * 0.5f, h * 0.94f}}, w * 0.08f);
    DrawCandy(c, p, Hex(0xF03A3A), {.outline = w * 0.05f});
    c.FillCircle({w * 0.5f, h * 0.3f}, w * 0.1f, Paint::Solid(Hex(0xFFE070)));
}

// A round button with a chevron pointing right (drawn flipped for left).
void DrawArrow(Canvas2D& c) {
    const float s = static_cast<float>(c.Width());
    IconBadge(c, Hex(0x3A9AF0));
    // The fourth point, at x 0.46, dents the back edge inward and turns a triangle into a chevron.
    const Path chevron = Path::RoundedPolygon({{s * 0.38f, s * 0.24f}, {s * 0.72f, s * 0.5f}, {s * 0.38f, s * 0.76f}, {s * 0.46f, s * 0.5f}}, s * 0.05f);
    c.DropShadow(chevron, {0, s * 0.02f}, s * 0.02f, WithAlpha(Hex(0x102050), 0.6f));
    c.Fill(chevron, Color::white());
}

void DrawVideo(Canvas2D& c) {
    const float s = static_cast<float>(c.Width());
    IconBadge(c, Hex(0xF07A1A));
    // The triangle spans 0.4 to 0.72, but its centre of mass is at about 0.507, so it looks
    // centred on the badge although its bounds sit to the right.
    const Path play = Path::RoundedPolygon({{s * 0.4f, s * 0.3f}, {s * 0.72f, s * 0.5f}, {s * 0.4f, s * 0.7f}}, s * 0.04f);
    c.DropShadow(play, {0, s * 0.02f}, s * 0.02f, WithAlpha(Hex(0x602000), 0.6f));
    c.Fill(play, Color::white());
}

// Uses the same heart as DrawHeart, with the same size and colours, so the two sprites are
// interchangeable on screen, and lays a figure eight over it.
void DrawInfinite(Canvas2D& c) {
    const float s = static_cast<float>(c.Width());
    DrawCandy(c, Path::Heart({s / 2, s / 2}, s * 0.92f), Hex(0xF0284A), {.outline = s * 0.035f});
    std::vector<Vector2> lem;
    for (int i = 0; i <= 64; ++i) {
        const float t = 2 * kPi * i / 64;
        // This is the lemniscate of Bernoulli with a half-width of 0.26. At t = 0 the point is at
        // the right end; at a quarter turn the cosine is 0 and the curve crosses its centre. The
        // divisor stays between 1 and 2, so it is never zero.
        const float d = 1 + std::sin(t) * std::sin(t);
        lem.push_back({s * 0.5f + s * 0.26f * std::cos(t) / d, s * 0.47f + s * 0.26f * std::sin(t) * std::cos(t) / d});
    }
    // The loop above includes i = 64, which returns to the starting point and closes the curve.
    // The dark stroke is wider by 0.05, leaving a border of 0.025 on each side of the white.
    c.Fill(Path::Polyline(lem, s * 0.11f), Hex(0x8A0A1E));
    c.Fill(Path::Polyline(lem, s * 0.06f), Color::white());
}

}  // namespace

// Registers every interface sprite. A size given here is what the draw function reads back from
// its canvas, so changing it rescales an icon but only widens the middle of the fixed-margin
// frames.
void AddUiArt(ArtCatalogue& cat) {
    const struct {
        const char* name;
        uint32_t rgb;
    } buttons[] = {{"green", 0x4CC830}, {"blue", 0x2E96F0}, {"orange", 0xFF9A1A}, {"red", 0xF03A3A}};
    for (const auto& b : buttons) {
        const Color col = Hex(b.rgb);
        // Both states get the same size and inset, so swapping them does not disturb the layout.
        // The button's corner ends at about 4 + 43 = 47 px, inside the 52 px inset.
        SpriteInfo up = Sliced(std::string("UI/button_") + b.name, kBtnW, kBtnH, 52);
        SpriteInfo down = Sliced(std::string("UI/button_") + b.name + "_pressed", kBtnW, kBtnH, 52);
        // The colour is captured by value because col lives only for one pass of the loop.
        cat.Add(up, [col](Canvas2D& c) { DrawButton(c, col, false); });
        cat.Add(down, [col](Canvas2D& c) { DrawButton(c, col, true); });
    }
    cat.Add(Sliced("UI/panel", 256, 256, 56), DrawPanel);
    cat.Add(Sliced("UI/popup_frame", 640, 760, 110), DrawPopupFrame);
    cat.Add(Sliced("UI/ribbon", 560, 130, 90), DrawRibbon);
    cat.Add(Sprite("UI/star_filled", 128, 128), [](Canvas2D& c) { DrawStar(c, true); });
    cat.Add(Sprite("UI/star_empty", 128, 128), [](Canvas2D& c) { DrawStar(c, false); });
    // The same drawing as the small star at twice the resolution, so that a large star is not an
    // enlarged small one.
    cat.Add(Sprite("UI/star_big", 256, 256), [](Canvas2D& c) { DrawStar(c, true); });
    cat.Add(Sprite("UI/heart", 128, 128), DrawHeart);
    cat.Add(Sprite("UI/heart_infinite", 128, 128), DrawInfinite);
    cat.Add(Sprite("UI/coin", 128, 128), DrawCoin);
    for (int pile = 1; pile <= 3; ++pile)
        cat.Add(Sprite("UI/coin_pile_" + std::to_string(pile), 192, 128), [pile](Canvas2D& c) { DrawCoinPile(c, pile); });
    cat.Add(Sprite("UI/lock", 128, 128), DrawLock);
    cat.Add(Sprite("UI/close", 112, 112), DrawCloseButton);
    cat.Add(Sprite("UI/gear", 112, 112), DrawGear);
    cat.Add(Sprite("UI/pause", 112, 112), DrawPause);
    cat.Add(Sprite("UI/sound_on", 112, 112), [](Canvas2D& c) { DrawSound(c, true); });
    cat.Add(Sprite("UI/sound_off", 112, 112), [](Canvas2D& c) { DrawSound(c, false); });
    cat.Add(Sprite("UI/music_on", 112, 112), [](Canvas2D& c) { DrawMusic(c, true); });
    cat.Add(Sprite("UI/music_off", 112, 112), [](Canvas2D& c) { DrawMusic(c, false); });
    // The pivot counts y from the bottom: 0.94 is 0.06 from the top, about (58, 10) in pixels at
    // 160, close to the finger tip. Placing the sprite therefore places the tip, not the palm.
    cat.Add(Sprite("UI/hand", 160, 160, 100, {0.36f, 0.94f}), DrawHand);
    cat.Add(Sliced("UI/progress_back", 400, 48, 22), [](Canvas2D& c) { DrawProgress(c, false); });
    cat.Add(Sliced("UI/progress_fill", 400, 48, 22), [](Canvas2D& c) { DrawProgress(c, true); });
    cat.Add(Sprite("UI/plus", 64, 64), DrawPlus);
    cat.Add(Sprite("UI/check", 96, 96), DrawCheck);
    cat.Add(Sprite("UI/counter_badge", 64, 64), DrawCounterBadge);
    cat.Add(Sprite("UI/piggy_bank", 192, 192), DrawPiggy);
    cat.Add(Sprite("UI/gift_box", 192, 192), DrawGiftBox);
    cat.Add(Sprite("UI/spin_wheel", 512, 512), DrawWheel);
    // A pivot y of 0.1 lies about 13 px above the bottom edge, near the tip, so the pointer is
    // positioned by the end that points.
    cat.Add(Sprite("UI/wheel_pointer", 96, 128, 100, {0.5f, 0.1f}), DrawWheelPointer);
    cat.Add(Sprite("UI/video", 112, 112), DrawVideo);
    cat.Add(Sprite("UI/arrow", 112, 112), DrawArrow);
}

}  // namespace engine::art
