#include <string>

#include "scenes/Match3Glue.h"

#include "match3/blocks/FieldBoard.h"
#include "match3/core/BoardSession.h"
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

bool StartMatch3Level(int n, std::string& error) {
    engine::Engine& e = engine::Engine::Current();
    if (e.activeSceneName() != "game") e.LoadSceneNow("game");
    if (engine::GameObject* map = engine::GameObject::Find("LevelsMap")) map->SetActive(false);
    if (!Scripts::Core::StartLevelHeadless(n, &error)) return false;
    Scripts::Core::LevelManager* lm = Scripts::Core::LevelManager::THIS.get();
    if (lm && lm->field()) FitCameraToBoard(*lm->field(), lm->squareWidth);
    return true;
}

void RegisterMatch3Driver(engine::Driver& driver) {
    driver.snapshot().AddSection("match3.board", [] { return Scripts::Core::BoardSnapshot(); });
    driver.script().AddStep(
        "start_level",
        {[](const nlohmann::json& s) {
             const auto& v = s.at("start_level");
             return v.is_number_integer() && v.get<int>() >= 1 ? std::string() : std::string("field 'start_level': expected a level number >= 1");
         },
         [](const nlohmann::json& s) -> engine::StepTask {
             const int n = s.at("start_level").get<int>();
             return [n](std::string& error) {
                 std::string why;
                 if (StartMatch3Level(n, why)) return engine::StepState::Done;
                 error = "field 'start_level': level " + std::to_string(n) + " cannot start: " + why;
                 return engine::StepState::Failed;
             };
         }});
}

}  // namespace Glintfield::Scenes
