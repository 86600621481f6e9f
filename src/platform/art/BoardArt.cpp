// Board squares and the blocks laid on them, flow markers and the board's outline pieces.
#include <cmath>
#include <string>

#include "platform/art/ArtCatalogue.h"
#include "platform/art/ArtStyle.h"

namespace engine::art {
namespace {

// Paints the pictures laid out on the board grid and hands them to the catalogue. AddBoardArt
// pairs a sprite description with a painter, and where a painter varies by colour, layer count or
// kind, a lambda fixes that argument. The painters share only the constants and helpers here, so
// they do not depend on one another's order. Within a painter the order matters, because later
// calls blend over earlier ones: a typical block casts its shadow, then gets its fill, its detail,
// a dark rim and last the gloss.
constexpr float kC = static_cast<float>(kCellPx);
const Vector2 kMid{kC / 2, kC / 2};

SpriteInfo Cell(const std::string& name, int size = kCellPx) { return Sprite(name, size, size, kBoardPpu); }

void DrawCell(Canvas2D& c, Color top, Color bottom) {
    // full-bleed so neighbouring cells meet without seams
    c.Fill(Path::Rect(0, 0, kC, kC), Paint::Linear({0, 0}, {0, kC}, top, bottom));
    c.Stroke(Path::Rect(1, 1, kC - 2, kC - 2), 1.0f, WithAlpha(Color::white(), 0.06f));
}

// Looks sunken because the light is reversed: there is no drop shadow or gloss, and the inner
// shadow is moved 6 px down, which uncovers the top rim and darkens it as if the edge above were
// casting shade.
void DrawHole(Canvas2D& c) {
    const Path pit = Path::RoundRect(6, 6, kC - 12, kC - 12, 16);
    c.Fill(pit, Paint::Radial(kMid, kC * 0.6f, Hex(0x141028, 0.9f), Hex(0x060410, 0.95f)));
    c.InnerShadow(pit, {0, 6}, 10, WithAlpha(Color::black(), 0.8f));
    c.Stroke(pit, 2, WithAlpha(Hex(0x8070C0), 0.35f));
}

// Translucent frosting with 34 sprinkles. The fixed seed gives the same scatter on each run, but
// it also means that adding, removing or reordering a call to rng moves the sprinkles that follow.
void DrawSugar(Canvas2D& c) {
    const Path frost = Path::RoundRect(5, 5, kC - 10, kC - 10, 18);
    c.Fill(frost, Paint::Linear({0, 0}, {0, kC}, Hex(0xFFB8E0, 0.75f), Hex(0xFF80C0, 0.7f)));
    c.Stroke(frost, 3, Hex(0xFFF0FA, 0.85f));
    Rng rng(21);
    for (int i = 0; i < 34; ++i) {
        // Braces evaluate x before y by language rule. Passing the two random calls as plain
        // function arguments would leave their order to the compiler, and the picture could differ
        // between builds.
        const Vector2 p{rng.Range(14, kC - 14), rng.Range(14, kC - 14)};
        // The 8 by 2.8 px pill is built around p and then turned about p, so the rotation does not
        // shift it. The colour index wraps after six, so neighbours in the sequence differ.
        c.Fill(Path::RoundRect(p.x - 4, p.y - 1.4f, 8, 2.8f, 1.4f).Rotated(rng.Range(0, kPi), p),
               WithAlpha(Lighter(PieceColour(i % kPieceColours), 0.35f), 0.9f));
    }
    c.Gloss(frost, 0.3f);
}

void DrawWire(Canvas2D& c) {
    // a diagonal net drawn over the piece: dark core with a bright metal edge
    Path wires;
    // The offsets run from -114 to 114 in steps of 38. Starting left of the cell is needed because
    // a wire that begins at x = -114 still crosses the lower left corner by the time it reaches
    // the bottom.
    for (int i = -3; i <= 3; ++i) {
        const float o = static_cast<float>(i) * 38.0f;
        wires.Append(Path::Line({o, 0}, {o + kC, kC}, 6));
        wires.Append(Path::Line({o + kC, 0}, {o, kC}, 6));
    }
    // The net runs past the cell, so the clip trims both the wires and their shadow to the frame.
    const Path frame = Path::RoundRect(4, 4, kC - 8, kC - 8, 10);
    c.PushClip(frame);
    c.DropShadow(wires, {1.5f, 3}, 3, WithAlpha(Color::black(), 0.5f));
    c.Fill(wires, Paint::Linear({0, 0}, {kC, kC}, Hex(0xE8EEF6), Hex(0x8A96A8)));
    c.PopClip();
    // Drawn after the clip is popped, otherwise the part of the stroke outside the frame would be
    // cut away. It also covers the trimmed wire ends.
    c.Stroke(frame, 7, Paint::Linear({0, 0}, {0, kC}, Hex(0xC8D2E0), Hex(0x6A7688)));
    for (float x : {4.0f, kC - 4})
        for (float y : {4.0f, kC - 4}) c.FillAndStroke(Path::Circle({x, y}, 6), Paint::Solid(Hex(0xB8C2D0)), 2, Hex(0x4A5260));
}

// Shows wear by adding damage as layers drop: three or more gives a whole block, two gives two
// cracks, and one or less adds three more cracks and a missing corner. The base colour darkens a
// little at each step as well.
void DrawSolid(Canvas2D& c, int layers) {
    const Path block = Path::RoundRect(5, 5, kC - 10, kC - 10, 14);
    const Color base = layers >= 3 ? Hex(0xC89A5A) : layers == 2 ? Hex(0xBE8E50) : Hex(0xB08048);
    c.DropShadow(block, {0, 4}, 6, WithAlpha(Color::black(), 0.45f));
    c.Fill(block, Paint::Linear({0, 0}, {0, kC}, Lighter(base, 0.2f), Darker(base, 0.2f)));
    // biscuit dots and a raised inner bevel
    const Path inner = Path::RoundRect(16, 16, kC - 32, kC - 32, 8);
    c.Stroke(inner, 3, WithAlpha(Darker(base, 0.35f), 0.5f));
    // Three by three dots, 24 px apart and centred on 58, the middle of the cell.
    for (float x : {34.0f, 58.0f, 82.0f})
        for (float y : {34.0f, 58.0f, 82.0f}) c.FillCircle({x, y}, 3.2f, Paint::Solid(Darker(base, 0.4f)));
    c.Stroke(block, 3, Darker(base, 0.55f));
    const Color crack = Hex(0x4A2A10);
    if (layers <= 2) {
        // Starts on the block's top edge at y = 5. The points (52, 62), (34, 48) and (48, 80) are
        // reused below as starting points, so moving them here detaches the later branches.
        c.DrawPolyline({{30, 5}, {40, 30}, {34, 48}, {52, 62}, {48, 80}}, 3.2f, Paint::Solid(crack));
        c.DrawPolyline({{kC - 5, 70}, {88, 66}, {76, 78}}, 3.0f, Paint::Solid(crack));
    }
    if (layers <= 1) {
        // The branches grow out of the first crack, so going from two layers to one reads as the
        // same damage spreading.
        c.DrawPolyline({{52, 62}, {74, 54}, {90, 34}, {kC - 5, 28}}, 3.2f, Paint::Solid(crack));
        c.DrawPolyline({{34, 48}, {12, 58}}, 3.0f, Paint::Solid(crack));
        c.DrawPolyline({{48, 80}, {60, 96}, {56, kC - 5}}, 3.0f, Paint::Solid(crack));
        // a chipped corner shows the block is about to go
        c.Erase(Path::Polygon({{kC - 34, kC}, {kC, kC}, {kC, kC - 30}, {kC - 16, kC - 22}}));
    }
    // The gloss can follow the erased corner because its highlight ends at 52 percent of the
    // block's height, about y = 60, while the chip starts at y = 86. The corner therefore stays
    // transparent.
    c.Gloss(block, 0.3f);
}

// The block's top is at y = 8, leaving room for the melted layer, which starts at y = 4 and
// overhangs it.
void DrawThriving(Canvas2D& c) {
    const Path block = Path::RoundRect(4, 8, kC - 8, kC - 12, 16);
    const Color choc = Hex(0x6A3A1C);
    c.DropShadow(block, {0, 4}, 6, WithAlpha(Color::black(), 0.45f));
    c.Fill(block, Paint::Linear({0, 0}, {0, kC}, Hex(0x8C5230), Hex(0x4A2610)));
    // segments of a chocolate bar
    for (float v : {kC / 3, 2 * kC / 3}) {
        // A dark line with a thin light one 2.5 px beside it reads as a groove with a lit edge.
        // Two upright grooves and one across split the bar into six segments.
        c.DrawLine({v, 14}, {v, kC - 10}, 3, Paint::Solid(Darker(choc, 0.4f)));
        c.DrawLine({v + 2.5f, 14}, {v + 2.5f, kC - 10}, 1.5f, Paint::Solid(Lighter(choc, 0.25f)));
    }
    c.DrawLine({10, kC / 2}, {kC - 10, kC / 2}, 3, Paint::Solid(Darker(choc, 0.4f)));
    c.DrawLine({10, kC / 2 + 2.5f}, {kC - 10, kC / 2 + 2.5f}, 1.5f, Paint::Solid(Lighter(choc, 0.25f)));
    // melted top with drips
    Path drip;
    // Traced along the top from left to right, then back along the bottom from right to left, so
    // the x values of the drip curves must keep falling or the outline would cross itself.
    drip.MoveTo({4, 24});
    drip.LineTo({4, 14});
    drip.QuadTo({4, 4}, {20, 4});
    drip.LineTo({kC - 20, 4});
    drip.QuadTo({kC - 4, 4}, {kC - 4, 14});
    drip.LineTo({kC - 4, 26});
    drip.CubicTo({kC - 10, 30}, {kC - 16, 30}, {kC - 22, 26});
    // A curve with both handles at one depth goes three quarters of the way there: this drip runs
    // from y = 26 towards 44 and turns at 39.5. The next one runs from 28 towards 52 and turns at
    // 46, still inside the gradient that ends at 50.
    drip.CubicTo({kC - 28, 44}, {kC - 38, 44}, {kC - 40, 26});
    drip.CubicTo({kC - 50, 22}, {56, 22}, {50, 28});
    drip.CubicTo({46, 52}, {34, 52}, {32, 28});
    drip.CubicTo({24, 22}, {12, 32}, {4, 24});
    drip.Close();
    c.FillAndStroke(drip, Paint::Linear({0, 0}, {0, 50}, Hex(0xA8683C), Hex(0x7A4422)), 2, Hex(0x3A1C08));
    // The block's rim goes on after the drip so that it stays visible at the sides, and the gloss
    // follows only the drip, which is the wet part.
    c.Stroke(block, 3, Hex(0x2E1606));
    c.Gloss(drip, 0.4f);
}

// Meant to be seen through, so it has no drop shadow, which would show through the fill as a grey
// patch. Two or more layers give a deeper pink, higher opacity, a thicker rim and an extra inner
// line.
void DrawJelly(Canvas2D& c, int layers) {
    const Path jelly = Path::RoundRect(3, 3, kC - 6, kC - 6, 18);
    const Color col = layers >= 2 ? Hex(0xE040A0) : Hex(0xFF8AD0);
    const float a = layers >= 2 ? 0.72f : 0.5f;
    // The lower end is 0.1 more opaque than the upper, 0.82 against 0.72 for two layers, so the
    // jelly looks thicker at the bottom.
    c.Fill(jelly, Paint::Linear({0, 0}, {0, kC}, WithAlpha(Lighter(col, 0.3f), a), WithAlpha(col, a + 0.1f)));
    // The negative offset darkens the bottom rim, the opposite of the hole, which makes the jelly
    // bulge instead of sink.
    c.InnerShadow(jelly, {0, -5}, 10, WithAlpha(Darker(col, 0.3f), 0.6f));
    c.Stroke(jelly, layers >= 2 ? 4.0f : 3.0f, WithAlpha(Darker(col, 0.35f), 0.9f));
    if (layers >= 2) c.Stroke(Path::RoundRect(12, 12, kC - 24, kC - 24, 12), 2.5f, WithAlpha(Color::white(), 0.45f));
    c.Gloss(jelly, 0.55f);
}

void DrawSpiralBlock(Canvas2D& c) {
    const Path block = Path::RoundRect(5, 5, kC - 10, kC - 10, 14);
    c.DropShadow(block, {0, 4}, 6, WithAlpha(Color::black(), 0.45f));
    c.Fill(block, Paint::Linear({0, 0}, {0, kC}, Hex(0x3A3050), Hex(0x1E182C)));
    std::vector<Vector2> sp;
    // Three turns in 200 short segments, with the radius growing from 4 to 44. One turn adds about
    // 13.3 px, so the 10 px line leaves a gap of some 3 px; more turns or a thicker line would
    // close it.
    for (int i = 0; i <= 200; ++i) {
        const float t = static_cast<float>(i) / 200.0f;
        const float ang = t * 3.0f * 2 * kPi, r = 4 + t * 40;
        sp.push_back({kMid.x + r * std::cos(ang), kMid.y + r * std::sin(ang)});
    }
    c.PushClip(block);
    c.DrawPolyline(sp, 10, Paint::Radial(kMid, 48, Hex(0xFFD0F0), Hex(0xE0308A)));
    c.PopClip();
    c.Stroke(block, 3, Hex(0x0E0A18));
    c.Gloss(block, 0.35f);
}

void DrawUndestroyable(Canvas2D& c) {
    const Path plate = Path::RoundRect(4, 4, kC - 8, kC - 8, 12);
    c.DropShadow(plate, {0, 4}, 6, WithAlpha(Color::black(), 0.5f));
    // The two middle stops lie close together at 0.45 and 0.55, which puts a narrow glint across
    // the plate's diagonal.
    c.Fill(plate, Paint::Linear({0, 0}, {kC, kC}, {{0, Hex(0xE4EAF2)}, {0.45f, Hex(0x9AA6B6)}, {0.55f, Hex(0xB4BECC)}, {1, Hex(0x5E6878)}}));
    // brushed metal streaks
    Rng rng(5);
    c.PushClip(plate);
    for (int i = 0; i < 24; ++i) {
        // The height is drawn from rng first and the opacity second, so swapping these lines
        // changes the texture. A streak rises 10 px across the plate, and the clip removes what
        // passes its edge.
        const float y = rng.Range(6, kC - 6);
        c.DrawLine({0, y}, {kC, y - 10}, 1, Paint::Solid(WithAlpha(Color::white(), rng.Range(0.05f, 0.18f))));
    }
    c.PopClip();
    c.Stroke(Path::RoundRect(14, 14, kC - 28, kC - 28, 6), 2.5f, WithAlpha(Hex(0x3A4250), 0.5f));
    for (float x : {20.0f, kC - 20})
        for (float y : {20.0f, kC - 20}) {
            // The gradient's centre sits 2 px up and left of the bolt's, so the bolt looks lit
            // from that side.
            c.FillAndStroke(Path::Circle({x, y}, 6), Paint::Radial({x - 2, y - 2}, 7, Hex(0xF4F6FA), Hex(0x707A88)), 1.5f,
                            Hex(0x363C46));
        }
    c.Stroke(plate, 3, Hex(0x363C46));
}

// Covers two by two squares, so it measures from s = 232 and must be registered at twice the cell
// size.
void DrawBigBlock(Canvas2D& c) {
    const float s = kC * 2;
    const Path box = Path::RoundRect(6, 6, s - 12, s - 12, 22);
    c.DropShadow(box, {0, 6}, 10, WithAlpha(Color::black(), 0.5f));
    c.Fill(box, Paint::Linear({0, 0}, {0, s}, Hex(0xF0B060), Hex(0xB8702C)));
    // wooden crate: planks and a cross brace
    const Path inner = Path::RoundRect(28, 28, s - 56, s - 56, 10);
    c.Fill(inner, Paint::Linear({0, 28}, {0, s - 28}, Hex(0xD89448), Hex(0xA6642A)));
    c.PushClip(inner);
    // Four lines divide the 176 px panel into five planks of 35.2 px, the first line at y = 63.2.
    for (int i = 1; i < 5; ++i) c.DrawLine({0, 28 + i * (s - 56) / 5}, {s, 28 + i * (s - 56) / 5}, 3, Paint::Solid(Hex(0x7A4418)));
    c.DrawLine({28, 28}, {s - 28, s - 28}, 20, Paint::Solid(Hex(0xE8A858)));
    c.Stroke(Path::Line({28, 28}, {s - 28, s - 28}, 20), 3, Hex(0x7A4418));
    c.PopClip();
    // Drawn after the clip is gone and over the brace, hiding the cut ends of planks and brace.
    c.Stroke(inner, 4, Hex(0x7A4418));
    for (float x : {17.0f, s - 17})
        for (float y : {17.0f, s - 17}) c.FillAndStroke(Path::Circle({x, y}, 6), Paint::Solid(Hex(0xC8CCD4)), 2, Hex(0x50545C));
    c.Stroke(box, 4, Hex(0x5A300C));
    c.Gloss(box, 0.3f);
}

void DrawArrow(Canvas2D& c, Color col) {
    // points down: the way pieces leave the square in the default flow
    const Path arrow = Path::RoundedPolygon({{kMid.x - 16, 14}, {kMid.x + 16, 14}, {kMid.x + 16, 50}, {kMid.x + 34, 50},
                                             {kMid.x, 96}, {kMid.x - 34, 50}, {kMid.x - 16, 50}},
                                            4);
    c.DropShadow(arrow, {0, 3}, 4, WithAlpha(Color::black(), 0.4f));
    c.FillAndStroke(arrow, Paint::Linear({0, 14}, {0, 96}, Lighter(col, 0.35f), col), 3, Darker(col, 0.5f));
    c.Gloss(arrow, 0.4f);
}

// A flat disc seen at a slant. Squashing the 50 and 40 px ring by 0.44 gives heights of 22 and
// 17.6, the same numbers used for the two ellipses stroked below, so all three must change
// together.
void DrawTeleport(Canvas2D& c, Color col) {
    const Vector2 m = kMid;
    c.Fill(Path::Ellipse(m, 50, 22), Paint::Radial(m, 50, WithAlpha(Lighter(col, 0.6f), 0.95f), WithAlpha(col, 0.0f)));
    c.Fill(Path::Ring(m, 50, 40).Scaled(1, 0.44f, m), Paint::Linear({0, m.y - 22}, {0, m.y + 22}, Lighter(col, 0.5f), Darker(col, 0.3f)));
    c.Stroke(Path::Ellipse(m, 50, 22), 2, Darker(col, 0.5f));
    c.Stroke(Path::Ellipse(m, 40, 17.6f), 2, Darker(col, 0.5f));
}

// Made for a strip 16 px high: the bar fills y = 2 to 14, and its shadow is cut off by the canvas
// edge.
void DrawBorder(Canvas2D& c) {
    // a bar laid between two squares whose flows run against each other
    const Path bar = Path::RoundRect(2, 2, kC - 4, 12, 6);
    c.DropShadow(bar, {0, 2}, 3, WithAlpha(Color::black(), 0.5f));
    c.FillAndStroke(bar, Paint::Linear({0, 2}, {0, 14}, Hex(0xFFE9A0), Hex(0xD09A30)), 2, Hex(0x6A4810));
}

// Kind 1 is the straight edge, 2 the outer corner, and any other value the inner corner. The first
// two take their size from the canvas, so the sprite's registered size sets their shape.
void DrawOutline(Canvas2D& c, int kind) {
    const Color edge = Hex(0xFFF4D8), dark = Hex(0x8A6A3A);
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    if (kind == 1) {  // straight edge, inside is below
        c.Fill(Path::Rect(0, 4, w, 10), Paint::Linear({0, 4}, {0, 14}, edge, Hex(0xE0C894)));
        c.Fill(Path::Rect(0, 2, w, 2.5f), dark);
        c.Fill(Path::Rect(0, 13, w, 1.5f), WithAlpha(dark, 0.6f));
    } else if (kind == 2) {  // outer corner: inside towards bottom-right
        // With a 16 px sprite the ring has radii 14 and 2 around the bottom-right corner, so at
        // the right edge it spans y = 2 to 14 and lines up with the straight piece. The gradient
        // also runs from light outside to tan inside, as there.
        const Vector2 cc{w, h};
        Path ring = Path::Ring(cc, w - 2, w - 14).Translated({0, 0});
        c.PushClip(Path::Rect(0, 0, w, h));
        c.Fill(ring, Paint::Radial(cc, w, Hex(0xE0C894), edge));
        c.Stroke(Path::Circle(cc, w - 2.5f), 2.5f, dark);
        c.PopClip();
    } else {  // inner corner: a small quarter cap at the top-left
        const Vector2 cc{0, 0};
        c.Fill(Path::Sector(cc, 14, 0, kPi / 2), Paint::Radial(cc, 14, edge, Hex(0xE0C894)));
        c.Stroke(Path::Circle(cc, 13), 1.5f, WithAlpha(dark, 0.7f));
    }
}

}  // namespace

// The numbers in the names match the arguments given to the painters, so the two have to be
// changed together.
void AddBoardArt(ArtCatalogue& cat) {
    cat.Add(Cell("Squares/cell_light"), [](Canvas2D& c) { DrawCell(c, Hex(0x4A5AA8, 0.82f), Hex(0x3E4C96, 0.82f)); });
    cat.Add(Cell("Squares/cell_dark"), [](Canvas2D& c) { DrawCell(c, Hex(0x36438A, 0.82f), Hex(0x2C387A, 0.82f)); });
    cat.Add(Cell("Squares/hole"), DrawHole);
    cat.Add(Cell("Squares/sugar"), DrawSugar);
    cat.Add(Cell("Squares/wire"), DrawWire);
    // The layer number is captured by value, so each painter keeps its own after the loop variable
    // has moved on.
    for (int l = 1; l <= 3; ++l) cat.Add(Cell("Squares/solid_" + std::to_string(l)), [l](Canvas2D& c) { DrawSolid(c, l); });
    cat.Add(Cell("Squares/thriving"), DrawThriving);
    cat.Add(Cell("Squares/jelly_1"), [](Canvas2D& c) { DrawJelly(c, 1); });
    cat.Add(Cell("Squares/jelly_2"), [](Canvas2D& c) { DrawJelly(c, 2); });
    cat.Add(Cell("Squares/spiral_block"), DrawSpiralBlock);
    cat.Add(Cell("Squares/undestroyable"), DrawUndestroyable);
    cat.Add(Cell("Squares/big_block", kCellPx * 2), DrawBigBlock);
    cat.Add(Cell("Squares/entry_arrow"), [](Canvas2D& c) { DrawArrow(c, Hex(0x6AE0FF)); });
    cat.Add(Cell("Squares/flow_arrow"), [](Canvas2D& c) { DrawArrow(c, Hex(0xFFE06A)); });
    cat.Add(Cell("Squares/teleport_in"), [](Canvas2D& c) { DrawTeleport(c, Hex(0x40C0FF)); });
    cat.Add(Cell("Squares/teleport_out"), [](Canvas2D& c) { DrawTeleport(c, Hex(0xFF9A30)); });
    cat.Add(Sprite("Squares/border", kCellPx, 16, kBoardPpu), DrawBorder);
    cat.Add(Sprite("Squares/outline_1", kCellPx, 16, kBoardPpu), [](Canvas2D& c) { DrawOutline(c, 1); });
    cat.Add(Sprite("Squares/outline_2", 16, 16, kBoardPpu), [](Canvas2D& c) { DrawOutline(c, 2); });
    cat.Add(Sprite("Squares/outline_3", 16, 16, kBoardPpu), [](Canvas2D& c) { DrawOutline(c, 3); });
}

}  // namespace engine::art
