/*
 * Builds the start-up, title and match-3 scenes in code and ties every scene of the game to the
 * name it is loaded by. Each builder here starts with a camera and the shared services, then adds
 * its components and its interface. The title's buttons run GUIEvents actions, while the match-3
 * scene is put together in a fixed order, because later steps look up objects that earlier ones
 * made. The hero and demo scenes are built elsewhere and only registered here.
 */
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
#include "match3/core/LevelManager.h"
#include "match3/level/LoadingManager.h"
#include "scenes/EngineDemoScene.h"
#include "scenes/LevelMapView.h"
#include "scenes/LevelMenus.h"
#include "scenes/MapOnly.h"
#include "scenes/GameHost.h"
#include "scenes/HeroScenes.h"
#include "scenes/PuzzleScreen.h"
#include "scenes/Match3Glue.h"
#include "scenes/MapTopBar.h"
#include "scenes/SceneKit.h"
#include "scenes/LanguageDropdown.h"
#include "scenes/SoundGlue.h"
#include "scenes/TutorialOverlay.h"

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

void BuildTitle() {
    CreateMainCamera(engine::Color::FromBytes(24, 40, 70));
    PlaceSharedServices();
    PlaceSoundPlayers();
    engine::Transform* root = BuildScreen("Map/background", "Glintfield", "Match, swap and sparkle!", {});
    // The title-screen buttons carry GUIEvents; the button object's name picks its behaviour.
    engine::Transform* column = root->Find("Buttons");
    // One row per button: object name, label, the GUIEvents method that a click runs, and the
    // button picture.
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
    // Buttons are 96 high and 116 apart, which leaves a gap of 20: the four rows land at y 300,
    // 184, 68 and -48.
    float y = 300;
    for (const Entry& entry : entries) {
        engine::Button* b = engine::UIBuilder::CreateButton(column, entry.name, entry.label, {480, 96}, {0, y},
                                                            engine::SpriteCache::Get(entry.look), engine::Color::white(), 34);
        auto* events = b->gameObject()->AddComponent<GUIEvents>();
        // The method pointer is copied into the listener because the entries array is gone once
        // this function returns. The events component sits on the button's own object.
        b->onClick.AddListener([events, action = entry.action] { (events->*action)(); });
        y -= 116;
    }
    engine::Text* version = engine::UIBuilder::CreateText(root, "Version", "", 24, {600, 40}, {0, -600},
                                                          engine::TextAnchor::MiddleCenter, engine::Color(1, 1, 1, 0.7f));
    version->gameObject()->AddComponent<GUIEvents>();
    // Both keep their authored text in every language.
    Localize(root->Find("Title"), Scripts::Localization::TextIds::KeptTitle);
    Localize(version->transform(), Scripts::Localization::TextIds::KeptVersion);
    // The settings panel of the title screen is the match-3 one.
    engine::UIBuilder::CreateCanvas("CanvasGlobal", 10);
    BuildLevelMenus();
}

// The map opens at the last level number, raised to at least 1, so a stored 0 still gives level 1.
// The level controller must be in place before the map is handed to it.
void BuildGame() {
    CreateMainCamera(engine::Color::FromBytes(108, 194, 78));
    PlaceSharedServices();
    PlaceSoundPlayers();
    // The map first: the level controller shows and hides it.
    BuildLevelMap(std::max(1, Scripts::Level::LoadingManager::GetLastLevelNum()));
    BuildEconomy();
    PlaceLevelController();
    // Only a LevelsMap without a parent counts, so a nested object of the same name is passed
    // over. Without a level manager the search is skipped.
    if (Scripts::Core::LevelManager* lm = Scripts::Core::LM()) {
        for (const auto& o : engine::Engine::Current().objects()) {
            if (o->name() == "LevelsMap" && !o->transform()->parent()) lm->LevelsMap = o->handle();
        }
    }
    BuildLevelMenus();
    // The hero-puzzle cards open from a button of the map's own bar.
    if (engine::GameObject* canvas = engine::GameObject::Find("CanvasGlobal")) PlacePuzzleScreenButton(canvas->transform());
    PlaceTutorial();
}

}  // namespace

void RegisterGameScenes(engine::Engine& engine) {
    Scripts::Core::LevelFlow::Install();
    // These strings are the keys that SceneManager::LoadScene takes. The hero home's Back button
    // loads "main", for instance, so a name changed here has to change at its callers too.
    engine.RegisterScene(GameHost::kStartupScene, BuildStartup);
    engine.RegisterScene("MainHome", BuildHeroHome);
    engine.RegisterScene("MainGame", BuildHeroGame);
    engine.RegisterScene("main", BuildTitle);
    engine.RegisterScene("game", BuildGame);
    engine.RegisterScene(kEngineDemoScene, BuildEngineDemo);
}

}  // namespace Glintfield::Scenes
