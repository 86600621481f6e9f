/*
 * Finds the Item on the same object and leaves the destruction to it, which also serves kinds that
 * override nothing.
 */
#include "match3/items/ItemSimple.h"

#include "match3/items/Item.h"

namespace Glintfield::Scripts::Items {

Item* ItemSimple::GetParentItem() { return GetComponent<Item>(); }

Item* ItemSimple::Self() const { return GetComponent<Item>(); }

bool ItemSimple::IsCombinable() const {
    const Item* item = GetComponent<Item>();
    return item && item->Combinable;
}

void ItemSimple::Destroy(Item* item1, Item* item2, std::function<void()> done) {
    // Without an Item the callback still runs, so the caller is not left waiting.
    if (Item* self = Self()) self->FinishDestroy(std::move(done));
    else if (done) done();
}

}  // namespace Glintfield::Scripts::Items
