#pragma once
// One target of the level being played, counted down as its objects are collected. Counting on the
// board (targets whose amount comes from the level) is supplied by the board side through
// `CountOnBoard`; without it the stored amount is used.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "match3/level/TargetContainer.h"
#include "match3/level/TargetLevel.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Services.h"

namespace Glintfield::Scripts::TargetScripts {

class TargetGUI;

class TargetCounter {
public:
    std::string targetPrefab;  // template of the target's object
    int count = 0;             // amount still required
    int Savecount = 0;         // amount required at the start
    int preCount = 0;          // last amount shown
    std::string extraObject;   // icon picture
    std::vector<std::string> extraObjects;  // pictures that identify the target's objects
    int color = -1;
    engine::Handle<TargetGUI> TargetGui;
    TargetContainer targetLevel;
    CollectingTypes collectingAction = CollectingTypes::Destroy;
    bool NotFinishUntilMoveOut = false;
    bool showScores = false;
    TargetObject targetObject;  // the level entry this counter was built from

    TargetCounter() = default;
    // Built from a level entry of the catalogue kind; `starScores` are star1..star3 of the level.
    TargetCounter(const TargetObject& entry, const TargetContainer& kind, const int (&starScores)[3]);

    // Board counting for kinds whose amount comes from the level: (counter, current field only).
    static inline engine::GameValue<std::function<int(const TargetCounter&, bool subLevel)>> CountOnBoard;
    // Told after every change of the amount (the win test listens for a count reaching 0).
    static inline engine::GameValue<std::function<void(TargetCounter&)>> onCountChanged;
    // Ingredients left on the board in play when its design places them (none: it does not).
    static inline engine::GameValue<std::function<std::optional<int>()>> IngredientsOnCurrentField;

    int GetCount() const { return count; }
    void changeCount(int delta);
    int GetCountForSquares(bool subLevel) const;
    bool IsTotalTargetReached() const { return GetCountForSquares(false) <= 0; }
    bool IsTargetReachedSublevel() const;
    const std::string& GetTargetName() const { return targetLevel.name; }
    bool IsTargetStars() const { return targetLevel.IsStars(); }
};

}  // namespace Glintfield::Scripts::TargetScripts
