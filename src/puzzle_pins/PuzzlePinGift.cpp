/*
 * Picks a random uncollected pin from the entry at the saved frontier, marks it collected and
 * words the popup's line. AwardPin does the choosing and storing and can be called without a
 * popup; Open wraps it for the live checker and keeps the result for last().
 */
#include "puzzle_pins/PuzzlePinGift.h"

#include "core/Keys.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "puzzle_pins/HeroPuzzleLevelChecker.h"

namespace Glintfield::Scripts::Puzzle {

namespace Keys = Scripts::Core::Keys;
using engine::PlayerPrefs;

PuzzlePinGift::Award PuzzlePinGift::AwardPin(HeroPuzzleLevelChecker& checker) {
    checker.EnsureStarted();
    const int entries = static_cast<int>(checker.puzzleLevels.size());
    // A frontier below the first entry (a damaged save) would walk billions of steps to the end.
    if (PlayerPrefs::GetInt(Keys::HeroPuzzle_CurrentLevel_, 0) < 1) PlayerPrefs::SetInt(Keys::HeroPuzzle_CurrentLevel_, 1);
    std::vector<int> missing;
    int index = 0;
    // Moves the saved frontier up until an entry misses a pin or the last entry is reached. If
    // entry 3 is complete and entry 4 lacks a pin, the stored value goes from 3 to 4 and the loop
    // ends there.
    for (;;) {
        const int f = PlayerPrefs::GetInt(Keys::HeroPuzzle_CurrentLevel_, 0);
        index = checker.GetIndexOfLevelYourLevelNumber(f);
        missing.clear();
        if (const PuzzleLevels* e = checker.Entry(index)) {
            for (const PinInfos& p : e->PinInfo) {
                if (!p.isPinCollected) missing.push_back(p._pinId);
            }
        }
        if (!missing.empty() || f >= entries) break;
        PlayerPrefs::SetInt(Keys::HeroPuzzle_CurrentLevel_, f + 1);
    }
    PuzzleLevels* e = checker.Entry(index);
    // Nothing is left to award, but the loop may have moved the frontier, so the preferences are
    // still saved.
    if (PlayerPrefs::GetInt(Keys::HeroPuzzle_CurrentLevel_, 0) > entries || missing.empty() || !e) {
        PlayerPrefs::Save();
        return {};
    }
    const int id = missing[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(missing.size())))];
    // Ids are positions in the entry's list.
    if (id >= 0 && id < static_cast<int>(e->PinInfo.size())) e->PinInfo[static_cast<std::size_t>(id)].isPinCollected = true;
    checker.Set();
    checker.SetDataOnList();
    return {index, id};
}

bool PuzzlePinGift::Open() {
    HeroPuzzleLevelChecker* checker = HeroPuzzleLevelChecker::Instance.get();
    // Overwritten on failure too, so last() does not report the pin of an earlier win.
    last_ = checker ? AwardPin(*checker) : Award{};
    if (!last_) return false;
    if (engine::Text* t = line.get()) {
        // Read after the award, so the count includes the new pin: the second pin of three reads
        // "2 of 3".
        const PuzzleLevels* e = checker->Entry(last_.entryIndex);
        const int total = e ? static_cast<int>(e->PinInfo.size()) : 0;
        const int collected = e ? e->CollectedPins() : 0;
        const std::string level = "Puzzle level " + std::to_string(e ? e->Level : 0);
        t->set_text(collected == total ? level + " has all its pins: place them and play!"
                                       : level + ": " + std::to_string(collected) + " of " + std::to_string(total) + " pins found");
    }
    return true;
}

}  // namespace Glintfield::Scripts::Puzzle
