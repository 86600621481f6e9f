#pragma once
// The figures of the match-3 level being played, for analytics: filled as the level is opened,
// loaded, played and won, and cleared when the level-reward panel opens on the map.
#include <string>
#include <vector>

#include "platform/json/JsonRecord.h"

namespace Glintfield::Scripts::Core {

struct PlayTrackBooster {
    std::string name;
    int count = 0;
};
GF_JSON_RECORD(PlayTrackBooster, name, count)

// The single-number fields of the record.
enum class PlayRecordField {
    levelNumber,
    score,
    totalMove,
    remainMoves,
    earnedStar,
    availableCoin_LevelStart,
    availableCoin_LevelFinished,
};

struct PlayTrackRecord {
    int levelNumber = 0;
    int score = 0;
    int totalMove = 0;
    int remainMoves = 0;
    int earnedStar = 0;
    int availableCoin_LevelStart = 0;
    int availableCoin_LevelFinished = 0;
    std::vector<PlayTrackBooster> boosterUsed;
    std::vector<PlayTrackBooster> boosterBought;
    std::vector<PlayTrackBooster> boosterEarned;
    int retryCounter = 0;

    // Numbers back to 0, lists emptied.
    void ResetProgress() { *this = PlayTrackRecord{}; }
    int& Field(PlayRecordField field);
    // Nothing has been recorded since the last reset.
    bool Empty() const;
};
GF_JSON_RECORD(PlayTrackRecord, levelNumber, score, totalMove, remainMoves, earnedStar, availableCoin_LevelStart,
               availableCoin_LevelFinished, boosterUsed, boosterBought, boosterEarned, retryCounter)

}  // namespace Glintfield::Scripts::Core
