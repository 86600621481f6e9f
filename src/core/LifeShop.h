#pragma once
// The life-shop panel: lives and infinite-lives time for coins.
#include <string>

#include "platform/engine/Component.h"

namespace Glintfield::Scripts::GUI {

class LifeShop : public engine::Component {
public:
    static constexpr int kInfiniteLifePrice = 14;
    static constexpr int kInfiniteLifeMinutes = 720;
    static constexpr int kRefillPrice = 10;
    static constexpr int kRefillLives = 5;
    static constexpr const char* kPricePath = "Image/Buttons/BuyLife/Price";
    static constexpr const char* kBuyLifePath = "Image/Buttons/BuyLife";

    // The refill's price: the label shows it and the Refill button charges it, so they never differ.
    int CostIfRefill = kRefillPrice;
    // The price label's text as last shown.
    std::string priceText;

    void OnEnable() override;
    // Bound to the shop's buttons with their price.
    void LifePurchase(int price);
    // The Refill button: buys the refill at the price the label shows.
    void BuyRefill() { LifePurchase(CostIfRefill); }
};

}  // namespace Glintfield::Scripts::GUI
