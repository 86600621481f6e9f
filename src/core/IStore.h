#pragma once
// The app store: coin packs bought with money, the rate page and the game's social pages. The
// stand-in logs each call; a purchase made through it does not complete.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/ServiceSlot.h"
#include "platform/engine/Debug.h"

namespace Glintfield::Scripts::Core {

class IStore {
public:
    virtual ~IStore() = default;
    // Buys a product; `done(true)` once it is paid for.
    virtual void BuyProduct(std::string_view productId, std::function<void(bool purchased)> done) {
        engine::Debug::Log("store: purchase of '" + std::string(productId) + "' asked for (no store in this build)");
        if (done) done(false);
    }
    // Opens a web page (the rate page, a social page).
    virtual void OpenURL(std::string_view url) { engine::Debug::Log("store: open page " + std::string(url)); }

    static IStore& Instance() { return ServiceSlot<IStore>::Get(); }
    static void SetInstance(std::shared_ptr<IStore> service) { ServiceSlot<IStore>::Set(std::move(service)); }
};

}  // namespace Glintfield::Scripts::Core
