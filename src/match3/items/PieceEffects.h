#pragma once
// The effects a piece shows when it goes: a burst of sparks in its colour ("FireworkSplash",
// pooled), a rainbow burst for a multicolour, and the flash of a replaced piece.
#include "platform/engine/Math.h"

namespace engine {
class GameObject;
}

namespace Glintfield::Scripts::Items::PieceEffects {

inline constexpr const char* kSplash = "Effects/FireworkSplash";
inline constexpr const char* kSplashMulticolor = "Effects/FireworkSplashMulticolor";
inline constexpr const char* kReplace = "Prefabs/Effects/Replace";

// Registers the three templates (once).
void Register();
// The colour of a piece colour index, as the pieces are drawn; white outside 0..5.
engine::Color PieceColor(int color);
// Restarts a splash taken from the pool at `position`, tinted by the piece colour.
void Play(engine::GameObject& splash, engine::Vector3 position, int color);

}  // namespace Glintfield::Scripts::Items::PieceEffects
