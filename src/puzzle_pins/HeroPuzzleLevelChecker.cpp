/*
 * Keeps the puzzle level list in memory and its progress in PlayerPrefs. EnsureStarted seeds the
 * store on first use, and from then on Get reads the list back and Set writes it. The current
 * level and the playable level are separate stored numbers, and a refresh may advance the second.
 */
#include "puzzle_pins/HeroPuzzleLevelChecker.h"

#include "core/Keys.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SingleInstance.h"
#include "platform/store/PlayerPrefs.h"

namespace Glintfield::Scripts::Puzzle {

namespace Keys = Scripts::Core::Keys;
using engine::PlayerPrefs;

// Returns the existing instance untouched. A new object stays inactive until its catalogue is
// filled in, so activation finds the levels in place.
HeroPuzzleLevelChecker& HeroPuzzleLevelChecker::Place() {
    if (HeroPuzzleLevelChecker* c = Instance.get()) return *c;
    engine::GameObject* go = engine::GameObject::Create("HeroPuzzleLevelChecker");
    go->SetActive(false);
    auto* checker = go->AddComponent<HeroPuzzleLevelChecker>();
    checker->puzzleLevels = PuzzleCatalogue::BuiltIn();
    go->SetActive(true);
    return *checker;
}

// A component that cannot claim Instance is marked, and its Start then leaves the saved progress
// alone.
void HeroPuzzleLevelChecker::Awake() { duplicate_ = !engine::SingleInstance<HeroPuzzleLevelChecker>::Claim(this, Instance); }

void HeroPuzzleLevelChecker::Start() {
    if (!duplicate_) EnsureStarted();
}

void HeroPuzzleLevelChecker::EnsureStarted() {
    if (started_) return;
    started_ = true;
    if (puzzleLevels.empty()) puzzleLevels = PuzzleCatalogue::BuiltIn();
    // Kept aside before the stored list replaces puzzleLevels, because Get falls back on it.
    builtIn_ = puzzleLevels;
    // First run: the stored list must be written before Get below reads it.
    if (!PlayerPrefs::HasKey(Keys::HeroPuzzle_CurrentLevel_)) {
        PlayerPrefs::SetInt(Keys::HeroPuzzle_CurrentLevel_, 1);
        Set();
    }
    GetPuzzleCurrentPlayableLevel();
    puzzleLevels = Get();
}

// Changes made through Entry live only in memory until this runs; the next SetDataOnList would
// discard them.
void HeroPuzzleLevelChecker::Set() {
    PlayerPrefs::SetString(Keys::HeroPuzzle_LevelInfo, PuzzleCatalogue::ToJson(puzzleLevels));
    PlayerPrefs::Save();
}

std::vector<PuzzleLevels> HeroPuzzleLevelChecker::Get() const {
    const std::string text = PlayerPrefs::GetString(Keys::HeroPuzzle_LevelInfo);
    // Empty text counts as nothing saved, not as damage, so no error is logged.
    if (text.empty()) return builtIn_.empty() ? PuzzleCatalogue::BuiltIn() : builtIn_;
    std::string error;
    std::vector<std::string> warnings;
    if (auto levels = PuzzleCatalogue::FromJson(text, &error, &warnings)) {
        for (const auto& w : warnings) engine::Debug::LogWarning("HeroPuzzle_LevelInfo: " + w);
        return *levels;
    }
    // A damaged save must not leave the play screen without an entry: play on the built-in
    // catalogue (the stored text is left as it is until progress is written again).
    engine::Debug::LogError("HeroPuzzle_LevelInfo: " + error + "; using the built-in catalogue");
    return builtIn_.empty() ? PuzzleCatalogue::BuiltIn() : builtIn_;
}

void HeroPuzzleLevelChecker::SetDataOnList() {
    GetPuzzleCurrentPlayableLevel();
    // Replaces the whole list, so pointers obtained from Entry must not be kept across this call.
    puzzleLevels = Get();
}

int HeroPuzzleLevelChecker::GetPuzzleCurrentPlayableLevel() {
    GetCurrentLevelIndex();
    return PlayerPrefs::GetInt(Keys::HeroPuzzle_CurrentPlayableLevel_, 0);
}

// Also updates the stored playable level. That number is read again for each entry, so with 1
// stored and levels 1 and 2 complete, in that order, it moves to 3. The index returned belongs to
// the current level, not the playable one.
int HeroPuzzleLevelChecker::GetCurrentLevelIndex() {
    for (const PuzzleLevels& e : puzzleLevels) {
        const int playable = PlayerPrefs::GetInt(Keys::HeroPuzzle_CurrentPlayableLevel_, 0);
        if (e.isLevelComplete && e.Level == playable) {
            PlayerPrefs::SetInt(Keys::HeroPuzzle_CurrentPlayableLevel_, playable + 1);
            continue;
        }
        int waiting = 0;
        for (const PinInfos& p : e.PinInfo) waiting += p.isPinCollected && !p.isPlaced ? 1 : 0;
        // The level qualifies only when every pin is collected and none placed: with three
        // collected and one placed, 2 is not 3. An entry without pins also passes.
        if (waiting == static_cast<int>(e.PinInfo.size())) {
            PlayerPrefs::SetInt(Keys::HeroPuzzle_CurrentPlayableLevel_, e.Level);
            break;
        }
    }
    return GetIndexOfLevelYourLevelNumber(GetCurrentPuzzleLevel());
}

// No match gives 0, the same as a match on the first entry, so callers cannot tell them apart.
int HeroPuzzleLevelChecker::GetIndexOfLevelYourLevelNumber(int levelNumber) const {
    for (std::size_t i = 0; i < puzzleLevels.size(); ++i) {
        if (puzzleLevels[i].Level == levelNumber) return static_cast<int>(i);
    }
    return 0;
}

// Matches the hero level number, where the lookup above matches the puzzle's own Level.
int HeroPuzzleLevelChecker::GetIndexOfLevel(int levelNumber) const {
    for (std::size_t i = 0; i < puzzleLevels.size(); ++i) {
        if (puzzleLevels[i].HeroPuzzleLevelNumber == levelNumber) return static_cast<int>(i);
    }
    return 0;
}

int HeroPuzzleLevelChecker::GetCurrentPuzzleLevel() { return PlayerPrefs::GetInt(Keys::HeroPuzzle_CurrentLevel_, 0); }
int HeroPuzzleLevelChecker::lastPassedLevelNumber() { return PlayerPrefs::GetInt(Keys::LastPassedLevelNumber, 0); }

// Gives null outside the list, which covers index 0 of an empty one.
PuzzleLevels* HeroPuzzleLevelChecker::Entry(int index) {
    return index >= 0 && index < static_cast<int>(puzzleLevels.size()) ? &puzzleLevels[static_cast<std::size_t>(index)] : nullptr;
}
const PuzzleLevels* HeroPuzzleLevelChecker::Entry(int index) const {
    return index >= 0 && index < static_cast<int>(puzzleLevels.size()) ? &puzzleLevels[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace Glintfield::Scripts::Puzzle
