#pragma once
// An on/off control (sound and music switches). Its graphic (a check mark) shows while on.
// Toggles in one ToggleGroup are exclusive.
#include "platform/engine/Handle.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Cloneable<Toggle, Selectable>, public IPointerClickHandler {
public:
    UIEvent<bool> onValueChanged;
    Handle<Graphic> graphic;

    bool isOn() const { return isOn_; }
    // Notifies the listeners when the value changes.
    void set_isOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const { return group_.get(); }
    void set_group(ToggleGroup* group);

    void OnPointerClick(const PointerEventData& e) override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool isOn_ = true;
    Handle<ToggleGroup> group_;
};

class ToggleGroup : public Cloneable<ToggleGroup> {
public:
    // With false, the last toggle that is on cannot be switched off by a tap.
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;
    void Register(Toggle& t);
    void Unregister(Toggle& t);
    void NotifyOn(Toggle& t, bool notify);
    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine
