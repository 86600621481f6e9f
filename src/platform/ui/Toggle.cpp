/*
 * Keeps a toggle's value, its check graphic and the exclusivity of its group in step. Changes to a
 * single toggle go through Set, which asks the group whether switching off is allowed, stores the
 * value and then has the group switch the others off. The group writes isOn_ of its members
 * directly, bypassing Set and its checks.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

namespace engine {

// Joining while on switches the other members off and notifies their listeners; this toggle keeps
// its value and raises no event.
void Toggle::set_group(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->Unregister(*this);
    group_ = group;
    if (group) {
        group->Register(*this);
        if (isOn_) group->NotifyOn(*this, true);
    }
}

void Toggle::Set(bool value, bool notify) {
    // An unchanged value raises no event but still syncs the graphic, which may have been assigned
    // since.
    if (isOn_ == value) {
        ShowGraphic();
        return;
    }
    ToggleGroup* g = group_.get();
    // A group that must keep one on refuses to switch off its last one.
    if (!value && g && !g->allowSwitchOff) {
        bool another = false;
        for (const auto& h : g->toggles_) another = another || (h.get() && h.get() != this && h->isOn());
        if (!another) return;
    }
    isOn_ = value;
    ShowGraphic();
    // The others go off, and their listeners run, before this toggle's own listeners hear of the
    // change.
    if (value && g) g->NotifyOn(*this, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->set_enabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    set_isOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->Unregister(*this);
}

void ToggleGroup::Register(Toggle& t) {
    if (std::none_of(toggles_.begin(), toggles_.end(), [&](const Handle<Toggle>& h) { return h.get() == &t; })) {
        toggles_.emplace_back(&t);
    }
}

void ToggleGroup::Unregister(Toggle& t) {
    // Also drops handles whose toggle no longer exists.
    std::erase_if(toggles_, [&](const Handle<Toggle>& h) { return !h.get() || h.get() == &t; });
}

void ToggleGroup::NotifyOn(Toggle& on, bool notify) {
    // Walks a copy, because a listener may add or remove members during the loop.
    for (const auto& h : std::vector<Handle<Toggle>>(toggles_)) {
        Toggle* t = h.get();
        if (!t || t == &on || !t->isOn()) continue;
        t->isOn_ = false;
        t->ShowGraphic();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

// Skips toggles that are on but inactive, whereas the last-one check in Set counts them.
Toggle* ToggleGroup::ActiveToggle() const {
    for (const auto& h : toggles_) {
        if (Toggle* t = h.get(); t && t->isOn() && t->isActiveAndEnabled()) return t;
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    for (const auto& h : std::vector<Handle<Toggle>>(toggles_)) {
        Toggle* t = h.get();
        if (!t || !t->isOn()) continue;
        // Written directly, so the group can end with none on even when allowSwitchOff is false.
        t->isOn_ = false;
        t->ShowGraphic();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

}  // namespace engine
