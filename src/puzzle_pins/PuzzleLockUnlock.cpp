/*
 * Drives one card of the puzzle screen from the checker's catalogue. SetLevelNumber ties the card
 * to a level, and a timer begun in Start then redraws pin count, bar and completed look, so
 * changes in the catalogue appear without being signalled. A click goes the other way:
 * HeroPuzzleLevelOpen leaves its request in the checker and calls openPlayScene. The card stores
 * only its level number and looks the entry up each time.
 */
#include "puzzle_pins/PuzzleLockUnlock.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "puzzle_pins/HeroPuzzleLevelChecker.h"

namespace Glintfield::Scripts::Puzzle {

namespace {
// Levels count from 1 and positions from 0. A card not yet numbered asks for position -1 and gets
// null. The pointer leads into the checker's own list, so use it at once and do not keep it.
const PuzzleLevels* EntryOf(int levelNumber) {
    const HeroPuzzleLevelChecker* checker = HeroPuzzleLevelChecker::Instance.get();
    return checker ? checker->Entry(levelNumber - 1) : nullptr;
}
}  // namespace

float PuzzleLockUnlock::BarFill(int count, int total) {
    if (total <= 0) return 0;
    // The integer division comes first: for 3 pins each is worth 33, so 2 of 3 fills 0.66.
    return static_cast<float>(count * (100 / total)) / 100.0f;
}

void PuzzleLockUnlock::Awake() {
    auto part = [this](const char* name) -> engine::GameObject* {
        engine::Transform* t = transform()->Find(name);
        return t ? &t->gameObject() : nullptr;
    };
    auto image = [&](const char* name) {
        engine::GameObject* go = part(name);
        return engine::Handle<engine::UIImage>(go ? go->GetComponent<engine::UIImage>() : nullptr);
    };
    auto text = [&](const char* name) {
        engine::GameObject* go = part(name);
        return engine::Handle<engine::Text>(go ? go->GetComponent<engine::Text>() : nullptr);
    };
    levelPreview = image("Preview");
    collectPinProgress = image("Progress");
    levelText = text("LevelText");
    progressText = text("ProgressText");
    // The order must match completedPictures, since the two arrays are paired by index.
    backgrounds = {image("LevelBg"), image("CardBg"), image("PinBg"), image("ProgressBg")};
    if (auto* button = GetComponent<engine::Button>()) {
        button->onClick.RemoveAllListeners();
        // Holds a handle instead of this, so a click that arrives after the card is gone does
        // nothing.
        button->onClick.AddListener([card = engine::Handle<PuzzleLockUnlock>(this)] {
            if (PuzzleLockUnlock* c = card.get()) c->HeroPuzzleLevelOpen();
        });
    }
}

void PuzzleLockUnlock::SetLevelNumber(int lvlNumber, engine::SpriteRef picture) {
    currentLevelNumber = lvlNumber;
    if (engine::Text* t = levelText.get()) t->set_text("Level " + std::to_string(lvlNumber));
    // An empty picture leaves the sprite already on the card.
    if (engine::UIImage* p = levelPreview.get(); p && picture) p->sprite = std::move(picture);
    setUp_ = true;
}

void PuzzleLockUnlock::Start() {
    InvokeRepeating("Refresh", [this] {
        // Until SetLevelNumber has run there is no level to show, so the card's texts stay
        // untouched.
        if (!setUp_) return;
        CalculatePin();
        SetProgressBar();
        SetGreenColorAfterLevelComplete();
    }, 0.1f, 0.1f);
}

int PuzzleLockUnlock::CollectedPin() const {
    const PuzzleLevels* e = EntryOf(currentLevelNumber);
    return e ? e->CollectedPins() : 0;
}

int PuzzleLockUnlock::TotalPin() const {
    const PuzzleLevels* e = EntryOf(currentLevelNumber);
    return e ? static_cast<int>(e->PinInfo.size()) : 0;
}

void PuzzleLockUnlock::CalculatePin() {
    if (engine::Text* t = progressText.get()) t->set_text(std::to_string(CollectedPin()) + "/" + std::to_string(TotalPin()));
}

void PuzzleLockUnlock::SetProgressBar() {
    if (engine::UIImage* bar = collectPinProgress.get()) bar->set_fillAmount(BarFill(CollectedPin(), TotalPin()));
}

void PuzzleLockUnlock::SetGreenColorAfterLevelComplete() {
    const PuzzleLevels* e = EntryOf(currentLevelNumber);
    if (!e || !e->isLevelComplete) return;
    for (std::size_t i = 0; i < backgrounds.size(); ++i) {
        // A part without a completed picture keeps its usual background.
        if (engine::UIImage* bg = backgrounds[i].get(); bg && completedPictures[i]) bg->sprite = completedPictures[i];
    }
}

// The argument is a level number counted from 1, as EntryOf expects. A level outside the catalogue
// counts as locked.
bool PuzzleLockUnlock::CheckPuzzleLevelUnlockStatus(int clickedIndex) const {
    const PuzzleLevels* e = EntryOf(clickedIndex);
    return e && e->CollectedPins() >= 1;
}

void PuzzleLockUnlock::HeroPuzzleLevelOpen() {
    if (!CheckPuzzleLevelUnlockStatus(currentLevelNumber)) return;
    HeroPuzzleLevelChecker* checker = HeroPuzzleLevelChecker::Instance.get();
    if (!checker) return;
    checker->isLevelStartFromPuzzleScreen = true;
    // Stored as a position, so card 5 leaves 4. Both fields are set before openPlayScene, because
    // the checker carries them across the load.
    checker->levelNumberToStart = currentLevelNumber - 1;
    if (openPlayScene) openPlayScene();
}

}  // namespace Glintfield::Scripts::Puzzle
