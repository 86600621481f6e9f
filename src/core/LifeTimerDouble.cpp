/*
 * Rebuilds a label every frame from another label's timer text, with a localized phrase in front.
 */
#include "core/LifeTimerDouble.h"

#include "core/LocalizationManager.h"
#include "core/TextIds.h"
#include "core/UiLabel.h"
#include "platform/engine/GameObject.h"

namespace Glintfield::Scripts::GUI {

std::string LifeTimerDouble::Compose(const std::string& timerText) {
    return "+1 " + Localization::LocalizationManager::GetText(Localization::TextIds::LifeAfter, "life after") + " " +
           timerText;
}

void LifeTimerDouble::Update() {
    const engine::GameObject* source = textSource.get();
    // A missing source object or label counts as an empty timer, so the destination still gets the
    // phrase, ending in a space.
    const std::string timer = source ? Core::UiLabel::Get(*source).value_or("") : "";
    text = Compose(timer);
    if (const engine::GameObject* dest = textDest.get()) Core::UiLabel::Set(*dest, text);
}

}  // namespace Glintfield::Scripts::GUI
