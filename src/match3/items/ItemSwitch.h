#pragma once
// The swap of two pieces and the swap back when it does not stand.
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace Glintfield::Scripts::Items {

class Item;

class ItemSwitch {
public:
    // Runs on the level controller; `dragged` is the piece the player moved.
    static engine::Routine Switching(engine::Handle<Item> dragged, engine::Handle<Item> partner);
    // Whether a swap of these two stands (hasMatch: the swap made a match).
    static bool Stands(const Item& a, const Item& b, bool hasMatch, bool freeMove);
};

}  // namespace Glintfield::Scripts::Items
