#pragma once
// Ready-made skeletons for the puzzle characters, drawn from the art's character parts
// ("Hero/hero_head", "Hero/goblin_arm", ...):
//   "hero"     animations idle, idle_sword, run, run_sword, lose, lose_sword, win, win_sword,
//              kill_sword; skin "default" (the sword shows in the *_sword animations)
//   "princess" animations idle, run, die(red), win; skin "default"
//   "goblin"   animations idle, idle_run, die, win, sword; skins "default" (bare hands),
//              "sword", "bow"
// The character's object stands at its feet; it faces left at scale x = 1.
#include <memory>
#include <string_view>

#include "platform/anim/SkeletonData.h"

namespace engine {

class CharacterSkeletons {
public:
    static std::shared_ptr<const SkeletonData> Hero();
    static std::shared_ptr<const SkeletonData> Princess();
    static std::shared_ptr<const SkeletonData> Goblin();
    // By skeleton name ("hero", "princess", "goblin"); null for any other.
    static std::shared_ptr<const SkeletonData> Get(std::string_view name);
};

}  // namespace engine
