#pragma once
// A striped piece: clears its whole row (horizontal) or column (vertical). With another striped
// piece it clears a cross, with a package a cross three lines wide.
#include "match3/items/ItemSimple.h"
#include <vector>

#include "platform/engine/Handle.h"

namespace Glintfield::Scripts::Blocks {
class Square;
}

namespace Glintfield::Scripts::Items {

class ItemStriped : public ItemSimple {
public:
    // The piece whose square and kind decide the line; normally the striped piece itself.
    engine::Handle<Item> itemMain;

    void Destroy(Item* item1, Item* item2, std::function<void()> done) override;
    bool Check(Item& self, Item& other) override;

    // Two striped pieces swapped together: the row and the column through `self`.
    void CheckStripes(Item& self, Item& other);
    // A striped piece and a package, whichever was dragged.
    void CheckStripePackage(Item& striped, Item& package);

private:
    engine::Routine StripePackageCor(engine::Handle<Item> striped, engine::Handle<Item> package);
    std::vector<engine::Handle<Blocks::Square>> packageSquares_;
};

}  // namespace Glintfield::Scripts::Items
