#pragma once
// A bonus or special piece: it goes off through its kind's effect, then leaves like a simple piece.
#include "match3/items/ItemBonus.h"

namespace Glintfield::Scripts::Items {

class itemTimeBomb : public ItemBonus {
public:
    int timer = 0;
    int startTimer = 0;
};

}  // namespace Glintfield::Scripts::Items
