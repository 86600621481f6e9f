/*
 * Keeps the amount still to collect for one target, built from a list entry and its catalogue
 * kind. The amount comes from the stored count or, for kinds set to FromLevel, from the
 * CountOnBoard callback.
 */
#include "match3/level/TargetCounter.h"

#include <algorithm>

namespace Glintfield::Scripts::TargetScripts {

TargetCounter::TargetCounter(const TargetObject& entry, const TargetContainer& kind, const int (&starScores)[3])
    : targetPrefab(kind.prefabs.empty() ? std::string() : kind.prefabs.front()),
      count(entry.CountDrawer.count),
      targetLevel(kind),
      collectingAction(kind.collectAction),
      NotFinishUntilMoveOut(entry.NotFinishUntilMoveOut),
      targetObject(entry) {
    for (const auto& sprite : entry.sprites) extraObjects.push_back(sprite.icon);
    const auto ui = std::find_if(entry.sprites.begin(), entry.sprites.end(), [](const auto& s) { return s.uiSprite; });
    if (ui != entry.sprites.end()) {
        extraObject = ui->icon;
    } else if (!entry.sprites.empty()) {
        extraObject = entry.sprites.front().icon;
    }
    if (kind.IsStars() && entry.ShowTheScoreForStar.ShowTheScore) {
        showScores = true;
        // For stars the count is a star number from 1 to 3 and is replaced by that star's score: 2
        // takes starScores[1].
        if (count >= 1 && count <= 3) count = starScores[count - 1];
    }
    count = GetCountForSquares(false);
    Savecount = count;
    preCount = count;
}

void TargetCounter::changeCount(int delta) {
    // Stops at zero: a count of 2 with delta -3 gives 0.
    count = std::max(0, count + delta);
    preCount = count;
    if (onCountChanged) onCountChanged(*this);
}

int TargetCounter::GetCountForSquares(bool subLevel) const {
    if (targetLevel.setCount == SetCount::FromLevel && collectingAction != CollectingTypes::ReachBottom &&
        CountOnBoard) {
        return CountOnBoard(*this, subLevel);
    }
    return count;
}

bool TargetCounter::IsTargetReachedSublevel() const {
    // Kinds without this flag do not hold back the change of board.
    if (!targetLevel.CanSwithSublevel) return true;
    // A board that holds its own ingredients is done with them once none is left on it; the
    // level's count still waits for those of later boards.
    if (collectingAction == CollectingTypes::ReachBottom && IngredientsOnCurrentField) {
        // Without a value from the callback, the general count below decides.
        if (const std::optional<int> left = IngredientsOnCurrentField()) return *left == 0;
    }
    return GetCountForSquares(true) <= 0;
}

}  // namespace Glintfield::Scripts::TargetScripts
