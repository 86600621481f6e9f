/*
 * Assembles ready-made UI object trees from a few building blocks. CreateElement makes the object
 * with its size and position, CreatePanel, CreateImage and CreateText add a graphic to it, and the
 * control builders combine these and then attach the control. Each control is wired to its parts
 * by explicit references, so it does not depend on child names. Children are first placed by the
 * basic builders and then re-anchored, which overrides the initial layout.
 */
#include "platform/ui/UIBuilder.h"

#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISprites.h"

namespace engine {

Canvas* UIBuilder::CreateCanvas(std::string name, int sortingOrder, RenderMode mode, Transform* parent) {
    GameObject* o = GameObject::Create(std::move(name), parent);
    RectTransform::Of(*o);
    auto* c = o->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    c->renderMode = mode;
    // Runs last, once the sorting order and render mode hold their requested values.
    c->Refresh();
    return c;
}

RectTransform* UIBuilder::CreateElement(Transform* parent, std::string name, Vector2 size, Vector2 position) {
    GameObject* o = GameObject::Create(std::move(name), parent);
    RectTransform& rt = RectTransform::Of(*o);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return &rt;
}

RectTransform* UIBuilder::CreatePanel(Transform* parent, std::string name, Color color, SpriteRef sprite, Vector4 insets) {
    RectTransform* rt = CreateElement(parent, std::move(name));
    // Replaces the default size from CreateElement, so the panel follows its parent's box less the
    // insets.
    rt->Stretch(insets);
    // With neither a sprite nor a visible colour the panel stays a bare layout box without a
    // graphic, as the scroll viewport does.
    if (sprite || color.a > 0) {
        auto* img = rt->gameObject()->AddComponent<UIImage>();
        img->sprite = std::move(sprite);
        img->color = color;
        // Slicing needs a border to keep the corners unstretched; a sprite with no border keeps
        // the image's default type.
        if (img->sprite && img->sprite->border() != Vector4{}) img->type = ImageType::Sliced;
    }
    return rt;
}

UIImage* UIBuilder::CreateImage(Transform* parent, std::string name, SpriteRef sprite, Vector2 size, Vector2 position,
                                Color color) {
    RectTransform* rt = CreateElement(parent, std::move(name), size, position);
    auto* img = rt->gameObject()->AddComponent<UIImage>();
    img->sprite = std::move(sprite);
    img->color = color;
    return img;
}

Text* UIBuilder::CreateText(Transform* parent, std::string name, std::string text, float fontSize, Vector2 size,
                            Vector2 position, TextAnchor alignment, Color color) {
    RectTransform* rt = CreateElement(parent, std::move(name), size, position);
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->set_text(std::move(text));
    t->fontSize = fontSize;
    t->alignment = alignment;
    t->color = color;
    return t;
}

Button* UIBuilder::CreateButton(Transform* parent, std::string name, std::string label, Vector2 size, Vector2 position,
                                SpriteRef sprite, Color color, float fontSize) {
    // The fallback sprite is filled in here, so the border test below has one to read when the
    // caller passes none.
    UIImage* img = CreateImage(parent, std::move(name), sprite ? sprite : UISprites::RoundedRect(18), size, position, color);
    img->type = img->sprite->border() != Vector4{} ? ImageType::Sliced : ImageType::Simple;
    GameObject* o = img->gameObject();
    auto* b = o->AddComponent<Button>();
    b->set_targetGraphic(img);
    if (!label.empty()) {
        Text* t = CreateText(o->transform(), "Text", std::move(label), fontSize, size);
        // Overrides the size just passed: in a 200 by 80 button the label gets 176 by 68.
        t->rectTransform().Stretch({12, 6, 12, 6});
        t->bold = true;
        // fontSize acts as the upper limit: a short label is drawn at up to that size and a long
        // one shrinks towards 12.
        t->resizeTextForBestFit = true;
        t->resizeTextMinSize = 12;
        t->resizeTextMaxSize = fontSize;
        // Keeps the label on one line, so best fit has to shrink it to the width instead of
        // wrapping it.
        t->horizontalOverflow = HorizontalWrapMode::Overflow;
        auto* outline = t->gameObject()->AddComponent<Outline>();
        outline->effectColor = Color{0, 0, 0, 0.45f};
        // The text's own outlineWidth stays 0, so this component supplies the outline, 2 canvas
        // units wide.
        outline->effectDistance = {2, -2};
    }
    return b;
}

ScrollRect* UIBuilder::CreateScrollView(Transform* parent, std::string name, Vector2 size, Vector2 position,
                                        float contentHeight, Color background) {
    RectTransform* root = CreateElement(parent, std::move(name), size, position);
    // The background catches drags in the gaps between items.
    auto* bg = root->gameObject()->AddComponent<UIImage>();
    bg->color = background;
    auto* scroll = root->gameObject()->AddComponent<ScrollRect>();
    // The default clear colour gives the viewport no image; it carries just the mask that cuts the
    // content.
    RectTransform* view = CreatePanel(root->transform(), "Viewport");
    view->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = CreateElement(view->transform(), "Content");
    // Anchored along the viewport's top edge, so a width delta of 0 means exactly the viewport's
    // width.
    content->SetAnchors({0, 1}, {1, 1});
    // With the pivot at the top, a change of height extends the content downwards and leaves its
    // first row in place. Content 1200 high in a 600 viewport starts with its upper half in view.
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, contentHeight});
    content->SetAnchoredPosition({0, 0});
    scroll->viewport = view;
    scroll->content = content;
    return scroll;
}

Toggle* UIBuilder::CreateToggle(Transform* parent, std::string name, std::string label, Vector2 size, Vector2 position,
                                bool isOn) {
    RectTransform* root = CreateElement(parent, std::move(name), size, position);
    GameObject* o = root->gameObject();
    // The box is a square as high as the control. At 300 by 50 it is 50 wide, the check mark is
    // 30, and the label starts at 66 and is 234 wide, ending at the right edge.
    const float box = size.y;
    UIImage* bg = CreateImage(o->transform(), "Background", UISprites::RoundedRect(10), {box, box}, {});
    bg->type = ImageType::Sliced;
    bg->rectTransform().SetAnchors({0, 0.5f}, {0, 0.5f});
    // Half the box width brings the centred square flush with the left edge.
    bg->rectTransform().SetAnchoredPosition({box * 0.5f, 0});
    UIImage* check = CreateImage(bg->transform(), "Checkmark", UISprites::RoundedRect(8), {box * 0.6f, box * 0.6f}, {},
                                 Color{0.2f, 0.7f, 0.3f, 1});
    check->type = ImageType::Sliced;
    // Leaves pointer hits to the box beneath it.
    check->raycastTarget = false;
    if (!label.empty()) {
        Text* t = CreateText(o->transform(), "Label", std::move(label), box * 0.6f, {size.x - box - 16, size.y}, {},
                             TextAnchor::MiddleLeft);
        t->rectTransform().SetAnchors({0, 0.5f}, {0, 0.5f});
        // A left pivot makes the position below the label's left edge, 16 units after the box.
        t->rectTransform().SetPivot({0, 0.5f});
        t->rectTransform().SetAnchoredPosition({box + 16, 0});
    }
    auto* toggle = o->AddComponent<Toggle>();
    toggle->set_targetGraphic(bg);
    toggle->graphic = check;
    // Comes after the graphic is assigned, since Set shows or hides it even when isOn equals the
    // toggle's initial value. No listener is called while building.
    toggle->SetIsOnWithoutNotify(isOn);
    return toggle;
}

Dropdown* UIBuilder::CreateDropdown(Transform* parent, std::string name, const std::vector<std::string>& options,
                                    Vector2 size, Vector2 position) {
    UIImage* bg = CreateImage(parent, std::move(name), UISprites::RoundedRect(14), size, position);
    bg->type = ImageType::Sliced;
    GameObject* o = bg->gameObject();
    Text* caption = CreateText(o->transform(), "Label", "", size.y * 0.5f, size, {}, TextAnchor::MiddleLeft,
                               Color{0.15f, 0.15f, 0.2f, 1});
    // The right inset of 56 keeps the caption clear of the arrow, which is 40 wide and centred 30
    // from the right edge, so it reaches 50 inwards.
    caption->rectTransform().Stretch({20, 4, 56, 4});
    Text* arrow = CreateText(o->transform(), "Arrow", "v", size.y * 0.45f, {40, size.y}, {}, TextAnchor::MiddleCenter,
                             Color{0.3f, 0.3f, 0.4f, 1});
    arrow->bold = true;
    arrow->rectTransform().SetAnchors({1, 0.5f}, {1, 0.5f});
    arrow->rectTransform().SetAnchoredPosition({-30, 0});
    auto* d = o->AddComponent<Dropdown>();
    d->set_targetGraphic(bg);
    // Assigned before AddOptions, so the dropdown already has its caption when the options arrive.
    d->captionText = caption;
    d->AddOptions(options);
    return d;
}

}  // namespace engine
