#pragma once
// The hero-puzzle scenes: "MainHome" (the level pages) and "MainGame" (one level in play), the
// dump's "hero" section and the script step "pull".
#include <nlohmann/json.hpp>

namespace engine {
class Driver;
}

namespace Glintfield::Scenes {

// The services of both hero scenes (the run's puzzle checker and sound player among them).
void PlaceHeroServices();
void BuildHeroHome();
void BuildHeroGame();
// Hero level N at once, its puzzle pins counted as installed (--hero-level, the solver).
void StartHeroLevel(int level);
nlohmann::json HeroSnapshot();
void RegisterHeroDriver(engine::Driver& driver);

}  // namespace Glintfield::Scenes
