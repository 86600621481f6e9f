/*
 * Shows the refill price and sells lives or infinite-lives time for gems. Each purchase carries
 * only its price, and that number also picks the goods: 14 grants 720 minutes, CostIfRefill adds 5
 * lives.
 */
#include "core/LifeShop.h"

#include "core/ILevelFlow.h"
#include "core/IMenus.h"
#include "core/ISoundEffects.h"
#include "core/InitScript.h"
#include "core/UiLabel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Glintfield::Scripts::GUI {

using Core::InitScript;

void LifeShop::OnEnable() {
    priceText = std::to_string(CostIfRefill);
    if (engine::Transform* price = transform()->Find(kPricePath)) Core::UiLabel::Set(price->gameObject(), priceText);
    if (engine::Transform* buy = transform()->Find(kBuyLifePath)) {
        buy->gameObject().SetActive(!Core::ILevelFlow::Instance().enableInApps());
    }
}

void LifeShop::LifePurchase(int price) {
    Core::ISoundEffects::Instance().PlayOneShot("cash");
    InitScript* economy = InitScript::Instance.get();
    if (!economy) return;
    // Too few gems lead to the coin shop with nothing spent and no call to close this panel. An
    // exact amount is enough: 10 gems pay a price of 10.
    if (InitScript::Gems < price) {
        Core::IMenus::Instance().OpenCoinShop();
        return;
    }
    economy->SpendGems(price);
    if (price == kInfiniteLifePrice) {
        economy->GrantInfiniteLife(kInfiniteLifeMinutes);
    } else if (price == CostIfRefill) {
        economy->AddLife(kRefillLives);
    }
    Core::IMenus::Instance().ClosePanel(gameObject()->name());
}

}  // namespace Glintfield::Scripts::GUI
