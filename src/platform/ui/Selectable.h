#pragma once
// Base of the controls: an interactable flag and the look of its states, shown by tinting the
// target graphic (pressed darker, disabled faded) and optionally shrinking it while pressed.
// A control is interactable when its own flag and every CanvasGroup above it allow it.
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/PointerHandlers.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace engine {

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;  // seconds of real time
};

enum class Transition { None, ColorTint, SpriteSwap };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // SpriteSwap: shown on an image target in these states (null keeps the normal sprite).
    SpriteRef pressedSprite;
    SpriteRef disabledSprite;
    // Scale while pressed (1 = unchanged).
    float pressedScale = 1.0f;

    // The graphic showing the state; defaults to the first Graphic on this object.
    Graphic* targetGraphic() const;
    void set_targetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }

    bool interactable() const { return interactable_; }
    void set_interactable(bool value);
    // Own flag, CanvasGroups, and active and enabled.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    State currentState() const;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    // Shows the current state (instantly when `instant`).
    void ApplyState(bool instant);

private:
    void SetPressedScale(bool pressed);

    Handle<Graphic> targetGraphic_;
    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
    bool scaled_ = false;
    Vector3 restScale_{1, 1, 1};
    Color shownTint_ = Color::white();
    SpriteRef normalSprite_;
    bool haveNormalSprite_ = false;
};

}  // namespace engine
