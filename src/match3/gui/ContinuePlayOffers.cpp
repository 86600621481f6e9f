/*
 * Turns two stored counters, failures and banner purchases, into what the pre-fail menu offers.
 * SetMax reads both from PlayerPrefs; OnSetData runs it first, then writes the price, the banner
 * and the gift picture. FailureShown and BannerShown clamp the copies held in the object, so they
 * are only as fresh as the last SetMax. SetBoosterOnLevelField places the gifts for that same
 * failure through Check_BoosterWhilePreFailed, and Banner_Purchase_Success moves the stored banner
 * step on and refills the menu.
 */
#include "match3/gui/ContinuePlayOffers.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/InitScript.h"
#include "core/Keys.h"
#include "match3/core/LevelManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

namespace Glintfield::Scripts::GUI {

using Core::BoostType;
using engine::PlayerPrefs;
namespace Keys = Core::Keys;

const std::vector<ContinuePlayOffers::BannerStep>& ContinuePlayOffers::BannerSteps() {
    static const std::vector<BannerStep> steps = {
        {"offer_10coinsbanner_43", 10, "$0.99"}, {"offer_50coinsbanner_44", 50, "$1.99"}, {"offer_100coinsbanner_45", 100, "$3.99"}};
    return steps;
}

void ContinuePlayOffers::Start() { OnSetData(); }

void ContinuePlayOffers::Update() {
    if (engine::Text* coins = Coins.get()) {
        const std::string balance = std::to_string(Core::InitScript::Gems);
        if (coins->text() != balance) coins->set_text(balance);
    }
}

void ContinuePlayOffers::SetMax() {
    failedCounter_ = PlayerPrefs::GetInt(Keys::FailedCount);
    bannerOfferCounter_ = PlayerPrefs::GetInt(Keys::BannerPurchaseCount);
    // The list sizes are the limits; MenuPanels::ConnectController copies maxBoosterOffers to the
    // level controller after calling this.
    maxBannerOffers = static_cast<int>(BannerOfferSprites.size());
    maxBoosterOffers = static_cast<int>(BoosterSetOnLevelGameObjects.size());
}

int ContinuePlayOffers::FailureShown() const {
    // The menu is also filled when it first starts, before any failure was counted, and a stored
    // counter may be anything: both would index outside the lists.
    const int entries = static_cast<int>(std::min({ContinuePlayWithCoinsAmount.size(), BoosterGift.size(),
                                                   BoosterSetOnLevelGameObjects.size()}));
    // With lists of 5, 4 and 4 entries a stored 7 gives 4 and a stored 0 gives 1. An empty list
    // still gives 1, which is why the callers compare the result with a list's size before taking
    // entry n - 1.
    return std::clamp(failedCounter_, 1, std::max(1, entries));
}

const ContinuePlayOffers::BannerStep& ContinuePlayOffers::BannerShown() const {
    // This clamps to the steps table, while the banner picture is clamped to BannerOfferSprites,
    // so the two lists can differ in length without a read past either end.
    const int last = static_cast<int>(BannerSteps().size()) - 1;
    return BannerSteps()[static_cast<std::size_t>(std::clamp(bannerOfferCounter_, 0, last))];
}

void ContinuePlayOffers::OnSetData() {
    SetMax();
    // All pictures go off first, because the one lit for an earlier failure would otherwise stay
    // next to the new one.
    for (const auto& h : BoosterSetOnLevelGameObjects) {
        if (engine::GameObject* go = h.get()) go->SetActive(false);
    }
    const auto n = static_cast<std::size_t>(FailureShown());
    if (engine::Text* price = CoinsTakeForContinuePlay.get(); price && n <= ContinuePlayWithCoinsAmount.size())
        price->set_text(std::to_string(ContinuePlayWithCoinsAmount[n - 1]));
    if (engine::GameObject* banner = BannerOffer.get(); banner && !BannerOfferSprites.empty()) {
        const int step = std::clamp(bannerOfferCounter_, 0, static_cast<int>(BannerOfferSprites.size()) - 1);
        if (auto* image = banner->GetComponent<engine::UIImage>()) image->sprite = BannerOfferSprites[static_cast<std::size_t>(step)];
    }
    const BannerStep& step = BannerShown();
    Core::InitScript::waitedPurchaseGems = step.coins;
    // The price label reads "-" until the store's price is known.
    if (engine::Text* label = BannerOfferPriceTexts.get()) label->set_text(step.price.empty() ? "-" : step.price);
    if (engine::Text* label = BannerOfferCoinsText.get()) label->set_text("+" + std::to_string(step.coins));
    if (n <= BoosterSetOnLevelGameObjects.size()) {
        if (engine::GameObject* picture = BoosterSetOnLevelGameObjects[n - 1].get()) picture->SetActive(true);
    }
}

void ContinuePlayOffers::SetBoosterOnLevelField() {
    const auto n = static_cast<std::size_t>(FailureShown());
    if (n <= BoosterGift.size()) {
        const std::vector<BoostGift>& gifts = BoosterGift[n - 1].BoostGifts;
        // Starts at 1 because entry 0 is the continue's own gift; a list with one entry or none
        // places nothing.
        for (std::size_t i = 1; i < gifts.size(); ++i) Check_BoosterWhilePreFailed(gifts[i].boostType, true);
    }
    // The continue's gifts are free: nothing is taken from the inventory.
    if (Core::LevelManager* lm = Core::LM()) lm->SetPreBoosts(false);
}

void ContinuePlayOffers::Check_BoosterWhilePreFailed(BoostType type, bool checkIt) {
    // None passes the check because it is the default of a BoostGift; it then reaches the default
    // case and sets no flag, as do the kinds without a case here.
    if (static_cast<int>(type) < 0 || static_cast<int>(type) > static_cast<int>(BoostType::None))
        throw std::invalid_argument("Check_BoosterWhilePreFailed: type " + std::to_string(static_cast<int>(type)) +
                                    " is not a booster kind");
    Core::LevelManager* lm = Core::LM();
    if (!lm) return;
    switch (type) {
        case BoostType::Packages: lm->BoostPackage = checkIt ? 2 : 0; break;
        case BoostType::Stripes: lm->BoostStriped = checkIt ? 2 : 0; break;
        case BoostType::MulticolorCandy: lm->BoostColorfullBomb = checkIt ? 1 : 0; break;
        case BoostType::Marmalade: lm->BoostMarmalade = checkIt ? 1 : 0; break;
        default: break;
    }
}

void ContinuePlayOffers::Banner_Purchase_Success() {
    const int count = PlayerPrefs::GetInt(Keys::BannerPurchaseCount);
    // The stored count stops at the last sprite: with 3 sprites it goes 0, 1, 2 and stays at 2.
    if (count < static_cast<int>(BannerOfferSprites.size()) - 1) {
        PlayerPrefs::SetInt(Keys::BannerPurchaseCount, count + 1);
        PlayerPrefs::Save();
    }
    OnSetData();
}

void ContinuePlayOffers::BuyBannerOffer() {
    engine::Debug::Log("pre-fail banner: step " + std::to_string(bannerOfferCounter_) + " (" + BannerShown().product + ")");
}

}  // namespace Glintfield::Scripts::GUI
