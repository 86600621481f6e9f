// Small particle textures, white or near white so the emitter can tint them.
#include <cmath>

#include "platform/art/ArtCatalogue.h"
#include "platform/art/ArtStyle.h"

namespace engine::art {
namespace {

// Alpha reaches zero exactly at the circle's edge, so no rim shows.
void DrawSoftDot(Canvas2D& c) {
    const float s = static_cast<float>(c.Width());
    c.FillCircle({s / 2, s / 2}, s / 2,
                 Paint::Radial({s / 2, s / 2}, s / 2, {{0, Color::white()}, {0.4f, WithAlpha(Color::white(), 0.6f)}, {1, WithAlpha(Color::white(), 0)}}));
}

void DrawSpark(Canvas2D& c) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const Vector2 m{w / 2, h / 2};
    // The gradient's radius follows the width, so the fade runs along the length. At 48 x 16 the
    // flanks are only 3.5 px from the centre against a radius of 24, and stay bright in the
    // middle.
    c.FillEllipse(m, w * 0.5f, h * 0.22f, Paint::Radial(m, w * 0.5f, Color::white(), WithAlpha(Hex(0xFFE080), 0)));
    c.FillEllipse(m, w * 0.3f, h * 0.08f, Paint::Solid(Color::white()));
}

void DrawSparkle(Canvas2D& c) {
    const float s = static_cast<float>(c.Width());
    const Vector2 m{s / 2, s / 2};
    c.FillCircle(m, s * 0.3f, Paint::Radial(m, s * 0.3f, WithAlpha(Color::white(), 0.7f), WithAlpha(Color::white(), 0)));
    c.Fill(Path::Star(m, s * 0.5f, s * 0.07f, 4, 0), Color::white());
    // Turned by 45 degrees, so the short rays fall between the long ones.
    c.Fill(Path::Star(m, s * 0.25f, s * 0.05f, 4, kPi / 4), WithAlpha(Color::white(), 0.8f));
}

void DrawSmoke(Canvas2D& c) {
    const float s = static_cast<float>(c.Width());
    Rng rng(17);
    for (int i = 0; i < 7; ++i) {
        // An offset of at most 0.18s plus a radius of at most 0.3s stays within 0.48s of the
        // centre on each axis, so no puff is cut off by the canvas.
        const Vector2 p{s / 2 + rng.Range(-s * 0.18f, s * 0.18f), s / 2 + rng.Range(-s * 0.18f, s * 0.18f)};
        const float r = rng.Range(s * 0.18f, s * 0.3f);
        c.FillCircle(p, r, Paint::Radial(p, r, WithAlpha(Hex(0xF4F4F8), 0.55f), WithAlpha(Hex(0xD0D0D8), 0)));
    }
}

}  // namespace

// Only DrawSpark reads the height; the other painters need square sizes.
void AddParticleArt(ArtCatalogue& cat) {
    cat.Add(Sprite("Particles/soft_dot", 32, 32), DrawSoftDot);
    cat.Add(Sprite("Particles/spark", 48, 16), DrawSpark);
    cat.Add(Sprite("Particles/sparkle", 64, 64), DrawSparkle);
    cat.Add(Sprite("Particles/smoke", 96, 96), DrawSmoke);
}

}  // namespace engine::art
