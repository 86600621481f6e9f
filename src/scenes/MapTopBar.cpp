/*
 * Builds the lives and coins display that sits above the scenes' other UI, together with the clock
 * and economy objects behind it. The labels hold no values of their own: they are given small
 * functions that read InitScript's static counters. The plus button goes through GUIUtils to the
 * life shop, whose buttons call the LifeShop component directly. The canvas made here,
 * CanvasGlobal, is also the parent of the level menus, so this has to run before they are built.
 */
#include "scenes/MapTopBar.h"

#include <string>

#include "core/GUIUtils.h"
#include "core/InitScript.h"
#include "core/LIFESAddCounter.h"
#include "core/LifeShop.h"
#include "core/ServerTime.h"
#include "core/TextIds.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIImage.h"
#include "scenes/LanguageDropdown.h"
#include "scenes/SceneKit.h"
#include "scenes/StatLabel.h"

namespace Glintfield::Scenes {
namespace {

using engine::Color;
using engine::SpriteCache;
using engine::UIBuilder;
using Scripts::Core::InitScript;

// Builds the shop once and leaves it hidden. The button callbacks capture raw pointers to the
// shop's component and object; this holds because the buttons are descendants of the shop and go
// away with it.
void BuildLifeShop(engine::Transform* canvas) {
    engine::RectTransform* shop = UIBuilder::CreatePanel(canvas, "LiveShop", Color(0, 0, 0, 0.55f));
    // Added before the buttons because the refill price and both purchase callbacks need it.
    auto* lifeShop = shop->gameObject()->AddComponent<Scripts::GUI::LifeShop>();
    engine::UIImage* frame = UIBuilder::CreateImage(shop->transform(), "Image", SpriteCache::Get("UI/popup_frame"), {620, 560});
    engine::Transform* f = frame->transform();
    namespace TextIds = Scripts::Localization::TextIds;
    Localize(OutlinedLabel(f, "Title", "Lives", 52, {500, 80}, {0, 210})->transform(), TextIds::Lives);
    UIBuilder::CreateImage(f, "Heart", SpriteCache::Get("UI/heart"), {140, 130}, {0, 90});
    engine::RectTransform* buttons = UIBuilder::CreateElement(f, "Buttons", {560, 260}, {0, -120});
    // The two 250-wide buttons sit at x -135 and 135, so 270 - 250 leaves a gap of 20 between
    // them.
    engine::Button* buyLife = UIBuilder::CreateButton(buttons->transform(), "BuyLife", "Refill", {250, 90}, {-135, 40},
                                                      SpriteCache::Get("UI/button_green"), Color::white(), 30);
    // Relies on CreateButton naming its caption child "Text".
    Localize(buyLife->transform()->Find("Text"), TextIds::Refill);
    // The label's text is written by the shop from CostIfRefill each time it is shown.
    OutlinedLabel(buyLife->transform(), "Price", std::to_string(lifeShop->CostIfRefill), 26, {120, 40}, {0, -70});
    buyLife->onClick.AddListener([lifeShop] { lifeShop->BuyRefill(); });
    engine::Button* infinite = UIBuilder::CreateButton(buttons->transform(), "BuyInfinite", "12 hours", {250, 90}, {135, 40},
                                                       SpriteCache::Get("UI/button_orange"), Color::white(), 30);
    Localize(infinite->transform()->Find("Text"), TextIds::TwelveHours);
    OutlinedLabel(infinite->transform(), "Price", std::to_string(Scripts::GUI::LifeShop::kInfiniteLifePrice), 26, {120, 40}, {0, -70});
    // Charges the same constant that the price label prints, so the two can't drift apart.
    infinite->onClick.AddListener([lifeShop] { lifeShop->LifePurchase(Scripts::GUI::LifeShop::kInfiniteLifePrice); });
    engine::Button* close = UIBuilder::CreateButton(f, "Close", "", {80, 80}, {270, 240}, SpriteCache::Get("UI/close"));
    engine::GameObject* shopObject = shop->gameObject();
    // Closing only deactivates the shop, so the captured pointers remain good for the next
    // opening.
    close->onClick.AddListener([shopObject] { shopObject->SetActive(false); });
    shopObject->SetActive(false);
}

}  // namespace

void BuildEconomy() {
    // The clock comes first: the economy reads it when it wakes.
    engine::GameObject::Create("ServerTime")->AddComponent<Scripts::Core::ServerTime>();
    auto* economy = engine::GameObject::Create("InitScript")->AddComponent<InitScript>();
    economy->InfinityTimerImage = SpriteCache::Get("UI/heart_infinite");
    economy->NormalTimerImage = SpriteCache::Get("UI/heart");

    engine::Canvas* canvas = UIBuilder::CreateCanvas("CanvasGlobal", 10);
    engine::Transform* root = canvas->transform();
    engine::RectTransform* bar = UIBuilder::CreateElement(root, "TopBar", {720, 120});
    // Anchors the bar across the canvas's top edge. With the pivot at its top centre, -10 leaves a
    // 10-unit margin above it, and a width delta of 0 makes it as wide as the canvas, replacing
    // the 720 given at creation.
    bar->SetAnchorMin({0, 1});
    bar->SetAnchorMax({1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetAnchoredPosition({0, -10});
    bar->SetSizeDelta({0, 120});

    // Lives: the heart background, its count, the refill timer and the "+" into the shop.
    engine::UIImage* lives = UIBuilder::CreateImage(bar->transform(), "Lifes", SpriteCache::Get("UI/heart"), {96, 90}, {-250, 0});
    // The count ends up at "Lifes/Image (1)/Image/Lifes". The outer and inner nodes share a name,
    // so search by the full path.
    engine::RectTransform* holder = UIBuilder::CreateElement(lives->transform(), "Image (1)", {96, 90});
    engine::RectTransform* inner = UIBuilder::CreateElement(holder->transform(), "Image", {96, 90});
    engine::Text* count = OutlinedLabel(inner->transform(), "Lifes", "", 34, {90, 60}, {0, 2});
    count->gameObject()->AddComponent<StatLabel>([] { return std::to_string(InitScript::lifes); });
    engine::Text* timer = OutlinedLabel(lives->transform(), "Timer", "", 26, {170, 44}, {130, 0}, engine::TextAnchor::MiddleLeft);
    timer->gameObject()->AddComponent<Scripts::Core::LIFESAddCounter>();
    engine::Button* plus = UIBuilder::CreateButton(lives->transform(), "AddLife", "", {56, 56}, {46, -36}, SpriteCache::Get("UI/plus"));
    plus->onClick.AddListener([] { Scripts::GUI::GUIUtils::BuyLifeShop(); });
    // Handed over only now because the economy object is created before the canvas and its
    // buttons.
    economy->AddLifeButton = plus->gameObject()->handle();

    // Coins.
    UIBuilder::CreateImage(bar->transform(), "Coin", SpriteCache::Get("UI/coin"), {72, 72}, {150, 0});
    engine::Text* gems = OutlinedLabel(bar->transform(), "Gems", "", 36, {160, 60}, {250, 0}, engine::TextAnchor::MiddleLeft);
    gems->gameObject()->AddComponent<StatLabel>([] { return std::to_string(InitScript::Gems); });

    // Comes after the bar as a later child of the same canvas, so the shop covers it where
    // siblings draw in order.
    BuildLifeShop(root);
}

}  // namespace Glintfield::Scenes
