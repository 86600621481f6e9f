/*
 * Builds the puzzle screen and its memory panel, and hooks up the found-pin popup and the map's
 * button. BuildPuzzleScreen lays out one card, a plus button and a memory bar, then hands them to
 * a PuzzleLevelsController by handle; the memory panel comes last because its purchase component
 * needs that controller. Buttons look the menu registry up at the moment of the click. The hooks
 * openPlayScene and findPuzzlePin are static, so a later build replaces what an earlier one set.
 */
#include "scenes/PuzzleScreen.h"

#include "hero/LevelManager.h"
#include "match3/gui/AnimationEventManager.h"
#include "match3/gui/MenuReference.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIImage.h"
#include "puzzle_pins/BuyPuzzleMemory.h"
#include "puzzle_pins/HeroPuzzleLevelChecker.h"
#include "puzzle_pins/PuzzleLevelsController.h"
#include "puzzle_pins/PuzzleLockUnlock.h"
#include "puzzle_pins/PuzzlePinGift.h"
#include "scenes/MapOnly.h"
#include "scenes/SceneKit.h"

namespace Glintfield::Scenes {

namespace {

using engine::UIBuilder;
using Scripts::GUI::MenuReference;
using Scripts::Puzzle::BuyPuzzleMemory;
using Scripts::Puzzle::HeroPuzzleLevelChecker;
using Scripts::Puzzle::PuzzleLevelsController;
using Scripts::Puzzle::PuzzleLockUnlock;

// The memory offers: coins for more cards.
struct MemoryOffer {
    int price, cards;
};
// Each entry becomes one button in BuildMemoryPanel: 5 cards for 50 coins (10 a card), then 10 for
// 90 (9 a card). An added entry gets a button below the last, so the panel needs room for it.
constexpr MemoryOffer kOffers[] = {{50, 5}, {90, 10}};

// Fetches the registry on each call, so click listeners need to capture nothing; without a
// registry the call does nothing.
void ShowMenu(const char* name) {
    if (MenuReference* m = MenuReference::THIS.get()) m->Show(name);
}

// The card's picture tells the level's goal.
engine::SpriteRef PreviewFor(HeroGame::Manager::LEVEL_TYPE type) {
    // COIN has no case of its own and takes the default's gold pile, as does any other type not
    // listed; a new type needs a case here to get its own picture.
    switch (type) {
        case HeroGame::Manager::LEVEL_TYPE::BIG_COIN: return engine::SpriteCache::Get("Hero/chest_closed");
        case HeroGame::Manager::LEVEL_TYPE::GOBLIN: return engine::SpriteCache::Get("Hero/goblin_head");
        case HeroGame::Manager::LEVEL_TYPE::PRINCESS: return engine::SpriteCache::Get("Hero/princess_head");
        default: return engine::SpriteCache::Get("Hero/gold_pile");
    }
}

// Builds the one card that the controller gets as levelObject, with placeholder values: "Level 1",
// "0/0", an empty bar and no preview. Later siblings draw over earlier ones, so each background
// comes before what lies on it.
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
    auto* card = b->gameObject()->AddComponent<PuzzleLockUnlock>();
    card->completedPictures = {engine::SpriteCache::Get("UI/ribbon"), engine::SpriteCache::Get("UI/button_green"),
                               engine::SpriteCache::Get("UI/check"), engine::SpriteCache::Get("UI/progress_fill")};
    return b->gameObject();
}

// Gives the menu a BuyPuzzleMemory and one button per offer. priceList, cardToAdd and
// priceListText are filled in the same pass, so index i means the same offer in all three and in
// the BuyMoreCards call.
void BuildMemoryPanel(engine::GameObject* menu, engine::Transform* frame, PuzzleLevelsController* screen) {
    UIBuilder::CreateImage(frame, "Picture", engine::SpriteCache::Get("Hero/puzzle_pin"), {150, 150}, {0, 140});
    OutlinedLabel(frame, "Text", "Room for more puzzle cards", 30, {520, 60}, {0, 30});
    auto* buy = menu->AddComponent<BuyPuzzleMemory>();
    buy->puzzleScreen = engine::Handle<PuzzleLevelsController>(screen);
    buy->openGemsShop = [] { if (MenuReference* m = MenuReference::THIS.get()) m->OpenGemsShop(); };
    for (std::size_t i = 0; i < std::size(kOffers); ++i) {
        // The first offer lies at -80 and the second at -200; with buttons 100 tall, the step of
        // 120 leaves a gap of 20.
        const float y = -80.0f - 120.0f * static_cast<float>(i);
        engine::Button* b = UIBuilder::CreateButton(frame, "Offer" + std::to_string(i + 1), "", {440, 100}, {0, y},
                                                    engine::SpriteCache::Get("UI/button_green"));
        OutlinedLabel(b->transform(), "Cards", "+" + std::to_string(kOffers[i].cards) + " cards", 32, {200, 60}, {-100, 0});
        engine::Text* price = OutlinedLabel(b->transform(), "Price", "", 30, {200, 60}, {100, 0});
        buy->priceList.push_back(kOffers[i].price);
        buy->cardToAdd.push_back(kOffers[i].cards);
        buy->priceListText.emplace_back(price);
        // i is captured by value, as the loop variable is gone when the click comes; when the
        // handle yields null, the click does nothing.
        b->onClick.AddListener([h = engine::Handle<BuyPuzzleMemory>(buy), i] { if (auto* m = h.get()) m->BuyMoreCards(static_cast<int>(i)); });
    }
}

}  // namespace

void BuildPuzzleScreen(engine::Transform* screenFrame, engine::GameObject* memoryMenu, engine::Transform* memoryFrame) {
    HeroPuzzleLevelChecker& checker = HeroPuzzleLevelChecker::Place();
    // Comes first because the loop over puzzleLevels below needs the checker started.
    checker.EnsureStarted();
    engine::ScrollRect* scroll = UIBuilder::CreateScrollView(screenFrame, "Levels", {660, 800}, {0, 40}, 800);
    engine::Transform* list = scroll->transform()->Find("Viewport/Content");
    engine::GameObject* first = Card(list);
    engine::Button* plus = UIBuilder::CreateButton(list, "Plus", "+", {270, 230}, {}, engine::SpriteCache::Get("UI/panel"),
                                                   engine::Color::white(), 80);
    plus->onClick.AddListener([] { ShowMenu("PuzzleMemory"); });
    plus->gameObject()->SetActive(false);
    UIBuilder::CreateImage(screenFrame, "MemoryBack", engine::SpriteCache::Get("UI/progress_back"), {400, 36}, {0, -430});
    engine::UIImage* memory = UIBuilder::CreateImage(screenFrame, "MemoryBar", engine::SpriteCache::Get("UI/progress_fill"), {396, 32}, {0, -430});
    memory->type = engine::ImageType::Filled;
    engine::Text* memoryText = OutlinedLabel(screenFrame, "MemoryCount", "0/0", 28, {200, 40}, {0, -430});
    // screenFrame is the frame inside the menu, so the controller goes on its parent, the menu's
    // own object; the frame must already have a parent here.
    engine::GameObject* screen = &screenFrame->parent()->gameObject();
    auto* controller = screen->AddComponent<PuzzleLevelsController>();
    controller->levelObject = engine::Handle<engine::GameObject>(first);
    controller->levelParentObject = engine::Handle<engine::GameObject>(&list->gameObject());
    controller->plusObject = engine::Handle<engine::GameObject>(plus->gameObject());
    controller->memoryProgress = engine::Handle<engine::UIImage>(memory);
    controller->memoryCount = engine::Handle<engine::Text>(memoryText);
    // The pictures follow the catalogue's hero levels; a level beyond the type list shows as COIN.
    const auto types = HeroGame::Manager::LevelManager::LoadLevelTypes();
    for (const auto& entry : checker.puzzleLevels) {
        // Level numbers start at 1 and the type list at 0: with 3 types, number 3 reads types[2],
        // while 0 or 4 falls back to COIN. One picture is pushed for each entry, fallbacks
        // included, so the list keeps the index of puzzleLevels.
        const int n = entry.HeroPuzzleLevelNumber;
        controller->levelPreviewImg.push_back(PreviewFor(n >= 1 && n <= static_cast<int>(types.size()) ? types[static_cast<std::size_t>(n - 1)]
                                                                                                        : HeroGame::Manager::LEVEL_TYPE::COIN));
    }
    controller->fallbackPreview = PreviewFor(HeroGame::Manager::LEVEL_TYPE::COIN);
    PuzzleLockUnlock::openPlayScene = [] { engine::SceneManager::LoadScene("MainGame"); };
    BuildMemoryPanel(memoryMenu, memoryFrame, controller);
}

void ConnectPinGift(engine::GameObject* giftMenu, engine::Text* line) {
    auto* gift = giftMenu->AddComponent<Scripts::Puzzle::PuzzlePinGift>();
    gift->line = engine::Handle<engine::Text>(line);
    // The hook is static and can outlive the popup, so it holds a handle: with the popup gone it
    // answers false, otherwise it answers what Open returns.
    Scripts::GUI::AnimationEventManager::findPuzzlePin = [h = engine::Handle<Scripts::Puzzle::PuzzlePinGift>(gift)] {
        Scripts::Puzzle::PuzzlePinGift* g = h.get();
        return g && g->Open();
    };
}

void PlacePuzzleScreenButton(engine::Transform* canvas) {
    engine::Button* open = UIBuilder::CreateButton(canvas, "PuzzleLevels", "Puzzle levels", {300, 70}, {0, -605},
                                                   engine::SpriteCache::Get("UI/button_orange"), engine::Color::white(), 30);
    open->gameObject()->AddComponent<MapOnly>();
    // Under the menus, so the screen it opens covers it.
    open->transform()->SetAsFirstSibling();
    open->onClick.AddListener([] { ShowMenu("PuzzleScreen"); });
    HeroPuzzleLevelChecker& checker = HeroPuzzleLevelChecker::Place();
    if (checker.wantToOpenPuzzleLevelPopup) {
        // Cleared before the menu is shown, so one request opens the screen once and not again at
        // the next map.
        checker.wantToOpenPuzzleLevelPopup = false;
        ShowMenu("PuzzleScreen");
    }
}

}  // namespace Glintfield::Scenes
