#include "scenes/HeroScenes.h"

#include <cmath>

#include "core/Keys.h"
#include "hero/GameManager.h"
#include "hero/Goblin.h"
#include "hero/Hero.h"
#include "hero/HeroTags.h"
#include "hero/LevelManager.h"
#include "hero/LevelPool.h"
#include "hero/LevelSelector.h"
#include "hero/PinLong.h"
#include "hero/Princess.h"
#include "hero/SoundManager.h"
#include "hero/UIManager.h"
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

void PlaceHeroServices() {
    PlaceSharedServices();
    HeroPuzzleLevelChecker::Place();
    HeroGame::SoundManager::Place();
}

engine::GameObject* Backdrop(const char* name, const char* sprite) {
    engine::GameObject* bg = engine::GameObject::Create(name);
    auto* sr = bg->AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::SpriteCache::Get(sprite);
    sr->sortingOrder = -100;
    // 540 x 960 pixels at 100 per unit, stretched over the 9 x 16 units in view.
    bg->transform()->SetPosition({0, 0, 5});
    bg->transform()->SetLocalScale({9.0f / 5.4f * 1.02f, 16.0f / 9.6f * 1.02f, 1});
    return bg;
}

void Liquid(const char* name, int group, engine::Color core, engine::Color edge, engine::Color surface) {
    auto* r = engine::GameObject::Create(name)->AddComponent<engine::LiquidRenderer>();
    r->group = group;
    r->coreColor = core;
    r->edgeColor = edge;
    r->surfaceColor = surface;
    r->sortingOrder = 5;
}

engine::Button* HudButton(engine::Transform* parent, const char* name, const char* label, engine::Vector2 at, const char* look,
                          std::function<void()> click, engine::Vector2 size = {220, 84}) {
    engine::Button* b = UIBuilder::CreateButton(parent, name, label, size, at, engine::SpriteCache::Get(look), engine::Color::white(), 30);
    b->onClick.AddListener(std::move(click));
    return b;
}

engine::GameObject* ResultPanel(engine::Transform* root, const char* name, const char* title, engine::Color tint) {
    engine::RectTransform* panel = UIBuilder::CreatePanel(root, name, engine::Color(0, 0, 0, 0.55f));
    UIBuilder::CreateImage(panel->transform(), "Frame", engine::SpriteCache::Get("UI/popup_frame"), {600, 520}, {0, 40})->color = tint;
    OutlinedLabel(panel->transform(), "Title", title, 60, {560, 100}, {0, 220});
    panel->gameObject()->SetActive(false);
    return panel->gameObject();
}

}  // namespace

void BuildHeroGame() {
    CreateMainCamera(engine::Color::FromBytes(30, 26, 60));
    if (auto* cam = engine::Camera::main()) cam->orthographicSize = kHeroCameraSize;
    PlaceHeroServices();

    engine::GameObject* bg1 = Backdrop("Background 1", "Hero/background");
    engine::GameObject* bg2 = Backdrop("Background 2", "Hero/background_cave");
    engine::GameObject* bg3 = Backdrop("Background 3", "Hero/background_lava");
    bg2->SetActive(false);
    bg3->SetActive(false);
    Liquid("Water", 0, engine::Color::FromBytes(30, 110, 230, 235), engine::Color::FromBytes(70, 170, 255, 220),
           engine::Color::FromBytes(200, 240, 255, 240));
    Liquid("Lava", 1, engine::Color::FromBytes(230, 70, 10, 245), engine::Color::FromBytes(255, 150, 30, 235),
           engine::Color::FromBytes(255, 230, 120, 250));

    // The interface: level number, coins, lives, and the two result panels.
    engine::Canvas* canvas = UIBuilder::CreateCanvas("Canvas", 10);
    engine::Transform* root = canvas->transform();
    engine::GameObject* uiObject = engine::GameObject::Create("UIManager");
    uiObject->SetActive(false);
    auto* ui = uiObject->AddComponent<UIManager>();
    ui->levelText = OutlinedLabel(root, "LevelText", "LEVEL", 44, {300, 70}, {0, 590});
    UIBuilder::CreateImage(root, "CoinIcon", engine::SpriteCache::Get("UI/coin"), {56, 56}, {-310, 590});
    ui->coinGamePlayText = OutlinedLabel(root, "CoinText", "0", 36, {160, 60}, {-200, 590}, engine::TextAnchor::MiddleLeft);
    for (int i = 0; i < 3; ++i) {
        engine::UIImage* heart = UIBuilder::CreateImage(root, "Life" + std::to_string(i + 1), engine::SpriteCache::Get("UI/heart"), {52, 52},
                                                        {200.0f + 58.0f * static_cast<float>(i), 590});
        ui->frontLifeInGame[static_cast<std::size_t>(i)] = engine::Handle<engine::GameObject>(heart->gameObject());
    }
    engine::Transform* buttons = UIBuilder::CreateElement(root, "Buttons", {720, 1280}, {0, 0})->transform();
    HudButton(buttons, "Home", "Home", {-250, -590}, "UI/button_blue", [] { if (auto* u = UIManager::_instance.get()) u->BackHomeFromGamePlay(); }, {180, 76});
    HudButton(buttons, "Replay", "Replay", {250, -590}, "UI/button_orange", [] { if (auto* u = UIManager::_instance.get()) u->ReplayGame(); }, {180, 76});
    engine::Text* notice = OutlinedLabel(root, "PinsMissing", "", 30, {640, 90}, {0, -500});

    engine::GameObject* win = ResultPanel(root, "ResultPanel", "Level clear!", engine::Color::FromBytes(255, 230, 150));
    ui->coinBonusText = OutlinedLabel(win->transform(), "Bonus", "+ 0", 48, {400, 80}, {0, 100});
    HudButton(win->transform(), "NextLevel", "Next", {0, -40}, "UI/button_green", [] { if (auto* u = UIManager::_instance.get()) u->NextLevel(); });
    HudButton(win->transform(), "Home", "Home", {0, -140}, "UI/button_blue", [] { if (auto* u = UIManager::_instance.get()) u->BackHomeFromGamePlay(); });
    ui->resultPanel = engine::Handle<engine::GameObject>(win);
    engine::GameObject* lose = ResultPanel(root, "GameOverPanel", "Level failed", engine::Color::FromBytes(200, 200, 255));
    ui->coinGameOverText = OutlinedLabel(lose->transform(), "Coins", "0", 44, {400, 80}, {0, 100});
    engine::Button* replay = HudButton(lose->transform(), "Replay", "Replay", {0, -40}, "UI/button_orange", [] { if (auto* u = UIManager::_instance.get()) u->ReplayGame(); });
    HudButton(lose->transform(), "Home", "Home", {0, -140}, "UI/button_blue", [] { if (auto* u = UIManager::_instance.get()) u->BackHomeFromGamePlay(); });
    ui->replayBtn = engine::Handle<engine::GameObject>(replay->gameObject());
    ui->gameOverPanel = engine::Handle<engine::GameObject>(lose);
    // The level choice comes first: the loader below reads what it stored.
    uiObject->SetActive(true);

    engine::GameObject::Create("LevelPool")->AddComponent<HeroGame::LevelPool>();
    engine::GameObject* gmObject = engine::GameObject::Create("GameManager");
    auto* gm = gmObject->AddComponent<HeroGame::GameManager>();
    gm->showGameOver = [] { if (auto* u = UIManager::_instance.get()) u->ShowGameOver(); };
    gm->showGameClear = [] { if (auto* u = UIManager::_instance.get()) u->ShowGameClear(); };
    gm->showCoin = [] (int coin) { if (auto* u = UIManager::_instance.get()) u->ShowCoinText(coin); };
    gm->showLife = [] (int life) { if (auto* u = UIManager::_instance.get()) u->UpdateLife(life); };

    engine::GameObject* puzzle = engine::GameObject::Create("PuzzleManager");
    puzzle->SetActive(false);
    auto* pm = puzzle->AddComponent<PuzzleManager>();
    pm->heroLevel = engine::PlayerPrefs::GetInt(Keys::CurrentLevel, 0);
    pm->notice = engine::Handle<engine::Text>(notice);
    puzzle->SetActive(true);

    engine::GameObject* loader = engine::GameObject::Create("LevelManager");
    loader->SetActive(false);
    auto* lm = loader->AddComponent<LevelManager>();
    lm->bg1 = engine::Handle<engine::GameObject>(bg1);
    lm->bg2 = engine::Handle<engine::GameObject>(bg2);
    lm->bg3 = engine::Handle<engine::GameObject>(bg3);
    std::string error;
    lm->levelTypeLst = LevelManager::LoadLevelTypes(&error);
    if (!error.empty()) engine::Debug::LogError(error);
    lm->onLevelMissing = [](const std::string&) {
        // Nothing to play: back to the home screen rather than an empty, endless level.
        engine::Tweens::DelayedCall(0.1f, [] { engine::SceneManager::LoadScene("MainHome"); });
    };
    loader->SetActive(true);
    if (HeroGame::SoundManager* sound = HeroGame::SoundManager::Instance.get()) sound->PlayMusic("music_level_2");
}

void BuildHeroHome() {
    CreateMainCamera(engine::Color::FromBytes(30, 26, 60));
    PlaceHeroServices();
    // First run of the mode: coins, lives and the first open level.
    if (engine::PlayerPrefs::GetInt(Keys::StartGame, 0) == 0) {
        engine::PlayerPrefs::SetInt(Keys::StartGame, 1);
        engine::PlayerPrefs::SetInt(Keys::Coin, 200);
        engine::PlayerPrefs::SetInt(Keys::Life, 3);
        engine::PlayerPrefs::SetInt(Keys::LockLevel, 1);
        engine::PlayerPrefs::Save();
    }
    engine::Transform* root = BuildScreen("Hero/background", "Hero Rescue", "LEVEL " + std::to_string(engine::PlayerPrefs::GetInt(Keys::LockLevel, 0)), {});
    // The selector finds its slots below itself, in "Holder".
    engine::GameObject* selectorObject = UIBuilder::CreateElement(root, "LevelSelector", {720, 1280}, {0, 0})->gameObject();
    selectorObject->SetActive(false);
    auto* selector = selectorObject->AddComponent<HeroGame::LevelSelector>();
    selector->unlockLevel = engine::SpriteCache::Get("UI/button_green");
    selector->lockLevel = engine::SpriteCache::Get("UI/lock");
    const int shipped = static_cast<int>(LevelManager::LoadLevelTypes().size());
    selector->totalPage = std::max(1, (shipped + HeroGame::LevelSelector::kSlots - 1) / HeroGame::LevelSelector::kSlots);
    selector->openLevel = [](int level) {
        engine::PlayerPrefs::SetInt(Keys::CurrentLevel, level);
        engine::SceneManager::LoadScene("MainGame");
    };
    engine::RectTransform* holder = UIBuilder::CreateElement(selectorObject->transform(), "Holder", {640, 640}, {0, 20});
    for (int j = 0; j < HeroGame::LevelSelector::kSlots; ++j) {
        const float x = -240.0f + 120.0f * static_cast<float>(j % 5), y = 240.0f - 130.0f * static_cast<float>(j / 5);
        engine::Button* slot = UIBuilder::CreateButton(holder->transform(), "Level" + std::to_string(j + 1), "", {104, 104}, {x, y},
                                                       nullptr, engine::Color::white(), 30);
        UIBuilder::CreateImage(slot->transform(), "Panel", engine::SpriteCache::Get("UI/button_green"), {104, 104}, {0, 0});
        OutlinedLabel(slot->transform(), "LevelText", std::to_string(j + 1), 40, {100, 60}, {0, 0});
        slot->onClick.AddListener([selector = engine::Handle<HeroGame::LevelSelector>(selector), j] {
            if (auto* s = selector.get()) s->LoadLevel(j + 1);
        });
    }
    selector->pageText = OutlinedLabel(root, "PageText", "PAGE 1", 36, {300, 60}, {0, -360});
    HudButton(root, "PrePage", "<", {-220, -360}, "UI/button_blue", [h = engine::Handle<HeroGame::LevelSelector>(selector)] { if (auto* s = h.get()) s->PrePage(); }, {100, 80});
    HudButton(root, "NextPage", ">", {220, -360}, "UI/button_blue", [h = engine::Handle<HeroGame::LevelSelector>(selector)] { if (auto* s = h.get()) s->NextPage(); }, {100, 80});
    HudButton(root, "Back", "Back", {0, -500}, "UI/button_orange", [] { engine::SceneManager::LoadScene("main"); });
    selectorObject->SetActive(true);
}

void StartHeroLevel(int level) {
    PuzzleManager::forceInstalled = true;
    HeroPuzzleLevelChecker& checker = HeroPuzzleLevelChecker::Place();
    checker.EnsureStarted();
    checker.isReplayButtonClicked = true;
    checker.currentHeroPuzzleLevel = level;
    checker.currentHeroPuzzleINDEX = checker.GetIndexOfLevel(level);
    engine::SceneManager::LoadScene("MainGame");
}

nlohmann::json HeroSnapshot() {
    const HeroGame::GameManager* gm = HeroGame::GameManager::instance.get();
    const LevelManager* lm = LevelManager::_instance.get();
    if (!gm || !lm) return nullptr;
    nlohmann::json pins = nlohmann::json::array();
    for (auto* pin : engine::Engine::Current().FindObjectsOfType<HeroGame::PinLong>(true)) {
        std::string path;
        for (const engine::Transform* t = pin->transform(); t; t = t->parent()) path = t->gameObject().name() + (path.empty() ? "" : "/" + path);
        pins.push_back({{"path", path}, {"pulled", pin->isMoving || pin->pulled}, {"moving", pin->isMoving && !pin->pulled}});
    }
    nlohmann::json actors = nlohmann::json::array();
    for (auto* c : engine::Engine::Current().FindObjectsOfType<HeroGame::Character>()) {
        const engine::Vector2 p = c->position();
        actors.push_back({{"tag", c->gameObject()->tag()}, {"x", std::round(p.x * 100) / 100}, {"y", std::round(p.y * 100) / 100},
                          {"alive", !c->isDied}, {"state", HeroGame::PlayerStateName(c->state)}, {"animation", c->animation()}});
    }
    return {{"level", lm->currentLevel}, {"type", std::string(HeroGame::Manager::LevelTypeName(lm->CurrentType()))},
            {"isGameOver", gm->isGameOver}, {"isGameWin", gm->isGameWin}, {"currentCoin", gm->currentCoin},
            {"life", gm->_life}, {"totalGoblin", gm->_totalGoblin}, {"goblinsKilled", gm->_totalGoblinKilled},
            {"dragStarted", PuzzleManager::_isDragStarted.value()}, {"pins", pins}, {"actors", actors}};
}

}  // namespace Glintfield::Scenes

namespace Glintfield::Scenes {

namespace {

// A swipe on the pin in its pulling direction: from its middle, 0.3 screen widths in 0.15 s.
bool PullSwipe(const std::string& path, engine::Vector2& from, engine::Vector2& to, std::string& error) {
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
    const float length = 0.3f * static_cast<float>(engine::Screen::width());
    from = {s.x, s.y};
    to = {s.x + d.x * length, s.y + d.y * length};
    return true;
}

}  // namespace

void RegisterHeroDriver(engine::Driver& driver) {
    driver.snapshot().AddSection("hero", [] { return HeroSnapshot(); });
    driver.script().AddStep(
        "pull", {[](const nlohmann::json& s) {
                     return s.at("pull").is_string() ? std::string() : std::string("field 'pull': expected the path of a pin, like \"Level 1/Pin 1\"");
                 },
                 [](const nlohmann::json& s) -> engine::StepTask {
                     const std::string path = s.at("pull").get<std::string>();
                     auto phase = std::make_shared<int>(-1);
                     auto points = std::make_shared<std::pair<engine::Vector2, engine::Vector2>>();
                     return [path, phase, points](std::string& error) {
                         engine::InputModule* in = engine::InputModule::Current();
                         if (!in) {
                             error = "no input module";
                             return engine::StepState::Failed;
                         }
                         constexpr int kMoves = 9;
                         const int i = (*phase)++;
                         if (i < 0) {
                             if (!PullSwipe(path, points->first, points->second, error)) return engine::StepState::Failed;
                             in->Push(engine::PointerEvent{engine::PointerAction::Down, points->first, 0});
                         } else if (i < kMoves) {
                             in->Push(engine::PointerEvent{engine::PointerAction::Move,
                                                           engine::Vector2::Lerp(points->first, points->second, static_cast<float>(i + 1) / kMoves), 0});
                         } else if (i == kMoves) {
                             in->Push(engine::PointerEvent{engine::PointerAction::Up, points->second, 0});
                         } else {
                             return engine::StepState::Done;
                         }
                         return engine::StepState::Running;
                     };
                 }});
}

}  // namespace Glintfield::Scenes
