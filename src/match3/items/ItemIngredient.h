#pragma once
// An ingredient: never matched, never set off by effects; it falls and is collected at the bottom.
#include "match3/items/ItemSimple.h"

namespace Glintfield::Scripts::Items {

class ItemIngredient : public ItemSimple {};

}  // namespace Glintfield::Scripts::Items
