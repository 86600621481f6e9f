#pragma once
// Shared look of the generated art: palette, piece silhouettes, the "glossy candy" treatment,
// a stroke font for the few digits drawn into sprites, and a seeded random source for speckles.
#include <cstdint>
#include <string>

#include "platform/art/Canvas2D.h"
#include "platform/art/SpriteInfo.h"

namespace engine {
class ArtCatalogue;

namespace art {

inline constexpr int kPieceColours = 6;
inline constexpr int kPiecePx = 96;   // piece sprites
inline constexpr int kCellPx = 116;   // board cells: 1.2 units at the board's pixels per unit, plus a seam pixel
inline constexpr float kBoardPpu = 96.0f;

// Colour names by piece colour index: red, yellow, green, blue, purple, orange.
const char* PieceColourName(int colour);
Color PieceColour(int colour);
// Each colour has its own silhouette (heart, star, rounded square, drop, diamond, circle),
// so the pieces stay apart without telling colours apart.
Path PieceShape(int colour, Vector2 centre, float size);

// Fill with a lit gradient, dark outline, soft shadow beneath and gloss on top.
struct CandyStyle {
    float outline = 3.0f;
    float shadowBlur = 5.0f;
    Vector2 shadowOffset{0, 3};
    float shadowAlpha = 0.35f;
    bool shadow = true;
    float gloss = 0.6f;
};
void DrawCandy(Canvas2D& c, const Path& shape, Color base, const CandyStyle& style = {});
// Just the lit gradient for a shape of the given base colour (light from the upper left).
Paint CandyPaint(const Path& shape, Color base);
// Round badge behind icons (booster buttons, map nodes).
void DrawBadge(Canvas2D& c, Vector2 centre, float radius, Color base);

// Digits 0-9, '+', '-', 'x', ':' drawn as round strokes in a box of height h whose top-left is (x, y).
// Returns the advance width.
float DrawGlyph(Canvas2D& c, char ch, float x, float y, float h, float stroke, Color fill, Color outline);
float DrawText(Canvas2D& c, const std::string& text, float centreX, float y, float h, float stroke, Color fill,
               Color outline);

// Deterministic random numbers for speckles and textures (same seed, same picture).
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    float Next();  // [0, 1)
    float Range(float a, float b) { return a + (b - a) * Next(); }

private:
    uint32_t state_;
};

SpriteInfo Sprite(std::string name, int w, int h, float ppu = 100.0f, Vector2 pivot = {0.5f, 0.5f});
SpriteInfo Sliced(std::string name, int w, int h, float inset);

void AddPieceArt(ArtCatalogue& cat);
void AddBoardArt(ArtCatalogue& cat);
void AddUiArt(ArtCatalogue& cat);
void AddBoosterArt(ArtCatalogue& cat);
void AddMapArt(ArtCatalogue& cat);
void AddHeroArt(ArtCatalogue& cat);
void AddParticleArt(ArtCatalogue& cat);

}  // namespace art
}  // namespace engine
