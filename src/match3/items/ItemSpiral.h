#pragma once
// A spiral: never matched; damage to its square (a match or an explosion next to it) removes it.
#include "match3/items/ItemSimple.h"

namespace Glintfield::Scripts::Items {

class ItemSpiral : public ItemSimple {};

}  // namespace Glintfield::Scripts::Items
