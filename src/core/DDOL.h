#pragma once
// Run-wide flags of the offer popups, on an object that survives scene switches.
#include "platform/engine/Component.h"
#include "platform/engine/Services.h"

namespace Glintfield::Scripts::Core {

class DDOL : public engine::Component {
public:
    // An offer popup opened automatically in this run.
    bool isOnceOfferPopupShow = false;
    // The player came back to the map from a failed level.
    bool isFailedPriviousLevel = false;

    void Awake() override;
    // The one instance of this run (created on first use when no scene holds one).
    static DDOL& Get();

private:
    static inline engine::Service<DDOL> instance_;
};

}  // namespace Glintfield::Scripts::Core
