/*
 * Builds the popups, buttons and counters that the hero screens share, out of the general UI
 * parts. A popup is a dimming cover with a card on it. The cover carries an Animator whose clips
 * scale the card, and an event at the end of the closing clip switches the cover off. Callers
 * supply the click actions and keep the returned objects to fill or open them; nothing here
 * changes coins or lives.
 */
#include "scenes/HeroScreenKit.h"

#include "hero/HomeManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIImage.h"
#include "scenes/SceneKit.h"

namespace Glintfield::Scenes {

using engine::Color;
using engine::SpriteCache;
using engine::UIBuilder;

namespace {

// Opening pops the card in; the "Close" trigger shrinks it and the clip's last event hides the popup.
std::shared_ptr<const engine::AnimatorController> PopupController() {
    // Built on the first call and then shared by all popups. It is const because a change would
    // reach every one of them; each popup has its own Animator.
    static std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        engine::AnimationClip open("open", 0.25f, false);
        // The card grows from 0.6 to 1.06 at 0.15 s and settles at 1.0 at 0.25 s. "Frame" is the
        // name of the child to scale and must match the one given in MakeHeroPopup.
        open.Smooth("Frame", engine::AnimatedProperty::ScaleX, {{0, 0.6f}, {0.15f, 1.06f}, {0.25f, 1.0f}})
            .Smooth("Frame", engine::AnimatedProperty::ScaleY, {{0, 0.6f}, {0.15f, 1.06f}, {0.25f, 1.0f}});
        engine::AnimationClip close("close", 0.2f, false);
        // The event sits at 0.2 s, the full length of the clip, so the popup is hidden only when
        // the shrinking is over.
        close.Smooth("Frame", engine::AnimatedProperty::ScaleX, {{0, 1.0f}, {0.2f, 0.5f}})
            .Smooth("Frame", engine::AnimatedProperty::ScaleY, {{0, 1.0f}, {0.2f, 0.5f}})
            .Event(0.2f, "OnClosed");
        c->AddClip(std::move(open)).AddClip(std::move(close)).AddState("open").AddState("close");
        c->AddParameter(std::string(HeroGame::HomeManager::kClose), engine::AnimatorControllerParameterType::Trigger);
        // Closing is the only transition. None leads from "close" back to "open".
        c->AddTriggerTransition("open", "close", std::string(HeroGame::HomeManager::kClose));
        return c;
    }();
    return controller;
}

}  // namespace

// Returns the popup hidden. Its owner opens it by activating the root, and closes it with the
// trigger so that the shrinking is seen.
HeroPopup MakeHeroPopup(engine::Transform* parent, const std::string& name, const std::string& title, engine::Vector2 size) {
    HeroPopup p;
    engine::RectTransform* cover = UIBuilder::CreatePanel(parent, name, Color(0.05f, 0.03f, 0.12f, 0.6f));
    p.root = cover->gameObject();
    engine::UIImage* frame = UIBuilder::CreateImage(cover->transform(), "Frame", SpriteCache::Get("UI/popup_frame"), size);
    p.frame = frame->transform();
    // The ribbon's centre lies 10 units below the card's top edge. For a card 600 x 700 it is 540
    // wide and centred at y 340, so it stands out above the card.
    engine::UIImage* ribbon = UIBuilder::CreateImage(p.frame, "Ribbon", SpriteCache::Get("UI/ribbon"), {size.x * 0.9f, 130}, {0, size.y / 2 - 10});
    engine::Text* t = OutlinedLabel(ribbon->transform(), "Title", title, 46, {size.x * 0.8f, 70}, {0, 12});
    t->color = Color::FromBytes(255, 240, 200);
    t->outlineWidth = 3;
    auto* animator = p.root->AddComponent<engine::Animator>(PopupController());
    engine::GameObject* root = p.root;
    // The handler keeps a handle, not the raw pointer, and does nothing if the popup has been
    // destroyed meanwhile.
    animator->AddEventHandler("OnClosed", [h = root->handle()](const engine::AnimationEvent&) {
        if (engine::GameObject* o = h.get()) o->SetActive(false);
    });
    p.root->SetActive(false);
    return p;
}

engine::Button* HeroButton(engine::Transform* parent, const std::string& name, const std::string& label, engine::Vector2 at,
                           const char* look, std::function<void()> click, engine::Vector2 size, float font) {
    engine::Button* b = UIBuilder::CreateButton(parent, name, label, size, at, SpriteCache::Get(look), Color::white(), font);
    b->pressedScale = 0.94f;
    b->onClick.AddListener(std::move(click));
    return b;
}

// The button's own label is left empty because four children fill it, placed from its centre. The
// price is only drawn here: checking and taking the coins is up to the click action.
engine::Button* BuyLifeButton(engine::Transform* parent, engine::Vector2 at, const char* look, int price, std::function<void()> click) {
    engine::Button* b = HeroButton(parent, "BuyLife", "", at, look, std::move(click), {320, 96});
    engine::Transform* t = b->transform();
    UIBuilder::CreateImage(t, "Heart", SpriteCache::Get("UI/heart"), {56, 56}, {-110, 0});
    OutlinedLabel(t, "Count", "+1", 34, {70, 50}, {-50, 0});
    UIBuilder::CreateImage(t, "Coin", SpriteCache::Get("UI/coin"), {52, 52}, {30, 0});
    OutlinedLabel(t, "Price", std::to_string(price), 34, {100, 50}, {100, 0});
    return b;
}

// Only the look is made here; starting the video is left to the click action. The icon ends at x
// -86 and the label begins at -80, so they do not overlap.
engine::Button* VideoButton(engine::Transform* parent, const std::string& name, const std::string& label, engine::Vector2 at,
                            std::function<void()> click) {
    engine::Button* b = HeroButton(parent, name, "", at, "UI/button_orange", std::move(click), {320, 88});
    UIBuilder::CreateImage(b->transform(), "Video", SpriteCache::Get("UI/video"), {58, 58}, {-115, 0});
    OutlinedLabel(b->transform(), "Label", label, 32, {220, 50}, {30, 0});
    return b;
}

// The number reads "0" until the caller writes to the returned text.
engine::Text* HeroCounter(engine::Transform* parent, const std::string& name, const char* icon, engine::Vector2 at, float width) {
    engine::UIImage* badge = UIBuilder::CreateImage(parent, name, SpriteCache::Get("UI/counter_badge"), {width, 64}, at,
                                                    Color(0.12f, 0.08f, 0.25f, 0.75f));
    // The icon's centre is 18 units inside the left edge. At width 200 it is at x -82 and reaches
    // from -118 to -46, so it sticks out of the badge, and the text begins just after it at -41.
    UIBuilder::CreateImage(badge->transform(), "Icon", SpriteCache::Get(icon), {72, 72}, {-width / 2 + 18, 0});
    return OutlinedLabel(badge->transform(), "Text", "0", 36, {width - 70, 56}, {24, 0});
}

}  // namespace Glintfield::Scenes
