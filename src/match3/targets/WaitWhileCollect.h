#pragma once
// A wait of the settle cycle on the level's target copies.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace Glintfield::Scripts::System {

// Keeps waiting while any target copy that was flying when it was made is still in the air.
class WaitWhileCollect : public engine::CustomYieldInstruction {
public:
    WaitWhileCollect();
    bool keepWaiting() const override;

private:
    std::vector<engine::Handle<engine::GameObject>> flights_;
};

}  // namespace Glintfield::Scripts::System
