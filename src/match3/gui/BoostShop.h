#pragma once
// The classic booster shop: one kind at a time, a pack of boosters for coins. The tap that opened
// it is repeated after a purchase.
#include <array>
#include <functional>
#include <string>

#include "core/BoostType.h"
#include "platform/engine/Component.h"

namespace Glintfield::Scripts::GUI {

struct BoostProduct {
    int count = 3;
    int price = 6;
};

// The name the shop shows for a kind.
std::string BoostDisplayName(Core::BoostType boost);

class BoostShop : public engine::Component {
public:
    // Indexed by BoostType.
    std::array<BoostProduct, 9> boostProducts{{{3, 8}, {3, 6}, {3, 6}, {3, 8}, {3, 8}, {3, 10}, {3, 8}, {3, 8}, {3, 10}}};

    void Awake() override;
    void OnDestroy() override;

    // Shows the shop on one kind; `callback` runs after a purchase.
    void SetBoost(Core::BoostType boost, std::function<void()> callback);
    // The buy button.
    void BuyBoost();
    Core::BoostType boost() const { return boost_; }
    const BoostProduct& Product(Core::BoostType boost) const;

private:
    Core::BoostType boost_ = Core::BoostType::Packages;
    std::function<void()> callback_;
};

}  // namespace Glintfield::Scripts::GUI
