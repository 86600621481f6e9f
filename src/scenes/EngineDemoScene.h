#pragma once
// A scene that exercises the engine at once: sprites in sorting order, interface panels with
// buttons and text, a scroll view, particles, and 300 bodies falling into a box. Kept for tests
// and for a quick look at the engine (--scene EngineDemo).
namespace Glintfield::Scenes {

inline constexpr const char* kEngineDemoScene = "EngineDemo";
inline constexpr int kEngineDemoBodies = 300;

void BuildEngineDemo();

}  // namespace Glintfield::Scenes
