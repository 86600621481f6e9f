#include <string>

#include "scenes/Match3Glue.h"
#include "scenes/BoardEffects.h"
#include "scenes/LevelHud.h"

#include "core/GUIEvents.h"
#include "core/GUIUtils.h"
#include "core/InitScript.h"
#include "match3/gui/AnimationEventManager.h"
#include "match3/gui/MenuReference.h"
#include "scenes/LevelMenus.h"
#include "scenes/MenuSnapshot.h"
#include "core/Keys.h"
#include "match3/core/BoardSession.h"
#include "match3/core/DebugHotkeys.h"
#include "match3/core/LevelManager.h"
#include "match3/level/LoadingManager.h"
#include "platform/driver/Driver.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/json/JsonUtility.h"
#include "platform/render/Camera.h"
#include "platform/store/PlayerPrefs.h"

namespace Glintfield::Scenes {
namespace {

using Scripts::Core::GameState;
using Scripts::Core::LevelManager;

// The board screen's banner names the level while the menus' pre-play banner starts play. A level
// that no level-start popup named (a new player's first level starts at once) holds play until the
// banner has been seen: its lesson would cover it at once.
constexpr float kNamingSeconds = 1.6f;

void ConnectPrePlay() {
    LevelManager* lm = Scripts::Core::LM();
    Scripts::GUI::MenuReference* menus = Scripts::GUI::MenuReference::THIS.get();
    if (!lm || !menus || !menus->Menu("PrePlay")) return;
    auto banner = lm->showPrePlay;
    lm->showPrePlay = [banner] {
        // The banner is hidden until now, so it is found through its (shown) board screen.
        if (engine::GameObject* hud = engine::GameObject::Find("LevelHud")) {
            if (engine::Transform* t = hud->transform()->Find("PrePlay")) t->gameObject().SetActive(true);
        }
        auto startPlay = [banner] {
            if (Scripts::GUI::MenuReference* m = Scripts::GUI::MenuReference::THIS.get(); m && m->Menu("PrePlay")) m->Show("PrePlay");
            else if (banner) banner();
        };
        LevelManager* controller = Scripts::Core::LM();
        if (!controller || Scripts::Core::InitScript::openLevel == controller->currentLevel) {
            startPlay();
            return;
        }
        controller->Invoke("NameTheLevel", [startPlay] {
            // A restart or the map meanwhile owns the level.
            if (LevelManager::GetGameStatus() == GameState::WaitForPopup) startPlay();
        }, kNamingSeconds);
    };
}

// Rebuilds the board screen whenever a level's boards have been built.
class LevelScreen : public engine::Component {
public:
    void Awake() override {
        loaded_ = LevelManager::OnLevelLoaded.Subscribe([this] {
            if (LevelManager::GetGameStatus() != GameState::PrepareGame) return;
            screenShown_ = true;
            BuildLevelHud();
            BuildBoosterBar();
            ConnectPrePlay();
        });
    }

    // Back on the map the board screen goes.
    void Update() override {
        if (!screenShown_ || LevelManager::GetGameStatus() != GameState::Map) return;
        screenShown_ = false;
        for (const char* screen : {"LevelHud", "BoosterBar"}) {
            if (engine::GameObject* go = engine::GameObject::Find(screen)) engine::Destroy(go);
        }
    }

private:
    engine::EventSubscription loaded_;
    bool screenShown_ = false;
};

}  // namespace

void PlaceLevelController() {
    engine::Camera* cam = engine::Camera::main();
    engine::GameObject* host = cam ? cam->gameObject() : engine::GameObject::Create("LevelManager");
    // Developer keys act before the level reads its own input.
    host->AddComponent<Scripts::Core::DebugHotkeys>();
    LevelManager* lm = Scripts::Core::BoardSession::InstallController(*host);
    lm->enterMapOnStart = true;
    lm->FieldsParent = engine::GameObject::Create("FieldsParent")->handle();
    lm->Level = engine::GameObject::Create("Level")->handle();
    lm->LevelsMap = engine::GameObject::Find("LevelsMap") ? engine::GameObject::Find("LevelsMap")->handle()
                                                          : engine::Handle<engine::GameObject>();
    host->AddComponent<LevelScreen>();
    PlaceScoreCanvas();
    Scripts::GUI::GUIEvents::isMatch3Playing = [] { return LevelInPlay(); };
}

bool LevelInPlay() {
    const GameState state = LevelManager::GetGameStatus();
    return (state == GameState::Playing || state == GameState::Tutorial) && Scripts::Core::LM();
}

bool StartMatch3Level(int n, std::string& error) {
    const int last = Scripts::Level::LoadingManager::GetLastLevelNum();
    if (n < 1 || n > last) {
        error = "there is no level " + std::to_string(n) + " (levels 1.." + std::to_string(last) + ")";
        return false;
    }
    // A broken level file is reported here, before a life is spent on it.
    if (!Scripts::Level::LoadingManager::LoadForPlay(n, &error)) {
        if (error.empty()) error = "level " + std::to_string(n) + " cannot be loaded";
        return false;
    }
    error.clear();
    engine::Engine& e = engine::Engine::Current();
    if (e.activeSceneName() != "game") e.LoadSceneNow("game");
    LevelManager* lm = Scripts::Core::LM();
    if (!lm) {
        error = "the match-3 scene has no level controller";
        return false;
    }
    // The controller enters its first state (a first run starts level 1 by itself there).
    lm->StartFlow();
    engine::PlayerPrefs::SetInt(Scripts::Core::Keys::OpenLevel, n);
    engine::PlayerPrefs::Save();
    // The level-start popup's own path when the menus are there: the popup opens on level n and its
    // Play button is pressed (the boosters chosen on it are placed).
    Scripts::GUI::MenuReference* menus = Scripts::GUI::MenuReference::THIS.get();
    engine::GameObject* popup = menus ? menus->Menu("MenuPlay") : nullptr;
    auto* popupEvents = popup ? popup->GetComponent<Scripts::GUI::AnimationEventManager>() : nullptr;
    Scripts::Core::InitScript* economy = Scripts::Core::InitScript::Instance.get();
    if (lm->GameStatus == GameState::Map && popupEvents && economy) {
        economy->OpenMenuPlay(n);
        popupEvents->Play();
        if (lm->GameStatus == GameState::Map) {
            error = "no lives left to start level " + std::to_string(n);
            return false;
        }
        return true;
    }
    if (lm->GameStatus == GameState::Map) {
        LevelManager::MenuPlayEvent();
        lm->LoadLevel();
    }
    if (!Scripts::GUI::GUIUtils::StartGame()) {
        error = "no lives left to start level " + std::to_string(n);
        return false;
    }
    return true;
}

void RegisterMatch3Driver(engine::Driver& driver) {
    // "match3" first: the board section goes inside it.
    driver.snapshot().AddSection("match3", [] { return Scripts::Core::LevelSnapshot(); });
    driver.snapshot().AddSection("match3.board", [] { return Scripts::Core::BoardSnapshot(); });
    driver.snapshot().AddSection("match3.preBoosts", [] { return PreBoostsSnapshot(); });
    driver.snapshot().AddSection("match3.armedBoost", [] { return ArmedBoostSnapshot(); });
    driver.snapshot().AddSection("menus", [] { return MenusSnapshot(); });
    driver.snapshot().AddSection("map", [] { return MapSnapshot(); });
    driver.script().AddStep(
        "swap",
        {[](const nlohmann::json& s) {
             const auto& v = s.at("swap");
             auto coordinate = [](const nlohmann::json& v) { return engine::JsonUtility::IntegerIn(v, -1000, 1000).has_value(); };
             auto cell = [&](const nlohmann::json& c) {
                 return c.is_array() && c.size() == 2 && coordinate(c[0]) && coordinate(c[1]);
             };
             return v.is_array() && v.size() == 2 && cell(v[0]) && cell(v[1])
                        ? std::string()
                        : std::string("field 'swap': expected [[col, row], [col, row]] of two board squares");
         },
         [](const nlohmann::json& s) -> engine::StepTask {
             const auto& v = s.at("swap");
             const int c1 = v[0][0].get<int>(), r1 = v[0][1].get<int>(), c2 = v[1][0].get<int>(), r2 = v[1][1].get<int>();
             return [c1, r1, c2, r2](std::string& error) {
                 std::string why;
                 if (Scripts::Core::SwapByCoordinates(c1, r1, c2, r2, why)) return engine::StepState::Done;
                 error = "field 'swap': " + why;
                 return engine::StepState::Failed;
             };
         }});
    driver.script().AddStep(
        "start_level",
        {[](const nlohmann::json& s) {
             const auto& v = s.at("start_level");
             return engine::JsonUtility::IntegerIn(v, 1, INT32_MAX) ? std::string()
                                                                   : std::string("field 'start_level': expected a level number >= 1");
         },
         [](const nlohmann::json& s) -> engine::StepTask {
             const int n = s.at("start_level").get<int>();
             auto started = std::make_shared<bool>(false);
             return [n, started](std::string& error) {
                 if (!*started) {
                     std::string why;
                     if (!StartMatch3Level(n, why)) {
                         error = "field 'start_level': level " + std::to_string(n) + " cannot start: " + why;
                         return engine::StepState::Failed;
                     }
                     *started = true;
                 }
                 // The step ends once the level is in play.
                 return LevelInPlay() ? engine::StepState::Done : engine::StepState::Running;
             };
         }});
}

}  // namespace Glintfield::Scenes
