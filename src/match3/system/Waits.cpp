/*
 * Implements the polled conditions and the routines that wait on them. The two piece waits take a
 * snapshot of the board's pieces when built and check those handles on each poll, so pieces added
 * later are not waited for. WaitFor and WaitFlag poll once a frame until the condition lets go.
 */
#include "match3/system/Waits.h"

#include <algorithm>

#include "match3/blocks/FieldBoard.h"
#include "match3/items/Item.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Glintfield::Scripts::System {

namespace {
std::vector<engine::Handle<Items::Item>> Capture(const Blocks::FieldBoard& field) {
    std::vector<engine::Handle<Items::Item>> out;
    for (Items::Item* it : field.GetAllPieces()) out.emplace_back(it);
    return out;
}
bool Shown(const Items::Item* it) { return it && it->gameObject()->activeInHierarchy(); }
}  // namespace

WaitWhileFall::WaitWhileFall(const Blocks::FieldBoard& field) : items_(Capture(field)) {}

bool WaitWhileFall::keepWaiting() const {
    for (const auto& h : items_) {
        const Items::Item* it = h.get();
        if (Shown(it) && it->falling()) return true;
    }
    return false;
}

WaitWhileDestroying::WaitWhileDestroying(const Blocks::FieldBoard& field)
    : items_(Capture(field)), start_(engine::Time::time()) {}

// Polling has side effects here, although the method is const: a late poll sends stuck pieces
// through destruction again.
bool WaitWhileDestroying::keepWaiting() const {
    bool waiting = false;
    // With a start at 10.0 a poll at 11.0 is not late yet, one at 11.1 is.
    const bool late = engine::Time::time() - start_ > 1.0f;
    for (const auto& h : items_) {
        Items::Item* it = h.get();
        if (!Shown(it) || !it->destroying) continue;
        // Set before the forced destroy, so the wait goes on at least until the next poll.
        waiting = true;
        // A bonus piece whose effect still runs is not stuck: setting it off again would repeat it.
        if (late && !it->effectRunning) {
            it->StopDestroy();
            it->DestroyItem(false, true, nullptr, false);
        }
    }
    return waiting;
}

bool WaitForListNull::keepWaiting() const {
    // An empty list ends the wait at once.
    return std::any_of(objects_.begin(), objects_.end(), [](const auto& h) { return h.alive(); });
}

// The condition is tested before the first frame is awaited, so a null or already finished one
// costs no frame.
engine::Routine WaitFor(std::shared_ptr<const engine::CustomYieldInstruction> wait) {
    while (wait && wait->keepWaiting()) co_await engine::NextFrame();
}

engine::Routine WaitFlag(std::shared_ptr<const bool> flag) {
    while (flag && !*flag) co_await engine::NextFrame();
}

}  // namespace Glintfield::Scripts::System
