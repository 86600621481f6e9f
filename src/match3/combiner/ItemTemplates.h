#pragma once
// One 5 x 5 grid of a bonus shape: 25 cells, cell (col, row) at index 5 * row + col.
#include <vector>

#include "match3/combiner/ItemTemplate.h"
#include "platform/json/JsonRecord.h"

namespace Glintfield::Scripts::System::Combiner {

struct ItemTemplates {
    std::vector<ItemTemplate> items;
};
GF_JSON_RECORD(ItemTemplates, items)

}  // namespace Glintfield::Scripts::System::Combiner
