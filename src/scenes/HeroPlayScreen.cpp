/*
 * Builds the in-play interface of the hero mode: the top bar with its progress row, the fade, and
 * the win and game-over panels. Handles to the widgets go into a UIManager, and the buttons call
 * back into that manager through OnUi. The manager's object stays inactive throughout and is
 * returned that way with the notice text, so the caller decides when it wakes. The order of
 * creation is also the drawing order, with later children of the canvas on top.
 */
#include "scenes/HeroPlayScreen.h"

#include "hero/LevelType.h"
#include "hero/UIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/io/Paths.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SpriteCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIImage.h"
#include "scenes/HeroScreenKit.h"
#include "scenes/SceneKit.h"

namespace Glintfield::Scenes {

namespace {

using engine::Color;
using engine::SpriteCache;
using engine::UIBuilder;
using HeroGame::UIManager;

// Wraps an action on the UIManager as a click handler through OnManager, so the buttons hold no
// pointer to the manager made below.
template <class F>
std::function<void()> OnUi(F f) {
    return OnManager<UIManager>(std::move(f));
}

// Five level icons on round badges, a done mark over each.
void ProgressRow(engine::Transform* parent, const std::string& name, engine::Vector2 at, float step,
                 std::array<engine::Handle<engine::UIImage>, 5>& icons, std::array<engine::Handle<engine::GameObject>, 5>& done) {
    engine::Transform* row = UIBuilder::CreateElement(parent, name, {5 * step, step}, at)->transform();
    // The track runs from the first badge's centre to the last one's, plus 10 at each end: with a
    // step of 96 it is 404 long.
    UIBuilder::CreateImage(row, "Track", SpriteCache::Get("UI/counter_badge"), {4 * step + 20, 16}, {0, 0}, Color(0.1f, 0.06f, 0.2f, 0.7f));
    for (int k = 0; k < 5; ++k) {
        // Centres the five badges on the row: with a step of 96 they sit at x -192, -96, 0, 96 and
        // 192.
        const float x = (static_cast<float>(k) - 2) * step;
        engine::UIImage* badge = UIBuilder::CreateImage(row, "Level" + std::to_string(k + 1), SpriteCache::Get("UI/counter_badge"),
                                                        {step * 0.8f, step * 0.8f}, {x, 0}, Color::FromBytes(255, 244, 214));
        // Made without a sprite, since the picture depends on the level; it is to be set later
        // through the handle stored below.
        engine::UIImage* icon = UIBuilder::CreateImage(badge->transform(), "Icon", nullptr, {step * 0.62f, step * 0.62f});
        engine::UIImage* mark = UIBuilder::CreateImage(badge->transform(), "Done", SpriteCache::Get("UI/check"), {step * 0.5f, step * 0.5f},
                                                       {step * 0.26f, -step * 0.26f});
        // Marks start hidden, so a fresh row shows no level as done. The handle is stored all the
        // same, as the mark is switched on through it.
        mark->gameObject()->SetActive(false);
        icons[static_cast<std::size_t>(k)] = engine::Handle<engine::UIImage>(icon);
        done[static_cast<std::size_t>(k)] = mark->gameObject()->handle();
    }
}

// Draws three hearts around a centre point, 1.1 sizes apart: size 58 at x 250 gives about 186, 250
// and 314. Behind each lies a dim heart that is not stored, so hiding a marker leaves the dim one
// showing.
void Hearts(engine::Transform* parent, engine::Vector2 at, float size, std::array<engine::Handle<engine::GameObject>, 3>& markers) {
    for (int i = 0; i < 3; ++i) {
        const engine::Vector2 p{at.x + (static_cast<float>(i) - 1) * size * 1.1f, at.y};
        UIBuilder::CreateImage(parent, "LifeBack" + std::to_string(i + 1), SpriteCache::Get("UI/heart"), {size, size}, p, Color(0.2f, 0.15f, 0.3f, 0.6f));
        engine::UIImage* heart = UIBuilder::CreateImage(parent, "Life" + std::to_string(i + 1), SpriteCache::Get("UI/heart"), {size, size}, p);
        markers[static_cast<std::size_t>(i)] = heart->gameObject()->handle();
    }
}

}  // namespace

HeroPlayScreen BuildHeroPlayScreen() {
    HeroPlayScreen screen;
    engine::Canvas* canvas = UIBuilder::CreateCanvas("Canvas", 10);
    engine::Transform* root = canvas->transform();
    engine::GameObject* uiObject = engine::GameObject::Create("UIManager");
    // Switched off before the component is added, so the manager's Awake cannot run while its
    // handles are still empty.
    uiObject->SetActive(false);
    auto* ui = uiObject->AddComponent<UIManager>();
    // The list is read by position: 0 coin, 1 chest, 2 goblin, 3 princess. Keep the order when
    // adding a picture.
    ui->spriteLst = {SpriteCache::Get("Hero/gold_coin"), SpriteCache::Get("Hero/chest_closed"), SpriteCache::Get("Hero/goblin_head"),
                     SpriteCache::Get("Hero/princess_head")};

    // In play: the top bar (coins, lives) and the progress row; the level number sits over the fade.
    engine::RectTransform* gameUI = UIBuilder::CreateElement(root, "GameUI", {720, 1280}, {0, 0});
    ui->gameUIPanel = gameUI->gameObject()->handle();
    engine::Transform* g = gameUI->transform();
    UIBuilder::CreateImage(g, "TopBar", SpriteCache::Get("UI/counter_badge"), {700, 96}, {0, 584}, Color(0.1f, 0.06f, 0.22f, 0.8f));
    ui->coinGamePlayText = engine::Handle<engine::Text>(HeroCounter(g, "Coins", "UI/coin", {-230, 584}, 210));
    Hearts(g, {250, 584}, 58, ui->frontLifeInGame);
    ProgressRow(g, "Progress", {0, 480}, 96, ui->iconLst, ui->doneLst);
    // A child of the root and not of GameUI, so hiding the game panel leaves Home and Replay in
    // place. Being made before the fade, they are covered by it.
    engine::Transform* buttons = UIBuilder::CreateElement(root, "Buttons", {720, 1280}, {0, 0})->transform();
    HeroButton(buttons, "Home", "Home", {-240, -580}, "UI/button_blue", OnUi([](UIManager& u) { u.BackHomeFromGamePlay(); }), {190, 80}, 30);
    HeroButton(buttons, "Replay", "Replay", {240, -580}, "UI/button_orange", OnUi([](UIManager& u) { u.ReplayGame(); }), {190, 80}, 30);
    // Handed back to the caller in the result instead of going to the UIManager, so the caller is
    // the one to fill it in.
    screen.notice = OutlinedLabel(root, "PinsMissing", "", 30, {640, 90}, {0, -480});

    // The fade: black over everything but the level number.
    engine::RectTransform* loading = UIBuilder::CreatePanel(root, "LoadingPanel", Color::black());
    ui->loadingPanel = loading->gameObject()->handle();
    ui->loadingMask = engine::Handle<engine::UIImage>(loading->gameObject()->GetComponent<engine::UIImage>());
    // Must be created after the loading panel: that is what keeps the level number visible above
    // the black.
    engine::Text* caption = OutlinedLabel(root, "LevelText", "LEVEL", 48, {320, 70}, {0, 584});
    caption->color = Color::FromBytes(255, 222, 90);
    ui->levelTextInGame = engine::Handle<engine::Text>(caption);

    // The win panel.
    HeroPopup win = MakeHeroPopup(root, "ResultPanel", "Level clear!", {620, 760});
    engine::Transform* w = win.frame;
    ui->resultPanel = win.root->handle();
    ui->levelTextInResult = engine::Handle<engine::Text>(OutlinedLabel(w, "Level", "LEVEL", 44, {400, 64}, {0, 230}));
    // A second row with its own arrays, because its badges are separate objects from those of the
    // top row. A change in progress has to reach both sets.
    ProgressRow(w, "Progress", {0, 120}, 100, ui->iconResultLst, ui->doneResultLst);
    UIBuilder::CreateImage(w, "CoinIcon", SpriteCache::Get("UI/coin"), {84, 84}, {-110, 10});
    ui->coinBonusText = engine::Handle<engine::Text>(OutlinedLabel(w, "Bonus", "+ 0", 56, {220, 80}, {60, 10}, engine::TextAnchor::MiddleLeft));
    engine::Button* doubleCoin = VideoButton(w, "DoubleCoin", "x2 coins", {0, -100}, OnUi([](UIManager& u) { u.DoubleCoin(); }));
    // The button's object is kept apart from the panel's, so the manager can switch the offer off
    // while the panel stays open. The skip and replay buttons below are kept in the same way.
    ui->doubleCoinBtn = doubleCoin->gameObject()->handle();
    HeroButton(w, "NextLevel", "Next", {0, -210}, "UI/button_green", OnUi([](UIManager& u) { u.NextLevel(); }), {320, 100}, 44);
    HeroButton(w, "Home", "Home", {0, -310}, "UI/button_blue", OnUi([](UIManager& u) { u.BackHomeFromGamePlay(); }), {240, 80}, 30);

    // The game-over panel.
    HeroPopup lose = MakeHeroPopup(root, "FailResultPanel", "Level failed", {620, 800});
    engine::Transform* f = lose.frame;
    ui->failResultPanel = lose.root->handle();
    // These hearts fill frontLife, while those of the top bar fill frontLifeInGame, so each set is
    // updated separately.
    Hearts(f, {0, 240}, 80, ui->frontLife);
    UIBuilder::CreateImage(f, "CoinIcon", SpriteCache::Get("UI/coin"), {72, 72}, {-70, 140});
    ui->coinGameOverText = engine::Handle<engine::Text>(OutlinedLabel(f, "Coins", "0", 48, {200, 70}, {50, 140}, engine::TextAnchor::MiddleLeft));
    engine::Button* replay = HeroButton(f, "Replay", "Replay", {0, 40}, "UI/button_green", OnUi([](UIManager& u) { u.ReplayGame(); }), {320, 100}, 44);
    ui->replayBtn = replay->gameObject()->handle();
    engine::Button* skip = VideoButton(f, "Skip", "Skip level", {0, -70}, OnUi([](UIManager& u) { u.SkipLevel(); }));
    ui->skipBtn = skip->gameObject()->handle();
    // Uses the UIManager's own life price, a constant separate from the HomeManager's, so a price
    // change has to consider both.
    BuyLifeButton(f, {0, -175}, "UI/button_blue", UIManager::kLifePrice, OnUi([](UIManager& u) { u.BuyMoreLife(); }));
    HeroButton(f, "Home", "Home", {0, -270}, "UI/button_blue", OnUi([](UIManager& u) { u.BackHomeFromGamePlay(); }), {240, 80}, 30);
    // The title is right-aligned and ends at x 130, and the number is left-aligned from x 145, so
    // the two read as one line however many digits there are.
    OutlinedLabel(f, "Match3LivesTitle", "Match-3 lives:", 26, {300, 44}, {-20, -340}, engine::TextAnchor::MiddleRight);
    ui->lifeText = engine::Handle<engine::Text>(OutlinedLabel(f, "Match3Lives", "", 26, {120, 44}, {205, -340}, engine::TextAnchor::MiddleLeft));
    // Takes a file name and writes it under the data folder. The render module is looked up on
    // each call; when there is none, or the write fails, the only result is a warning in the log
    // and play goes on.
    ui->captureScreen = [](const std::string& file) {
        const std::string path = (engine::Paths::DataDir() / file).string();
        engine::RenderModule* render = engine::Engine::Current().GetModule<engine::RenderModule>();
        if (render && render->Screenshot(path)) engine::Debug::Log("screenshot saved to " + path);
        else engine::Debug::LogWarning("screenshot: could not write " + path);
    };
    // Still inactive at this point: the caller has to activate the object before the manager
    // starts to work.
    screen.ui = uiObject;
    return screen;
}

}  // namespace Glintfield::Scenes
