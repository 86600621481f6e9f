// The hero-puzzle scenes: pull pins, character parts for the skeletal stand-ins, treasure,
// hazards, tiles and the backdrop.
#include <cmath>
#include <string>

#include "platform/art/ArtCatalogue.h"
#include "platform/art/ArtStyle.h"

namespace engine::art {
namespace {

// The pixel size as float lets the drawers place shapes as fractions of the canvas without integer
// division: 0.42f of a 96 pixel height is 40.32, not 40.
float W(const Canvas2D& c) { return static_cast<float>(c.Width()); }
float H(const Canvas2D& c) { return static_cast<float>(c.Height()); }

// One gold ramp is shared by the pins, the sword fittings, the belt buckle and the chest
// metalwork, so changing a value here recolours them together.
const Color kGoldLight = Hex(0xFFF0A0), kGold = Hex(0xFFC830), kGoldDark = Hex(0x9A6000);
// The hero's and princess's faces and hands take the same skin tone, which keeps separately drawn
// body parts matching once they are assembled.
const Color kSkin = Hex(0xFFD2AA), kSkinEdge = Hex(0x8A4A2A);
const Color kGoblin = Hex(0x7CC84A), kGoblinEdge = Hex(0x2A5A14);

// --- pins: horizontal, handle on the left, drawn in gold metal
void DrawPinHandle(Canvas2D& c, float cx, float cy, float r) {
    // The hole is 0.52 of the outer radius, so r = 40 leaves a hole of radius 20.8. DrawPin picks
    // the start of its rod from this ratio, so the two must change together.
    const Path ring = Path::Ring({cx, cy}, r, r * 0.52f);
    c.DropShadow(ring, {0, 3}, 4, WithAlpha(Color::black(), 0.45f));
    c.Fill(ring, Paint::Linear({0, cy - r}, {0, cy + r}, {{0, kGoldLight}, {0.5f, kGold}, {1, kGoldDark}}));
    c.Stroke(ring, 3, Hex(0x5A3800));
    c.Gloss(Path::Circle({cx, cy}, r), 0.4f);
}

// Draws the bar from x0 to x1, centred on cy and th thick. With tip set, both ends are rounded and
// outlined. Without it the ends are cut square and left open, so that copies can be laid end to
// end.
void DrawRod(Canvas2D& c, float x0, float x1, float cy, float th, bool tip) {
    Path rod = tip ? Path::RoundRect(x0, cy - th / 2, x1 - x0, th, th / 2) : Path::Rect(x0, cy - th / 2, x1 - x0, th);
    c.DropShadow(rod, {0, 3}, 4, WithAlpha(Color::black(), 0.4f));
    c.Fill(rod, Paint::Linear({0, cy - th / 2}, {0, cy + th / 2}, {{0, Hex(0xFFFFF0)}, {0.3f, kGold}, {1, kGoldDark}}));
    if (tip) c.Stroke(rod, 3, Hex(0x5A3800));
    else {
        // Only the long edges get a border here, since an outline across the ends would show as a
        // dark line at each joint. Each 3 pixel strip straddles the edge, 1.5 pixels either side.
        c.Fill(Path::Rect(x0, cy - th / 2 - 1.5f, x1 - x0, 3), Hex(0x5A3800));
        c.Fill(Path::Rect(x0, cy + th / 2 - 1.5f, x1 - x0, 3), Hex(0x5A3800));
    }
}

void DrawPin(Canvas2D& c) {
    // At the registered height of 96, r is 40.32 and the ring's centre is at x = 44.32. The hole
    // ends at 65.3 and the metal at 84.6, so a rod starting at 68.5 has its rounded end hidden
    // under the metal.
    const float w = W(c), h = H(c), cy = h / 2, r = h * 0.42f;
    // the rod starts under the ring's metal so it never shows through the hole
    DrawRod(c, r * 1.6f + 4, w - 4, cy, h * 0.26f, true);
    // The handle has to come after the rod, because its metal is what covers the rod's starting
    // end.
    DrawPinHandle(c, r + 4, cy, r);
}

// --- characters
void DrawHeroHead(Canvas2D& c) {
    const float s = W(c);
    const Vector2 m{s / 2, s * 0.54f};
    // The options are designated initializers: members left out keep their defaults, and C++
    // requires the named ones to follow the order in which the struct declares them.
    DrawCandy(c, Path::Circle(m, s * 0.38f), kSkin, {.outline = s * 0.03f, .gloss = 0.3f});
    // helmet
    Path helm;
    // The arc sweeps the half circle on the smaller-y side, and the two points after it add a flat
    // brim just above the face's centre. Its radius of 0.41 against the face's 0.38 makes the
    // helmet overhang by 0.03 of the width, about 3.8 pixels at 128.
    helm.ArcTo(m, s * 0.41f, kPi * 1.02f, kPi * 1.98f);
    helm.LineTo({m.x + s * 0.41f, m.y - s * 0.02f});
    helm.LineTo({m.x - s * 0.41f, m.y - s * 0.02f});
    helm.Close();
    // The helmet is painted over the finished face and hides its upper half, so its own shadow is
    // turned off to keep the skin below the brim from being darkened.
    DrawCandy(c, helm, Hex(0xA8B4C8), {.outline = s * 0.03f, .shadow = false});
    c.Fill(Path::Polygon({{m.x - s * 0.05f, m.y - s * 0.4f}, {m.x + s * 0.05f, m.y - s * 0.4f}, {m.x + s * 0.03f, m.y - s * 0.52f}, {m.x - s * 0.03f, m.y - s * 0.52f}}),
           Hex(0xF03A3A));
    // Multiplying the x offsets by side mirrors the eyes about the centre line. The pupil's small
    // shift carries the same sign, so both pupils sit slightly outwards.
    for (int side : {-1, 1}) {
        const Vector2 e{m.x + side * s * 0.13f, m.y + s * 0.1f};
        c.FillCircle(e, s * 0.06f, Paint::Solid(Color::white()));
        c.FillCircle({e.x + side * s * 0.01f, e.y}, s * 0.035f, Paint::Solid(Hex(0x203040)));
    }
    c.DrawPolyline({{m.x - s * 0.1f, m.y + s * 0.24f}, {m.x, m.y + s * 0.28f}, {m.x + s * 0.1f, m.y + s * 0.24f}}, s * 0.03f,
                   Paint::Solid(kSkinEdge));
}

void DrawBody(Canvas2D& c, Color tunic, Color belt) {
    const float w = W(c), h = H(c);
    const Path body = Path::RoundRect(w * 0.1f, h * 0.05f, w * 0.8f, h * 0.9f, w * 0.28f);
    DrawCandy(c, body, tunic, {.outline = w * 0.04f, .gloss = 0.3f});
    // The belt is a plain rectangle as wide as the body, with no clipping, so it must stay on the
    // straight part of the sides. On the 100 by 110 goblin body the belt ends at y = 74.8 and the
    // corner rounding starts at 76.5. A shorter canvas or a larger corner radius would let the
    // belt poke out.
    c.Fill(Path::Rect(w * 0.1f, h * 0.58f, w * 0.8f, h * 0.1f), belt);
    c.FillAndStroke(Path::RoundRect(w * 0.4f, h * 0.56f, w * 0.2f, h * 0.14f, 3), Paint::Solid(kGold), 2, kGoldDark);
}

// Arms and legs share this shape: a rounded bar whose larger-y end is covered by a boot or a round
// hand in the end colour. The end piece is wider than the bar and drawn second, so it hides the
// bar's own end.
void DrawLimb(Canvas2D& c, Color col, Color end, bool boot) {
    const float w = W(c), h = H(c);
    const Path limb = Path::RoundRect(w * 0.18f, 2, w * 0.64f, h - 4, w * 0.3f);
    DrawCandy(c, limb, col, {.outline = w * 0.08f, .shadow = false});
    // The hand's centre follows the height but its radius follows the width, so the circle stays
    // inside the canvas only while h is at least 2.125 * w. A 40 pixel wide arm needs 85 pixels of
    // height; the registered ones have 90 and 96.
    const Path tip = boot ? Path::RoundRect(w * 0.1f, h * 0.72f, w * 0.8f, h * 0.26f, w * 0.2f) : Path::Circle({w / 2, h * 0.84f}, w * 0.34f);
    DrawCandy(c, tip, end, {.outline = w * 0.08f, .shadow = false});
}

void DrawSword(Canvas2D& c) {
    const float w = W(c), h = H(c);
    const Path blade = Path::Polygon({{w * 0.38f, h * 0.7f}, {w * 0.38f, h * 0.12f}, {w * 0.5f, h * 0.02f}, {w * 0.62f, h * 0.12f}, {w * 0.62f, h * 0.7f}});
    c.DropShadow(blade, {2, 3}, 4, WithAlpha(Color::black(), 0.4f));
    // The colour runs across the blade, not along it. The stops at 0.5 and 0.51 are almost on top
    // of each other, which gives a hard step down the middle that reads as a ridge between a lit
    // and a shaded face.
    c.Fill(blade, Paint::Linear({w * 0.38f, 0}, {w * 0.62f, 0}, {{0, Hex(0xF8FAFF)}, {0.5f, Hex(0xC8D2E4)}, {0.51f, Hex(0x8E9AB0)}, {1, Hex(0xB8C2D4)}}));
    c.Stroke(blade, 2.5f, Hex(0x3A4458));
    // The guard begins at 0.69 of the height while the blade runs to 0.7, so it covers the blade's
    // outlined base. The pommel drawn last covers the end of the grip in the same way, so these
    // parts must stay in this order.
    const Path guard = Path::RoundRect(w * 0.08f, h * 0.69f, w * 0.84f, h * 0.06f, h * 0.03f);
    c.FillAndStroke(guard, Paint::Linear({0, h * 0.69f}, {0, h * 0.75f}, kGoldLight, kGoldDark), 2.5f, Hex(0x5A3800));
    c.FillAndStroke(Path::RoundRect(w * 0.4f, h * 0.75f, w * 0.2f, h * 0.17f, 4), Paint::Solid(Hex(0x7A4A2A)), 2.5f, Hex(0x3A2010));
    c.FillAndStroke(Path::Circle({w * 0.5f, h * 0.94f}, w * 0.14f), Paint::Radial({w * 0.45f, h * 0.92f}, w * 0.16f, kGoldLight, kGold), 2.5f,
                    Hex(0x5A3800));
}

void DrawBow(Canvas2D& c) {
    const float w = W(c), h = H(c);
    std::vector<Vector2> arc;
    for (int i = 0; i <= 24; ++i) {
        // The angle runs from -75.6 to +75.6 degrees in 24 steps, giving 25 points. The belly of
        // the bow reaches x = 0.75 * w, while its ends fall back to about 0.3 * w, where the
        // string joins them.
        const float a = -kPi * 0.42f + kPi * 0.84f * i / 24;
        arc.push_back({w * 0.15f + w * 0.6f * std::cos(a), h * 0.5f + h * 0.46f * std::sin(a)});
    }
    // The outline is the same curve drawn wider first: 11 pixels dark, then 6 pixels of wood on
    // top, which leaves a 2.5 pixel border on each side.
    c.Fill(Path::Polyline(arc, 11), Hex(0x3A2010));
    c.Fill(Path::Polyline(arc, 6), Paint::Linear({0, 0}, {w, 0}, Hex(0xC88A4A), Hex(0x8A5A2A)));
    c.DrawLine(arc.front(), arc.back(), 2, Paint::Solid(Hex(0xF0F0F0)));
}

// Layers run from back to front: hair, face, fringe, crown, then the features. Vertical positions
// are also fractions of the width, and the back hair reaches 1.06 * s, or 135.7 pixels at a width
// of 128, so the canvas has to be a little taller than wide.
void DrawPrincessHead(Canvas2D& c) {
    const float s = W(c);
    const Vector2 m{s / 2, s * 0.58f};
    const Color hair = Hex(0xFFC040);
    c.Fill(Path::Ellipse({m.x, m.y + s * 0.08f}, s * 0.44f, s * 0.4f), Darker(hair, 0.1f));
    c.Stroke(Path::Ellipse({m.x, m.y + s * 0.08f}, s * 0.44f, s * 0.4f), s * 0.03f, Hex(0x8A5A00));
    DrawCandy(c, Path::Circle(m, s * 0.33f), kSkin, {.outline = s * 0.03f, .shadow = false, .gloss = 0.25f});
    Path fringe;
    // The arc goes over the head from the left side to the right, and the two curves below it come
    // back across the forehead to the starting point. Their shared point near the middle forms the
    // parting, slightly left of centre.
    fringe.ArcTo(m, s * 0.35f, kPi * 1.0f, kPi * 2.0f);
    fringe.CubicTo({m.x + s * 0.2f, m.y - s * 0.05f}, {m.x, m.y - s * 0.2f}, {m.x - s * 0.05f, m.y - s * 0.08f});
    fringe.CubicTo({m.x - s * 0.15f, m.y - s * 0.2f}, {m.x - s * 0.3f, m.y - s * 0.1f}, {m.x - s * 0.35f, m.y});
    fringe.Close();
    DrawCandy(c, fringe, hair, {.outline = s * 0.03f, .shadow = false, .gloss = 0.3f});
    const Path crown = Path::RoundedPolygon({{m.x - s * 0.18f, m.y - s * 0.3f}, {m.x - s * 0.2f, m.y - s * 0.5f}, {m.x - s * 0.08f, m.y - s * 0.4f},
                                             {m.x, m.y - s * 0.54f}, {m.x + s * 0.08f, m.y - s * 0.4f}, {m.x + s * 0.2f, m.y - s * 0.5f},
                                             {m.x + s * 0.18f, m.y - s * 0.3f}},
                                            s * 0.015f);
    DrawCandy(c, crown, kGold, {.outline = s * 0.025f, .shadow = false});
    c.FillCircle({m.x, m.y - s * 0.37f}, s * 0.035f, Paint::Solid(Hex(0xF03A6A)));
    for (int side : {-1, 1}) {
        const Vector2 e{m.x + side * s * 0.12f, m.y + s * 0.06f};
        c.FillEllipse(e, s * 0.045f, s * 0.06f, Paint::Solid(Hex(0x2A3A60)));
        // The glint's offset is not multiplied by side, unlike the eye positions, so both eyes
        // catch the light on the same side.
        c.FillCircle({e.x - s * 0.012f, e.y - s * 0.02f}, s * 0.015f, Paint::Solid(Color::white()));
        c.FillCircle({m.x + side * s * 0.2f, m.y + s * 0.16f}, s * 0.04f, Paint::Solid(WithAlpha(Hex(0xFF7090), 0.5f)));
    }
    c.DrawPolyline({{m.x - s * 0.06f, m.y + s * 0.2f}, {m.x, m.y + s * 0.23f}, {m.x + s * 0.06f, m.y + s * 0.2f}}, s * 0.025f,
                   Paint::Solid(Hex(0xC03050)));
}

void DrawDress(Canvas2D& c) {
    const float w = W(c), h = H(c);
    Path dress;
    dress.MoveTo({w * 0.36f, h * 0.04f});
    dress.LineTo({w * 0.64f, h * 0.04f});
    dress.LineTo({w * 0.66f, h * 0.36f});
    // This curve and the one two steps below are mirror images about 0.5 * w: x values of 0.8,
    // 0.95 and 0.96 pair with 0.2, 0.05 and 0.04. Reshaping one side means changing the other to
    // match.
    dress.CubicTo({w * 0.8f, h * 0.6f}, {w * 0.95f, h * 0.8f}, {w * 0.96f, h * 0.95f});
    dress.LineTo({w * 0.04f, h * 0.95f});
    dress.CubicTo({w * 0.05f, h * 0.8f}, {w * 0.2f, h * 0.6f}, {w * 0.34f, h * 0.36f});
    dress.Close();
    DrawCandy(c, dress, Hex(0xFF6AB0), {.outline = w * 0.03f, .gloss = 0.35f});
    // The sash spans 0.32 to 0.38 of the height and so covers the waist corner at 0.36, where the
    // straight bodice meets the flared skirt.
    c.Fill(Path::RoundRect(w * 0.32f, h * 0.32f, w * 0.36f, h * 0.06f, 3), Hex(0xFFE070));
    for (int i = 0; i < 5; ++i) c.FillCircle({w * (0.15f + 0.175f * i), h * 0.9f}, w * 0.03f, Paint::Solid(Hex(0xFFF0F8)));
}

void DrawGoblinHead(Canvas2D& c) {
    const float w = W(c), h = H(c);
    const Vector2 m{w / 2, h * 0.55f};
    // Ears come before the head, so the head hides their roots: they start 0.25 * w from the
    // centre, inside its 0.3 * w half width. Mirroring with side = -1 also reverses the order of
    // the corners, so the shape has to be accepted in either winding.
    for (int side : {-1, 1}) {
        const Path ear = Path::RoundedPolygon({{m.x + side * w * 0.25f, m.y - h * 0.12f}, {m.x + side * w * 0.49f, m.y - h * 0.3f}, {m.x + side * w * 0.3f, m.y + h * 0.1f}},
                                              w * 0.03f);
        DrawCandy(c, ear, Darker(kGoblin, 0.08f), {.outline = w * 0.025f, .shadow = false, .gloss = 0});
    }
    DrawCandy(c, Path::Ellipse(m, w * 0.3f, h * 0.38f), kGoblin, {.outline = w * 0.025f, .gloss = 0.25f});
    for (int side : {-1, 1}) {
        const Vector2 e{m.x + side * w * 0.11f, m.y - h * 0.04f};
        // This canvas is wider than it is tall, so the eye radii, including the pupil's height,
        // use w alone. Mixing in h would tie the eye's shape to the canvas proportions.
        c.FillCircle(e, w * 0.07f, Paint::Solid(Hex(0xFFF060)));
        c.Fill(Path::Ellipse(e, w * 0.02f, w * 0.055f), Hex(0x200808));
        c.DrawLine({e.x - side * w * 0.08f, e.y - h * 0.14f}, {e.x + side * w * 0.06f, e.y - h * 0.08f}, w * 0.03f, Paint::Solid(kGoblinEdge));
    }
    Path mouth;
    mouth.MoveTo({m.x - w * 0.14f, m.y + h * 0.16f});
    mouth.QuadTo({m.x, m.y + h * 0.3f}, {m.x + w * 0.14f, m.y + h * 0.16f});
    mouth.Close();
    c.FillAndStroke(mouth, Paint::Solid(Hex(0x5A1010)), w * 0.02f, kGoblinEdge);
    // The fangs are drawn after the mouth because their points reach 0.25 * h below the centre,
    // while the curve of the mouth gets no lower than 0.23 * h. They therefore overlap its edge.
    for (int side : {-1, 1})
        c.Fill(Path::Polygon({{m.x + side * w * 0.1f, m.y + h * 0.17f}, {m.x + side * w * 0.05f, m.y + h * 0.19f}, {m.x + side * w * 0.08f, m.y + h * 0.25f}}),
               Color::white());
}

// --- treasure and hazards
void DrawCoinSmall(Canvas2D& c, Vector2 m, float r) {
    const Path disc = Path::Circle(m, r);
    c.Fill(disc, Paint::Linear({0, m.y - r}, {0, m.y + r}, kGoldLight, Hex(0xE09010)));
    c.Stroke(disc, std::max(1.5f, r * 0.12f), Hex(0x8A5200));
    c.Stroke(Path::Circle(m, r * 0.68f), std::max(1.0f, r * 0.07f), WithAlpha(Hex(0xB07010), 0.8f));
}

void DrawGoldCoin(Canvas2D& c) {
    const float s = W(c);
    DrawCoinSmall(c, {s / 2, s / 2}, s * 0.44f);
    c.Gloss(Path::Circle({s / 2, s / 2}, s * 0.44f), 0.5f);
}

void DrawGoldPile(Canvas2D& c) {
    const float w = W(c), h = H(c);
    Path mound;
    mound.MoveTo({w * 0.02f, h * 0.98f});
    mound.CubicTo({w * 0.15f, h * 0.3f}, {w * 0.85f, h * 0.3f}, {w * 0.98f, h * 0.98f});
    mound.Close();
    c.DropShadow(mound, {0, 3}, 5, WithAlpha(Color::black(), 0.4f));
    c.Fill(mound, Paint::Linear({0, h * 0.4f}, {0, h}, Hex(0xFFD850), Hex(0xC07A10)));
    c.Stroke(mound, 3, Hex(0x8A5200));
    // The fixed seed gives the same sequence of coins on each run. Adding, removing or reordering
    // calls to rng moves the coins that follow.
    Rng rng(9);
    // Centres are picked in a rectangle that is larger than the mound's outline, so the clip is
    // what keeps loose coins from hanging in the air. It has to be popped again before the coins
    // that are meant to stick out.
    c.PushClip(mound);
    for (int i = 0; i < 26; ++i) {
        const Vector2 p{rng.Range(w * 0.08f, w * 0.92f), rng.Range(h * 0.45f, h * 0.98f)};
        DrawCoinSmall(c, p, rng.Range(9, 14));
    }
    c.PopClip();
    // These three are drawn unclipped to break up the smooth outline. On the 130 pixel high canvas
    // the mound peaks at about y = 61, while the middle coin, centred at 65 with radius 14,
    // reaches up to 51.
    for (Vector2 p : {Vector2{w * 0.5f, h * 0.5f}, Vector2{w * 0.36f, h * 0.62f}, Vector2{w * 0.64f, h * 0.6f}}) DrawCoinSmall(c, p, 14);
    c.Fill(Path::Star({w * 0.58f, h * 0.42f}, 12, 3, 4), Color::white());
}

void DrawRock(Canvas2D& c) {
    const float s = W(c);
    Rng rng(13);
    std::vector<Vector2> pts;
    for (int i = 0; i < 9; ++i) {
        // Nine corners stand 40 degrees apart, each with its own distance from the centre. The
        // limit of 0.46 leaves 0.04 * s, about 3.8 pixels at 96, between the farthest corner and
        // the canvas edge for the outline.
        const float a = 2 * kPi * i / 9, r = s * rng.Range(0.38f, 0.46f);
        pts.push_back({s / 2 + r * std::cos(a), s / 2 + r * std::sin(a)});
    }
    const Path rock = Path::RoundedPolygon(pts, s * 0.08f);
    DrawCandy(c, rock, Hex(0x8A8478), {.outline = s * 0.035f, .gloss = 0.2f});
    c.DrawPolyline({{s * 0.3f, s * 0.4f}, {s * 0.42f, s * 0.5f}, {s * 0.4f, s * 0.64f}}, s * 0.025f, Paint::Solid(Hex(0x4A4438)));
    c.DrawPolyline({{s * 0.62f, s * 0.3f}, {s * 0.66f, s * 0.42f}}, s * 0.025f, Paint::Solid(Hex(0x4A4438)));
}

void DrawChest(Canvas2D& c, bool open) {
    const float w = W(c), h = H(c);
    const Color wood = Hex(0xB0642A), band = Hex(0xF0C040);
    // The y where the body begins, from which the other parts are measured. The fractions differ
    // because the canvases do: 0.3 of 130 is 39 and 0.45 of 170 is 76.5. That leaves bodies 85.8
    // and 86.7 pixels high, so the chest hardly changes size when one sprite replaces the other.
    const float top = open ? h * 0.45f : h * 0.3f;
    // The open lid and the gold are drawn before the body, which then covers the lid's hinge edge
    // and the lower half of the gold so that the treasure seems to sit inside.
    if (open) {  // lid swung back: we see its dark inside, hinged on the body's top edge
        const Path lid = Path::RoundedPolygon({{w * 0.08f, top + 4}, {w * 0.16f, h * 0.04f}, {w * 0.84f, h * 0.04f}, {w * 0.92f, top + 4}}, w * 0.05f);
        DrawCandy(c, lid, Darker(wood, 0.1f), {.outline = 3.5f, .gloss = 0});
        c.Fill(Path::RoundedPolygon({{w * 0.16f, top}, {w * 0.21f, h * 0.1f}, {w * 0.79f, h * 0.1f}, {w * 0.84f, top}}, w * 0.03f),
               Paint::Linear({0, h * 0.1f}, {0, top}, Hex(0x3A1A08), Hex(0x6A3A18)));
        c.Glow(Path::Ellipse({w / 2, top}, w * 0.34f, h * 0.08f), 16, WithAlpha(Hex(0xFFF080), 0.9f));
        c.Fill(Path::Ellipse({w / 2, top + 2}, w * 0.38f, h * 0.08f), Paint::Linear({0, top - h * 0.08f}, {0, top + h * 0.08f}, Hex(0xFFF0A0), Hex(0xE0A020)));
        for (int i = 0; i < 7; ++i) DrawCoinSmall(c, {w * (0.2f + 0.1f * i), top - 2 - (i % 2) * 5.0f}, 9);
        c.Fill(Path::Star({w * 0.62f, top - 16}, 10, 2.5f, 4), Color::white());
    }
    const Path body = Path::RoundRect(w * 0.08f, top, w * 0.84f, h * 0.96f - top, w * 0.06f);
    DrawCandy(c, body, wood, {.outline = 3.5f, .gloss = 0.2f});
    for (int i = 1; i < 3; ++i) c.DrawLine({w * 0.1f, top + (h * 0.96f - top) * i / 3}, {w * 0.9f, top + (h * 0.96f - top) * i / 3}, 2.5f,
                                           Paint::Solid(Darker(wood, 0.45f)));
    for (float x : {0.2f, 0.8f})
        c.FillAndStroke(Path::Rect(w * x - w * 0.04f, top, w * 0.08f, h * 0.96f - top), Paint::Linear({0, top}, {0, h}, kGoldLight, band), 2,
                        kGoldDark);
    // The closed lid goes on after the body and overlaps it by 0.02 * h to hide the seam. Its
    // bands repeat the body's x positions and width, so the metal appears to run on across the
    // joint.
    if (!open) {
        const Path lid = Path::RoundRect(w * 0.06f, h * 0.08f, w * 0.88f, top - h * 0.06f, w * 0.1f);
        DrawCandy(c, lid, Lighter(wood, 0.08f), {.outline = 3.5f, .gloss = 0.35f});
        for (float x : {0.2f, 0.8f})
            c.FillAndStroke(Path::Rect(w * x - w * 0.04f, h * 0.08f, w * 0.08f, top - h * 0.06f), Paint::Solid(band), 2, kGoldDark);
    }
    // The lock reaches from 0.04 * h above the body's top edge to 0.12 * h below it, so on the
    // closed chest it bridges lid and body and has to be drawn after both.
    const Path lock = Path::RoundRect(w * 0.42f, top - h * 0.04f, w * 0.16f, h * 0.16f, 4);
    c.FillAndStroke(lock, Paint::Linear({0, top}, {0, top + h * 0.16f}, kGoldLight, band), 2.5f, kGoldDark);
    c.FillCircle({w / 2, top + h * 0.04f}, w * 0.02f, Paint::Solid(Hex(0x3A2000)));
}

void DrawLiquidDrop(Canvas2D& c, Color base, bool glow) {
    const float w = W(c), h = H(c);
    const Path drop = Path::Drop({w / 2, h * 0.64f}, w * 0.36f);
    // The halo goes down first, since it is a blurred copy of the whole drop and would tint the
    // body if drawn over it.
    if (glow) c.Glow(drop, w * 0.2f, WithAlpha(Hex(0xFF8020), 0.7f));
    DrawCandy(c, drop, base, {.outline = w * 0.05f, .shadowBlur = 3, .shadowOffset = {0, 2}, .gloss = 0.6f});
}

void DrawWallTile(Canvas2D& c) {
    // seamless stone bricks: rows offset by half a brick, mortar wraps across the tile edge
    const float s = W(c);
    c.Fill(Path::Rect(0, 0, s, s), Hex(0x4A4050));
    Rng rng(31);
    const float bh = s / 4, bw = s / 2;
    for (int row = 0; row < 4; ++row) {
        const float off = (row % 2) ? bw / 2 : 0;
        // Bricks start one position left of the tile so that shifted rows are filled up to both
        // edges: at s = 128 an odd row has bricks at x = -32, 32, 96 and 160. Those lying wholly
        // outside still take a value from rng, so changing these bounds alters the shades of the
        // bricks after them.
        for (int k = -1; k < 3; ++k) {
            const float x = off + k * bw;
            const Color col = Lighter(Hex(0x6E6480), rng.Range(0, 0.15f));
            // Insetting each brick by 2 pixels leaves 4 pixels of mortar between neighbours, and 2
            // pixels at the tile's edge that join the next tile's 2.
            const Path brick = Path::RoundRect(x + 2, row * bh + 2, bw - 4, bh - 4, 5);
            c.Fill(brick, Paint::Linear({0, row * bh}, {0, row * bh + bh}, Lighter(col, 0.12f), Darker(col, 0.15f)));
            c.Stroke(brick, 1.5f, WithAlpha(Hex(0x2A2430), 0.8f));
        }
    }
}

void DrawGroundTile(Canvas2D& c) {
    const float s = W(c);
    c.Fill(Path::Rect(0, 0, s, s), Paint::Linear({0, 0}, {0, s}, Hex(0xA0683A), Hex(0x6A4020)));
    Rng rng(37);
    for (int i = 0; i < 18; ++i) {
        // The specks start at 0.35 * s and are at most 4 pixels high from their centre, which
        // keeps them clear of the grass, whose tips end at 0.3 * s.
        const Vector2 p{rng.Range(6, s - 6), rng.Range(s * 0.35f, s - 6)};
        c.FillEllipse(p, rng.Range(3, 7), rng.Range(2, 4), Paint::Solid(WithAlpha(Hex(0x4A2A10), 0.6f)));
    }
    Path grass;
    grass.MoveTo({0, 0});
    grass.LineTo({s, 0});
    grass.LineTo({s, s * 0.22f});
    // The zigzag runs right to left. With eight segments both ends land on an even index and so at
    // 0.22 * s, which lets the edge continue into the next tile; an odd number of segments would
    // leave a jump there.
    for (int i = 8; i >= 0; --i) grass.LineTo({s * i / 8, s * (i % 2 ? 0.3f : 0.22f)});
    grass.Close();
    c.Fill(grass, Paint::Linear({0, 0}, {0, s * 0.3f}, Hex(0x8EE060), Hex(0x3C9A2C)));
    c.Fill(Path::Rect(0, 0, s, 4), Hex(0xB8F080));
}

void DrawPuzzlePin(Canvas2D& c, bool slot) {
    const float s = W(c);
    const Vector2 m{s / 2, s / 2};
    if (slot) {
        // The slot has the same centre and radius as the badge below, so a badge drawn over it at
        // the same position covers it exactly.
        const Path p = Path::Circle(m, s * 0.42f);
        c.Fill(p, WithAlpha(Hex(0x1A1430), 0.6f));
        c.InnerShadow(p, {0, 3}, 6, WithAlpha(Color::black(), 0.8f));
        c.Stroke(Path::Circle(m, s * 0.42f), s * 0.03f, WithAlpha(Hex(0xFFE080), 0.6f));
        return;
    }
    DrawBadge(c, m, s * 0.42f, Hex(0x7A5AF0));
    // a small pull pin lying diagonally across the badge
    const float r = s * 0.1f;
    const Vector2 a{m.x - s * 0.2f, m.y + s * 0.2f}, b{m.x + s * 0.24f, m.y - s * 0.24f};
    c.DropShadow(Path::Line(a, b, s * 0.09f), {0, 2}, 3, WithAlpha(Color::black(), 0.5f));
    // The gradient's axis of (6, 6) is perpendicular to the rod's direction, so the shading goes
    // across its thickness and stays constant along its length. Turning the rod means turning
    // these offsets too.
    c.Fill(Path::Line(a, b, s * 0.09f), Paint::Linear(a + Vector2{-3, -3}, a + Vector2{3, 3}, kGoldLight, kGoldDark));
    c.Stroke(Path::Line(a, b, s * 0.09f), 2, Hex(0x5A3800));
    const Path ring = Path::Ring(a, r * 1.6f, r * 0.8f);
    c.Fill(ring, Paint::Linear({0, a.y - r * 1.6f}, {0, a.y + r * 1.6f}, kGoldLight, kGoldDark));
    c.Stroke(ring, 2, Hex(0x5A3800));
}

void DrawSaw(Canvas2D& c) {
    const float s = W(c);
    const Vector2 m{s / 2, s / 2};
    std::vector<Vector2> pts;
    const int teeth = 16;
    for (int i = 0; i < teeth; ++i) {
        const float a = 2 * kPi * i / teeth;
        pts.push_back({m.x + s * 0.48f * std::cos(a), m.y + s * 0.48f * std::sin(a)});
        // Each tooth spans 22.5 degrees. The inner point sits 0.8 of the way to the next tip,
        // giving a long 18 degree slope and a steep 4.5 degree return, so the teeth lean in one
        // direction.
        pts.push_back({m.x + s * 0.38f * std::cos(a + 2 * kPi / teeth * 0.8f), m.y + s * 0.38f * std::sin(a + 2 * kPi / teeth * 0.8f)});
    }
    Path blade = Path::Polygon(pts);
    c.DropShadow(blade, {0, 3}, 5, WithAlpha(Color::black(), 0.45f));
    c.Fill(blade, Paint::Radial(m, s * 0.48f, {{0, Hex(0xF4F6FA)}, {0.7f, Hex(0xB8C0CC)}, {1, Hex(0x707888)}}));
    c.Stroke(blade, 2.5f, Hex(0x303844));
    c.FillAndStroke(Path::Circle(m, s * 0.12f), Paint::Solid(Hex(0xF03A3A)), 2.5f, Hex(0x601010));
}

void DrawWeight(Canvas2D& c) {
    const float w = W(c), h = H(c);
    c.Stroke(Path::Ellipse({w / 2, h * 0.16f}, w * 0.14f, h * 0.11f), w * 0.06f, Hex(0x303440));
    // The body starts at 0.26 * h and is drawn after the handle loop, whose centre line reaches
    // 0.27 * h, so the loop's lower end disappears into the body.
    const Path body = Path::RoundedPolygon({{w * 0.26f, h * 0.26f}, {w * 0.74f, h * 0.26f}, {w * 0.94f, h * 0.96f}, {w * 0.06f, h * 0.96f}}, w * 0.06f);
    DrawCandy(c, body, Hex(0x505868), {.outline = 3.5f, .gloss = 0.35f});
    c.FillAndStroke(Path::RoundRect(w * 0.28f, h * 0.52f, w * 0.44f, h * 0.24f, 6), Paint::Solid(Hex(0xFFE070)), 2.5f, Hex(0x6A4A00));
}

void DrawToxicCloud(Canvas2D& c) {
    const float w = W(c), h = H(c);
    Path cloud = Path::Ellipse({w / 2, h * 0.62f}, w * 0.42f, h * 0.26f);
    // The three shapes are appended to one path so that they fill as a union. Filled one by one
    // with these translucent colours, their overlaps would come out denser.
    cloud.Append(Path::Circle({w * 0.36f, h * 0.45f}, h * 0.26f)).Append(Path::Circle({w * 0.6f, h * 0.38f}, h * 0.32f));
    c.Glow(cloud, 12, WithAlpha(Hex(0x9AFF40), 0.5f));
    c.Fill(cloud, Paint::Linear({0, 0}, {0, h}, WithAlpha(Hex(0xC8FF70), 0.9f), WithAlpha(Hex(0x6AB020), 0.85f)));
    c.Stroke(cloud, 3, WithAlpha(Hex(0x3A6A10), 0.9f));
    Rng rng(41);
    for (int i = 0; i < 6; ++i)
        c.FillCircle({rng.Range(w * 0.2f, w * 0.8f), rng.Range(h * 0.35f, h * 0.75f)}, rng.Range(3, 7),
                     Paint::Solid(WithAlpha(Hex(0xF0FFC0), 0.7f)));
}

// The callers fill this by position with five values of the same type, so reordering the members
// still compiles but swaps colours. The first three are gradient stops at 0, 0.6 and 1, counted
// from y = 0.
struct BackdropPalette {
    Color bottom, middle, top, arch, speck;
};

// The dungeon backdrop; the three level ranges each have their own palette.
void DrawBackdrop(Canvas2D& c, const BackdropPalette& pal, uint32_t seed) {
    const float w = W(c), h = H(c);
    c.Fill(Path::Rect(0, 0, w, h), Paint::Linear({0, 0}, {0, h}, {{0, pal.bottom}, {0.6f, pal.middle}, {1, pal.top}}));
    Rng rng(seed);
    // A corner radius of r on a shape 2 * r wide rounds both ends fully. Each arch is filled
    // separately at 0.35 opacity, so overlapping ones build up to a stronger tone, and those near
    // the border are cut off by the canvas.
    for (int i = 0; i < 12; ++i) {  // far stone arches of the dungeon
        const float x = rng.Range(0, w), y = rng.Range(h * 0.1f, h * 0.9f), r = rng.Range(40, 90);
        c.Fill(Path::RoundRect(x - r, y - r, r * 2, r * 2.4f, r), WithAlpha(pal.arch, 0.35f));
    }
    for (int i = 0; i < 30; ++i) {
        const Vector2 p{rng.Range(0, w), rng.Range(0, h)};
        c.FillCircle(p, rng.Range(1, 2.5f), Paint::Solid(WithAlpha(pal.speck, rng.Range(0.2f, 0.6f))));
    }
    // The darkening comes last so that it also dims the arches and specks. It is clear at the
    // centre, and at 540 by 960 the farthest corner is 593 of 672 pixels out, which gives roughly
    // 0.4 opacity.
    c.Fill(Path::Rect(0, 0, w, h), Paint::Radial({w / 2, h * 0.45f}, h * 0.7f, WithAlpha(Color::black(), 0), WithAlpha(Color::black(), 0.45f)));
}

// Each scene passes its own seed along with its palette, so the arches and specks are arranged
// differently too.
void DrawHeroBackground(Canvas2D& c) { DrawBackdrop(c, {Hex(0x2A2450), Hex(0x4A3A70), Hex(0x6A4A60), Hex(0x1A1438), Hex(0xFFF0C0)}, 43); }
void DrawCaveBackground(Canvas2D& c) { DrawBackdrop(c, {Hex(0x10303A), Hex(0x1E5058), Hex(0x3A7A6A), Hex(0x08202A), Hex(0xC0FFF0)}, 47); }
void DrawLavaBackground(Canvas2D& c) { DrawBackdrop(c, {Hex(0x401010), Hex(0x6A2A18), Hex(0x8A5A30), Hex(0x2A0808), Hex(0xFFC080)}, 53); }

void DrawRope(Canvas2D& c) {
    const float w = W(c), h = H(c);
    c.Fill(Path::Rect(w * 0.2f, 0, w * 0.6f, h), Hex(0xB08040));
    // The bands repeat every 8 pixels, 3 dark and 5 plain. At the registered height of 64 that is
    // eight whole periods, so copies stacked end to end continue the pattern; a height that is not
    // a multiple of 8 would break it.
    for (float y = 0; y < h; y += 8) c.Fill(Path::Rect(w * 0.2f, y, w * 0.6f, 3), Hex(0x6A4A20));
}

void DrawStone(Canvas2D& c) {
    const float w = W(c), h = H(c);
    // The gradient's bright centre is moved off the middle, towards the same side as the pale spot
    // drawn next, so the two agree on where the light falls.
    c.FillCircle({w / 2, h / 2}, w * 0.46f, Paint::Radial({w * 0.4f, h * 0.6f}, w * 0.5f, Hex(0x8A8080), Hex(0x3A3034)));
    c.FillCircle({w * 0.38f, h * 0.62f}, w * 0.1f, Paint::Solid(WithAlpha(Hex(0xFFFFFF), 0.3f)));
}

}  // namespace

// Pairs each sprite's name and canvas size with a function that takes only the canvas; drawers
// needing more arguments are wrapped in lambdas. Drawers that read the canvas size adapt to a new
// one, but the separate pin parts pass fixed pixel values that must be edited along with the sizes
// here.
void AddHeroArt(ArtCatalogue& cat) {
    const struct {
        const char* name;
        int width;
    } pins[] = {{"Hero/pin_short", 300}, {"Hero/pin_medium", 450}, {"Hero/pin_long", 600}};
    // pivot at the handle's centre: the pin slides out along its own axis
    for (const auto& p : pins) cat.Add(Sprite(p.name, p.width, 96, 100, {48.0f / p.width, 0.5f}), DrawPin);
    cat.Add(Sprite("Hero/pin_handle", 96, 96), [](Canvas2D& c) { DrawPinHandle(c, 48, 48, 40); });
    // the rod tiles horizontally, so a pin of any length is handle + rods + tip
    cat.Add(Sprite("Hero/pin_rod", 64, 96), [](Canvas2D& c) { DrawRod(c, 0, 64, 48, 25, false); });
    // The rod starts at -30 so that its rounded left end falls outside the canvas and the part
    // meets the rod tile at full thickness. Its centre of 48 and thickness of 25 have to equal the
    // tile's, or the edges would step at the joint.
    cat.Add(Sprite("Hero/pin_tip", 48, 96, 100, {0.0f, 0.5f}), [](Canvas2D& c) { DrawRod(c, -30, 44, 48, 25, true); });

    cat.Add(Sprite("Hero/hero_head", 128, 128, 100, {0.5f, 0.1f}), DrawHeroHead);
    cat.Add(Sprite("Hero/hero_body", 100, 130), [](Canvas2D& c) { DrawBody(c, Hex(0x2E7AE0), Hex(0x6A3A1A)); });
    cat.Add(Sprite("Hero/hero_arm", 40, 96, 100, {0.5f, 0.9f}), [](Canvas2D& c) { DrawLimb(c, Hex(0x2E7AE0), kSkin, false); });
    cat.Add(Sprite("Hero/hero_leg", 44, 96, 100, {0.5f, 0.9f}), [](Canvas2D& c) { DrawLimb(c, Hex(0x3A3A5A), Hex(0x6A3A1A), true); });
    cat.Add(Sprite("Hero/sword", 64, 192, 100, {0.5f, 0.17f}), DrawSword);
    cat.Add(Sprite("Hero/princess_head", 128, 136, 100, {0.5f, 0.1f}), DrawPrincessHead);
    cat.Add(Sprite("Hero/princess_body", 120, 150, 100, {0.5f, 0.95f}), DrawDress);
    cat.Add(Sprite("Hero/princess_arm", 36, 88, 100, {0.5f, 0.9f}), [](Canvas2D& c) { DrawLimb(c, Hex(0xFF6AB0), kSkin, false); });
    cat.Add(Sprite("Hero/goblin_head", 144, 116, 100, {0.5f, 0.1f}), DrawGoblinHead);
    cat.Add(Sprite("Hero/goblin_body", 100, 110), [](Canvas2D& c) { DrawBody(c, Hex(0x8A6A3A), Hex(0x4A2A10)); });
    cat.Add(Sprite("Hero/goblin_arm", 40, 90, 100, {0.5f, 0.9f}), [](Canvas2D& c) { DrawLimb(c, kGoblin, kGoblin, false); });
    cat.Add(Sprite("Hero/goblin_leg", 44, 90, 100, {0.5f, 0.9f}), [](Canvas2D& c) { DrawLimb(c, Hex(0x5A4A2A), Hex(0x3A2A10), true); });
    cat.Add(Sprite("Hero/bow", 72, 170), DrawBow);

    cat.Add(Sprite("Hero/gold_coin", 48, 48), DrawGoldCoin);
    cat.Add(Sprite("Hero/gold_pile", 220, 130, 100, {0.5f, 0.0f}), DrawGoldPile);
    cat.Add(Sprite("Hero/rock", 96, 96), DrawRock);
    cat.Add(Sprite("Hero/chest_closed", 160, 130, 100, {0.5f, 0.0f}), [](Canvas2D& c) { DrawChest(c, false); });
    cat.Add(Sprite("Hero/chest_open", 160, 170, 100, {0.5f, 0.0f}), [](Canvas2D& c) { DrawChest(c, true); });
    cat.Add(Sprite("Hero/lava_drop", 48, 64), [](Canvas2D& c) { DrawLiquidDrop(c, Hex(0xFF5A10), true); });
    cat.Add(Sprite("Hero/water_drop", 48, 64), [](Canvas2D& c) { DrawLiquidDrop(c, Hex(0x30A0F8), false); });
    cat.Add(Sprite("Hero/wall_tile", 128, 128), DrawWallTile);
    cat.Add(Sprite("Hero/ground_tile", 128, 128), DrawGroundTile);
    cat.Add(Sprite("Hero/puzzle_pin", 96, 96), [](Canvas2D& c) { DrawPuzzlePin(c, false); });
    cat.Add(Sprite("Hero/puzzle_pin_slot", 96, 96), [](Canvas2D& c) { DrawPuzzlePin(c, true); });
    cat.Add(Sprite("Hero/saw", 160, 160), DrawSaw);
    cat.Add(Sprite("Hero/weight", 120, 130), DrawWeight);
    cat.Add(Sprite("Hero/toxic_cloud", 180, 120), DrawToxicCloud);
    cat.Add(Sprite("Hero/background", 540, 960), DrawHeroBackground);
    cat.Add(Sprite("Hero/background_cave", 540, 960), DrawCaveBackground);
    cat.Add(Sprite("Hero/background_lava", 540, 960), DrawLavaBackground);
    cat.Add(Sprite("Hero/rope", 16, 64), DrawRope);
    cat.Add(Sprite("Hero/stone", 40, 40), DrawStone);
}

}  // namespace engine::art
