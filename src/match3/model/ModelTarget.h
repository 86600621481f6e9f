#pragma once
// One target of a level in the rules model: the pictures that name its objects, how it counts them
// and how many are still wanted.
#include <string>
#include <vector>

#include "match3/level/TargetContainer.h"

namespace Glintfield::Scripts::Model {

struct ModelTarget {
    std::string name;  // the target kind ("CollectItems", "SugarSquare", ...)
    TargetScripts::CollectingTypes action = TargetScripts::CollectingTypes::Destroy;
    bool fromLevel = false;  // counted on the boards rather than from a set amount
    bool perBoard = false;   // a board is done when none of its objects is left on it
    bool stars = false;      // the stars reached count (the score with `showScores`)
    bool showScores = false;
    std::vector<std::string> icons;
    int start = 0;
    int count = 0;  // still wanted

    bool Wants(const std::string& picture) const {
        for (const std::string& i : icons) {
            if (i == picture) return true;
        }
        return false;
    }
};

}  // namespace Glintfield::Scripts::Model
