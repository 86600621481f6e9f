#pragma once
// Hero level files: "levels/Level N.json" under Resources, a scene fragment a designer can read.
// The file holds {"objects": [...]}; each object has a name and may give "prefab" (a kind of
// thing with its parts: "Wall", "Pin", "Hero", "Goblin", ...; see docs/HERO_LEVELS.md), "tag",
// "layer", "position", "rotation", "scale", "sprite", "body", "colliders", "components" (the
// actors' and gadgets' scene values by class name) and "children". The level plays through the
// engine's prefab path: the file is registered as the prefab of its asset path.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "hero/FieldReader.h"

namespace engine {
class GameObject;
}

namespace Glintfield::HeroGame {

struct HeroLevelReport {
    std::vector<int> levels;  // level numbers found
    std::vector<HeroLevelProblem> problems;
};

class HeroLevelAsset {
public:
    // Registers the prefab of "levels/Level N"; false (with why) when there is no such asset.
    static bool RegisterPrefab(const std::string& assetPath, std::string* why = nullptr);
    // Builds a level's objects under `root` (the object is filled while inactive, then activated).
    static void Build(const nlohmann::json& level, engine::GameObject& root, const std::string& file,
                      std::vector<HeroLevelProblem>* problems);
    // Loads and checks every "levels/Level N" asset: fields, names, pins' markers, what a level of
    // its type needs; nothing runs (the objects are built inactive and removed).
    static HeroLevelReport CheckAll();
    static void Check(int level, HeroLevelReport& report);
    // The level numbers that have an asset, in order.
    static std::vector<int> Levels();
    // Registers the spawned templates (coins, drops, stones, effects).
    static void RegisterTemplates();
};

}  // namespace Glintfield::HeroGame
