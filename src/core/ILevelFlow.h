#pragma once
// The match-3 level controller as the economy sees it.
#include <memory>

#include "core/ServiceSlot.h"

namespace Glintfield::Scripts::Core {

class ILevelFlow {
public:
    virtual ~ILevelFlow() = default;
    // Enter the PrepareGame state of the selected level.
    virtual void PrepareGame() {}
    // Raise the start-popup event and load level `number`.
    virtual void MenuPlayLoadLevel(int number) {}
    virtual bool enableInApps() const { return false; }
    virtual bool TestGameButtonEnable() const { return false; }
    // Number of match-3 level definitions.
    virtual int GetLastLevelNum() const { return 0; }

    static ILevelFlow& Instance() { return ServiceSlot<ILevelFlow>::Get(); }
    static void SetInstance(std::shared_ptr<ILevelFlow> service) { ServiceSlot<ILevelFlow>::Set(std::move(service)); }
};

}  // namespace Glintfield::Scripts::Core
