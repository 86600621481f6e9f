/*
 * Reaches the record's numbers by enum value and tells whether the record is blank.
 */
#include "core/PlayTrackRecord.h"

namespace Glintfield::Scripts::Core {

// Returns a reference into this record, so callers can write through it; it must not outlive the
// record.
int& PlayTrackRecord::Field(PlayRecordField field) {
    switch (field) {
        case PlayRecordField::levelNumber: return levelNumber;
        case PlayRecordField::score: return score;
        case PlayRecordField::totalMove: return totalMove;
        case PlayRecordField::remainMoves: return remainMoves;
        case PlayRecordField::earnedStar: return earnedStar;
        case PlayRecordField::availableCoin_LevelStart: return availableCoin_LevelStart;
        // Leaves the switch for the final return, which gives every path a result.
        case PlayRecordField::availableCoin_LevelFinished: break;
    }
    return availableCoin_LevelFinished;
}

// A field added to the struct must be tested here too. A recorded 0 cannot be told from no record.
bool PlayTrackRecord::Empty() const {
    return levelNumber == 0 && score == 0 && totalMove == 0 && remainMoves == 0 && earnedStar == 0 && availableCoin_LevelStart == 0 &&
           availableCoin_LevelFinished == 0 && boosterUsed.empty() && boosterBought.empty() && boosterEarned.empty() && retryCounter == 0;
}

}  // namespace Glintfield::Scripts::Core
