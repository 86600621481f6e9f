#pragma once
// The "Settings" panel under "CanvasGlobal" (made when the scene has none): the language
// drop-down, clearing the progress, and a close button.
namespace Glintfield::Scenes {

void BuildSettingsPanel();

}  // namespace Glintfield::Scenes
