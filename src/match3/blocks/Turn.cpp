/*
 * Tells whether blockers hold the falls, and supplies the wait for collecting, falling back to a
 * shared one that is already over.
 */
#include "match3/blocks/Turn.h"

#include <memory>

#include "match3/items/GameBlocker.h"

namespace Glintfield::Scripts::Blocks {

bool Turn::StopFall() const {
    for (const auto& b : stopFall) {
        // Entries that are no longer alive hold nothing.
        if (b.alive()) return true;
    }
    return false;
}

namespace {
class NoWait final : public engine::CustomYieldInstruction {
public:
    bool keepWaiting() const override { return false; }
};
}  // namespace

std::shared_ptr<const engine::CustomYieldInstruction> Turn::NothingToCollect() {
    static const auto none = std::make_shared<const NoWait>();
    return none;
}

std::shared_ptr<const engine::CustomYieldInstruction> Turn::Collecting() const {
    if (collecting) {
        // A hook that returns null gets the fallback too.
        if (auto wait = collecting()) return wait;
    }
    return NothingToCollect();
}

}  // namespace Glintfield::Scripts::Blocks
