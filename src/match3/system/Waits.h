#pragma once
// Conditions the settle loop polls once a frame.
#include <memory>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace engine {
class GameObject;
}
namespace Glintfield::Scripts::Items {
class Item;
}
namespace Glintfield::Scripts::Blocks {
class FieldBoard;
}

namespace Glintfield::Scripts::System {

// Keeps waiting while any captured piece that still exists and is shown is falling.
class WaitWhileFall : public engine::CustomYieldInstruction {
public:
    explicit WaitWhileFall(const Blocks::FieldBoard& field);
    bool keepWaiting() const override;

private:
    std::vector<engine::Handle<Items::Item>> items_;
};

// Keeps waiting while any captured piece is destroying; after 1.0 s each such piece is forced
// through the destroy request again on every poll.
class WaitWhileDestroying : public engine::CustomYieldInstruction {
public:
    explicit WaitWhileDestroying(const Blocks::FieldBoard& field);
    bool keepWaiting() const override;

private:
    std::vector<engine::Handle<Items::Item>> items_;
    float start_;
};

// Keeps waiting until every listed object is gone.
class WaitForListNull : public engine::CustomYieldInstruction {
public:
    explicit WaitForListNull(std::vector<engine::Handle<engine::GameObject>> objects) : objects_(std::move(objects)) {}
    bool keepWaiting() const override;

private:
    std::vector<engine::Handle<engine::GameObject>> objects_;
};

// Routines that wait on a condition object or a flag. The condition travels as a parameter of its
// own routine, so nothing with a destructor sits inside the waiting expression.
engine::Routine WaitFor(std::shared_ptr<const engine::CustomYieldInstruction> wait);
engine::Routine WaitFlag(std::shared_ptr<const bool> flag);

}  // namespace Glintfield::Scripts::System
