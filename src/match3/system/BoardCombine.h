#pragma once
// One match on the live board (the rules' Combine names squares instead): its pieces, colour, run lengths and the bonus kind it forms.
#include <vector>

#include "match3/items/ItemsTypes.h"
#include "platform/engine/Handle.h"

namespace Glintfield::Scripts::Items {
class Item;
}

namespace Glintfield::Scripts::System::Combiner {

struct BoardCombine {
    std::vector<engine::Handle<Items::Item>> items;
    int color = -1;
    int hCount = 0;
    int vCount = 0;
    Items::ItemsTypes nextType = Items::ItemsTypes::NONE;

    bool Contains(const Items::Item* item) const;
    // Live pieces only (a piece recycled by the pool drops out).
    std::vector<Items::Item*> Items() const;
};

}  // namespace Glintfield::Scripts::System::Combiner
