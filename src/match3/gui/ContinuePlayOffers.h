#pragma once
// The offers of the pre-fail menu: the continue's price and free boosters, both rising with each
// failure of the same level, and the coin-pack banner whose pack grows with each purchase.
#include <string>
#include <vector>

#include "core/BoostType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/render/Sprite.h"

namespace engine {
class Text;
}

namespace Glintfield::Scripts::GUI {

struct BoostGift {
    Core::BoostType boostType = Core::BoostType::None;
    int boostCount = 0;
};

// The free boosters of one continue; the first entry is what the continue itself gives (the
// extra moves or seconds) and is not placed.
struct BoosterForContinueGame {
    std::vector<BoostGift> BoostGifts;
};

class ContinuePlayOffers : public engine::Component {
public:
    // One step of the banner: the store product, the coins it grants and its store price.
    struct BannerStep {
        std::string product;
        int coins = 0;
        std::string price;
    };
    static const std::vector<BannerStep>& BannerSteps();

    engine::Handle<engine::Text> Coins;
    engine::Handle<engine::Text> CoinsTakeForContinuePlay;
    std::vector<int> ContinuePlayWithCoinsAmount;
    engine::Handle<engine::GameObject> BannerOffer;
    std::vector<engine::SpriteRef> BannerOfferSprites;
    engine::Handle<engine::Text> BannerOfferPriceTexts;
    // The banner's pack size ("+10").
    engine::Handle<engine::Text> BannerOfferCoinsText;
    std::vector<engine::Handle<engine::GameObject>> BoosterSetOnLevelGameObjects;
    std::vector<BoosterForContinueGame> BoosterGift;
    int maxBannerOffers = 0;
    int maxBoosterOffers = 0;

    void Start() override;
    void Update() override;

    void SetMax();
    // Fills the menu for the current failure.
    void OnSetData();
    // Places the current continue's free boosters on the board.
    void SetBoosterOnLevelField();
    // Sets the level's placement flag for `type` (throws std::invalid_argument for a value
    // outside the booster kinds).
    static void Check_BoosterWhilePreFailed(Core::BoostType type, bool checkIt);
    // A banner pack was bought and its coins granted: the next banner offers the bigger pack.
    void Banner_Purchase_Success();
    // The banner's purchase button.
    void BuyBannerOffer();

    int failedCounter() const { return failedCounter_; }
    int bannerOfferCounter() const { return bannerOfferCounter_; }
    // The failure whose offer the menu shows (1 for the first).
    int FailureShown() const;
    // The banner step the menu offers now.
    const BannerStep& BannerShown() const;

private:
    int failedCounter_ = 0;
    int bannerOfferCounter_ = 0;
};

}  // namespace Glintfield::Scripts::GUI
