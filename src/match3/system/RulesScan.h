#pragma once
// The full match rules run on the live board, answered as plain records of squares.
#include <memory>
#include <vector>

#include "match3/items/ItemsTypes.h"
#include "match3/level/Vector2Int.h"

namespace Glintfield::Scripts::Blocks {
class FieldBoard;
}

namespace Glintfield::Scripts::System::Combiner {

struct ScannedMatch {
    std::vector<Level::Vector2Int> cells;  // without repeats
    int color = -1;
    int hCount = 0;
    int vCount = 0;
    Items::ItemsTypes nextType = Items::ItemsTypes::NONE;
};

class RulesScan {
public:
    RulesScan();
    ~RulesScan();
    std::vector<ScannedMatch> GetCombines(const Blocks::FieldBoard& field);
    std::vector<ScannedMatch> GetMatchesAround(const Blocks::FieldBoard& field, Level::Vector2Int cell, bool onlyJustCreated);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Glintfield::Scripts::System::Combiner
