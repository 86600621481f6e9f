/*
 * Builds the menus of the match-3 scene and the booster bar of a level, and ties their buttons to
 * the calls that carry them out. BuildLevelMenus fills an inactive "Menus" registry under
 * "CanvasGlobal", hides the menus, stores handles to them in MenuReference and only then switches
 * the registry on. MakeMenu gives a menu its frame, its appear animation and the
 * AnimationEventManager that its buttons call. Objects are found again by name, so a name and its
 * lookups must change together. BuildBoosterBar works apart from this and ties its icons to the
 * current LevelManager.
 */
#include "scenes/LevelMenus.h"

#include <memory>
#include <string>
#include <vector>

#include "core/BoostType.h"
#include "core/GUIEvents.h"
#include "core/InitScript.h"
#include "core/Keys.h"
#include "core/LifeShop.h"
#include "match3/core/LevelManager.h"
#include "match3/gui/AnimationEventManager.h"
#include "match3/gui/BoostIcon.h"
#include "match3/gui/BoostShop.h"
#include "match3/gui/CoinFlyToPiggyBank.h"
#include "match3/gui/ContinuePlayOffers.h"
#include "match3/gui/MenuPanels.h"
#include "match3/gui/MenuReference.h"
#include "match3/gui/PreFailed.h"
#include "match3/level/LevelData.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteCache.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIImage.h"
#include "core/TextIds.h"
#include "scenes/LanguageDropdown.h"
#include "scenes/LevelPopupInfo.h"
#include "scenes/MapOnly.h"
#include "scenes/PuzzleScreen.h"
#include "scenes/SceneKit.h"
#include "scenes/TutorialOverlay.h"

namespace Glintfield::Scenes {

using engine::Color;
using engine::SpriteCache;
using engine::UIBuilder;
using engine::Vector2;
using Scripts::Core::BoostType;
using Scripts::Core::GameState;
using Scripts::GUI::AnimationEventManager;
using Scripts::GUI::BoostIcon;
using Scripts::GUI::MenuReference;
namespace Keys = Scripts::Core::Keys;
namespace TextIds = Scripts::Localization::TextIds;

namespace {

// The appear animation of every menu: its frame pops in, and the menu has appeared at the end.
std::shared_ptr<const engine::AnimatorController> AppearController() {
    // The controller is built on the first call and shared by the menus after that; nobody can
    // change it through the const pointer.
    static std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        engine::AnimationClip clip("appear", 0.3f, false);
        // The frame grows from 0.6 past its full size to 1.06 at 0.18 s and settles at 1. The
        // track finds its target by name, so it depends on MakeMenu calling the frame "Image".
        clip.Smooth("Image", engine::AnimatedProperty::ScaleX, {{0, 0.6f}, {0.18f, 1.06f}, {0.3f, 1.0f}})
            .Smooth("Image", engine::AnimatedProperty::ScaleY, {{0, 0.6f}, {0.18f, 1.06f}, {0.3f, 1.0f}})
            .Event(0.3f, "OnFinished");
        c->AddClip(std::move(clip)).AddState("appear");
        return c;
    }();
    return controller;
}

// The pre-fail banner drops in, waits for the player's choice (WaitForGiveUp stops it there),
// then shrinks away; the menu closes at the end of the clip.
std::shared_ptr<const engine::AnimatorController> BannerFailedController() {
    static std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        // Clip and state both take PreFailed's own constant as their name, so a change of it
        // reaches them together.
        engine::AnimationClip clip(Scripts::GUI::PreFailed::kBanner, 0.8f, false);
        // The banner falls from 900, dips to -20 at 0.3 s and rests at 0 at 0.4 s, exactly where
        // the wait event sits. The swell to 1.05 and the shrink to 0.2 belong to the part after
        // the wait. The target is the child "Banner", not "Image" as in the other menus.
        clip.Smooth("Banner", engine::AnimatedProperty::PositionY, {{0, 900}, {0.3f, -20}, {0.4f, 0}})
            .Smooth("Banner", engine::AnimatedProperty::ScaleX, {{0, 1}, {0.4f, 1}, {0.55f, 1.05f}, {0.8f, 0.2f}})
            .Smooth("Banner", engine::AnimatedProperty::ScaleY, {{0, 1}, {0.4f, 1}, {0.55f, 1.05f}, {0.8f, 0.2f}})
            .Event(0.4f, "WaitForGiveUp")
            .Event(0.8f, "OnFinished");
        c->AddClip(std::move(clip)).AddState(Scripts::GUI::PreFailed::kBanner);
        return c;
    }();
    return controller;
}

// What MakeMenu hands back for further building: the object to show or hide, the frame that takes
// the contents, and the receiver of the button calls. The pointers own nothing; the scene owns the
// objects.
struct Menu {
    engine::GameObject* root = nullptr;
    engine::Transform* frame = nullptr;
    AnimationEventManager* events = nullptr;
};

engine::Button* ButtonAt(engine::Transform* parent, const std::string& name, const std::string& label, Vector2 size, Vector2 pos,
                         const char* look, float font = 34) {
    return UIBuilder::CreateButton(parent, name, label, size, pos, SpriteCache::Get(look), Color::white(), font);
}

void Close(engine::Transform* frame, AnimationEventManager* events, Vector2 at) {
    engine::Button* close = UIBuilder::CreateButton(frame, "Close", "", {84, 84}, at, SpriteCache::Get("UI/close"));
    // The plain pointer is enough, because the component sits on the menu's root and the button is
    // a descendant of that root.
    close->onClick.AddListener([events] { events->CloseMenu(); });
}

// A menu: a dimmed cover over the screen, a framed "Image" in the middle with a ribbon title.
Menu MakeMenu(engine::Transform* registry, const std::string& name, const std::string& title, Vector2 size,
              bool closeButton = true, float dim = 0.6f) {
    Menu m;
    // The cover carries the menu's name and is the direct child of the registry, which is where
    // Ref looks it up later.
    engine::RectTransform* cover = UIBuilder::CreatePanel(registry, name, Color(0.05f, 0.03f, 0.12f, dim));
    m.root = cover->gameObject();
    engine::UIImage* frame = UIBuilder::CreateImage(cover->transform(), "Image", SpriteCache::Get("UI/popup_frame"), size);
    m.frame = frame->transform();
    // An empty title leaves out the whole ribbon, so a later search for "Ribbon/Title" then finds
    // nothing.
    if (!title.empty()) {
        // The ribbon straddles the frame's upper edge. With a height of 820 its centre is at 400
        // and the edge at 410, so 55 of its 130 units stick out above.
        engine::UIImage* ribbon = UIBuilder::CreateImage(m.frame, "Ribbon", SpriteCache::Get("UI/ribbon"), {size.x * 0.9f, 130},
                                                         {0, size.y / 2 - 10});
        engine::Text* t = OutlinedLabel(ribbon->transform(), "Title", title, 46, {size.x * 0.8f, 70}, {0, 12});
        t->color = Color::FromBytes(255, 240, 200);
        t->outlineWidth = 3;
    }
    m.root->AddComponent<engine::Animator>(AppearController());
    m.events = m.root->AddComponent<AnimationEventManager>();
    // The button's centre lies 30 units in from the upper right corner: a frame of 640 by 820 puts
    // it at (290, 380).
    if (closeButton) Close(m.frame, m.events, {size.x / 2 - 30, size.y / 2 - 30});
    return m;
}

// A panel of a later subsystem: real, with its title, a picture and a close button.
Menu Placeholder(engine::Transform* registry, const std::string& name, const std::string& title, const char* picture,
                 const std::string& line) {
    Menu m = MakeMenu(registry, name, title, {600, 620});
    UIBuilder::CreateImage(m.frame, "Picture", SpriteCache::Get(picture), {200, 200}, {0, 60});
    // An empty line still creates the "Text" label, so these panels have the same children
    // whatever their wording.
    OutlinedLabel(m.frame, "Text", line, 30, {520, 100}, {0, -120});
    return m;
}

// Builds the popup in front of a level: star pairs, a goal label left empty here, three booster
// buttons, Play and the lesson pages. LevelPopupInfo is added to the root before the children
// exist, which works without being shown because the registry is inactive.
void BuildMenuPlay(engine::Transform* registry) {
    Menu m = MakeMenu(registry, "MenuPlay", "Level", {640, 820});
    m.root->AddComponent<LevelPopupInfo>();
    for (int i = 0; i < 3; ++i) {
        const float x = -120.0f + 120.0f * i;
        // The stars form a shallow arc: x is -120, 0 and 120, and the middle one is 25 higher.
        const float y = i == 1 ? 250.0f : 225.0f;
        UIBuilder::CreateImage(m.frame, "StarBack" + std::to_string(i + 1), SpriteCache::Get("UI/star_empty"), {100, 100}, {x, y});
        UIBuilder::CreateImage(m.frame, "Star" + std::to_string(i + 1), SpriteCache::Get("UI/star_filled"), {100, 100}, {x, y});
    }
    OutlinedLabel(m.frame, "Goal", "", 30, {560, 90}, {0, 120});
    OutlinedLabel(m.frame, "BoostersTitle", "Choose your boosters", 28, {560, 40}, {0, 40})->color = Color::FromBytes(255, 236, 160);
    engine::RectTransform* boosters = UIBuilder::CreateElement(m.frame, "Boosters", {560, 180}, {0, -70});
    // One index decides the button's name, its picture and its type, so "Boost1" is Packages. The
    // picture's path is built from the type's name, so a new kind needs a sprite under that name.
    const BoostType kinds[] = {BoostType::Packages, BoostType::Stripes, BoostType::MulticolorCandy};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Boost" + std::to_string(i + 1);
        engine::Button* b = UIBuilder::CreateButton(boosters->transform(), name, "", {150, 150}, {-180.0f + 180.0f * i, 0},
                                                    SpriteCache::Get("UI/counter_badge"));
        b->pressedScale = 0.92f;
        engine::Transform* bt = b->transform();
        UIBuilder::CreateImage(bt, "Icon", SpriteCache::Get("Boosters/" + std::string(Scripts::Core::BoostTypeName(kinds[i]))), {110, 110});
        engine::UIImage* indicator = UIBuilder::CreateImage(bt, "Indicator", SpriteCache::Get("Map/highlight"), {170, 170});
        // The highlight is larger than the button, 170 against 150, and covers it. Left as a touch
        // target, it would take the taps meant for the button.
        indicator->raycastTarget = false;
        engine::UIImage* counter = UIBuilder::CreateImage(bt, "Counter", SpriteCache::Get("UI/counter_badge"), {54, 54}, {52, -52});
        engine::Text* count = OutlinedLabel(counter->transform(), "Count", "0", 26, {54, 40}, {0, 0});
        // Plus and counter share the same corner as alternatives; BoostIcon gets a handle to both.
        engine::UIImage* plus = UIBuilder::CreateImage(bt, "Plus", SpriteCache::Get("UI/plus"), {54, 54}, {52, -52});
        engine::UIImage* check = UIBuilder::CreateImage(bt, "Check", SpriteCache::Get("UI/check"), {64, 64}, {-48, 48});
        engine::UIImage* lock = UIBuilder::CreateImage(bt, "Lock", SpriteCache::Get("UI/lock"), {80, 80});
        // Lock, check mark and highlight start hidden, so a new button looks neither locked nor
        // chosen.
        lock->gameObject()->SetActive(false);
        check->gameObject()->SetActive(false);
        indicator->gameObject()->SetActive(false);
        auto* icon = b->gameObject()->AddComponent<BoostIcon>();
        icon->type = kinds[i];
        icon->boostCount = engine::Handle<engine::Text>(count);
        icon->plus = plus->gameObject()->handle();
        icon->counter = counter->gameObject()->handle();
        icon->check = check->gameObject()->handle();
        // The icon lives on the button's own object, so the captured pointer and the listener go
        // away together.
        b->onClick.AddListener([icon] { icon->ActivateBoost(); });
    }
    // The listeners copy this pointer, since the local Menu is gone by the time a button is
    // pressed.
    AnimationEventManager* events = m.events;
    ButtonAt(m.frame, "Play", "Play", {320, 110}, {0, -280}, "UI/button_green", 46)->onClick.AddListener([events] { events->Play(); });
    engine::Button* info = UIBuilder::CreateButton(m.frame, "Info", "?", {76, 76}, {-260, 350}, SpriteCache::Get("UI/button_blue"),
                                                   Color::white(), 40);
    // The hook is set near the end of BuildLevelMenus, after this menu is built. Testing it at the
    // tap keeps the order of building free and makes the button do nothing while it is unset.
    info->onClick.AddListener([] {
        if (AnimationEventManager::showTutorialPages) AnimationEventManager::showTutorialPages();
    });
}

// Builds the menu of a won level. It has no close button, so the player leaves through Next. The
// ads row, the piggy bank and the flying coins hang on the same frame, and the piggy bank must
// exist before the coins that aim at it.
void BuildMenuComplete(engine::Transform* registry) {
    Menu m = MakeMenu(registry, "MenuComplete", "Level complete!", {640, 860}, false);
    engine::UIImage* ray = UIBuilder::CreateImage(m.frame, "ray", SpriteCache::Get("Map/highlight"), {560, 560}, {0, 200});
    ray->raycastTarget = false;
    for (int i = 0; i < 3; ++i) {
        const float x = -150.0f + 150.0f * i;
        // The middle star is 40 higher than its neighbours. The filled picture is 150 wide against
        // 140 for the empty one, so it covers the rim.
        const float y = i == 1 ? 230.0f : 190.0f;
        UIBuilder::CreateImage(m.frame, "StarBack" + std::to_string(i + 1), SpriteCache::Get("UI/star_empty"), {140, 140}, {x, y});
        UIBuilder::CreateImage(m.frame, "Star" + std::to_string(i + 1), SpriteCache::Get("UI/star_big"), {150, 150}, {x, y});
    }
    OutlinedLabel(m.frame, "ScoreTitle", "Score", 30, {300, 40}, {0, 70})->color = Color::FromBytes(255, 236, 160);
    OutlinedLabel(m.frame, "Score", "0", 64, {500, 80}, {0, 10});
    engine::RectTransform* ads = UIBuilder::CreateElement(m.frame, "Ads", {560, 110}, {0, -110});
    AnimationEventManager* events = m.events;
    ButtonAt(ads->transform(), "DoubleCoins", "Free coins", {250, 90}, {-135, 0}, "UI/button_orange", 28)
        ->onClick.AddListener([] { Scripts::GUI::MenuPanels::WatchVideoForCoins(); });
    // The extra star is given this menu's own event receiver by reference, while the coins button
    // needs nothing from the menu.
    ButtonAt(ads->transform(), "ExtraStar", "+1 star", {250, 90}, {135, 0}, "UI/button_orange", 28)
        ->onClick.AddListener([events] { Scripts::GUI::MenuPanels::WatchVideoForStar(*events); });
    engine::UIImage* piggy = UIBuilder::CreateImage(m.frame, "piggy", SpriteCache::Get("UI/piggy_bank"), {140, 128}, {-225, -250});
    engine::UIImage* bg = UIBuilder::CreateImage(piggy->transform(), "CoinBgImage", SpriteCache::Get("UI/counter_badge"), {64, 64}, {50, -40});
    OutlinedLabel(bg->transform(), "PiggyCoinCounter", "0", 26, {64, 40}, {0, 0});
    engine::RectTransform* buttons = UIBuilder::CreateElement(m.frame, "Buttons", {560, 130}, {0, -290});
    ButtonAt(buttons->transform(), "Next", "Next", {320, 110}, {0, 0}, "UI/button_green", 46)->onClick.AddListener([events] { events->Next(); });
    // The coins that fly from the stars into the piggy bank (one, two and three per star tier).
    for (int i = 1; i <= 6; ++i) {
        // One, two and three coins make six objects. They start hidden and let touches through, so
        // a coin in flight does not block a button beneath it.
        engine::UIImage* coin = UIBuilder::CreateImage(m.frame, "CoinFly" + std::to_string(i), SpriteCache::Get("UI/coin"), {72, 72});
        coin->raycastTarget = false;
        coin->gameObject()->AddComponent<Scripts::GUI::CoinFlyToPiggyBank>()->_piggObject = piggy->gameObject()->handle();
        coin->gameObject()->SetActive(false);
    }
}

// Builds the menu of a lost level: two result lines with their marks, then the buttons to try
// again or leave.
void BuildMenuFailed(engine::Transform* registry) {
    Menu m = MakeMenu(registry, "MenuFailed", "Level failed", {640, 760});
    UIBuilder::CreateImage(m.frame, "Heart", SpriteCache::Get("UI/heart"), {150, 140}, {0, 190});
    OutlinedLabel(m.frame, "LostLife", "You lost a life", 32, {500, 44}, {0, 90});
    for (int n = 1; n <= 2; ++n) {
        // The first line lies at -40 and the second at -100.
        const float y = 20.0f - 60.0f * n;
        const std::string line = n == 1 ? "Targets" : "Target score";
        OutlinedLabel(m.frame, "Line" + std::to_string(n), line, 30, {360, 44}, {-40, y}, engine::TextAnchor::MiddleLeft);
        // Check and cross share one spot as alternatives. The TargetCheck call for the first line
        // comes after the loop because its marks have to exist by then.
        UIBuilder::CreateImage(m.frame, "TargetCheck" + std::to_string(n), SpriteCache::Get("UI/check"), {54, 54}, {200, y});
        UIBuilder::CreateImage(m.frame, "TargetUnCheck" + std::to_string(n), SpriteCache::Get("UI/close"), {50, 50}, {200, y});
    }
    AnimationEventManager* events = m.events;
    // The first line is the level's targets, which a failed level never met.
    events->TargetCheck(false, 1);
    engine::RectTransform* buttons = UIBuilder::CreateElement(m.frame, "Buttons", {560, 120}, {0, -260});
    ButtonAt(buttons->transform(), "Again", "Try again", {250, 100}, {-135, 0}, "UI/button_green", 32)
        ->onClick.AddListener([events] { events->Again(); });
    // The same Play call serves the Play button of "MenuPlay" and Resume in the pause menu, so a
    // change to it touches all three menus.
    ButtonAt(buttons->transform(), "Map", "Map", {250, 100}, {135, 0}, "UI/button_blue", 32)->onClick.AddListener([events] { events->Play(); });
}

// One picture of the continue's free boosters: the kinds from the second gift on, with their counts.
engine::GameObject* GiftPicture(engine::Transform* parent, const std::string& name, const Scripts::GUI::BoosterForContinueGame& gift) {
    engine::RectTransform* row = UIBuilder::CreateElement(parent, name, {560, 100});
    // The first gift is the continue's own moves and is left out. The test keeps the unsigned size
    // from wrapping on an empty list: no gifts or one give 0, three give 2.
    const std::size_t free = gift.BoostGifts.size() > 1 ? gift.BoostGifts.size() - 1 : 0;
    // With nothing free to show, the row carries a plain sentence, so the caller still gets an
    // object to place and register.
    if (free == 0) {
        OutlinedLabel(row->transform(), "Text", "Keep playing where you stopped", 28, {540, 44}, {0, 0});
        return row->gameObject();
    }
    OutlinedLabel(row->transform(), "Free", "Free:", 30, {120, 44}, {-200, 0})->color = Color::FromBytes(255, 236, 160);
    float x = -70;
    // Starting at 1 skips the continue's own gift. The icons stand at -70, 60 and 190; a fourth at
    // 320 would fall outside the row, which ends at 280.
    for (std::size_t i = 1; i < gift.BoostGifts.size(); ++i) {
        const Scripts::GUI::BoostGift& g = gift.BoostGifts[i];
        engine::UIImage* icon = UIBuilder::CreateImage(row->transform(), "Gift" + std::to_string(i),
                                                       SpriteCache::Get("Boosters/" + std::string(Scripts::Core::BoostTypeName(g.boostType))),
                                                       {92, 92}, {x, 0});
        engine::UIImage* badge = UIBuilder::CreateImage(icon->transform(), "Badge", SpriteCache::Get("UI/counter_badge"), {46, 46}, {32, -32});
        OutlinedLabel(badge->transform(), "Count", "x" + std::to_string(g.boostCount), 22, {46, 32}, {0, 0});
        x += 130;
    }
    return row->gameObject();
}

// Builds the offer to go on after a failure. It does not use MakeMenu, because its frame is called
// "Banner" and moves by a clip of its own that stops for the player's choice. PreFailed,
// ContinuePlayOffers and the event receiver share the root, and the buttons reach them through
// captured pointers.
void BuildPreFailed(engine::Transform* registry) {
    using Scripts::GUI::BoostGift;
    using Scripts::GUI::BoosterForContinueGame;
    using Scripts::GUI::ContinuePlayOffers;
    engine::RectTransform* cover = UIBuilder::CreatePanel(registry, "PreFailed", Color(0.05f, 0.03f, 0.12f, 0.6f));
    engine::GameObject* root = cover->gameObject();
    engine::UIImage* banner = UIBuilder::CreateImage(cover->transform(), "Banner", SpriteCache::Get("UI/popup_frame"), {640, 720});
    engine::Transform* f = banner->transform();
    engine::UIImage* ribbon = UIBuilder::CreateImage(f, "Ribbon", SpriteCache::Get("UI/ribbon"), {580, 130}, {0, 350});
    OutlinedLabel(ribbon->transform(), "Title", "Don't give up!", 46, {520, 70}, {0, 12})->color = Color::FromBytes(255, 240, 200);
    engine::UIImage* balanceCoin = UIBuilder::CreateImage(f, "BalanceCoin", SpriteCache::Get("UI/coin"), {40, 40}, {170, 255});
    engine::Text* balance = OutlinedLabel(balanceCoin->transform(), "Coins", "0", 28, {110, 40}, {75, 0}, engine::TextAnchor::MiddleLeft);

    engine::RectTransform* outOf = UIBuilder::CreateElement(f, "OutOfMoves", {560, 120}, {0, 200});
    // The picture sits on the holder itself, which is much wider than high. Keeping the aspect
    // stops the sprite from being stretched to 560 by 120.
    auto* outOfPicture = outOf->gameObject()->AddComponent<engine::UIImage>();
    outOfPicture->sprite = SpriteCache::Get("Boosters/ExtraMoves");
    outOfPicture->preserveAspect = true;
    OutlinedLabel(outOf->transform(), "Text", "Out of moves! Continue with +5 moves?", 30, {580, 44}, {0, -90});
    engine::RectTransform* bomb = UIBuilder::CreateElement(f, "BombBanner", {560, 150}, {0, 185});
    auto* bombPicture = bomb->gameObject()->AddComponent<engine::UIImage>();
    bombPicture->sprite = SpriteCache::Get("Boosters/Bomb");
    bombPicture->preserveAspect = true;
    OutlinedLabel(bomb->transform(), "Text", "A bomb went off! Add 5 moves to every bomb?", 30, {560, 60}, {0, -120});
    // Both notices take the same area of the banner, so the bomb one starts hidden.
    bomb->gameObject()->SetActive(false);
    root->AddComponent<engine::Animator>(BannerFailedController());
    auto* events = root->AddComponent<AnimationEventManager>();
    auto* pre = root->AddComponent<Scripts::GUI::PreFailed>();
    // PreFailed tells these apart by position, out of moves first and bomb second, so the order
    // must stay.
    pre->objects = {outOf->gameObject()->handle(), bomb->gameObject()->handle()};
    // The first notice is built with the extra-moves picture; this hands PreFailed the extra-time
    // one as well.
    pre->spriteTime = SpriteCache::Get("Boosters/ExtraTime");

    // The continue grows with each failure of the level: dearer, and with more free boosters (the
    // first gift of each list is the continue's own extra moves or seconds).
    auto* offers = root->AddComponent<ContinuePlayOffers>();
    offers->Coins = engine::Handle<engine::Text>(balance);
    // Prices and gifts are parallel lists of three steps. The first step costs 12 with no free
    // booster, the second 18 with two Stripes, and the third 24 with two Stripes and one
    // MulticolorCandy. A new step needs an entry in both.
    offers->ContinuePlayWithCoinsAmount = {12, 18, 24};
    offers->BoosterGift = {
        BoosterForContinueGame{{BoostGift{BoostType::ExtraMoves, 5}}},
        BoosterForContinueGame{{BoostGift{BoostType::ExtraMoves, 5}, BoostGift{BoostType::Stripes, 2}}},
        BoosterForContinueGame{{BoostGift{BoostType::ExtraMoves, 5}, BoostGift{BoostType::Stripes, 2},
                                BoostGift{BoostType::MulticolorCandy, 1}}},
    };
    // The pictures sit on the out-of-moves banner, so a time bomb's banner never shows them.
    for (std::size_t i = 0; i < offers->BoosterGift.size(); ++i) {
        // The loop follows the gift list, so picture i belongs to gift i and to price i. The
        // object names count from 1.
        engine::GameObject* picture = GiftPicture(outOf->transform(), "Gifts" + std::to_string(i + 1), offers->BoosterGift[i]);
        // The offset is measured from the notice at 200, so the row ends up at 35 on the banner,
        // below the notice's text.
        if (auto* rect = picture->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, -165});
        picture->SetActive(false);
        offers->BoosterSetOnLevelGameObjects.push_back(picture->handle());
    }

    engine::RectTransform* buttons = UIBuilder::CreateElement(f, "Buttons", {600, 300}, {0, -170});
    engine::Button* buy = ButtonAt(buttons->transform(), "Buy", "", {360, 110}, {0, 90}, "UI/button_green", 36);
    engine::Transform* bt = buy->transform();
    OutlinedLabel(bt, "Label", "Continue", 38, {200, 60}, {-55, 4});
    UIBuilder::CreateImage(bt, "Coin", SpriteCache::Get("UI/coin"), {48, 48}, {80, 2});
    // The starting text repeats the first price in the list above.
    engine::Text* price = OutlinedLabel(bt, "CoinsTakeForContinuePlay", "12", 36, {80, 50}, {140, 2});
    offers->CoinsTakeForContinuePlay = engine::Handle<engine::Text>(price);
    // The button's own object is passed on to BuyFailed; it holds the listener, so it exists
    // whenever the call is made.
    engine::GameObject* buyObject = buy->gameObject();
    buy->onClick.AddListener([events, buyObject] { events->BuyFailed(buyObject); });
    engine::Button* video = ButtonAt(buttons->transform(), "Video", "", {320, 90}, {0, -20}, "UI/button_orange", 28);
    UIBuilder::CreateImage(video->transform(), "Icon", SpriteCache::Get("UI/video"), {60, 60}, {-110, 0});
    OutlinedLabel(video->transform(), "Label", "Free continue", 30, {220, 50}, {30, 2});
    // The coin shop's video button makes the same ShowAds call, so that method has to serve both
    // menus.
    video->onClick.AddListener([events] { events->ShowAds(); });
    ButtonAt(buttons->transform(), "GiveUp", "Give up", {240, 80}, {0, -120}, "UI/button_red", 28)
        ->onClick.AddListener([events] { events->GiveUp(); });

    // The coin-pack banner under the menu: 10, then 50, then 100 coins with each purchase.
    engine::UIImage* strip = UIBuilder::CreateImage(f, "Offer", SpriteCache::Get("UI/panel"), {600, 140}, {0, -445});
    engine::UIImage* pile = UIBuilder::CreateImage(strip->transform(), "BannerOffer", SpriteCache::Get("UI/coin_pile_1"), {180, 120}, {-195, 0});
    pile->preserveAspect = true;
    offers->BannerOffer = pile->gameObject()->handle();
    // The three piles are stored in the order of the purchases, and the first is the picture the
    // strip starts with.
    for (int i = 1; i <= 3; ++i) offers->BannerOfferSprites.push_back(SpriteCache::Get("UI/coin_pile_" + std::to_string(i)));
    engine::Text* packCoins = OutlinedLabel(strip->transform(), "Coins", "+10", 44, {160, 60}, {-40, 0});
    packCoins->color = Color::FromBytes(255, 226, 90);
    offers->BannerOfferCoinsText = engine::Handle<engine::Text>(packCoins);
    engine::Button* packBuy = ButtonAt(strip->transform(), "Buy", "", {190, 84}, {170, 0}, "UI/button_blue", 30);
    engine::Text* packPrice = OutlinedLabel(packBuy->transform(), "Price", "-", 32, {180, 50}, {0, 2});
    offers->BannerOfferPriceTexts = engine::Handle<engine::Text>(packPrice);
    // The step is read after BuyBannerOffer has run, so coins and product are those that
    // BannerShown reports at that point. Swapping the two calls could pair the purchase with
    // another step.
    packBuy->onClick.AddListener([events, offers] {
        offers->BuyBannerOffer();
        const ContinuePlayOffers::BannerStep& step = offers->BannerShown();
        events->PrefailedBannerBuy(step.coins, step.product);
    });
}

// Builds one on/off row. The group name serves as holder name, label text and button name, and
// with "Off" added as the name of the mark: "Sound" gives "Sound/Sound/SoundOff". The member
// pointer lets sound and music share this code, and the chosen method receives the mark's object.
void Switch(engine::Transform* parent, const char* group, const char* on, const char* off, float y,
            void (AnimationEventManager::*toggle)(engine::GameObject*), AnimationEventManager* events) {
    engine::RectTransform* holder = UIBuilder::CreateElement(parent, group, {500, 110}, {0, y});
    OutlinedLabel(holder->transform(), "Label", group, 34, {240, 60}, {-110, 0}, engine::TextAnchor::MiddleLeft);
    engine::Button* b = UIBuilder::CreateButton(holder->transform(), group, "", {100, 100}, {150, 0}, SpriteCache::Get(on));
    engine::UIImage* mark = UIBuilder::CreateImage(b->transform(), std::string(group) + "Off", SpriteCache::Get(off), {100, 100});
    // The off picture covers the button at full size, so it must let touches through to the button
    // beneath.
    mark->raycastTarget = false;
    mark->gameObject()->SetActive(false);
    engine::GameObject* markObject = mark->gameObject();
    b->onClick.AddListener([events, toggle, markObject] { (events->*toggle)(markObject); });
}

// Builds the settings menu of the map. Title and clear button are created with English text first
// and then tied to their text numbers, which needs their labels to be found by path.
void BuildSettings(engine::Transform* registry) {
    Menu m = MakeMenu(registry, "Settings", "Settings", {600, 820});
    // MakeMenu does not return the title, so it is looked up by the names given there. A missing
    // label is skipped.
    if (engine::Transform* title = m.frame->Find("Ribbon/Title")) Localize(title, TextIds::Settings);
    Switch(m.frame, "Sound", "UI/sound_on", "UI/sound_off", 230, &AnimationEventManager::SoundOff, m.events);
    Switch(m.frame, "Music", "UI/music_on", "UI/music_off", 110, &AnimationEventManager::MusicOff, m.events);
    PlaceLanguageDropdown(m.frame, {0, -10});
    AnimationEventManager* events = m.events;
    ButtonAt(m.frame, "RateButton", "Rate us", {280, 90}, {0, -130}, "UI/button_orange", 30)->onClick.AddListener([events] { events->GoRate(); });
    engine::Button* clear = ButtonAt(m.frame, "ClearProgress", "Clear progress", {340, 80}, {0, -240}, "UI/button_red", 28);
    clear->onClick.AddListener([] { Scripts::GUI::GUIEvents::ClearGameProgress(); });
    // The button's label is the child "Text", a name that comes from CreateButton and not from
    // this code.
    if (engine::Transform* label = clear->transform()->Find("Text")) Localize(label, TextIds::ClearProgress);
    engine::Text* version = OutlinedLabel(m.frame, "Version", "", 22, {500, 34}, {0, -340});
    // The label starts empty and gets a GUIEvents component, the same class that opens the
    // settings and pause menus from their buttons.
    version->gameObject()->AddComponent<Scripts::GUI::GUIEvents>();
}

// Builds the pause menu. It has no close button, so the player either resumes or quits to the map.
// The two switches call the same methods as those in the settings.
void BuildPause(engine::Transform* registry) {
    Menu m = MakeMenu(registry, "MenuPause", "Paused", {600, 640}, false);
    Switch(m.frame, "Sound", "UI/sound_on", "UI/sound_off", 150, &AnimationEventManager::SoundOff, m.events);
    Switch(m.frame, "Music", "UI/music_on", "UI/music_off", 30, &AnimationEventManager::MusicOff, m.events);
    AnimationEventManager* events = m.events;
    ButtonAt(m.frame, "Resume", "Resume", {300, 100}, {0, -110}, "UI/button_green", 36)->onClick.AddListener([events] { events->Play(); });
    ButtonAt(m.frame, "Quit", "Quit level", {300, 90}, {0, -225}, "UI/button_red", 32)->onClick.AddListener([events] { events->BackToMap(); });
}

void BuildBoostShop(engine::Transform* registry) {
    Menu m = MakeMenu(registry, "BoostShop", "Booster shop", {600, 660});
    // The shop receives no handles to the children made below, so their names are the way to reach
    // them from outside.
    auto* shop = m.root->AddComponent<Scripts::GUI::BoostShop>();
    // The shop is found by the booster buttons before it has ever been shown.
    BoostIcon::boostShop = shop;
    UIBuilder::CreateImage(m.frame, "Icon", SpriteCache::Get("Boosters/Packages"), {180, 180}, {0, 130});
    OutlinedLabel(m.frame, "Name", "", 40, {520, 60}, {0, 10});
    OutlinedLabel(m.frame, "Count", "x 3", 36, {300, 50}, {0, -50})->color = Color::FromBytes(255, 236, 160);
    engine::Button* buy = ButtonAt(m.frame, "Buy", "", {300, 110}, {0, -200}, "UI/button_green");
    UIBuilder::CreateImage(buy->transform(), "Coin", SpriteCache::Get("UI/coin"), {56, 56}, {-50, 0});
    OutlinedLabel(buy->transform(), "Price", "6", 42, {120, 60}, {30, 0});
    buy->onClick.AddListener([shop] { shop->BuyBoost(); });
}

// Builds the coin shop: a scrolling list with one row per pack, and a video button below the list
// that does not scroll.
void BuildGemsShop(engine::Transform* registry) {
    Menu m = MakeMenu(registry, "GemsShop", "Coins", {640, 900});
    // The content is 760 high for five rows spaced 150 apart. The first row starts 15 below the
    // top and the last ends at 745, so another pack needs a higher content.
    engine::ScrollRect* scroll = UIBuilder::CreateScrollView(m.frame, "Scroll View", {560, 600}, {0, -20}, 760);
    engine::Transform* content = scroll->transform()->Find("Viewport/Content");
    struct Pack {
        const char* id;
        int coins;
        const char* price;
    };
    // The id becomes the name of the row's object, and that object is what Buy receives, so the id
    // travels with the tap. The prices are plain text.
    const Pack packs[] = {{"coins_50", 50, "$0.99"}, {"coins_150", 150, "$2.99"}, {"coins_400", 400, "$6.99"},
                          {"coins_1000", 1000, "$14.99"}, {"coins_2500", 2500, "$29.99"}};
    AnimationEventManager* events = m.events;
    float y = -80;
    for (const Pack& p : packs) {
        engine::UIImage* row = UIBuilder::CreateImage(content, p.id, SpriteCache::Get("UI/panel"), {520, 130});
        auto* rect = row->gameObject()->GetComponent<engine::RectTransform>();
        // Anchored to the middle of the content's upper edge, a row counts its y downwards from
        // there, hence the negative positions.
        rect->SetAnchorMin({0.5f, 1});
        rect->SetAnchorMax({0.5f, 1});
        rect->SetAnchoredPosition({0, y});
        UIBuilder::CreateImage(row->transform(), "Coin", SpriteCache::Get("UI/coin"), {80, 80}, {-190, 0});
        OutlinedLabel(row->transform(), "Count", "x " + std::to_string(p.coins), 38, {200, 60}, {-60, 0});
        engine::Button* buy = ButtonAt(row->transform(), "Buy", "", {180, 84}, {150, 0}, "UI/button_green", 30);
        OutlinedLabel(buy->transform(), "Price", p.price, 30, {170, 50}, {0, 0});
        // The variable belongs to this pass of the loop, so each listener keeps its own row.
        engine::GameObject* pack = row->gameObject();
        buy->onClick.AddListener([events, pack] { events->Buy(pack); });
        y -= 150;
    }
    // The list ends at -320 and the button's upper edge is at -325, so the two do not overlap.
    ButtonAt(m.frame, "Video", "Free coins", {280, 90}, {0, -370}, "UI/button_orange", 30)->onClick.AddListener([events] { events->ShowAds(); });
}

void BuildEvent(engine::Transform* registry) {
    Menu m = MakeMenu(registry, "Event", "Follow us", {600, 600});
    engine::RectTransform* holder = UIBuilder::CreateElement(m.frame, "Holder", {540, 400}, {0, -40});
    // Content and view are both 380 high, so the two buttons fit without scrolling.
    engine::ScrollRect* scroll = UIBuilder::CreateScrollView(holder->transform(), "Scroll View", {520, 380}, {0, 0}, 380);
    engine::Transform* content = scroll->transform()->Find("Viewport/Content");
    AnimationEventManager* events = m.events;
    engine::Button* f = ButtonAt(content, "f", "Facebook  +5", {420, 100}, {0, -80}, "UI/button_blue", 32);
    f->onClick.AddListener([events] { events->FacebookSubscribe(); });
    engine::Button* y = ButtonAt(content, "y", "YouTube  +5", {420, 100}, {0, -200}, "UI/button_red", 32);
    y->onClick.AddListener([events] { events->YouTubeSubscribe(); });
    // Both buttons hang from the content's upper edge, like the rows of the coin shop. Their
    // centres are 120 apart, which leaves 20 between them.
    for (engine::Button* b : {f, y}) {
        auto* rect = b->gameObject()->GetComponent<engine::RectTransform>();
        rect->SetAnchorMin({0.5f, 1});
        rect->SetAnchorMax({0.5f, 1});
    }
}

void BuildPinGift(engine::Transform* registry) {
    Menu m = MakeMenu(registry, "PuzzlePinGift", "You found a pin!", {600, 620});
    UIBuilder::CreateImage(m.frame, "Glow", SpriteCache::Get("Map/highlight"), {300, 300}, {0, 70})->raycastTarget = false;
    UIBuilder::CreateImage(m.frame, "Picture", SpriteCache::Get("Hero/puzzle_pin"), {190, 190}, {0, 70});
    engine::Text* line = OutlinedLabel(m.frame, "Text", "A new pin for your hero puzzles", 30, {520, 100}, {0, -110});
    AnimationEventManager* events = m.events;
    ButtonAt(m.frame, "Continue", "Place it", {320, 100}, {0, -230}, "UI/button_green", 34)
        ->onClick.AddListener([events] { events->ContinuePuzzleButton(); });
    // The text line is passed along with the root so that the gift's wording can be changed later
    // without a search.
    ConnectPinGift(m.root, line);
}

void BuildPuzzleMenus(engine::Transform* registry) {
    // The screen needs the memory menu's root and frame, so both menus are made before either is
    // filled. The stronger dim of 0.85 hides more of the map than the usual 0.6.
    Menu screen = MakeMenu(registry, "PuzzleScreen", "Puzzle levels", {700, 1100}, true, 0.85f);
    Menu memory = MakeMenu(registry, "PuzzleMemory", "Puzzle memory", {600, 620});
    BuildPuzzleScreen(screen.frame, memory.root, memory.frame);
}

// Takes over the "LiveShop" object that already stands under "CanvasGlobal" and turns it into a
// menu like the others. Without a canvas or shop nothing happens, and its reference stays empty.
void MoveLiveShop(engine::Transform* registry) {
    engine::GameObject* canvas = engine::GameObject::Find("CanvasGlobal");
    engine::Transform* shop = canvas ? canvas->transform()->Find("LiveShop") : nullptr;
    if (!shop) return;
    // Passing false keeps the local placement, so the shop takes its position from the registry
    // instead of holding its place in the world.
    shop->SetParent(registry, false);
    engine::GameObject& go = shop->gameObject();
    // The same two components that MakeMenu adds, so the shop appears and reports its events in
    // the same way.
    go.AddComponent<engine::Animator>(AppearController());
    go.AddComponent<AnimationEventManager>();
}

// Looks up a menu by name in the registry. A missing one gives an empty handle, so the build goes
// on without it.
MenuReference::Ref Ref(engine::Transform* registry, const char* name) {
    engine::Transform* t = registry->Find(name);
    return t ? t->gameObject().handle() : MenuReference::Ref();
}

}  // namespace

// Puts the whole menu set together. The order matters: the registry is switched off, the menus are
// built and hidden, the references and hooks are filled in, and the registry is switched on at the
// end. Without "CanvasGlobal" it returns before building anything.
void BuildLevelMenus() {
    engine::GameObject* canvas = engine::GameObject::Find("CanvasGlobal");
    if (!canvas) return;
    engine::RectTransform* registryRect = UIBuilder::CreatePanel(canvas->transform(), "Menus");
    // The registry itself catches no touch: only its menus do. It is built inactive so that no menu
    // acts on being shown while the scene is put together.
    engine::Transform* registry = registryRect->transform();
    registryRect->gameObject()->SetActive(false);

    // This one has no title, no close button, no dimming and a tiny frame, so it hardly shows. The
    // level HUD builds the banner of the same name that carries the level's number and goal.
    MakeMenu(registry, "PrePlay", "", {10, 10}, false, 0);
    Placeholder(registry, "PreCompleteBanner", "Well done!", "UI/star_big", "");
    BuildMenuPlay(registry);
    BuildMenuComplete(registry);
    BuildMenuFailed(registry);
    BuildPreFailed(registry);
    Placeholder(registry, "BonusSpin", "Bonus wheel", "UI/spin_wheel", "Spin the wheel for a prize");
    BuildBoostShop(registry);
    // The move has to come before the loop that hides the menus and before the references are
    // taken, since both look at the registry's children.
    MoveLiveShop(registry);
    BuildGemsShop(registry);
    Placeholder(registry, "Reward", "Reward", "UI/gift_box", "");
    Placeholder(registry, "Daily", "Daily reward", "UI/gift_box", "Come back every day for a gift");
    BuildSettings(registry);
    BuildPause(registry);
    Placeholder(registry, "Inventory", "Boosters", "Boosters/Packages", "Your boosters");
    Placeholder(registry, "InventoryShop", "Booster shop", "Boosters/Stripes", "Boosters for coins");
    Placeholder(registry, "Level_Reward_detail", "Level gift", "UI/gift_box", "A gift for the levels you passed");
    BuildEvent(registry);
    Placeholder(registry, "PiggyBankPurchase", "Piggy bank", "UI/piggy_bank", "Break the piggy bank for its coins");
    Placeholder(registry, "PiggyBankGift", "Piggy bank", "UI/piggy_bank", "Every level you win fills it");
    Placeholder(registry, "OpenGift", "Gift box", "UI/gift_box", "");
    Placeholder(registry, "OfferwallAdsLoader", "Free coins", "UI/coin", "Offers are loading");
    BuildPuzzleMenus(registry);
    BuildPinGift(registry);

    // The settings button joins the registry further down, after this loop, and therefore stays
    // active.
    for (engine::Transform* child : registry->children()) child->gameObject().SetActive(false);
    // The component is added while the registry is off, so its references are filled before it
    // becomes active.
    auto* menus = registryRect->gameObject()->AddComponent<MenuReference>();
    menus->PrePlay = Ref(registry, "PrePlay");
    menus->PreCompleteBanner = Ref(registry, "PreCompleteBanner");
    menus->MenuPlay = Ref(registry, "MenuPlay");
    menus->MenuComplete = Ref(registry, "MenuComplete");
    menus->MenuFailed = Ref(registry, "MenuFailed");
    menus->PreFailed = Ref(registry, "PreFailed");
    menus->BonusSpin = Ref(registry, "BonusSpin");
    menus->BoostShop = Ref(registry, "BoostShop");
    menus->LiveShop = Ref(registry, "LiveShop");
    menus->GemsShop = Ref(registry, "GemsShop");
    menus->Reward = Ref(registry, "Reward");
    menus->Daily = Ref(registry, "Daily");
    // The picture pages of the lessons (their own canvas, above the menus).
    menus->Tutorials = TutorialPagesObject();
    menus->Settings = Ref(registry, "Settings");
    menus->Inventory = Ref(registry, "Inventory");
    menus->InventoryShop = Ref(registry, "InventoryShop");
    menus->Level_Reward_detail = Ref(registry, "Level_Reward_detail");
    menus->Event = Ref(registry, "Event");
    menus->PiggyBankPurchase = Ref(registry, "PiggyBankPurchase");
    menus->PiggyBankGift = Ref(registry, "PiggyBankGift");
    menus->OpenGift = Ref(registry, "OpenGift");
    menus->OfferwallAdsLoader = Ref(registry, "OfferwallAdsLoader");
    menus->PuzzleScreen = Ref(registry, "PuzzleScreen");
    menus->PuzzlePinGift = Ref(registry, "PuzzlePinGift");
    menus->PuzzleMemory = Ref(registry, "PuzzleMemory");
    // The tutorial panel stays up by name; it is only shown when asked for.
    if (engine::GameObject* t = menus->Tutorials.get()) t->SetActive(false);

    // Shown again from the page seen last (hide, then show).
    AnimationEventManager::showTutorialPages = [] {
        CloseTutorialPages();
        OpenTutorialPages();
    };
    // Installed once the references above are set and before the registry goes live.
    Scripts::GUI::MenuPanels::Install();

    // The settings button of the map, under the top bar.
    engine::Button* settings = UIBuilder::CreateButton(registry, "SettingsButton", "", {90, 90}, {300, 490}, SpriteCache::Get("UI/gear"));
    settings->gameObject()->AddComponent<MapOnly>();
    auto* gui = settings->gameObject()->AddComponent<Scripts::GUI::GUIEvents>();
    settings->onClick.AddListener([gui] { gui->Settings(); });
    // The button was added last and would otherwise lie on top of an open menu. As the first child
    // it is drawn beneath them.
    settings->transform()->SetAsFirstSibling();
    // The menus were hidden one by one above, so switching the registry on does not open them.
    registryRect->gameObject()->SetActive(true);
}

// Builds the bar with the pause button and three boosters for the level in play. The earlier bar
// is removed first, even when there is no manager, and the manager's lock callbacks are then
// replaced by ones that know the new icons.
void BuildBoosterBar() {
    if (engine::GameObject* old = engine::GameObject::Find("BoosterBar")) engine::Destroy(old);
    Scripts::Core::LevelManager* lm = Scripts::Core::LM();
    if (!lm) return;
    engine::Canvas* canvas = UIBuilder::CreateCanvas("BoosterBar", 6);
    engine::RectTransform* bar = UIBuilder::CreateElement(canvas->transform(), "Bar", {720, 150});
    // Anchors and pivot all lie at the middle of the lower edge, so the bar keeps its 20 units
    // from the bottom whatever the screen's height.
    bar->SetAnchorMin({0.5f, 0});
    bar->SetAnchorMax({0.5f, 0});
    bar->SetPivot({0.5f, 0});
    bar->SetAnchoredPosition({0, 20});
    engine::Button* pause = UIBuilder::CreateButton(bar->transform(), "Pause", "", {100, 100}, {-280, 0}, SpriteCache::Get("UI/pause"));
    auto* gui = pause->gameObject()->AddComponent<Scripts::GUI::GUIEvents>();
    pause->onClick.AddListener([gui] { gui->Pause(); });
    // The type's name also serves as button name and picture name. The buttons stand at -90, 60
    // and 210, clear of the pause button at -280.
    const BoostType kinds[] = {BoostType::Bomb, BoostType::ExplodeArea, BoostType::ExtraMoves};
    // The manager may call back after this bar has been destroyed, so the callbacks hold handles
    // that turn null and are skipped.
    std::vector<engine::Handle<BoostIcon>> icons;
    for (int i = 0; i < 3; ++i) {
        engine::Button* b = UIBuilder::CreateButton(bar->transform(), std::string(Scripts::Core::BoostTypeName(kinds[i])), "",
                                                    {130, 130}, {-90.0f + 150.0f * i, 0}, SpriteCache::Get("UI/counter_badge"));
        b->pressedScale = 0.92f;
        engine::Transform* bt = b->transform();
        UIBuilder::CreateImage(bt, "Icon", SpriteCache::Get("Boosters/" + std::string(Scripts::Core::BoostTypeName(kinds[i]))), {96, 96});
        engine::UIImage* indicator = UIBuilder::CreateImage(bt, "Indicator", SpriteCache::Get("Map/highlight"), {150, 150});
        indicator->raycastTarget = false;
        indicator->gameObject()->SetActive(false);
        engine::UIImage* counter = UIBuilder::CreateImage(bt, "Counter", SpriteCache::Get("UI/counter_badge"), {50, 50}, {46, -46});
        engine::Text* count = OutlinedLabel(counter->transform(), "Count", "0", 24, {50, 36}, {0, 0});
        engine::UIImage* plus = UIBuilder::CreateImage(bt, "Plus", SpriteCache::Get("UI/plus"), {50, 50}, {46, -46});
        engine::UIImage* lock = UIBuilder::CreateImage(bt, "Lock", SpriteCache::Get("UI/lock"), {70, 70});
        lock->gameObject()->SetActive(false);
        auto* icon = b->gameObject()->AddComponent<BoostIcon>();
        icon->type = kinds[i];
        icon->boostCount = engine::Handle<engine::Text>(count);
        // As in the level popup, plus and counter share a corner. There is no check mark in this
        // bar, so that field keeps its default.
        icon->plus = plus->gameObject()->handle();
        icon->counter = counter->gameObject()->handle();
        b->onClick.AddListener([icon] { icon->ActivateBoost(); });
        icons.emplace_back(icon);
    }
    // While a booster is armed the other kinds wait.
    lm->onLockBoosts = [icons](BoostType armed) {
        // With Bomb armed, ExplodeArea and ExtraMoves are locked while Bomb itself stays free.
        // Each callback has its own copy of the list, so it does not depend on this function's
        // locals.
        for (const auto& h : icons) {
            if (BoostIcon* icon = h.get(); icon && icon->type != armed) icon->LockBoost();
        }
    };
    lm->onUnLockBoosts = [icons] {
        // No armed type is passed here, so the loop covers the whole bar, but an icon is unlocked
        // only if it reports itself enabled.
        for (const auto& h : icons) {
            if (BoostIcon* icon = h.get(); icon && icon->isBoostEnable()) icon->UnLockBoost();
        }
    };
}

}  // namespace Glintfield::Scenes
