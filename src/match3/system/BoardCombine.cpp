/*
 * Resolves a match's handles at each call, so a piece that is gone equals no pointer asked about
 * and is left out of the list.
 */
#include "match3/system/BoardCombine.h"

#include "match3/items/Item.h"

namespace Glintfield::Scripts::System::Combiner {

bool BoardCombine::Contains(const Items::Item* item) const {
    for (const auto& h : items) {
        if (item && h.get() == item) return true;
    }
    return false;
}

std::vector<Items::Item*> BoardCombine::Items() const {
    std::vector<Items::Item*> out;
    for (const auto& h : items) {
        if (auto* it = h.get()) out.push_back(it);
    }
    return out;
}

}  // namespace Glintfield::Scripts::System::Combiner
