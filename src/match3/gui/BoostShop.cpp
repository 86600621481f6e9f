/*
 * Sells one kind of booster at a time. SetBoost stores the kind and the callback, fills in the
 * popup and shows it; BuyBoost then hands the stored kind with its price and count to the menu
 * component on the same object. The shop registers itself with BoostIcon in Awake, which is how a
 * tap on an icon reaches it.
 */
#include "match3/gui/BoostShop.h"

#include "match3/gui/AnimationEventManager.h"
#include "match3/gui/BoostIcon.h"
#include "match3/gui/MenuReference.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteCache.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

namespace Glintfield::Scripts::GUI {

using Core::BoostType;

// These texts are for display only; the icon's sprite path is built from BoostTypeName, so
// rewording one here does not affect the picture.
std::string BoostDisplayName(BoostType boost) {
    switch (boost) {
        case BoostType::ExtraMoves: return "+5 Moves";
        case BoostType::Packages: return "Bombs";
        case BoostType::Stripes: return "Striped candies";
        case BoostType::ExtraTime: return "+30 Seconds";
        case BoostType::Bomb: return "Hammer";
        case BoostType::MulticolorCandy: return "Colour bomb";
        case BoostType::FreeMove: return "Free move";
        case BoostType::ExplodeArea: return "Blast";
        case BoostType::Marmalade: return "Marmalade";
        default: return "Booster";
    }
}

void BoostShop::Awake() { BoostIcon::boostShop = this; }

void BoostShop::OnDestroy() {
    // A newer shop may have registered already, and its entry must survive the end of this one.
    if (BoostIcon::boostShop.get() == this) BoostIcon::boostShop = nullptr;
}

const BoostProduct& BoostShop::Product(BoostType boost) const {
    const auto i = static_cast<std::size_t>(boost);
    // The enum value is the index, so the table's order must follow the enum. Values outside it,
    // negative ones included, fall back to entry 0, which must exist.
    return boostProducts[i < boostProducts.size() ? i : 0];
}

void BoostShop::SetBoost(BoostType boost, std::function<void()> callback) {
    boost_ = boost;
    callback_ = std::move(callback);
    const BoostProduct& p = Product(boost);
    engine::Transform* t = transform();
    if (engine::Transform* icon = t->Find("Image/Icon")) {
        if (auto* image = icon->gameObject().GetComponent<engine::UIImage>())
            image->sprite = engine::SpriteCache::Get("Boosters/" + std::string(Core::BoostTypeName(boost)));
    }
    if (engine::Transform* count = t->Find("Image/Count")) {
        if (auto* text = count->gameObject().GetComponent<engine::Text>()) text->set_text("x " + std::to_string(p.count));
    }
    if (engine::Transform* price = t->Find("Image/Buy/Price")) {
        if (auto* text = price->gameObject().GetComponent<engine::Text>()) text->set_text(std::to_string(p.price));
    }
    if (engine::Transform* name = t->Find("Image/Name")) {
        if (auto* text = name->gameObject().GetComponent<engine::Text>()) text->set_text(BoostDisplayName(boost));
    }
    // MenuReference is used only if it knows a menu by this object's name; otherwise the object's
    // own menu component shows it, or it is simply activated.
    if (MenuReference* menus = MenuReference::THIS.get(); menus && menus->Menu(gameObject()->name())) menus->Show(gameObject()->name());
    else if (auto* menu = GetComponent<AnimationEventManager>()) menu->Show();
    else gameObject()->SetActive(true);
}

void BoostShop::BuyBoost() {
    const BoostProduct& p = Product(boost_);
    // A copy is passed on and callback_ stays set, so another purchase from the same popup carries
    // it too.
    auto callback = callback_;
    if (auto* menu = GetComponent<AnimationEventManager>()) menu->BuyBoost(boost_, p.price, p.count, std::move(callback));
}

}  // namespace Glintfield::Scripts::GUI
