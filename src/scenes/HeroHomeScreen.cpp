// The hero home scene "MainHome": the home panel, the paged level selector, the settings, the
// out-of-lives and more-coins panels, wired to the HomeManager.
#include <algorithm>

#include "hero/HomeManager.h"
#include "hero/LevelManager.h"
#include "hero/LevelSelector.h"
#include "hero/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIImage.h"
#include "scenes/HeroScenes.h"
#include "scenes/HeroScreenKit.h"
#include "scenes/SceneKit.h"

namespace Glintfield::Scenes {

namespace {

using engine::Color;
using engine::SpriteCache;
using engine::UIBuilder;
using HeroGame::HomeManager;
using HeroGame::LevelSelector;

// Turns an action on the HomeManager into a plain click handler by way of OnManager, so the
// buttons below need not hold a manager pointer of their own.
template <class F>
std::function<void()> OnHome(F f) {
    return OnManager<HomeManager>(std::move(f));
}

// Size must be the one the popup was made with, since the button is placed from the frame's
// centre. For a 660 by 900 frame it sits at (300, 420), and being 84 wide it reaches 12 past the
// right edge.
engine::Button* CloseButton(const HeroPopup& p, engine::Vector2 size, std::function<void()> click) {
    engine::Button* close = UIBuilder::CreateButton(p.frame, "Close", "", {84, 84}, {size.x / 2 - 30, size.y / 2 - 30}, SpriteCache::Get("UI/close"));
    close->onClick.AddListener(std::move(click));
    return close;
}

// Builds the level grid of one page; the slots are made once and serve every page. The selector's
// fields are all filled while its panel is still inactive, because its Awake runs at the
// activation near the end.
void BuildSelector(engine::Transform* root, HomeManager& home) {
    const engine::Vector2 size{660, 900};
    HeroPopup p = MakeHeroPopup(root, "LevelSelector", "Levels", size);
    home.levelSelector = p.root->handle();
    auto* selector = p.root->AddComponent<LevelSelector>();
    selector->unlockLevel = SpriteCache::Get("Map/level_open");
    selector->lockLevel = SpriteCache::Get("Map/level_locked");
    const int shipped = static_cast<int>(HeroGame::Manager::LevelManager::LoadLevelTypes().size());
    // Rounds up, so a partly filled last page still counts. With 20 slots, 45 levels would give 64
    // / 20 = 3 pages. With no levels the division gives 0, and the maximum keeps one page.
    selector->totalPage = std::max(1, (shipped + LevelSelector::kSlots - 1) / LevelSelector::kSlots);
    // Looks the manager up at the moment of the tap instead of capturing it, so a tap without a
    // living manager does nothing.
    selector->openLevel = [](int level) {
        if (HomeManager* h = HomeManager::_instance.get()) h->LoadLevel(level);
    };
    // The click handlers share this handle and test it on each tap, so they do nothing once the
    // selector is gone.
    const engine::Handle<LevelSelector> held(selector);
    engine::RectTransform* holder = UIBuilder::CreateElement(p.frame, "Holder", {600, 560}, {0, 40});
    for (int j = 0; j < LevelSelector::kSlots; ++j) {
        // Five columns, 115 apart from x -230, and rows 140 apart going down from y 210. Slot
        // index 7 is column 2 of row 1, so it lands at (0, 70) and is named Level8.
        const float x = -230.0f + 115.0f * static_cast<float>(j % 5), y = 210.0f - 140.0f * static_cast<float>(j / 5);
        engine::Button* slot = UIBuilder::CreateButton(holder->transform(), "Level" + std::to_string(j + 1), "", {108, 108}, {x, y});
        slot->pressedScale = 0.92f;
        // The slot's picture is its "Panel"; the button itself only takes the tap.
        slot->gameObject()->GetComponent<engine::UIImage>()->color = Color::clear();
        UIBuilder::CreateImage(slot->transform(), "Panel", selector->unlockLevel, {108, 108});
        OutlinedLabel(slot->transform(), "LevelText", std::to_string(j + 1), 40, {100, 60}, {0, 4});
        // Captures j by value, as the loop variable moves on. The selector receives the slot's
        // number counted from 1, with no page in it.
        slot->onClick.AddListener([held, j] { if (LevelSelector* s = held.get()) s->LoadLevel(j + 1); });
    }
    selector->pageText = engine::Handle<engine::Text>(OutlinedLabel(p.frame, "PageText", "PAGE 1", 36, {260, 60}, {0, -330}));
    HeroButton(p.frame, "PrePage", "<", {-200, -330}, "UI/button_blue", [held] { if (LevelSelector* s = held.get()) s->PrePage(); }, {110, 84}, 44);
    HeroButton(p.frame, "NextPage", ">", {200, -330}, "UI/button_blue", [held] { if (LevelSelector* s = held.get()) s->NextPage(); }, {110, 84}, 44);
    CloseButton(p, size, OnHome([](HomeManager& h) { h.HideLevelPanel(); }));
    // Awake now, so the page of the highest open level is known before the panel first opens.
    p.root->SetActive(true);
    // Hidden again at once, so the scene opens on the home panel. Moving the field set-up below
    // this pair would let Awake run with the pictures, page count or page text still unset.
    p.root->SetActive(false);
}

// Builds one row of icon, label and toggle button, and returns the button's image so that the
// caller can give it to the manager. The button starts with the "on" picture whatever the setting
// is, so home.onBtn must be set before this is called. A null icon leaves the icon out.
engine::UIImage* SettingRow(engine::Transform* frame, const std::string& name, const std::string& label, const char* icon, float y,
                            const HomeManager& home, std::function<void()> toggle) {
    if (icon) UIBuilder::CreateImage(frame, name + "Icon", SpriteCache::Get(icon), {84, 84}, {-200, y});
    OutlinedLabel(frame, name + "Label", label, 38, {240, 60}, {-20, y}, engine::TextAnchor::MiddleLeft);
    engine::Button* b = UIBuilder::CreateButton(frame, name, "", {96, 96}, {190, y}, home.onBtn);
    b->pressedScale = 0.9f;
    b->onClick.AddListener(std::move(toggle));
    return b->gameObject()->GetComponent<engine::UIImage>();
}

// The three rows differ only in name, icon, height and toggle. Each returned image goes to its own
// HomeManager field, so a new row needs a field and a toggle method there as well. Rows are 120
// apart for buttons 96 high.
void BuildSettings(engine::Transform* root, HomeManager& home) {
    const engine::Vector2 size{600, 620};
    HeroPopup p = MakeHeroPopup(root, "SettingPanel", "Settings", size);
    home.settingPanel = p.root->handle();
    home.musicImg = engine::Handle<engine::UIImage>(SettingRow(p.frame, "Music", "Music", "UI/music_on", 120, home, OnHome([](HomeManager& h) { h.ToggleMusic(); })));
    home.soundImg = engine::Handle<engine::UIImage>(SettingRow(p.frame, "Sound", "Sound", "UI/sound_on", 0, home, OnHome([](HomeManager& h) { h.ToggleSound(); })));
    home.virImg = engine::Handle<engine::UIImage>(SettingRow(p.frame, "Vibration", "Vibration", "UI/hand", -120, home, OnHome([](HomeManager& h) { h.ToggleVir(); })));
    CloseButton(p, size, OnHome([](HomeManager& h) { h.CloseSettingPanel(); }));
}

void BuildOutOfLives(engine::Transform* root, HomeManager& home) {
    const engine::Vector2 size{600, 600};
    HeroPopup p = MakeHeroPopup(root, "OutOfLifePanel", "Out of lives", size);
    home.outLifePanel = p.root->handle();
    UIBuilder::CreateImage(p.frame, "Heart", SpriteCache::Get("UI/heart"), {180, 180}, {0, 110});
    OutlinedLabel(p.frame, "Text", "Get a life to play on", 32, {520, 60}, {0, -20});
    // The price comes from the manager's own constant, so the button follows a change made there.
    // A tap runs the same MoreLive as the plus beside the hearts in the top bar.
    BuyLifeButton(p.frame, {0, -140}, "UI/button_green", HomeManager::kLifePrice, OnHome([](HomeManager& h) { h.MoreLive(); }));
    CloseButton(p, size, OnHome([](HomeManager& h) { h.HideOutOfLife(); }));
}

void BuildMoreCoins(engine::Transform* root, HomeManager& home) {
    const engine::Vector2 size{600, 600};
    HeroPopup p = MakeHeroPopup(root, "MoreCoinPanel", "More coins", size);
    home.moreCoinPanel = p.root->handle();
    UIBuilder::CreateImage(p.frame, "Coin", SpriteCache::Get("UI/coin"), {170, 170}, {0, 110});
    // The coin range is fixed text, not computed from the rewards, so it has to be edited by hand
    // when they change.
    OutlinedLabel(p.frame, "Text", "Win hero levels to earn\n30 to 80 coins each", 32, {520, 100}, {0, -30});
    HeroButton(p.frame, "Ok", "OK", {0, -160}, "UI/button_green", OnHome([](HomeManager& h) { h.HideMoreCoin(); }), {240, 90}, 38);
    CloseButton(p, size, OnHome([](HomeManager& h) { h.HideMoreCoin(); }));
}

}  // namespace

// Creation order matters twice here. The manager's fields are filled as the widgets appear, and
// later children of the root are drawn over earlier ones, so the popups come after the home panel
// and the loading panel comes last.
void BuildHeroHome() {
    CreateMainCamera(engine::Color::FromBytes(30, 26, 60));
    PlaceHeroServices();
    // The manager first: its creation runs the first-run set-up the rest of the screen shows.
    auto* home = engine::GameObject::Create("HomeManager")->AddComponent<HomeManager>();
    // Set before BuildSettings runs, because each settings row takes its first picture from onBtn.
    home->onBtn = SpriteCache::Get("UI/check");
    home->offBtn = SpriteCache::Get("UI/close");

    engine::Transform* root = BuildScreen("Hero/background", "Hero Rescue", "", {});
    // The top bar: coins and lives, each with a plus.
    UIBuilder::CreateImage(root, "TopBar", SpriteCache::Get("UI/counter_badge"), {700, 96}, {0, 584}, Color(0.1f, 0.06f, 0.22f, 0.8f));
    home->coinText = engine::Handle<engine::Text>(HeroCounter(root, "Coins", "UI/coin", {-220, 584}, 220));
    HeroButton(root, "MoreCoins", "", {-80, 584}, "UI/plus", OnHome([](HomeManager& h) { h.ShowMoreCoin(); }), {60, 60});
    // Each life is two hearts at the same spot: a dim one that stays and a bright one on top. Only
    // the bright one is handed to the manager, so switching it off leaves the dim heart as a lost
    // life. They sit at x 130, 194 and 258.
    for (int i = 0; i < 3; ++i) {
        const engine::Vector2 at{130.0f + 64.0f * static_cast<float>(i), 584};
        UIBuilder::CreateImage(root, "LifeBack" + std::to_string(i + 1), SpriteCache::Get("UI/heart"), {58, 58}, at, Color(0.2f, 0.15f, 0.3f, 0.6f));
        home->frontLife[static_cast<std::size_t>(i)] = UIBuilder::CreateImage(root, "Life" + std::to_string(i + 1), SpriteCache::Get("UI/heart"), {58, 58}, at)
                                                          ->gameObject()->handle();
    }
    HeroButton(root, "MoreLives", "", {320, 584}, "UI/plus", OnHome([](HomeManager& h) { h.MoreLive(); }), {60, 60});

    // Holds the main menu as one object that can be shown or hidden whole. The top bar hangs on
    // the root instead, so it does not go with it.
    engine::RectTransform* panel = UIBuilder::CreateElement(root, "HomePanel", {720, 1280}, {0, 0});
    home->homePanel = panel->gameObject()->handle();
    engine::Transform* hp = panel->transform();
    UIBuilder::CreateImage(hp, "Princess", SpriteCache::Get("Hero/princess_head"), {220, 220}, {-120, 170});
    UIBuilder::CreateImage(hp, "Hero", SpriteCache::Get("Hero/hero_head"), {240, 240}, {110, 160});
    UIBuilder::CreateImage(hp, "Chest", SpriteCache::Get("Hero/chest_closed"), {160, 130}, {0, 20});
    engine::UIImage* badge = UIBuilder::CreateImage(hp, "LockLevel", SpriteCache::Get("UI/counter_badge"), {320, 84}, {0, -110},
                                                    Color(0.1f, 0.06f, 0.22f, 0.8f));
    home->lockLevelText = engine::Handle<engine::Text>(OutlinedLabel(badge->transform(), "Text", "LEVEL 1", 44, {300, 70}, {0, 0}));
    HeroButton(hp, "Play", "Play", {0, -240}, "UI/button_green", OnHome([](HomeManager& h) { h.ShowLevelPanel(); }), {380, 120}, 56);
    HeroButton(hp, "Settings", "Settings", {-150, -400}, "UI/button_blue", OnHome([](HomeManager& h) { h.ShowSettingPanel(); }), {250, 90});
    // Back to the title screen, where the match-3 mode starts.
    HeroButton(hp, "Back", "Back", {150, -400}, "UI/button_orange", [] { engine::SceneManager::LoadScene("main"); }, {250, 90});

    // The builders get the manager by reference and store their panel handles in it, which the
    // show and hide methods behind the buttons rely on.
    BuildSelector(root, *home);
    BuildSettings(root, *home);
    BuildOutOfLives(root, *home);
    BuildMoreCoins(root, *home);
    engine::RectTransform* loading = UIBuilder::CreatePanel(root, "LoadingPanel", Color::black());
    home->loadingPanel = loading->gameObject()->handle();
    home->loadingMask = engine::Handle<engine::UIImage>(loading->gameObject()->GetComponent<engine::UIImage>());
    // Starts inactive, as an active black panel on top would cover the whole screen. The manager
    // keeps both the object, to switch it, and its image, for the fade.
    loading->gameObject()->SetActive(false);
    // Without a sound manager the scene simply opens without music.
    if (HeroGame::SoundManager* sound = HeroGame::SoundManager::Instance.get()) sound->PlayMusic("music_level_1");
}

}  // namespace Glintfield::Scenes
