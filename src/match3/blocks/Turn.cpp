#include "match3/blocks/Turn.h"

#include "match3/items/GameBlocker.h"

namespace Glintfield::Scripts::Blocks {

bool Turn::StopFall() const {
    for (const auto& b : stopFall) {
        if (b.alive()) return true;
    }
    return false;
}

}  // namespace Glintfield::Scripts::Blocks
