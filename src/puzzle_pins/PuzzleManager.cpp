#include "puzzle_pins/PuzzleManager.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "puzzle_pins/HeroPuzzleLevelChecker.h"

namespace Glintfield::Scripts::Puzzle {

void PuzzleManager::Awake() { _isDragStarted = false; }

int PuzzleManager::MissingPins(int heroLevel) {
    if (forceInstalled) return 0;
    HeroPuzzleLevelChecker* checker = HeroPuzzleLevelChecker::Instance.get();
    if (!checker) return 0;
    // The entry being played, else the first one for this level; a level outside the catalogue misses nothing.
    const PuzzleLevels* entry = checker->Entry(checker->currentHeroPuzzleINDEX);
    if (!entry || entry->HeroPuzzleLevelNumber != heroLevel) entry = checker->Entry(checker->GetIndexOfLevel(heroLevel));
    if (!entry || entry->HeroPuzzleLevelNumber != heroLevel) return 0;
    return static_cast<int>(entry->PinInfo.size()) - entry->CollectedPins();
}

void PuzzleManager::Start() {
    const int missing = MissingPins(heroLevel);
    _isDragStarted = missing == 0;
    if (notice) {
        notice->set_text(missing == 1 ? "Win 1 more puzzle pin in match-3 to play this level"
                                      : "Win " + std::to_string(missing) + " more puzzle pins in match-3 to play this level");
        notice->gameObject()->SetActive(!_isDragStarted);
    }
}

void PuzzleManager::Update() {
    if (_isDragStarted && notice && notice->gameObject()->activeSelf()) notice->gameObject()->SetActive(false);
}

}  // namespace Glintfield::Scripts::Puzzle
