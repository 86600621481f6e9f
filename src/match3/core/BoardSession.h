#pragma once
// A minimal host for a match-3 board outside the full level flow: it creates the level controller
// with its pool and destroy pipeline in the running scene, loads a level (or takes a definition in
// hand), builds the first field's board and fills it. Tests, tools and script steps use it.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
}
namespace Glintfield::Scripts::Level {
class LevelData;
class FieldData;
}
namespace Glintfield::Scripts::Blocks {
class FieldBoard;
}

namespace Glintfield::Scripts::Core {

class LevelManager;

class BoardSession {
public:
    // The controller of the running scene, created (with pool and pipeline) when there is none.
    static LevelManager* EnsureController();
    // The controller with its pool, destroy pipeline and hint host on a scene object (the camera).
    static LevelManager* InstallController(engine::GameObject& host);
    // Builds and fills the current field of `level` (sets it as the controller's level).
    static Blocks::FieldBoard* Start(std::shared_ptr<Level::LevelData> level);
    // A one-field level around `field` (colours, number) for tests and tools.
    static Blocks::FieldBoard* Start(const Level::FieldData& field, int colorLimit = 5, int number = 1);
    // Loads level `n` through the level loader and builds it; null with the reason in `error`.
    static Blocks::FieldBoard* StartLevel(int n, std::string* error = nullptr);
    // The fall speed profile the board scene uses: quick start, steady fall.
    static void UseBoardFallingCurve(LevelManager& lm);
};

// Loads and builds level n in the running scene; false (error filled) when it cannot be played.
bool StartLevelHeadless(int n, std::string* error = nullptr);

// The level being played: {"state", "level", "score", "limit" (moves or seconds left), "stars",
// "targets": [{"kind", "left"}], "dragBlocked", "findMatchesStarted"}; null outside a level.
nlohmann::json LevelSnapshot();

// A swap of the piece at (c1, r1) with its neighbour (c2, r2), made the way a drag makes it. False
// with the reason when it cannot start (it may still go back when nothing matches).
bool SwapByCoordinates(int c1, int r1, int c2, int r2, std::string& error);

// {"cols", "rows", "squares": [{"col", "row", "type", "layers", "item": {"kind", "color"} | null}]}
nlohmann::json BoardSnapshot();

}  // namespace Glintfield::Scripts::Core
