/*
 * Removes pieces bunch by bunch from a queue. DestroyItems adds a bunch, and one endless
 * coroutine, Run, takes them in order, reports the squares, destroys the pieces with their delays
 * and then runs the callback. Queue and WaitWhileDestroyPipeline turn that callback into a flag
 * that a routine can wait on.
 */
#include "match3/items/DestroyingPipeline.h"

#include "match3/blocks/FieldBoard.h"
#include "match3/items/Item.h"
#include "match3/system/Waits.h"
#include "platform/engine/GameObject.h"

namespace Glintfield::Scripts::Items {

void DestroyingPipeline::Awake() { THIS = engine::Handle<DestroyingPipeline>(this); }

void DestroyingPipeline::Start() {
    // Start and DestroyItems can both launch Run; the flag makes sure only one loop works on the
    // queue.
    if (!running_) {
        running_ = true;
        StartCoroutine(Run());
    }
}

void DestroyingPipeline::OnDestroy() {
    // Clears the service only if it still points here, so another instance that has taken over
    // stays registered.
    if (THIS.get() == this) THIS.reset();
}

// An empty list is still a bunch: its before and after delays pass and its callback runs.
void DestroyingPipeline::DestroyItems(std::vector<Item*> items, Delays delays, std::function<void()> callback) {
    Bunch b;
    for (Item* it : items) b.items.emplace_back(it);
    b.callback = std::move(callback);
    b.delays = delays;
    queue_.push_back(std::move(b));
    if (!running_ && isActiveAndEnabled()) {
        running_ = true;
        StartCoroutine(Run());
    }
}

std::shared_ptr<bool> DestroyingPipeline::Queue(std::vector<Item*> items, Delays delays) {
    // Shared by the caller and the callback, so it stays valid whichever of them goes first.
    auto done = std::make_shared<bool>(false);
    DestroyItems(std::move(items), delays, [done] { *done = true; });
    return done;
}

engine::Routine DestroyingPipeline::Run() {
    // State lives in members, not in locals kept across waits.
    while (true) {
        if (queue_.empty()) {
            co_await engine::NextFrame();
            continue;
        }
        // A copy; the original stays at the front until its work is done, so pending() counts the
        // bunch in progress.
        current_ = queue_.front();
        // The squares of a bunch are reported to the board's targets before it goes.
        if (const auto live = LiveItems(current_); !live.empty()) {
            if (Blocks::Turn* turn = live.front()->GetTurn()) turn->squaresToCheck.Invoke(live);
        }
        if (current_.delays.before > 0) co_await engine::WaitForSeconds(current_.delays.before);
        // Three pieces with delays of 0.1 before, 0.05 before each, 0.1 after each and 0.2 after
        // take at least 0.75 seconds. A piece that is gone still costs its own delays.
        for (index_ = 0; index_ < current_.items.size(); ++index_) {
            if (current_.delays.beforeevery > 0) co_await engine::WaitForSeconds(current_.delays.beforeevery);
            // A piece recycled meanwhile is someone else's now.
            if (Item* it = current_.items[index_].get()) it->DestroyItem(true, true);
            if (current_.delays.afterevery > 0) co_await engine::WaitForSeconds(current_.delays.afterevery);
        }
        if (current_.delays.after > 0) co_await engine::WaitForSeconds(current_.delays.after);
        queue_.pop_front();
        {
            // Popped and cleared before the call, so a callback that queues more pieces finds this
            // bunch already finished.
            auto callback = std::move(current_.callback);
            current_ = Bunch{};
            if (callback) callback();
        }
        co_await engine::WaitForFixedUpdate();
    }
}

std::vector<Item*> DestroyingPipeline::LiveItems(const Bunch& bunch) {
    std::vector<Item*> live;
    for (const auto& h : bunch.items) {
        if (Item* it = h.get()) live.push_back(it);
    }
    return live;
}

// Not a coroutine itself, so the pieces are queued at the call, not when the result is awaited.
// Without a pipeline they are destroyed on the spot and the delays are ignored.
engine::Routine WaitWhileDestroyPipeline(std::vector<Item*> items, Delays delays) {
    DestroyingPipeline* pipeline = DestroyingPipeline::THIS.get();
    if (!pipeline) {
        for (Item* it : items) it->DestroyItem(true, true);
        return System::WaitFlag(nullptr);
    }
    return System::WaitFlag(pipeline->Queue(std::move(items), delays));
}

}  // namespace Glintfield::Scripts::Items
