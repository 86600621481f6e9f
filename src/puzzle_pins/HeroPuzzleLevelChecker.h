#pragma once
// Holds the puzzle catalogue for the whole run and carries the hero level request across scene
// loads (which card was opened, whether the replay button was used). One instance per run: the
// first one placed survives scene switches, later copies remove themselves.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Services.h"
#include "puzzle_pins/PuzzleLevels.h"

namespace Glintfield::Scripts::Puzzle {

class HeroPuzzleLevelChecker : public engine::Component {
public:
    static inline engine::Service<HeroPuzzleLevelChecker> Instance;

    std::vector<PuzzleLevels> puzzleLevels;  // the scene's initial content: the built-in catalogue
    int currentHeroPuzzleLevel = 0;
    int currentHeroPuzzleINDEX = 0;
    bool isLevelStartFromPuzzleScreen = false;
    int levelNumberToStart = 0;
    bool isReplayButtonClicked = false;
    bool wantToOpenPuzzleLevelPopup = false;

    // Places the run's checker (with the built-in catalogue) unless one exists; returns it.
    static HeroPuzzleLevelChecker& Place();

    void Awake() override;
    void Start() override;
    // The start steps, run once: first start stores the built-in catalogue, then the stored one
    // becomes the catalogue. Safe to call before Start (a scene built in the same frame needs it).
    void EnsureStarted();

    void Set();
    std::vector<PuzzleLevels> Get() const;
    void SetDataOnList();
    int GetPuzzleCurrentPlayableLevel();
    int GetCurrentLevelIndex();
    int GetIndexOfLevelYourLevelNumber(int levelNumber) const;
    int GetIndexOfLevel(int levelNumber) const;
    static int GetCurrentPuzzleLevel();
    static int lastPassedLevelNumber();

    // The entry at a position, or null when the position is outside the catalogue.
    PuzzleLevels* Entry(int index);
    const PuzzleLevels* Entry(int index) const;

private:
    bool duplicate_ = false;
    bool started_ = false;
    std::vector<PuzzleLevels> builtIn_;  // the scene's catalogue, kept for a damaged save
};

}  // namespace Glintfield::Scripts::Puzzle
