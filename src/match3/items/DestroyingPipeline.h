#pragma once
// Every removal of a bunch of pieces goes through here, one bunch at a time in queue order, with
// the bunch's delays before, between and after its pieces.
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Services.h"

namespace Glintfield::Scripts::Items {

class Item;

struct Delays {
    float before = 0;
    float beforeevery = 0;
    float afterevery = 0;
    float after = 0;
};

class DestroyingPipeline : public engine::Component {
public:
    static inline engine::Service<DestroyingPipeline> THIS;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void DestroyItems(std::vector<Item*> items, Delays delays = {}, std::function<void()> callback = nullptr);
    // Queues a bunch and gives a wait that lasts until its callback has run.
    std::shared_ptr<bool> Queue(std::vector<Item*> items, Delays delays = {});
    std::size_t pending() const { return queue_.size(); }

private:
    struct Bunch {
        std::vector<engine::Handle<Item>> items;
        std::function<void()> callback;
        Delays delays;
    };
    engine::Routine Run();
    static std::vector<Item*> LiveItems(const Bunch& bunch);
    std::deque<Bunch> queue_;
    Bunch current_;
    std::size_t index_ = 0;
    bool running_ = false;
};

// co_await WaitWhileDestroyPipeline(items) inside a routine.
engine::Routine WaitWhileDestroyPipeline(std::vector<Item*> items, Delays delays = {});

}  // namespace Glintfield::Scripts::Items
