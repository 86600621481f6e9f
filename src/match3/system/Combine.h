#pragma once
// One match: its pieces, colour, run lengths and the bonus kind it forms.
#include <vector>

#include "match3/items/ItemsTypes.h"
#include "platform/engine/Handle.h"

namespace Glintfield::Scripts::Items {
class Item;
}

namespace Glintfield::Scripts::System::Combiner {

struct Combine {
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

namespace Glintfield::Scripts::System::Combiner {
// The board's match record under a name of its own, for code that also sees the rules' match.
using BoardCombine = Combine;
}  // namespace Glintfield::Scripts::System::Combiner
