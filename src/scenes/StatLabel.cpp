/*
 * Polls the source and hands the Text beside it a new string only when the value differs.
 */
#include "scenes/StatLabel.h"

#include "platform/ui/Text.h"

namespace Glintfield::Scenes {

void StatLabel::Update() {
    if (!source_) return;
    if (auto* text = GetComponent<engine::Text>()) {
        std::string value = source_();
        if (value != text->text()) text->set_text(std::move(value));
    }
}

}  // namespace Glintfield::Scenes
