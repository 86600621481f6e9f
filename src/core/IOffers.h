#pragma once
// The offer manager and the purchase grants, as the economy sees them.
#include <memory>
#include <string_view>

#include "core/ServiceSlot.h"

namespace Glintfield::Scripts::Core {

class IOffers {
public:
    virtual ~IOffers() = default;
    // True while any offer popup is shown.
    virtual bool AnyOfferPopupShown() const { return false; }
    // The offer check run when the map reaches a level.
    virtual void StartCheckingOffers() {}
    // Start an offer once the player is far enough.
    virtual void StartOffer() {}
    // Grant a coin-shop product whose purchase completed.
    virtual void GrantNewGemShopProduct(std::string_view productName) {}
    // Grant a bought piggy bank (30 or 60 coins).
    virtual void GrantPiggyBank(int capacity) {}

    static IOffers& Instance() { return ServiceSlot<IOffers>::Get(); }
    static void SetInstance(std::shared_ptr<IOffers> service) { ServiceSlot<IOffers>::Set(std::move(service)); }
};

}  // namespace Glintfield::Scripts::Core
