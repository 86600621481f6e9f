#pragma once
// What the bonus kinds share: which pieces an effect may hit, jelly under a square, the squares
// of a line and the short-lived effect objects.
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace Glintfield::Scripts::Blocks {
class Square;
class FieldBoard;
}

namespace Glintfield::Scripts::Items {

class Item;

namespace BonusRules {

// Destroys a piece reached by `by`'s effect. Ingredients only leave at the bottom, so effects pass
// them by; the effect's own piece is never hit.
void Hit(Item* piece, Item* by, bool showScore = true, bool explEffect = false);
bool IsJelly(const Blocks::Square* square);
void MakeJelly(Blocks::Square* square);
// Every square of row `index` (horizontal) or column `index`, holes included.
std::vector<Blocks::Square*> Line(const Blocks::FieldBoard& board, int index, bool horizontal);
// Squares that are not holes.
std::vector<Blocks::Square*> Real(const std::vector<Blocks::Square*>& squares);
// Shows a registered effect at a point for a while; unregistered effects are simply not shown.
void ShowEffect(std::string_view path, engine::Vector3 at, float seconds, float eulerZ = 0);
// A lightning from one point to another (a stretched spark) for a moment.
void Lightning(engine::Vector3 from, engine::Vector3 to);
// The effect objects of the bonus pieces, registered once.
void RegisterEffects();

inline constexpr const char* kExplosionAround = "Prefabs/Effects/_ExplosionAround";
inline constexpr const char* kLightning = "Prefabs/Effects/Lightning";
inline constexpr const char* kBombExplosion = "Prefabs/Effects/BombExplosion";
inline constexpr const char* kMarmaladeExplosion = "Prefabs/Effects/MarmaladeExplosion";
inline constexpr const char* kStripes = "Prefabs/Effects/Stripes";

}  // namespace BonusRules
}  // namespace Glintfield::Scripts::Items
