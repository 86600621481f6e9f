#pragma once
// A bonus or special piece: it goes off through its kind's effect, then leaves like a simple piece.
#include "match3/items/ItemBonus.h"

namespace Glintfield::Scripts::Items {

class ItemIngredient : public ItemBonus {};

}  // namespace Glintfield::Scripts::Items
