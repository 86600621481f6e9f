/*
 * Builds the canvas over the board for the level in play: the limit, the score bar with its stars,
 * the target counters, and the hidden words and banners of the level's end. BuildLevelHud reads
 * the level from the LevelManager and then hands handles and callbacks back to it, so the manager
 * can show the end objects, start play and launch sparks. The manager and its level data must
 * exist before the call, and a new call replaces the earlier canvas.
 */
#include "scenes/LevelHud.h"

#include <algorithm>
#include <string>

#include "core/ISoundEffects.h"
#include "match3/core/BoardSession.h"
#include "match3/core/DebugHotkeys.h"
#include "match3/core/LevelManager.h"
#include "match3/gui/Counter_.h"
#include "match3/gui/LevelWord.h"
#include "match3/gui/TrailEffect.h"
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
#include "scenes/BoardEffects.h"
#include "scenes/SceneKit.h"

namespace Glintfield::Scenes {

using engine::SpriteCache;
using engine::UIBuilder;
using Scripts::Core::GameState;
using Scripts::GUI::Counter_;
using Scripts::GUI::LevelWord;

namespace {

// A big outlined word in the middle of the screen, hidden until the level flow shows it.
engine::GameObject* Word(engine::Transform* parent, const char* name, const std::string& text, float size, float y,
                         engine::Color fill) {
    // The box height follows the font size, so size 66 gives about 106. The width stays 700, and a
    // longer line overflows it instead of wrapping.
    engine::Text* t = OutlinedLabel(parent, name, text, size, {700, size * 1.6f}, {0, y});
    t->color = fill;
    t->outlineWidth = 5;
    t->outlineColor = engine::Color::FromBytes(70, 24, 70);
    t->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    engine::GameObject* go = t->gameObject();
    go->SetActive(false);
    return go;
}

// The objects the level's end shows: the complete and failed words, the no-moves notice and the
// banner before the win menu.
void BuildLevelEnd(engine::Transform* root, Scripts::Core::LevelManager& lm) {
    // Missing level data counts as a moves level, and the limit below then reads 0.
    const bool time = lm.levelData && lm.levelData->limitType == Scripts::Core::LIMIT::TIME;

    engine::GameObject* complete = Word(root, "CompleteWord", "Level complete!", 66, 120, engine::Color::FromBytes(255, 222, 90));
    complete->AddComponent<LevelWord>()->onlyIn = GameState::PreWinAnimations;

    engine::GameObject* failed = Word(root, "FailedWord", time ? "Out of time!" : "Out of moves!", 76, 120,
                                      engine::Color::FromBytes(255, 120, 110));
    failed->AddComponent<LevelWord>()->showSeconds = 1.5f;

    engine::GameObject* none = Word(root, "NoMoreMatches", "No more matches", 58, 0, engine::Color::FromBytes(150, 225, 255));
    none->AddComponent<LevelWord>()->showSeconds = 1.5f;

    engine::UIImage* banner = UIBuilder::CreateImage(root, "PreCompleteBanner", SpriteCache::Get("UI/ribbon"), {660, 190}, {0, -140});
    OutlinedLabel(banner->transform(), "Title", "Well done!", 64, {600, 90}, {0, 22})->color = engine::Color::FromBytes(255, 240, 200);
    OutlinedLabel(banner->transform(), "Score", "", 40, {400, 56}, {0, -46})->gameObject()->AddComponent<Counter_>();
    banner->gameObject()->AddComponent<LevelWord>();
    banner->gameObject()->SetActive(false);

    // Until the level-start menus exist, a short banner names the level; play starts as it appears.
    engine::UIImage* prePlay = UIBuilder::CreateImage(root, "PrePlay", SpriteCache::Get("UI/ribbon"), {660, 190}, {0, 0});
    // Play may start while it is up: touches go through to the board.
    prePlay->raycastTarget = false;
    const int number = lm.currentLevel;
    OutlinedLabel(prePlay->transform(), "Title", "Level " + std::to_string(number), 64, {600, 90}, {0, 22})->color =
        engine::Color::FromBytes(255, 240, 200);
    // A limit of 25 on a moves level reads "Reach the targets in 25 moves". A time level passes
    // the same number through FormatTime.
    const int limit = lm.levelData ? lm.levelData->limit : 0;
    const std::string goal = time ? "Reach the targets in " + Counter_::FormatTime(limit)
                                  : "Reach the targets in " + std::to_string(limit) + " moves";
    OutlinedLabel(prePlay->transform(), "Goal", goal, 30, {600, 50}, {0, -44});
    prePlay->gameObject()->AddComponent<LevelWord>()->showSeconds = 1.8f;
    prePlay->gameObject()->SetActive(false);
    // The manager keeps the callback below, while this banner goes away when the HUD is rebuilt. A
    // handle then yields null, where a plain pointer would dangle.
    engine::Handle<engine::GameObject> prePlayShown = prePlay->gameObject()->handle();
    lm.showPrePlay = [prePlayShown, time] {
        if (engine::GameObject* go = prePlayShown.get()) go->SetActive(true);
        // The clock is about to run.
        if (time) Scripts::Core::ISoundEffects::Instance().PlayOneShot("timeOut");
        // The manager is looked up when the callback runs, not captured. This step does not depend
        // on the banner: even if that is gone, the state still moves on to Tutorial.
        if (Scripts::Core::LevelManager* controller = Scripts::Core::LM()) controller->gameStatus(GameState::Tutorial);
    };

    BuildPraiseWords(root, lm);

    // The manager receives handles, and the next build overwrites these four with those of its own
    // objects.
    lm.CompleteWord = complete->handle();
    lm.FailedWord = failed->handle();
    lm.NoMoreMatches = none->handle();
    lm.PreCompleteBanner = banner->gameObject()->handle();
}

}  // namespace

void BuildLevelHud() {
    // The old canvas goes before the checks, so a call without a manager or level data still
    // removes the earlier HUD and builds nothing in its place.
    if (engine::GameObject* old = engine::GameObject::Find("LevelHud")) engine::Destroy(old);
    Scripts::Core::LevelManager* lm = Scripts::Core::LM();
    if (!lm || !lm->levelData) return;
    const Scripts::Level::LevelData& level = *lm->levelData;

    engine::Canvas* canvas = UIBuilder::CreateCanvas("LevelHud", 5);
    engine::UIImage* panel = UIBuilder::CreateImage(canvas->transform(), "Panel", SpriteCache::Get("UI/panel"), {680, 150}, {0, 450});
    engine::Transform* p = panel->transform();

    OutlinedLabel(p, "LimitTitle", level.limitType == Scripts::Core::LIMIT::MOVES ? "Moves" : "Time", 22, {150, 30}, {-250, 40});
    // The clock's digits run wider than a move count; keep them inside the panel.
    const bool timeLevel = level.limitType == Scripts::Core::LIMIT::TIME;
    // The time label sits 14 units further right than the move count.
    engine::Text* limit = OutlinedLabel(p, "Limit", "", 48, {220, 90}, {timeLevel ? -236.0f : -250.0f, -10});
    limit->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    limit->gameObject()->AddComponent<Counter_>();

    OutlinedLabel(p, "ScoreTitle", "Score", 22, {200, 30}, {0, 45});
    OutlinedLabel(p, "Score", "", 34, {220, 44}, {0, 12})->gameObject()->AddComponent<Counter_>();
    OutlinedLabel(p, "Level", "", 26, {240, 36}, {0, 96})->gameObject()->AddComponent<Counter_>();
    engine::UIImage* back = UIBuilder::CreateImage(p, "ScoreBar", SpriteCache::Get("UI/progress_back"), {240, 30}, {0, -35});
    engine::UIImage* fill = UIBuilder::CreateImage(back->transform(), "Fill", SpriteCache::Get("UI/progress_fill"), {232, 22});
    // The filled image shows a share of its width; it starts at 0, an empty bar.
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->set_fillAmount(0);
    auto* bar = back->gameObject()->AddComponent<Scripts::TargetScripts::ProgressBarScript>();
    bar->image = engine::Handle<engine::UIImage>(fill);
    // This repeats the width of the fill image, which is 4 units in from the back on either side.
    // Change the two together.
    bar->width = 232;
    for (std::size_t i = 0; i < 3; ++i) {
        // The stars start at 116, half of 232, which is the right end of the fill. The script gets
        // their handles in order, Star1 at index 0.
        engine::UIImage* star = UIBuilder::CreateImage(back->transform(), ("Star" + std::to_string(i + 1)).c_str(),
                                                       SpriteCache::Get("UI/star_filled"), {34, 34}, {116, 4});
        bar->starMarkers[i] = star->gameObject()->handle();
    }

    // One counter per target, on the right. Three or more sit closer and smaller, so the last
    // stays inside the panel and the first clears the star bar.
    const auto targets = level.GetTargetContainersForUI();
    const bool crowded = targets.size() >= 3;
    const float step = crowded ? 62 : 90;
    const float side = crowded ? 50 : 64;
    // The size is unsigned, so subtracting 1 from an empty list would wrap to a huge number; no
    // targets give a spread of 0.
    const float spread = step * static_cast<float>(targets.size() > 0 ? targets.size() - 1 : 0);
    // One target sits at 250. From two on, the second term is smaller and pins the last icon at
    // 282: two targets stand at 192 and 282, three at 158, 220 and 282. With a side of 64 the last
    // icon ends at 314, inside the panel's edge at 340.
    float x = std::min(250.0f - spread / 2, 282.0f - spread);
    for (const auto& counter : targets) {
        engine::UIImage* icon = UIBuilder::CreateImage(p, "Target", SpriteCache::Get("Items/piece_0"), {side, side}, {x, 14});
        engine::Text* left = OutlinedLabel(icon->transform(), "Count", "", 28, {80, 36}, {0, -46});
        engine::UIImage* check = UIBuilder::CreateImage(icon->transform(), "Check", SpriteCache::Get("UI/check"), {40, 40}, {22, -22});
        auto* gui = icon->gameObject()->AddComponent<Scripts::TargetScripts::TargetGUI>();
        gui->image = engine::Handle<engine::UIImage>(icon);
        gui->text = engine::Handle<engine::Text>(left);
        gui->check = check->gameObject()->handle();
        // Binding comes last, once the image, text and check mark have been handed over.
        gui->BindGUI(counter);
        x += step;
    }

    BuildLevelEnd(canvas->transform(), *lm);
    // The sparks of the level's end leave from the limit label.
    lm->movesTransform = limit->gameObject()->handle();
    lm->sparkStartWorld = [](engine::GameObject& from) { return Scripts::GUI::TrailEffect::StartPointOf(from); };
    // The name is copied, so the callback keeps the value of this moment and does not reach back
    // into the manager.
    const std::string trail = lm->winTrail;
    lm->launchSpark = [trail](engine::Vector3 from, engine::Vector3 to, std::function<void()> onArrive) {
        return Scripts::GUI::TrailEffect::Launch(trail, from, to, std::move(onArrive));
    };
    Scripts::GUI::TrailEffect::Register();
    // The hotkeys live on the manager's object, which a HUD rebuild leaves in place. Without the
    // check, a second build would add a second copy.
    if (!lm->GetComponent<Scripts::Core::DebugHotkeys>()) lm->gameObject()->AddComponent<Scripts::Core::DebugHotkeys>();
}

}  // namespace Glintfield::Scenes
