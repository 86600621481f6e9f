#pragma once
// A control that runs its listeners when tapped (pressed and released over it).
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace engine {

class Button : public Cloneable<Button, Selectable>, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(const PointerEventData& e) override;
    // The same as a tap, for scripts and tests (ignored when not interactable).
    void Press();
};

}  // namespace engine
