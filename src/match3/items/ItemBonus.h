#pragma once
// Base of the kinds that do something when they go off: the effect registered for the piece's
// kind runs first (the default does nothing), then the piece leaves like a simple piece.
#include "match3/items/ItemSimple.h"

namespace Glintfield::Scripts::Items {

class ItemBonus : public ItemSimple {
public:
    void Destroy(Item* item1, Item* item2, std::function<void()> done) override;
};

}  // namespace Glintfield::Scripts::Items
