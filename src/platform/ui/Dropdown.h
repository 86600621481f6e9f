#pragma once
// A control showing one of a list of options (the language choice). A tap opens the list over
// the whole canvas; tapping an option picks it (listeners hear of a change once), tapping
// anywhere else closes the list unchanged.
#include <string>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEvent.h"
#include "platform/ui/UIImage.h"

namespace engine {

struct OptionData {
    std::string text;
    SpriteRef image;
};

class Dropdown : public Cloneable<Dropdown, Selectable>, public IPointerClickHandler {
public:
    std::vector<OptionData> options;
    Handle<Text> captionText;
    Handle<UIImage> captionImage;
    UIEvent<int> onValueChanged;

    // Look of the list.
    float itemHeight = 72;
    int maxVisibleItems = 6;  // more scroll
    float itemFontSize = 32;
    Color listColor{0.97f, 0.97f, 1.0f, 1};
    Color itemColor{1, 1, 1, 0};
    Color selectedItemColor{0.80f, 0.88f, 1.0f, 1};
    Color itemTextColor{0.15f, 0.15f, 0.2f, 1};
    SpriteRef listSprite;  // rounded rectangle when null

    int value() const { return value_; }
    // Clamped to the options; listeners hear of a change (not of setting the same value).
    void set_value(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& more);
    void ClearOptions();
    // Shows the chosen option in the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return list_.alive(); }
    // The open list (null when closed), "Dropdown List" under the canvas; its options are
    // buttons named "Item <index>: <text>".
    GameObject* listObject() const { return list_.get(); }

    void OnPointerClick(const PointerEventData& e) override;
    void Start() override { RefreshShownValue(); }
    void OnDisable() override;
    void OnDestroy() override { Hide(); }

private:
    void Set(int v, bool notify);
    void Pick(int index);

    int value_ = 0;
    Handle<GameObject> list_;
    Handle<GameObject> blocker_;
};

}  // namespace engine
