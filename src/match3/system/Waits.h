#pragma once
// Conditions the settle loop polls once a frame.
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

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

}  // namespace Glintfield::Scripts::System
