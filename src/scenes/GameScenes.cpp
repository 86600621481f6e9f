#include "scenes/GameScenes.h"

#include <algorithm>

#include "core/CrosssceneData.h"
#include "core/GUIEvents.h"
#include "core/Keys.h"
#include "core/Loading.h"
#include "core/RestartLevel.h"
#include "core/TextIds.h"
#include "match3/core/LevelFlow.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/render/SpriteCache.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIBuilder.h"
#include "scenes/EngineDemoScene.h"
#include "scenes/GameHost.h"
#include "scenes/Match3Glue.h"
#include "scenes/MapTopBar.h"
#include "scenes/SceneKit.h"
#include "scenes/LanguageDropdown.h"
#include "scenes/SettingsPanel.h"
#include "scenes/SoundGlue.h"

namespace Glintfield::Scenes {
namespace {

using Scripts::Core::CrosssceneData;
using Scripts::GUI::GUIEvents;
namespace Keys = Scripts::Core::Keys;

void Load(const char* scene) { engine::SceneManager::LoadScene(scene); }

void BuildStartup() {
    CreateMainCamera(engine::Color::FromBytes(24, 20, 48));
    PlaceSharedServices();
    engine::GameObject::Create("Loading")->AddComponent<Scripts::Core::Loading>();
    BuildScreen("Map/background", "Glintfield", "Loading...", {});
}

void BuildMainHome() {
    CreateMainCamera(engine::Color::FromBytes(30, 26, 60));
    PlaceSharedServices();
    BuildScreen("Hero/background", "MainHome", "Hero-puzzle home",
                {{"ChooseLevel", "Play hero level", [] { engine::Tweens::DelayedCall(0.5f, [] { Load("MainGame"); }); }}});
}

void BuildMainGame() {
    CreateMainCamera(engine::Color::FromBytes(30, 26, 60));
    PlaceSharedServices();
    auto leave = [] {
        CrosssceneData::openNextLevel = true;
        Load("game");
    };
    BuildScreen("Hero/background", "MainGame", "Hero-puzzle play",
                {{"Home", "Home", leave}, {"NextLevel", "Next level", leave}, {"Replay", "Replay", [] { Load("MainGame"); }}});
}

void BuildTitle() {
    CreateMainCamera(engine::Color::FromBytes(24, 40, 70));
    PlaceSharedServices();
    PlaceSoundPlayers();
    engine::Transform* root = BuildScreen("Map/background", "main", "Match-3 title screen", {});
    // The title-screen buttons carry GUIEvents; the button object's name picks its behaviour.
    engine::Transform* column = root->Find("Buttons");
    struct Entry {
        const char* name;
        const char* label;
        void (GUIEvents::*action)();
        const char* look;
    };
    const Entry entries[] = {{"Play", "Play", &GUIEvents::Play, "UI/button_green"},
                             {"HeroRescue", "Hero Rescue", &GUIEvents::HeroRescue, "UI/button_orange"},
                             {"Settings", "Settings", &GUIEvents::Settings, "UI/button_blue"},
                             {"SignIn", "Sign in", &GUIEvents::SignIn, "UI/button_blue"}};
    float y = 300;
    for (const Entry& entry : entries) {
        engine::Button* b = engine::UIBuilder::CreateButton(column, entry.name, entry.label, {480, 96}, {0, y},
                                                            engine::SpriteCache::Get(entry.look), engine::Color::white(), 34);
        auto* events = b->gameObject()->AddComponent<GUIEvents>();
        b->onClick.AddListener([events, action = entry.action] { (events->*action)(); });
        y -= 116;
    }
    engine::Text* version = engine::UIBuilder::CreateText(root, "Version", "", 24, {600, 40}, {0, -600},
                                                          engine::TextAnchor::MiddleCenter, engine::Color(1, 1, 1, 0.7f));
    version->gameObject()->AddComponent<GUIEvents>();
    // Both keep their authored text in every language.
    Localize(root->Find("Title"), Scripts::Localization::TextIds::KeptTitle);
    Localize(version->transform(), Scripts::Localization::TextIds::KeptVersion);
    BuildSettingsPanel();
}

void BuildGame() {
    CreateMainCamera(engine::Color::FromBytes(40, 70, 120));
    PlaceSharedServices();
    PlaceSoundPlayers();
    BuildEconomy();
    // The map view; a level hides it while its board is shown.
    engine::Transform* map = BuildScreen("Map/background", "game", "Match-3 map and board",
                {{"PlayLevel", "Play level", [] {
                      std::string error;
                      if (!StartMatch3Level(std::max(1, engine::PlayerPrefs::GetInt(Keys::OpenLevel, 1)), error))
                          engine::Debug::LogError(error);
                  }},
                 {"FoundPinContinue", "Found pin: continue", [] { Load("MainGame"); }},
                 {"OpenPuzzleLevel", "Open puzzle level", [] { Load("MainGame"); }},
                 {"NextLevel", "Next level", [] {
                      const int level = engine::PlayerPrefs::GetInt(Keys::OpenLevel, 1);
                      engine::PlayerPrefs::SetInt(Keys::OpenLevel, level + 1);
                      CrosssceneData::openNextLevel = true;
                      Load("game");
                  }},
                 {"BackToMap", "Back to map", [] { Load("game"); }},
                 {"CloseSettings", "Settings closed on map", [] { Load("main"); }},
                 {"Restart", "Restart level", [] { Scripts::Core::RestartLevel::Restart(); }}});
    map->set_name("LevelsMap");
    BuildSettingsPanel();
    PlaceLevelController();
}

}  // namespace

void RegisterGameScenes(engine::Engine& engine) {
    Scripts::Core::LevelFlow::Install();
    engine.RegisterScene(GameHost::kStartupScene, BuildStartup);
    engine.RegisterScene("MainHome", BuildMainHome);
    engine.RegisterScene("MainGame", BuildMainGame);
    engine.RegisterScene("main", BuildTitle);
    engine.RegisterScene("game", BuildGame);
    engine.RegisterScene(kEngineDemoScene, BuildEngineDemo);
}

}  // namespace Glintfield::Scenes
