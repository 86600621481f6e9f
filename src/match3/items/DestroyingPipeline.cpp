#include "match3/items/DestroyingPipeline.h"

#include "match3/items/Item.h"
#include "platform/engine/GameObject.h"

namespace Glintfield::Scripts::Items {

void DestroyingPipeline::Awake() { THIS = engine::Handle<DestroyingPipeline>(this); }

void DestroyingPipeline::Start() {
    if (!running_) {
        running_ = true;
        StartCoroutine(Run());
    }
}

void DestroyingPipeline::OnDestroy() {
    if (THIS.get() == this) THIS.reset();
}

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
    auto done = std::make_shared<bool>(false);
    DestroyItems(std::move(items), delays, [done] { *done = true; });
    return done;
}

engine::Routine DestroyingPipeline::Run() {
    while (true) {
        if (queue_.empty()) {
            co_await engine::NextFrame();
            continue;
        }
        // Work on a copy: callbacks may queue further bunches.
        Bunch bunch = queue_.front();
        std::vector<Item*> live;
        for (const auto& h : bunch.items) {
            if (Item* it = h.get()) live.push_back(it);
        }
        if (checkSquares) checkSquares(live);
        if (bunch.delays.before > 0) co_await engine::WaitForSeconds(bunch.delays.before);
        for (const auto& h : bunch.items) {
            if (bunch.delays.beforeevery > 0) co_await engine::WaitForSeconds(bunch.delays.beforeevery);
            // A piece recycled meanwhile is someone else's now.
            if (Item* it = h.get()) it->DestroyItem(true, true);
            if (bunch.delays.afterevery > 0) co_await engine::WaitForSeconds(bunch.delays.afterevery);
        }
        if (bunch.delays.after > 0) co_await engine::WaitForSeconds(bunch.delays.after);
        queue_.pop_front();
        if (bunch.callback) bunch.callback();
        co_await engine::WaitForFixedUpdate();
    }
}

engine::Routine WaitWhileDestroyPipeline(std::vector<Item*> items, Delays delays) {
    DestroyingPipeline* pipeline = DestroyingPipeline::THIS.get();
    if (!pipeline) {
        for (Item* it : items) it->DestroyItem(true, true);
        co_return;
    }
    auto done = pipeline->Queue(std::move(items), delays);
    co_await engine::WaitUntil([done] { return *done; });
}

}  // namespace Glintfield::Scripts::Items
