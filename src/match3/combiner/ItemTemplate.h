#pragma once
// One cell of a 5 x 5 bonus shape grid. In the shape files a cell is written 0 or 1 (or false/true,
// or {"item": true}); its place follows from its index, row by row.
#include <nlohmann/json.hpp>

#include "match3/combiner/IBoardView.h"

namespace Glintfield::Scripts::System::Combiner {

struct ItemTemplate {
    Vector2Int position;                      // (col, row) in the grid
    bool item = false;                        // the cell is part of the shape
    Vector2Int itemRef = Vector2Int::None();  // board square of the piece on this cell, for a match's grid
};

void from_json(const nlohmann::json& j, ItemTemplate& cell);
void to_json(nlohmann::json& j, const ItemTemplate& cell);

}  // namespace Glintfield::Scripts::System::Combiner
