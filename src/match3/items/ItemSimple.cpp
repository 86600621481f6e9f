#include "match3/items/ItemSimple.h"

#include "match3/items/IBonusEffect.h"
#include "match3/items/Item.h"
#include "match3/items/ItemBonus.h"

namespace Glintfield::Scripts::Items {

Item* ItemSimple::GetParentItem() { return GetComponent<Item>(); }

bool ItemSimple::IsCombinable() const {
    const Item* item = GetComponent<Item>();
    return item && item->Combinable;
}

void ItemSimple::Destroy(Item* item1, Item* item2, std::function<void()> done) {
    if (item1) item1->FinishDestroy(std::move(done));
    else if (done) done();
}

void ItemBonus::Destroy(Item* item1, Item* item2, std::function<void()> done) {
    if (!item1) {
        if (done) done();
        return;
    }
    engine::Handle<Item> self(item1);
    BonusEffects::Get(item1->currentType).Destroy(*item1, item2, [self, done = std::move(done)]() mutable {
        if (Item* it = self.get()) it->FinishDestroy(std::move(done));
        else if (done) done();
    });
}

}  // namespace Glintfield::Scripts::Items
