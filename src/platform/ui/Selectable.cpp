/*
 * Works out one visual state from the pointer flags and interactability, and shows it on a target
 * graphic by tint or sprite. Pointer handlers update pressed_ or hovered_ and then call
 * ApplyState, which derives the state afresh through currentState. LateUpdate repeats this each
 * frame, so changes that raise no event here are picked up too. The pressed scale is kept apart
 * from the state and must be undone on every way out of a press: release, disable or loss of
 * interactability.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIImage.h"

namespace engine {

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = targetGraphic_.get()) return g;
    return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

void Selectable::set_interactable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    if (!value) {
        pressed_ = false;
        SetPressedScale(false);
    }
    ApplyState(true);
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::Resolve(*gameObject()).interactable;
}

// The order of the tests is the priority: a control that is both hovered and pressed shows
// Pressed, and one that is not interactable shows Disabled whatever the pointer does.
Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    SetPressedScale(true);
    ApplyState(true);
}

// Not guarded by IsInteractable, so a press that began before the control was blocked still ends
// and the scale is restored.
void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    SetPressedScale(false);
    ApplyState(true);
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    hovered_ = true;
    ApplyState(true);
}

void Selectable::OnPointerExit(const PointerEventData&) {
    hovered_ = false;
    ApplyState(true);
}

void Selectable::Awake() { ApplyState(true); }
void Selectable::OnEnable() { ApplyState(true); }

void Selectable::OnDisable() {
    pressed_ = false;
    hovered_ = false;
    SetPressedScale(false);
    ApplyState(true);
}

// Picks up CanvasGroup changes and advances the fade. The event handlers apply their state
// instantly, so a gradual fade comes from here.
void Selectable::LateUpdate() { ApplyState(false); }

void Selectable::SetPressedScale(bool pressed) {
    Transform* t = transform();
    if (!t) return;
    // scaled_ lets the rest scale be captured once per press. Without it, a second press at
    // pressedScale 0.9 would store 0.9 as the rest scale and shrink to 0.81.
    if (pressed && !scaled_ && pressedScale != 1.0f) {
        restScale_ = t->localScale();
        t->SetLocalScale({restScale_.x * pressedScale, restScale_.y * pressedScale, restScale_.z});
        scaled_ = true;
    } else if (!pressed && scaled_) {
        t->SetLocalScale(restScale_);
        scaled_ = false;
    }
}

void Selectable::ApplyState(bool instant) {
    Graphic* g = targetGraphic();
    if (!g) return;
    const State s = currentState();
    if (transition == Transition::SpriteSwap) {
        if (auto* img = dynamic_cast<UIImage*>(g)) {
            // Captured before the first swap, so a pressed or disabled sprite is not mistaken for
            // the normal one.
            if (!haveNormalSprite_) {
                normalSprite_ = img->sprite;
                haveNormalSprite_ = true;
            }
            SpriteRef want = normalSprite_;
            if (s == State::Pressed && pressedSprite) want = pressedSprite;
            if (s == State::Disabled && disabledSprite) want = disabledSprite;
            img->sprite = want;
        }
        return;
    }
    if (transition != Transition::ColorTint) return;
    Color target = colors.normalColor;
    if (s == State::Highlighted) target = colors.highlightedColor;
    if (s == State::Pressed) target = colors.pressedColor;
    if (s == State::Disabled) target = colors.disabledColor;
    const float m = colors.colorMultiplier;
    target = {std::min(1.0f, target.r * m), std::min(1.0f, target.g * m), std::min(1.0f, target.b * m),
              std::min(1.0f, target.a * m)};
    if (instant || colors.fadeDuration <= 0) {
        shownTint_ = target;
    } else if (shownTint_ != target) {
        // The step is per channel for a full 0 to 1 change in fadeDuration. With 0.1 s and a 0.02
        // s frame it is 0.2, so going from 1 to 0.78 takes two frames.
        const float step = Time::unscaledDeltaTime() / colors.fadeDuration;
        shownTint_ = {Mathf::MoveTowards(shownTint_.r, target.r, step), Mathf::MoveTowards(shownTint_.g, target.g, step),
                      Mathf::MoveTowards(shownTint_.b, target.b, step), Mathf::MoveTowards(shownTint_.a, target.a, step)};
    }
    g->SetTint(shownTint_);
}

}  // namespace engine
