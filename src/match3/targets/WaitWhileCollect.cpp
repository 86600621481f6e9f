/*
 * Takes its handles once, at construction, so copies launched later never prolong the wait; with
 * none in flight the list is empty and the wait ends at once.
 */
#include "match3/targets/WaitWhileCollect.h"

#include <algorithm>

#include "match3/targets/AnimateItems.h"

namespace Glintfield::Scripts::System {

WaitWhileCollect::WaitWhileCollect() {
    for (auto* flight : TargetScripts::AnimateItems::Flying()) flights_.push_back(flight->gameObject()->handle());
}

bool WaitWhileCollect::keepWaiting() const {
    return std::any_of(flights_.begin(), flights_.end(), [](const auto& h) { return h.alive(); });
}

}  // namespace Glintfield::Scripts::System
