#include "scenes/LevelHud.h"

#include <string>

#include "match3/core/BoardSession.h"
#include "match3/core/LevelManager.h"
#include "match3/level/LevelData.h"
#include "match3/level/TargetCounter.h"
#include "match3/targets/ProgressBarScript.h"
#include "match3/targets/TargetGUI.h"
#include "platform/engine/Engine.h"
#include "platform/render/SpriteCache.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIImage.h"
#include "scenes/SceneKit.h"
#include "scenes/StatLabel.h"

namespace Glintfield::Scenes {

using engine::SpriteCache;
using engine::UIBuilder;

void BuildLevelHud() {
    if (engine::GameObject* old = engine::GameObject::Find("LevelHud")) engine::Destroy(old);
    const Scripts::Core::LevelManager* lm = Scripts::Core::LM();
    if (!lm || !lm->levelData) return;
    const Scripts::Level::LevelData& level = *lm->levelData;

    engine::Canvas* canvas = UIBuilder::CreateCanvas("LevelHud", 5);
    engine::UIImage* panel = UIBuilder::CreateImage(canvas->transform(), "Panel", SpriteCache::Get("UI/panel"), {680, 150}, {0, 450});
    engine::Transform* p = panel->transform();

    OutlinedLabel(p, "LimitTitle", level.limitType == Scripts::Core::LIMIT::MOVES ? "Moves" : "Time", 22, {150, 30}, {-250, 40});
    OutlinedLabel(p, "Limit", "", 48, {150, 60}, {-250, -10})->gameObject()->AddComponent<StatLabel>([] {
        return Scripts::Core::LevelSnapshot().value("limit", nlohmann::json(0)).dump();
    });

    OutlinedLabel(p, "ScoreTitle", "Score", 22, {200, 30}, {0, 45});
    OutlinedLabel(p, "Score", "", 34, {220, 44}, {0, 12})->gameObject()->AddComponent<StatLabel>([] {
        return std::to_string(Scripts::Core::LevelManager::Score);
    });
    engine::UIImage* back = UIBuilder::CreateImage(p, "ScoreBar", SpriteCache::Get("UI/progress_back"), {240, 30}, {0, -35});
    engine::UIImage* fill = UIBuilder::CreateImage(back->transform(), "Fill", SpriteCache::Get("UI/progress_fill"), {232, 22});
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->set_fillAmount(0);
    auto* bar = back->gameObject()->AddComponent<Scripts::TargetScripts::ProgressBarScript>();
    bar->image = engine::Handle<engine::UIImage>(fill);
    bar->width = 232;
    for (std::size_t i = 0; i < 3; ++i) {
        engine::UIImage* star = UIBuilder::CreateImage(back->transform(), ("Star" + std::to_string(i + 1)).c_str(),
                                                       SpriteCache::Get("UI/star_filled"), {34, 34}, {116, 4});
        bar->starMarkers[i] = star->gameObject()->handle();
    }

    // One counter per target, on the right.
    const auto targets = level.GetTargetContainersForUI();
    const float step = 90;
    float x = 250 - step * static_cast<float>(targets.size() > 0 ? targets.size() - 1 : 0) / 2;
    for (const auto& counter : targets) {
        engine::UIImage* icon = UIBuilder::CreateImage(p, "Target", SpriteCache::Get("Items/piece_0"), {64, 64}, {x, 14});
        engine::Text* left = OutlinedLabel(icon->transform(), "Count", "", 28, {80, 36}, {0, -46});
        engine::UIImage* check = UIBuilder::CreateImage(icon->transform(), "Check", SpriteCache::Get("UI/check"), {40, 40}, {22, -22});
        auto* gui = icon->gameObject()->AddComponent<Scripts::TargetScripts::TargetGUI>();
        gui->image = engine::Handle<engine::UIImage>(icon);
        gui->text = engine::Handle<engine::Text>(left);
        gui->check = check->gameObject()->handle();
        gui->BindGUI(counter);
        x += step;
    }
}

}  // namespace Glintfield::Scenes
