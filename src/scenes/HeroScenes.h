#pragma once
// The hero-puzzle scenes: "MainHome" (the level pages) and "MainGame" (one level in play), the
// dump's "hero" section and the script step "pull".
#include <nlohmann/json.hpp>

namespace engine {
class Driver;
}

namespace Glintfield::Scenes {

void BuildHeroHome();
void BuildHeroGame();
// Hero level N at once, its puzzle pins counted as installed (--hero-level, the solver).
void StartHeroLevel(int level);
nlohmann::json HeroSnapshot();
void RegisterHeroDriver(engine::Driver& driver);

}  // namespace Glintfield::Scenes
