/*
 * Builds the scene in which a hero level is played, starts a chosen level directly, and lets a
 * script driver watch and play it. The build works through shared instances: the interface stores
 * the level choice, the loader then reads it, and the GameManager reports results back through
 * callbacks. A snapshot reads the same instances and turns them into JSON, for the home screen or
 * for a level in play. The "pull" step turns a pin's path into a swipe that is fed to the input
 * module one pointer event per call.
 */
#include "scenes/HeroScenes.h"

#include <cmath>

#include "core/Keys.h"
#include "hero/GameManager.h"
#include "hero/Goblin.h"
#include "hero/Hero.h"
#include "hero/HomeManager.h"
#include "hero/HeroTags.h"
#include "hero/LevelManager.h"
#include "hero/LevelPool.h"
#include "hero/LevelSelector.h"
#include "hero/PinLong.h"
#include "hero/Princess.h"
#include "hero/SoundManager.h"
#include "hero/UIManager.h"
#include "match3/sound/MusicBase.h"
#include "platform/audio/AudioSource.h"
#include "platform/driver/Driver.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/LiquidRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIImage.h"
#include "puzzle_pins/HeroPuzzleLevelChecker.h"
#include "puzzle_pins/PuzzleManager.h"
#include "scenes/HeroPlayScreen.h"
#include "scenes/PinPlacement.h"
#include "scenes/SceneKit.h"

namespace Glintfield::Scenes {

namespace {

namespace Keys = Scripts::Core::Keys;
using engine::UIBuilder;
using HeroGame::UIManager;
using HeroGame::Manager::LevelManager;
using Scripts::Puzzle::HeroPuzzleLevelChecker;
using Scripts::Puzzle::PuzzleManager;

// The hero scenes see 16 world units of height: a level is laid out in x -4.5..4.5, y -8..8.
constexpr float kHeroCameraSize = 8.0f;

// The sorting order of -100 keeps the picture behind the liquids, which draw at 5.
engine::GameObject* Backdrop(const char* name, const char* sprite) {
    engine::GameObject* bg = engine::GameObject::Create(name);
    auto* sr = bg->AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::SpriteCache::Get(sprite);
    sr->sortingOrder = -100;
    // 540 x 960 pixels at 100 per unit, stretched over the 9 x 16 units in view.
    bg->transform()->SetPosition({0, 0, 5});
    // The picture is 5.4 x 9.6 units, so each axis needs a factor of about 1.667 to fill the view.
    // The extra 1.02 makes it 1.7, which gives 9.18 x 16.32 units, a small overlap that leaves no
    // bare edge.
    bg->transform()->SetLocalScale({9.0f / 5.4f * 1.02f, 16.0f / 9.6f * 1.02f, 1});
    return bg;
}

// One renderer draws one group in its own three colours. Water is group 0 and lava group 1, so the
// two need separate objects.
void Liquid(const char* name, int group, engine::Color core, engine::Color edge, engine::Color surface) {
    auto* r = engine::GameObject::Create(name)->AddComponent<engine::LiquidRenderer>();
    r->group = group;
    r->coreColor = core;
    r->edgeColor = edge;
    r->surfaceColor = surface;
    r->sortingOrder = 5;
}

}  // namespace

// The shared services are placed first, then the two that belong to the hero game. StartHeroLevel
// also calls the checker's Place, before the scene exists.
void PlaceHeroServices() {
    PlaceSharedServices();
    HeroPuzzleLevelChecker::Place();
    HeroGame::SoundManager::Place();
    // The match-3 music player lives for the run; the hero scenes play their own tracks.
    if (const Scripts::Core::MusicBase* music = Scripts::Core::MusicBase::Instance.get()) {
        // Only the sound source is stopped; the music object itself stays alive. A run without
        // that player or without a source on it is left as it is.
        if (auto* source = music->GetComponent<engine::AudioSource>()) source->Stop();
    }
}

// The order matters: the interface makes the level choice, the GameManager gets its callbacks, and
// only then is the loader activated. The placement bar comes after the loader because it needs the
// pull pins of the loaded level.
void BuildHeroGame() {
    CreateMainCamera(engine::Color::FromBytes(30, 26, 60));
    // The orthographic size is half the visible height, so 8 shows y from -8 to 8.
    if (auto* cam = engine::Camera::main()) cam->orthographicSize = kHeroCameraSize;
    PlaceHeroServices();

    engine::GameObject* bg1 = Backdrop("Background 1", "Hero/background");
    engine::GameObject* bg2 = Backdrop("Background 2", "Hero/background_cave");
    engine::GameObject* bg3 = Backdrop("Background 3", "Hero/background_lava");
    // Only the first backdrop starts visible. All three are handed to the LevelManager below, so
    // the hidden ones must exist before it is activated.
    bg2->SetActive(false);
    bg3->SetActive(false);
    Liquid("Water", 0, engine::Color::FromBytes(30, 110, 230, 235), engine::Color::FromBytes(70, 170, 255, 220),
           engine::Color::FromBytes(200, 240, 255, 240));
    Liquid("Lava", 1, engine::Color::FromBytes(230, 70, 10, 245), engine::Color::FromBytes(255, 150, 30, 235),
           engine::Color::FromBytes(255, 230, 120, 250));

    // The interface: level number, progress row, coins, lives, the fade and the two result panels.
    const HeroPlayScreen screen = BuildHeroPlayScreen();
    engine::Text* notice = screen.notice;
    // The level choice comes first: the loader below reads what it stored.
    screen.ui->SetActive(true);

    engine::GameObject::Create("LevelPool")->AddComponent<HeroGame::LevelPool>();
    engine::GameObject* gmObject = engine::GameObject::Create("GameManager");
    auto* gm = gmObject->AddComponent<HeroGame::GameManager>();
    // The callbacks look the UIManager up at each call and keep no pointer to it. If the interface
    // is gone by then, the call does nothing.
    gm->showGameOver = [] { if (auto* u = UIManager::_instance.get()) u->ShowGameOver(); };
    gm->showGameClear = [] { if (auto* u = UIManager::_instance.get()) u->ShowGameClear(); };
    gm->showCoin = [] (int coin) { if (auto* u = UIManager::_instance.get()) u->ShowCoinText(u->coinGamePlayText.get(), coin); };
    gm->showLife = [] (int life) { if (auto* u = UIManager::_instance.get()) u->UpdateLife(life); };

    engine::GameObject* loader = engine::GameObject::Create("LevelManager");
    // The loader stays inactive until it has its backdrops, level types and missing-level
    // callback. Activated earlier, it would start its work with those fields still unset.
    loader->SetActive(false);
    auto* lm = loader->AddComponent<LevelManager>();
    lm->bg1 = engine::Handle<engine::GameObject>(bg1);
    lm->bg2 = engine::Handle<engine::GameObject>(bg2);
    lm->bg3 = engine::Handle<engine::GameObject>(bg3);
    std::string error;
    lm->levelTypeLst = LevelManager::LoadLevelTypes(&error);
    // A failed read of the level types is logged and the build goes on with whatever list was
    // returned.
    if (!error.empty()) engine::Debug::LogError(error);
    lm->onLevelMissing = [](const std::string&) {
        // Nothing to play: back to the home screen rather than an empty, endless level.
        engine::Tweens::DelayedCall(0.1f, [] { engine::SceneManager::LoadScene("MainHome"); });
    };
    loader->SetActive(true);
    // The puzzle pins of the level come after it: their slots sit on its pull pins.
    BuildPlacementBar(notice, engine::PlayerPrefs::GetInt(Keys::CurrentLevel, 0));
    if (HeroGame::SoundManager* sound = HeroGame::SoundManager::Instance.get()) sound->PlayMusic("music_level_2");
}

// Everything is stored before LoadScene, because the new scene takes its level from the checker's
// state. EnsureStarted runs before the fields are written, so the checker's own start-up cannot
// come later and replace them. The forced-installed flag is static and is not reset here, so it
// stays set for the levels that follow.
void StartHeroLevel(int level) {
    PuzzleManager::forceInstalled = true;
    HeroPuzzleLevelChecker& checker = HeroPuzzleLevelChecker::Place();
    checker.EnsureStarted();
    checker.isReplayButtonClicked = true;
    checker.currentHeroPuzzleLevel = level;
    // The level number and its index in the checker's list are separate values and have to be set
    // as a pair.
    checker.currentHeroPuzzleINDEX = checker.GetIndexOfLevel(level);
    engine::SceneManager::LoadScene("MainGame");
}

namespace {

// Reads the panel's own active flag, not that of its parents. An empty handle counts as not shown.
bool Shown(const engine::Handle<engine::GameObject>& panel) {
    const engine::GameObject* p = panel.get();
    return p && p->activeSelf();
}

// The hero home: which panel is open, the highest open level and the selector's page.
nlohmann::json HomeSnapshot(const HeroGame::HomeManager& home) {
    // If several panels are open at once, the first match wins: more coins, then out of lives,
    // then settings.
    const char* screen = Shown(home.moreCoinPanel) ? "moreCoins" : Shown(home.outLifePanel) ? "outOfLives" : Shown(home.settingPanel) ? "settings" : "home";
    const engine::GameObject* selectorObject = home.levelSelector.get();
    // Without a selector object or its component the page is reported as null instead of a number.
    const auto* selector = selectorObject ? selectorObject->GetComponent<HeroGame::LevelSelector>() : nullptr;
    return {{"screen", screen}, {"lockLevel", engine::PlayerPrefs::GetInt(Keys::LockLevel, 0)},
            {"page", selector ? nlohmann::json(selector->currentPage) : nlohmann::json(nullptr)}};
}

}  // namespace

// The home screen is tried first. Without it a level needs both the GameManager and the
// LevelManager, and if either is absent the result is JSON null. The UIManager is optional:
// without it the screen is reported as "play".
nlohmann::json HeroSnapshot() {
    if (const HeroGame::HomeManager* home = HeroGame::HomeManager::_instance.get()) return HomeSnapshot(*home);
    const HeroGame::GameManager* gm = HeroGame::GameManager::instance.get();
    const LevelManager* lm = LevelManager::_instance.get();
    if (!gm || !lm) return nullptr;
    const UIManager* ui = UIManager::_instance.get();
    // The fail panel is tested before the win panel, so "gameover" is reported if both are shown.
    const char* screen = ui && Shown(ui->failResultPanel) ? "gameover" : ui && Shown(ui->resultPanel) ? "win" : "play";
    nlohmann::json pins = nlohmann::json::array();
    for (auto* pin : engine::Engine::Current().FindObjectsOfType<HeroGame::PinLong>(true)) {
        std::string path;
        // Walks from the pin up to the root and puts each name in front, giving for example "Level
        // 1/Pin 1". The "pull" step takes a path of this form.
        for (const engine::Transform* t = pin->transform(); t; t = t->parent()) path = t->gameObject().name() + (path.empty() ? "" : "/" + path);
        // A pin counts as pulled from the moment it starts to move. With isMoving set and its own
        // pulled flag clear, both values are true; once that flag is set, only "pulled" remains
        // true.
        pins.push_back({{"path", path}, {"pulled", pin->isMoving || pin->pulled}, {"moving", pin->isMoving && !pin->pulled}});
    }
    nlohmann::json actors = nlohmann::json::array();
    for (auto* c : engine::Engine::Current().FindObjectsOfType<HeroGame::Character>()) {
        const engine::Vector2 p = c->position();
        // Positions are rounded to two decimals, so 1.2345 becomes 1.23 and tiny physics
        // differences mostly stay out of the dump.
        actors.push_back({{"tag", c->gameObject()->tag()}, {"x", std::round(p.x * 100) / 100}, {"y", std::round(p.y * 100) / 100},
                          {"alive", !c->isDied}, {"state", HeroGame::PlayerStateName(c->state)}, {"animation", c->animation()}});
    }
    // The page is always null in play, so that the key is present in both forms of the section.
    return {{"screen", screen}, {"lockLevel", engine::PlayerPrefs::GetInt(Keys::LockLevel, 0)}, {"page", nullptr},
            {"level", lm->currentLevel}, {"type", std::string(HeroGame::Manager::LevelTypeName(lm->CurrentType()))},
            {"isGameOver", gm->isGameOver}, {"isGameWin", gm->isGameWin}, {"currentCoin", gm->currentCoin},
            {"life", gm->_life}, {"totalGoblin", gm->_totalGoblin}, {"goblinsKilled", gm->_totalGoblinKilled},
            {"dragStarted", PuzzleManager::_isDragStarted}, {"pins", pins}, {"actors", actors}};
}

}  // namespace Glintfield::Scenes

namespace Glintfield::Scenes {

namespace {

// A swipe on the pin in its pulling direction: from its middle, 0.3 screen widths in 0.15 s.
bool PullSwipe(const std::string& path, engine::Vector2& from, engine::Vector2& to, std::string& error) {
    // The pin is looked up by path when the swipe begins, so a wrong path or a pin that has gone
    // is reported as an error of the step.
    engine::GameObject* go = engine::GameObject::Find(path);
    HeroGame::PinLong* pin = go ? go->GetComponent<HeroGame::PinLong>() : nullptr;
    if (!pin) {
        error = "field 'pull': no active pin at '" + path + "'";
        return false;
    }
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) {
        error = "field 'pull': no camera";
        return false;
    }
    const engine::Vector3 s = cam->WorldToScreenPoint(go->transform()->position());
    const engine::Vector2 d = pin->OutDirection();
    // On a screen 1000 pixels wide the swipe is 300 pixels times the pin's direction, so its
    // length follows the window size.
    const float length = 0.3f * static_cast<float>(engine::Screen::width());
    from = {s.x, s.y};
    to = {s.x + d.x * length, s.y + d.y * length};
    return true;
}

}  // namespace

// The step has two parts. The first checks the script's JSON and returns an error text, empty when
// all is well. The second makes a function that is called again and again until it returns Done or
// Failed.
void RegisterHeroDriver(engine::Driver& driver) {
    driver.snapshot().AddSection("hero", [] { return HeroSnapshot(); });
    RegisterPlacementDriver(driver);
    driver.script().AddStep(
        "pull", {[](const nlohmann::json& s) {
                     // Only the type is checked here. Whether the pin exists can be known only
                     // when the step runs.
                     return s.at("pull").is_string() ? std::string() : std::string("field 'pull': expected the path of a pin, like \"Level 1/Pin 1\"");
                 },
                 [](const nlohmann::json& s) -> engine::StepTask {
                     const std::string path = s.at("pull").get<std::string>();
                     // The returned function may be copied, and its captures are constant inside
                     // it. Shared pointers let every copy advance the same phase and use the same
                     // two points.
                     auto phase = std::make_shared<int>(-1);
                     auto points = std::make_shared<std::pair<engine::Vector2, engine::Vector2>>();
                     return [path, phase, points](std::string& error) {
                         engine::InputModule* in = engine::InputModule::Current();
                         if (!in) {
                             error = "no input module";
                             return engine::StepState::Failed;
                         }
                         // Phase -1 presses, 0 to 8 move, 9 lifts and 10 reports Done, so a full
                         // swipe takes 12 calls. Nine moves at 60 calls a second make the 0.15 s.
                         constexpr int kMoves = 9;
                         const int i = (*phase)++;
                         if (i < 0) {
                             // The end points are worked out once, on the first call, and stay
                             // fixed while the pin starts to move under the pointer.
                             if (!PullSwipe(path, points->first, points->second, error)) return engine::StepState::Failed;
                             in->Push(engine::PointerEvent{engine::PointerAction::Down, points->first, 0});
                         } else if (i < kMoves) {
                             // The fraction runs from 1/9 to 9/9, so the last move already lies on
                             // the end point and the lift adds no jump.
                             in->Push(engine::PointerEvent{engine::PointerAction::Move,
                                                           engine::Vector2::Lerp(points->first, points->second, static_cast<float>(i + 1) / kMoves), 0});
                         } else if (i == kMoves) {
                             in->Push(engine::PointerEvent{engine::PointerAction::Up, points->second, 0});
                         } else {
                             // Done comes one call after the lift, not together with it.
                             return engine::StepState::Done;
                         }
                         return engine::StepState::Running;
                     };
                 }});
}

}  // namespace Glintfield::Scenes
