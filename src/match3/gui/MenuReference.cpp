/*
 * Keeps the registry of menus: a menu is a direct child of this object, found by its name. Awake
 * publishes the object as THIS and hides the children that StaysShown does not exempt; from then
 * on Show and Hide switch them by name, for the Open methods here and for MenuPanels. Start and
 * the map-state event add offers that depend on the progress stored in PlayerPrefs. The menu
 * fields play no part in the lookup; Fields only pairs them with their names.
 */
#include "match3/gui/MenuReference.h"

#include <string>

#include "core/IAnalytics.h"
#include "core/IMetaPanels.h"
#include "core/ISoundEffects.h"
#include "core/Keys.h"
#include "match3/core/LevelManager.h"
#include "match3/gui/AnimationEventManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace Glintfield::Scripts::GUI {

using engine::PlayerPrefs;
namespace Keys = Core::Keys;

namespace {
bool StaysShown(const std::string& name) {
    // HideAll leaves these as they are; it does not switch them on. "Rate" matches anywhere in the
    // name, so "RateUs" is exempt too.
    return name == "SettingsButton" || name == "Tutorials" || name == "Orientations" || name == "TutorialManager" ||
           name.find("Rate") != std::string::npos;
}
}  // namespace

void MenuReference::Awake() {
    THIS = this;
    HideAll();
    // Captures nothing and reads THIS on each call, so it does nothing once the registry is gone
    // and no other has taken its place.
    Core::IMetaPanels::showPanel = [](std::string_view name) {
        if (MenuReference* menus = THIS.get()) menus->Show(name);
    };
}

void MenuReference::OnDestroy() {
    // Clears THIS only if it still points here: a newer registry may have taken it over in its own
    // Awake.
    if (THIS.get() == this) THIS = nullptr;
}

void MenuReference::OnEnable() {
    mapState_ = Core::LevelManager::OnMapState.Subscribe([this] { OpenLevelReward(); });
}

// The subscribed lambda holds a bare this, so the subscription must end before the object does.
void MenuReference::OnDisable() { mapState_.Reset(); }

void MenuReference::Start() {
    if (PlayerPrefs::GetInt(Keys::LastPassedLevelNumber) > 7) ShowDailyReward();
    if (PlayerPrefs::GetInt(Keys::LastPassedLevelNumber) > 13 && PlayerPrefs::GetInt(Keys::PiggyBankGifted) == 0) {
        // The flag is saved before the gift is shown, so the gift comes up once, at the first
        // start with level 14 or later passed.
        PlayerPrefs::SetInt(Keys::PiggyBankGifted, 1);
        PlayerPrefs::Save();
        Show("PiggyBankGift");
    }
}

void MenuReference::Update() {
    if (engine::Text* label = piggybankTotalCoins.get())
        label->set_text(std::to_string(PlayerPrefs::GetInt(Keys::PiggyBankLimit)));
}

void MenuReference::HideAll() {
    for (engine::Transform* child : transform()->children()) {
        engine::GameObject& go = child->gameObject();
        if (!StaysShown(go.name())) go.SetActive(false);
    }
}

void MenuReference::ShowDailyReward() { Core::IMetaPanels::Instance().ShowDailyReward(); }

void MenuReference::OpenInventory() {
    Core::ISoundEffects::Instance().PlayOneShot("click");
    PlayerPrefs::SetInt(Keys::Boost_Notification_Local, 0);
    PlayerPrefs::Save();
    Show("Inventory");
}

void MenuReference::OpenEvent() {
    Core::ISoundEffects::Instance().PlayOneShot("click");
    Show("Event");
}

void MenuReference::OpenPiggyBankShop() { Core::IMetaPanels::Instance().OpenPiggyBank(); }

void MenuReference::OpenGemsShop() {
    if (engine::GameObject* shop = Menu("GemsShop")) {
        if (engine::Transform* content = shop->transform()->Find("Scroll View")) {
            if (auto* scroll = content->gameObject().GetComponent<engine::ScrollRect>()) scroll->set_verticalNormalizedPosition(1);
        }
    }
    Show("GemsShop");
}

void MenuReference::OpenLevelReward() {
    // Equality, not a threshold: with 12 as the last passed level the spin opens each time the
    // event fires, with 13 no longer.
    if (PlayerPrefs::GetInt(Keys::LastPassedLevelNumber) == 12) Core::IMetaPanels::Instance().OpenBonusSpin();
    Core::IAnalytics::Instance().ResetProgress();
}

engine::GameObject* MenuReference::Menu(std::string_view name) const {
    for (engine::Transform* child : transform()->children()) {
        // The first match wins, so two menus of one name leave the second out of reach.
        if (child->gameObject().name() == name) return &child->gameObject();
    }
    return nullptr;
}

void MenuReference::Show(std::string_view name) {
    engine::GameObject* menu = Menu(name);
    if (!menu) return;
    // The last sibling is drawn over the others; ShownMenus, which follows sibling order,
    // therefore lists the latest shown menu last.
    menu->transform()->SetAsLastSibling();
    if (auto* events = menu->GetComponent<AnimationEventManager>()) events->Show();
    else menu->SetActive(true);
}

void MenuReference::Hide(std::string_view name) {
    if (engine::GameObject* menu = Menu(name)) menu->SetActive(false);
}

bool MenuReference::IsShown(std::string_view name) const {
    const engine::GameObject* menu = Menu(name);
    return menu && menu->activeInHierarchy();
}

std::vector<std::string> MenuReference::ShownMenus() const {
    std::vector<std::string> out;
    for (engine::Transform* child : transform()->children()) {
        const engine::GameObject& go = child->gameObject();
        // Children without an AnimationEventManager are not counted as menus here, even when they
        // are on screen.
        if (go.activeInHierarchy() && go.GetComponent<AnimationEventManager>()) out.push_back(go.name());
    }
    return out;
}

std::vector<std::pair<std::string, MenuReference::Ref>> MenuReference::Fields() const {
    // C++ cannot list fields by name, so a new menu field has to be added here by hand.
    return {{"PrePlay", PrePlay},
            {"PreCompleteBanner", PreCompleteBanner},
            {"MenuPlay", MenuPlay},
            {"MenuComplete", MenuComplete},
            {"MenuFailed", MenuFailed},
            {"PreFailed", PreFailed},
            {"BonusSpin", BonusSpin},
            {"BoostShop", BoostShop},
            {"LiveShop", LiveShop},
            {"GemsShop", GemsShop},
            {"Reward", Reward},
            {"Daily", Daily},
            {"Tutorials", Tutorials},
            {"Settings", Settings},
            {"Inventory", Inventory},
            {"InventoryShop", InventoryShop},
            {"Level_Reward_detail", Level_Reward_detail},
            {"Event", Event},
            {"PiggyBankPurchase", PiggyBankPurchase},
            {"PiggyBankGift", PiggyBankGift},
            {"OpenGift", OpenGift},
            {"OfferwallAdsLoader", OfferwallAdsLoader},
            {"PuzzleScreen", PuzzleScreen},
            {"PuzzlePinGift", PuzzlePinGift},
            {"PuzzleMemory", PuzzleMemory}};
}

}  // namespace Glintfield::Scripts::GUI
