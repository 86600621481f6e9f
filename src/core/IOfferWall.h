#pragma once
// The offer wall mirrors the coin balance in its own virtual currency.
#include <memory>

#include "core/ServiceSlot.h"

namespace Glintfield::Scripts::Core {

class IOfferWall {
public:
    virtual ~IOfferWall() = default;
    virtual void AwardCurrency(int amount) {}
    virtual void SpendCurrency(int amount) {}

    static IOfferWall& Instance() { return ServiceSlot<IOfferWall>::Get(); }
    static void SetInstance(std::shared_ptr<IOfferWall> service) { ServiceSlot<IOfferWall>::Set(std::move(service)); }
};

}  // namespace Glintfield::Scripts::Core
