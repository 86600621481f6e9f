#pragma once
// A scene that shows every drawing feature at once (sorting, tint, slicing, text, particles,
// beams, lines, clipping). Used to eyeball the renderer and by its tests.
namespace engine {

class RenderModule;

// Fills the running engine's scene and registers a screen-space text pass on `module`.
void BuildRenderDemoScene(RenderModule& module);

}  // namespace engine
