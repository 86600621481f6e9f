#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UISprites.h"

namespace engine {

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back(OptionData{t, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    const bool have = value_ >= 0 && value_ < static_cast<int>(options.size());
    if (Text* t = captionText.get()) t->set_text(have ? options[value_].text : std::string{});
    if (UIImage* img = captionImage.get()) {
        img->sprite = have ? options[value_].image : nullptr;
        img->set_enabled(img->sprite != nullptr);
    }
}

void Dropdown::Set(int v, bool notify) {
    v = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    const bool changed = v != value_;
    value_ = v;
    RefreshShownValue();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    if (IsExpanded()) Hide();
    else Show();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::Pick(int index) {
    Hide();
    set_value(index);
}

void Dropdown::Show() {
    if (IsExpanded() || options.empty() || !isActiveAndEnabled()) return;
    Canvas* canvas = Canvas::RootOf(*gameObject());
    if (!canvas) return;
    Transform* root = canvas->transform();
    RectTransform& self = RectTransform::Of(*gameObject());

    // Where the control sits, in the canvas's own units.
    const auto corners = self.GetWorldCorners();
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vector3& c : corners) {
        const Vector3 p = root->InverseTransformPoint(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }

    // A clear sheet over the canvas: a tap outside the list closes it.
    RectTransform* blocker = UIBuilder::CreatePanel(root, "Blocker", Color{0, 0, 0, 0.001f});
    auto* blockerButton = blocker->gameObject()->AddComponent<Button>();
    blockerButton->transition = Transition::None;
    const Handle<Dropdown> self_h(this);
    blockerButton->onClick.AddListener([self_h] {
        if (Dropdown* d = self_h.get()) d->Hide();
    });
    blocker_ = blocker->gameObject();

    const int count = static_cast<int>(options.size());
    const int visible = std::max(1, std::min(count, maxVisibleItems));
    const float pad = 8;
    const float width = hi.x - lo.x;
    const float height = visible * itemHeight + pad * 2;
    const Rect canvasRect = RectTransform::Of(root->gameObject()).rect();
    // Below the control when it fits, else above it.
    const bool below = lo.y - height >= canvasRect.y || hi.y + height > canvasRect.yMax();

    RectTransform* list = UIBuilder::CreateElement(root, "Dropdown List", {width, height});
    list->SetPivot({0.5f, below ? 1.0f : 0.0f});
    list->SetAnchoredPosition({(lo.x + hi.x) * 0.5f, below ? lo.y - 4 : hi.y + 4});
    auto* bg = list->gameObject()->AddComponent<UIImage>();
    bg->sprite = listSprite ? listSprite : UISprites::RoundedRect(14);
    bg->type = bg->sprite->border() != Vector4{} ? ImageType::Sliced : ImageType::Simple;
    bg->color = listColor;
    list_ = list->gameObject();

    ScrollRect* scroll = UIBuilder::CreateScrollView(list->transform(), "Scroll View", {width - pad * 2, height - pad * 2},
                                                     {}, count * itemHeight);
    scroll->movementType = count > visible ? MovementType::Elastic : MovementType::Clamped;
    Transform* content = scroll->content->transform();
    for (int i = 0; i < count; ++i) {
        Button* item = UIBuilder::CreateButton(content, "Item " + std::to_string(i) + ": " + options[i].text, "",
                                               {width - pad * 2, itemHeight}, {}, UISprites::RoundedRect(10),
                                               i == value_ ? selectedItemColor : itemColor);
        RectTransform& irt = item->gameObject()->GetComponent<UIImage>()->rectTransform();
        irt.SetAnchors({0, 1}, {1, 1});
        irt.SetPivot({0.5f, 1});
        irt.SetSizeDelta({0, itemHeight});
        irt.SetAnchoredPosition({0, -i * itemHeight});
        Text* label = UIBuilder::CreateText(item->transform(), "Item Label", options[i].text, itemFontSize,
                                            {width, itemHeight}, {}, TextAnchor::MiddleLeft, itemTextColor);
        label->rectTransform().Stretch({20, 0, 12, 0});
        item->onClick.AddListener([self_h, i] {
            if (Dropdown* d = self_h.get()) d->Pick(i);
        });
    }
    // Open at the chosen option.
    if (count > visible) {
        const float shown = static_cast<float>(std::clamp(value_, 0, count - visible));
        scroll->set_verticalNormalizedPosition(1.0f - shown / static_cast<float>(count - visible));
    }
}

void Dropdown::Hide() {
    for (Handle<GameObject>* h : {&list_, &blocker_}) {
        if (GameObject* o = h->get()) {
            o->SetActive(false);
            if (Engine::TryCurrent()) Destroy(o);
        }
        h->reset();
    }
}

}  // namespace engine
