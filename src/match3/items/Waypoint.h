#pragma once
// One point of a fall path.
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace Glintfield::Scripts::Blocks {
class Square;
}

namespace Glintfield::Scripts::Items {

struct Waypoint {
    engine::Vector3 destPosition;
    engine::Handle<Blocks::Square> square;
    bool instant = false;
};

}  // namespace Glintfield::Scripts::Items
