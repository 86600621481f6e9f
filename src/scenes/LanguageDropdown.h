#pragma once
// The language drop-down of the settings panels: a caption and the drop-down under a "Language"
// object, so any settings panel can place it where its layout leaves room.
#include "platform/engine/Math.h"

namespace engine {
class Transform;
}

namespace Glintfield::Scenes {

// Builds "Language" (the caption and "Language/Dropdown") under `parent` at `position`.
engine::Transform* PlaceLanguageDropdown(engine::Transform* parent, engine::Vector2 position);
// A label with a text number: the table's entry replaces `text` whenever it is shown, and at once
// on a language switch.
void Localize(engine::Transform* label, int textNumber);

}  // namespace Glintfield::Scenes
