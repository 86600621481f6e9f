/*
 * String constants the hero code passes to the engine's tag and layer calls. Objects are tagged
 * with them when they are built, and the collision handlers and the hero look-up compare against
 * the same text, so a changed spelling must also be changed in the level files.
 */
#pragma once
// Object tags and physics layers of the hero levels, as the level files name them.
namespace Glintfield::HeroGame::Tags {
inline constexpr const char* Hero = "Hero";
inline constexpr const char* Princess = "Princess";
inline constexpr const char* Goblin = "Goblin";
inline constexpr const char* Coin = "Coin";
inline constexpr const char* Chest = "Chest";
inline constexpr const char* Sword = "Sword";
inline constexpr const char* Magma = "Magma";
inline constexpr const char* Water = "Water";
inline constexpr const char* Rock = "Rock";
inline constexpr const char* Weight = "Weight";
inline constexpr const char* Saw = "Saw";
inline constexpr const char* ToxicCloud = "ToxicCloud";
inline constexpr const char* Ground = "Ground";
inline constexpr const char* Pin = "Pin";
inline constexpr const char* WayPoint = "WayPoint";
}  // namespace Glintfield::HeroGame::Tags

namespace Glintfield::HeroGame::Layers {
inline constexpr const char* Hero = "Hero";
inline constexpr const char* Goblin = "Goblin";
// The layer of lava drops, whose tag is Magma: the two names are not interchangeable.
inline constexpr const char* Lava = "Lava";
inline constexpr const char* Air = "Air";
inline constexpr const char* Static = "Static";
inline constexpr const char* Drag = "Drag";
inline constexpr const char* Rope = "Rope";
inline constexpr const char* IgnoreRaycast = "Ignore Raycast";
}  // namespace Glintfield::HeroGame::Layers
