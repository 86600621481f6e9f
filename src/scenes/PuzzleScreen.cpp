#include "scenes/PuzzleScreen.h"

#include "hero/LevelManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIImage.h"
#include "puzzle_pins/HeroPuzzleLevelChecker.h"
#include "puzzle_pins/PuzzleLevelsController.h"
#include "puzzle_pins/PuzzleLockUnlock.h"
#include "scenes/SceneKit.h"

namespace Glintfield::Scenes {

namespace {

using engine::UIBuilder;
using Scripts::Puzzle::HeroPuzzleLevelChecker;
using Scripts::Puzzle::PuzzleLevelsController;
using Scripts::Puzzle::PuzzleLockUnlock;

// The card's picture tells the level's goal.
engine::SpriteRef PreviewFor(HeroGame::Manager::LEVEL_TYPE type) {
    switch (type) {
        case HeroGame::Manager::LEVEL_TYPE::BIG_COIN: return engine::SpriteCache::Get("Hero/chest_closed");
        case HeroGame::Manager::LEVEL_TYPE::GOBLIN: return engine::SpriteCache::Get("Hero/goblin_head");
        case HeroGame::Manager::LEVEL_TYPE::PRINCESS: return engine::SpriteCache::Get("Hero/princess_head");
        default: return engine::SpriteCache::Get("Hero/gold_pile");
    }
}

engine::GameObject* Card(engine::Transform* parent) {
    engine::Button* b = UIBuilder::CreateButton(parent, "Card", "", {270, 230}, {}, engine::SpriteCache::Get("UI/panel"));
    engine::Transform* t = b->transform();
    UIBuilder::CreateImage(t, "CardBg", engine::SpriteCache::Get("UI/button_blue"), {260, 220})->color = engine::Color(1, 1, 1, 0.5f);
    UIBuilder::CreateImage(t, "LevelBg", engine::SpriteCache::Get("UI/ribbon"), {200, 50}, {0, 90});
    OutlinedLabel(t, "LevelText", "Level 1", 28, {200, 44}, {0, 90});
    UIBuilder::CreateImage(t, "Preview", nullptr, {120, 100}, {0, 15});
    UIBuilder::CreateImage(t, "PinBg", engine::SpriteCache::Get("Hero/puzzle_pin"), {44, 44}, {-100, -70});
    UIBuilder::CreateImage(t, "ProgressBg", engine::SpriteCache::Get("UI/progress_back"), {150, 30}, {10, -70});
    engine::UIImage* bar = UIBuilder::CreateImage(t, "Progress", engine::SpriteCache::Get("UI/progress_fill"), {146, 26}, {10, -70});
    bar->type = engine::ImageType::Filled;
    bar->set_fillAmount(0);
    OutlinedLabel(t, "ProgressText", "0/0", 24, {120, 34}, {10, -70});
    b->gameObject()->AddComponent<PuzzleLockUnlock>()->completedPictures = {
        engine::SpriteCache::Get("UI/ribbon"), engine::SpriteCache::Get("UI/button_green"), engine::SpriteCache::Get("UI/check"),
        engine::SpriteCache::Get("UI/progress_fill")};
    return b->gameObject();
}

}  // namespace

void BuildPuzzleScreen(engine::Transform* canvas) {
    engine::Button* open = UIBuilder::CreateButton(canvas, "PuzzleLevels", "Puzzle levels", {300, 70}, {0, -605},
                                                   engine::SpriteCache::Get("UI/button_orange"), engine::Color::white(), 30);
    // Its own canvas, over the map and its top bar.
    engine::Transform* layer = UIBuilder::CreateCanvas("PuzzleCanvas", 40)->transform();
    engine::RectTransform* panel = UIBuilder::CreatePanel(layer, "PuzzleScreen", engine::Color(0.06f, 0.05f, 0.14f, 1.0f));
    engine::GameObject* screen = panel->gameObject();
    screen->SetActive(false);
    engine::Transform* root = panel->transform();
    OutlinedLabel(root, "Title", "Puzzle levels", 56, {600, 90}, {0, 540});
    engine::RectTransform* list = UIBuilder::CreateElement(root, "Levels", {640, 900}, {0, 0});
    HeroPuzzleLevelChecker& checker = HeroPuzzleLevelChecker::Place();
    checker.EnsureStarted();
    engine::GameObject* first = Card(list->transform());
    engine::Button* plus = UIBuilder::CreateButton(list->transform(), "Plus", "+", {270, 230}, {}, engine::SpriteCache::Get("UI/panel"), engine::Color::white(), 80);
    plus->gameObject()->SetActive(false);
    UIBuilder::CreateImage(root, "MemoryBack", engine::SpriteCache::Get("UI/progress_back"), {400, 36}, {0, -500});
    engine::UIImage* memory = UIBuilder::CreateImage(root, "MemoryBar", engine::SpriteCache::Get("UI/progress_fill"), {396, 32}, {0, -500});
    memory->type = engine::ImageType::Filled;
    engine::Text* memoryText = OutlinedLabel(root, "MemoryCount", "0/0", 28, {200, 40}, {0, -500});
    auto* controller = screen->AddComponent<PuzzleLevelsController>();
    controller->levelObject = engine::Handle<engine::GameObject>(first);
    controller->levelParentObject = engine::Handle<engine::GameObject>(list->gameObject());
    controller->plusObject = engine::Handle<engine::GameObject>(plus->gameObject());
    controller->memoryProgress = engine::Handle<engine::UIImage>(memory);
    controller->memoryCount = engine::Handle<engine::Text>(memoryText);
    // The pictures follow the catalogue's hero levels; a level beyond the type list shows as COIN.
    const auto types = HeroGame::Manager::LevelManager::LoadLevelTypes();
    for (const auto& entry : checker.puzzleLevels) {
        const int n = entry.HeroPuzzleLevelNumber;
        controller->levelPreviewImg.push_back(PreviewFor(n >= 1 && n <= static_cast<int>(types.size()) ? types[static_cast<std::size_t>(n - 1)]
                                                                                                        : HeroGame::Manager::LEVEL_TYPE::COIN));
    }
    controller->fallbackPreview = PreviewFor(HeroGame::Manager::LEVEL_TYPE::COIN);
    PuzzleLockUnlock::openPlayScene = [] { engine::SceneManager::LoadScene("MainGame"); };

    const engine::Handle<engine::GameObject> held(screen);
    UIBuilder::CreateButton(root, "Close", "Close", {220, 80}, {0, -590}, engine::SpriteCache::Get("UI/button_red"))
        ->onClick.AddListener([held] { if (engine::GameObject* s = held.get()) s->SetActive(false); });
    open->onClick.AddListener([held] { if (engine::GameObject* s = held.get()) s->SetActive(true); });
    if (checker.wantToOpenPuzzleLevelPopup) {
        checker.wantToOpenPuzzleLevelPopup = false;
        screen->SetActive(true);
    }
}

}  // namespace Glintfield::Scenes
