#pragma once
// Builds interface objects in code with sensible defaults (scenes are built by code here).
// Every function makes a GameObject with a RectTransform under `parent` and returns its main
// component; positions are anchoredPosition with centre anchors unless stated.
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace engine {

class Button;
class Dropdown;
class RectTransform;
class ScrollRect;
class Toggle;
class UIImage;

class UIBuilder {
public:
    static Canvas* CreateCanvas(std::string name = "Canvas", int sortingOrder = 0,
                                RenderMode mode = RenderMode::ScreenSpaceOverlay, Transform* parent = nullptr);
    // An empty element.
    static RectTransform* CreateElement(Transform* parent, std::string name, Vector2 size = {100, 100},
                                        Vector2 position = {});
    // An element stretched over its parent (insets left, bottom, right, top), with an image when
    // a sprite or a visible colour is given.
    static RectTransform* CreatePanel(Transform* parent, std::string name, Color color = Color::clear(),
                                      SpriteRef sprite = nullptr, Vector4 insets = {});
    static UIImage* CreateImage(Transform* parent, std::string name, SpriteRef sprite, Vector2 size,
                                Vector2 position = {}, Color color = Color::white());
    static Text* CreateText(Transform* parent, std::string name, std::string text, float fontSize, Vector2 size,
                            Vector2 position = {}, TextAnchor alignment = TextAnchor::MiddleCenter,
                            Color color = Color::white());
    // A button with a sliced background (a rounded rectangle without a sprite) and a "Text" label child.
    static Button* CreateButton(Transform* parent, std::string name, std::string label, Vector2 size,
                                Vector2 position = {}, SpriteRef sprite = nullptr, Color color = Color::white(),
                                float fontSize = 36);
    // "<name>/Viewport/Content": a vertical scroll view; the content is anchored to the top and
    // as wide as the viewport, with height contentHeight.
    static ScrollRect* CreateScrollView(Transform* parent, std::string name, Vector2 size, Vector2 position,
                                        float contentHeight, Color background = Color::clear());
    // A box with a "Checkmark" child, and a "Label" to its right.
    static Toggle* CreateToggle(Transform* parent, std::string name, std::string label, Vector2 size,
                                Vector2 position = {}, bool isOn = true);
    // A box with a "Label" caption showing the chosen option.
    static Dropdown* CreateDropdown(Transform* parent, std::string name, const std::vector<std::string>& options,
                                    Vector2 size, Vector2 position = {});
};

}  // namespace engine
