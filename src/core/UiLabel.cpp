/*
 * Gives callers one rule for finding an object's label, so reads and writes reach the same Text.
 */
#include "core/UiLabel.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace Glintfield::Scripts::Core {

engine::Text* UiLabel::Find(const engine::GameObject& object) {
    if (auto* own = object.GetComponent<engine::Text>()) return own;
    return object.GetComponentInChildren<engine::Text>(true);
}

bool UiLabel::Set(const engine::GameObject& object, std::string_view text) {
    engine::Text* label = Find(object);
    if (!label) return false;
    // Written only when different, so callers can set the same text repeatedly without touching
    // the label.
    if (label->text() != text) label->set_text(std::string(text));
    return true;
}

std::optional<std::string> UiLabel::Get(const engine::GameObject& object) {
    const engine::Text* label = Find(object);
    // Nullopt means there is no label; an empty string means a label with no text.
    if (!label) return std::nullopt;
    return label->text();
}

}  // namespace Glintfield::Scripts::Core
