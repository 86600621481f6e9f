#include <string>

#include "scenes/Match3Glue.h"
#include "scenes/LevelHud.h"

#include "match3/blocks/FieldBoard.h"
#include "match3/core/BoardSession.h"
#include "match3/core/HintSeam.h"
#include "match3/core/LevelManager.h"
#include "platform/driver/Driver.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace Glintfield::Scenes {
namespace {

// Frames the board with a margin, keeping the screen's aspect.
void FitCameraToBoard(const Scripts::Blocks::FieldBoard& board, float squareWidth) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const engine::Vector3 center = board.GetCenter();
    const float width = (static_cast<float>(board.maxCols()) + 1.0f) * squareWidth;
    const float height = (static_cast<float>(board.maxRows()) + 3.0f) * squareWidth;
    const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    cam->orthographicSize = std::max(height / 2.0f, width / aspect / 2.0f);
    cam->transform()->SetPosition({center.x, center.y, cam->transform()->position().z});
}

}  // namespace

bool EnterPlayWhenFilled() {
    using Scripts::Core::GameState;
    Scripts::Core::LevelManager* lm = Scripts::Core::LevelManager::THIS.get();
    if (!lm || !lm->field() || !lm->field()->firstFillDone()) return false;
    if (lm->gameStatus() == GameState::WaitForPopup) {
        lm->gameStatus(GameState::Playing);
        Scripts::Core::StartHintSearch();
    }
    return lm->gameStatus() == GameState::Playing;
}

bool StartMatch3Level(int n, std::string& error) {
    engine::Engine& e = engine::Engine::Current();
    if (e.activeSceneName() != "game") e.LoadSceneNow("game");
    if (engine::GameObject* map = engine::GameObject::Find("LevelsMap")) map->SetActive(false);
    if (!Scripts::Core::StartLevelHeadless(n, &error)) return false;
    Scripts::Core::LevelManager* lm = Scripts::Core::LevelManager::THIS.get();
    if (lm && lm->field()) FitCameraToBoard(*lm->field(), lm->squareWidth);
    BuildLevelHud();
    return true;
}

void RegisterMatch3Driver(engine::Driver& driver) {
    // "match3" first: the board section goes inside it.
    driver.snapshot().AddSection("match3", [] { return Scripts::Core::LevelSnapshot(); });
    driver.snapshot().AddSection("match3.board", [] { return Scripts::Core::BoardSnapshot(); });
    driver.script().AddStep(
        "swap",
        {[](const nlohmann::json& s) {
             const auto& v = s.at("swap");
             auto cell = [](const nlohmann::json& c) {
                 return c.is_array() && c.size() == 2 && c[0].is_number_integer() && c[1].is_number_integer();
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
             return v.is_number_integer() && v.get<int>() >= 1 ? std::string() : std::string("field 'start_level': expected a level number >= 1");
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
                 // The step ends once the board is filled and the level is in play.
                 return EnterPlayWhenFilled() ? engine::StepState::Done : engine::StepState::Running;
             };
         }});
}

}  // namespace Glintfield::Scenes
