/*
 * Keeps the player's economy: lives, coins, boosters, the infinite-life period and the opening of
 * levels from the map. Lives, coins and the timer are held in class-wide values that Awake loads
 * from PlayerPrefs; the methods that change lives and coins write them back at once, while the
 * timer and the exit time are also stored on disable, pause and quit. Booster counts live in the
 * store alone. Map events subscribed in OnEnable lead through OpenMenuPlay to the start popup.
 */
#include "core/InitScript.h"

#include <algorithm>

#include "core/CrosssceneData.h"
#include "core/CultureDate.h"
#include "core/IAnalytics.h"
#include "core/ILevelFlow.h"
#include "core/IMenus.h"
#include "core/IOfferWall.h"
#include "core/IOffers.h"
#include "core/ISoundEffects.h"
#include "core/Keys.h"
#include "core/LIFESAddCounter.h"
#include "core/ServerTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/io/Application.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/UIImage.h"

namespace Glintfield::Scripts::Core {

using engine::PlayerPrefs;

namespace {
constexpr int kOffersFromLevel = 12;
constexpr float kPopupAfterPuzzleDelay = 0.2f;

std::string ClockText() { return CultureDate::Format(ServerTime::Now()); }
}  // namespace

// Drops Instance as well, so a caller that still has a live object must put the handle back
// afterwards, as GUIEvents::ClearGameProgress does.
void InitScript::ResetStatics() {
    Instance.reset();
    openLevel = 0;
    RestLifeTimer = 0;
    DateOfExit.Reset();
    lifes = 0;
    Gems = 0;
    waitedPurchaseGems = 0;
    waitedPurchaseFromNewGemShop = false;
    ProductNameFromNewGemShop.Reset();
    minutes = 60;
    isInfiniteLifeEnable = false;
}

void InitScript::Awake() {
    engine::Application::SetTargetFrameRate(60);
    Instance = engine::Handle<InitScript>(this);

    isInfiniteLifeEnable = PlayerPrefs::GetInt(Keys::isInfiniteLifeEnable) == 1;
    EnableInfinityObjects(isInfiniteLifeEnable);

    RestLifeTimer = PlayerPrefs::GetFloat(Keys::RestLifeTimer);
    DateOfExit = PlayerPrefs::GetString(Keys::DateOfExit, "");
    if (CultureDate::IsUnset(DateOfExit.value())) DateOfExit = ClockText();

    Gems = PlayerPrefs::GetInt(Keys::Gems);
    lifes = PlayerPrefs::GetInt(Keys::Lifes);

    if (PlayerPrefs::GetInt(Keys::Lauched) == 0) FirstLaunch();

    rate = IMenus::Instance().BuildRateDialog();
    IMenus::Instance().WarmUpRewardPopup();

    // totalLevels is shared across scenes, so the level controller is asked only while it is still
    // 0.
    if (CrosssceneData::totalLevels == 0) CrosssceneData::totalLevels = ILevelFlow::Instance().GetLastLevelNum();

    IAnalytics::Instance().CreateSocialLogin();
}

// A store salvaged from a damaged file may have lost "Lauched" but not the player's progress: then
// the values it still holds are kept and only the missing ones get their starting values. A fresh
// or wiped store (whatever a closing scene wrote back into it) gets them all.
void InitScript::FirstLaunch() {
    const bool keep = StoreHasProgress();
    // Writes the value unless there is progress to keep and the key exists, then returns what the
    // store holds. With progress, a stored Lifes of 2 and no Gems key, lifes stays 2 and Gems
    // becomes FirstGems.
    auto fill = [keep](std::string_view key, int value) {
        if (!keep || !PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, value);
        return PlayerPrefs::GetInt(key, value);
    };
    lifes = fill(Keys::Lifes, CapOfLife);
    Gems = fill(Keys::Gems, FirstGems);
    fill(Keys::Music, 1);
    fill(Keys::Sound, 1);
    PlayerPrefs::SetInt(Keys::Lauched, 1);
    fill(Keys::PiggyBankLimit, 30);
    fill(Keys::PiggyBankCoins, 0);
    fill(Keys::Boost_Notification_Local, 0);
    fill(Keys::LastGiftedLevelWas, 0);
    fill(Keys::PiggyBankOpenPopup, 0);
    fill(Keys::PiggyBankGifted, 0);
    fill(Keys::FailedCount, 0);
    fill(Keys::BannerPurchaseCount, 0);
    fill(Keys::IsBoughtSomethingFromIAP, 0);
    PlayerPrefs::Save();
}

bool InitScript::StoreHasProgress() {
    if (PlayerPrefs::GetInt(Keys::LastPassedLevelNumber) > 1) return true;
    for (const std::string& key : PlayerPrefs::Keys()) {
        // "Level." has 6 characters and ".StarsCount" 11, so a size above 17 demands at least one
        // character between them. That check also keeps key.size() - 11 from wrapping below zero
        // for short keys.
        if (key.rfind("Level.", 0) == 0 && key.size() > 17 && key.compare(key.size() - 11, 11, ".StarsCount") == 0 &&
            PlayerPrefs::GetInt(key) > 0) {
            return true;
        }
    }
    return false;
}

void InitScript::OnEnable() {
    levelSelected_ = MapEvents::LevelSelected().Subscribe([this](const LevelReachedEventArgs& args) { OnLevelClicked(args); });
    levelReached_ = MapEvents::LevelReached().Subscribe([this] { OnLevelReached(); });
}

// Subscriptions end in either case, but after a wipe nothing is written, or the old lives and
// timer could return to the emptied store.
void InitScript::OnDisable() {
    levelSelected_.Reset();
    levelReached_.Reset();
    if (progressWiped_) return;
    StoreLifeState();
    PlayerPrefs::SetString(Keys::DateOfExit, ClockText());
    PlayerPrefs::Save();
}

void InitScript::OnDestroy() {
    // Another InitScript may have taken Instance in its Awake by now; its handle must stay.
    if (Instance.get() == this) Instance.reset();
}

void InitScript::StoreLifeState() {
    PlayerPrefs::SetFloat(Keys::RestLifeTimer, static_cast<float>(RestLifeTimer));
    PlayerPrefs::SetInt(Keys::isInfiniteLifeEnable, isInfiniteLifeEnable ? 1 : 0);
    PlayerPrefs::SetInt(Keys::Lifes, lifes);
}

// The timer and the infinite flag are written whatever their values: a pause is often the last
// thing an app sees before it is killed, and a flag left at 1 would bring an ended period back.
void InitScript::StoreExitState() {
    StoreLifeState();
    PlayerPrefs::SetString(Keys::DateOfExit, ClockText());
}

// Acts on entering the pause; coming back changes nothing. The explicit Save matters because the
// app may be killed without reaching OnApplicationQuit.
void InitScript::OnApplicationPause(bool paused) {
    if (!paused) return;
    StoreExitState();
    PlayerPrefs::Save();
}

void InitScript::OnApplicationQuit() {
    StoreExitState();
    PlayerPrefs::SetInt(Keys::isOfferShowOnceAtGameLaunch, 0);
    PlayerPrefs::SetInt(Keys::FailedCount, 0);
    PlayerPrefs::Save();
}

int InitScript::GetLife() {
    if (lifes > CapOfLife) {
        lifes = CapOfLife;
        PlayerPrefs::SetInt(Keys::Lifes, lifes);
        PlayerPrefs::Save();
    }
    return lifes;
}

// Answers whether the stored count is below the cap, not how many lives there are.
bool InitScript::GetCurrentLifeAmount() const { return PlayerPrefs::GetInt(Keys::Lifes) < CapOfLife; }

void InitScript::AddLife(int count) {
    // With a cap of 5, adding 3 to 4 lives gives 5, and the surplus is lost.
    lifes = std::min(lifes + count, CapOfLife);
    PlayerPrefs::SetInt(Keys::Lifes, lifes);
    PlayerPrefs::Save();
}

void InitScript::SpendLife(int count) {
    if (lifes <= 0) return;
    lifes -= count;
    PlayerPrefs::SetInt(Keys::Lifes, lifes);
    PlayerPrefs::Save();
}

void InitScript::RestoreLifes() {
    lifes = CapOfLife;
    PlayerPrefs::SetInt(Keys::Lifes, lifes);
    PlayerPrefs::Save();
}

// Replaces the timer instead of extending it. The value is in minutes here, and GrantInfiniteLife
// sees to the change to seconds.
void InitScript::AddInfiniteTime(int minutesOfInfiniteLife) { RestLifeTimer = minutesOfInfiniteLife; }

void InitScript::GrantInfiniteLife(int minutesOfInfiniteLife) {
    AddInfiniteTime(minutesOfInfiniteLife);
    isInfiniteLifeEnable = true;
    if (auto* counter = engine::Engine::Current().FindObjectOfType<LIFESAddCounter>()) {
        counter->setTimerForInfiniteLife();
    } else {
        // No counter in this scene to convert the grant to seconds: do it here so that the stored
        // timer is seconds like every other stored value of it.
        EnableInfinityObjects(true);
        // A grant of 30 minutes becomes 30 * 60 = 1800 seconds.
        RestLifeTimer *= 60.0;
    }
    // Stored now: the coins are already spent and saved, so the period must survive a kill too.
    StoreLifeState();
    PlayerPrefs::Save();
}

// Saves before the offer wall is told. The accrual event is left to callers, who know whether the
// coins were earned or purchased.
void InitScript::AddGems(int count) {
    Gems += count;
    PlayerPrefs::SetInt(Keys::Gems, Gems);
    PlayerPrefs::Save();
    IOfferWall::Instance().AwardCurrency(count);
}

// Does not compare count with the balance, so the caller must know that it is covered.
void InitScript::SpendGems(int count) {
    ISoundEffects::Instance().PlayOneShot("cash");
    Gems -= count;
    PlayerPrefs::SetInt(Keys::Gems, Gems);
    PlayerPrefs::Save();
    IOfferWall::Instance().SpendCurrency(count);
}

void InitScript::SetGems(int count) {
    Gems = count;
    PlayerPrefs::SetInt(Keys::Gems, Gems);
    PlayerPrefs::Save();
}

// Raises the stored count only; the price is not charged here. A missing key counts as 0, so a
// first purchase of 3 stores 3.
void InitScript::BuyBoost(BoostType boostType, int /*price*/, int count) {
    const std::string_view key = Keys::Booster(boostType);
    PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key) + count);
    PlayerPrefs::Save();
}

void InitScript::SpendBoost(BoostType boostType) {
    IAnalytics::Instance().AddBoosterUsed(BoostTypeName(boostType), 1);
    const std::string_view key = Keys::Booster(boostType);
    PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key) - 1);
    PlayerPrefs::Save();
}

int InitScript::BoostCount(BoostType boostType) { return PlayerPrefs::GetInt(Keys::Booster(boostType)); }

int InitScript::IsIapBought() const { return PlayerPrefs::GetInt(Keys::IsBoughtSomethingFromIAP); }

std::string InitScript::GetLevelKey(int number) { return Keys::LevelStarsCount(number); }

void InitScript::SaveLevelStarsCount(int level, int starsCount) { PlayerPrefs::SetInt(GetLevelKey(level), starsCount); }

// currentReward, and rewardedGems for coins, must be set before the call. GetGoOn grants nothing
// itself and continues the failed level.
void InitScript::ShowReward() {
    switch (currentReward) {
        case RewardsType::GetLifes:
            ShowReward_Inventory("life");
            RestoreLifes();
            IMenus::Instance().ClosePanel("LiveShop");
            break;
        case RewardsType::GetGems:
            ShowReward_Inventory("coin");
            AddGems(rewardedGems);
            IMenus::Instance().ClosePanel("GemsShop");
            IAnalytics::Instance().Event_CurrencyAccrual(rewardedGems, "Coin", AccrualType::earned);
            break;
        case RewardsType::GetGoOn:
            IMenus::Instance().ContinueFromPreFailed();
            break;
    }
}

void InitScript::ShowReward_Inventory(std::string_view rewardSprite) { IMenus::Instance().ShowRewardPopup(rewardSprite); }

void InitScript::ShowRate() { IMenus::Instance().ShowRate(rate); }

void InitScript::EnableInfinityObjects(bool status) {
    // Recorded even when the scene has no life button, so it tells the look last asked for.
    infinityLookShown = status;
    engine::GameObject* button = AddLifeButton.get();
    if (!button) return;
    button->SetActive(!status);
    if (engine::Transform* parent = button->transform()->parent()) {
        if (auto* background = parent->gameObject().GetComponent<engine::UIImage>()) {
            const engine::SpriteRef& picture = status ? InfinityTimerImage : NormalTimerImage;
            if (picture) background->sprite = picture;
        }
        if (engine::Transform* number = parent->Find("Image (1)/Image/Lifes")) number->gameObject().SetActive(!status);
    }
}

void InitScript::PurchaseSucceded() {
    ISoundEffects::Instance().PlayOneShot("cash");
    AddGems(waitedPurchaseGems);
    IAnalytics::Instance().Event_CurrencyAccrual(waitedPurchaseGems, "Coin", AccrualType::purchased);
    // Cleared after both uses, so a repeated call adds 0 coins.
    waitedPurchaseGems = 0;
}

void InitScript::PurchaseSuccededFromNewGemShop() { IOffers::Instance().GrantNewGemShopProduct(NewIAPProcessingItem); }

void InitScript::PurchaseSucceded30PiggyBank() { IOffers::Instance().GrantPiggyBank(30); }

void InitScript::PurchaseSucceded60PiggyBank() { IOffers::Instance().GrantPiggyBank(60); }

// An offer popup blocks the opening and leaves openNextLevel set, so a later map event can try
// again. Otherwise the number goes to the store, where GUIUtils::StartGame reads it, and
// openNextLevel is cleared so that OpenLevelPopup does not open the same level again.
void InitScript::OpenMenuPlay(int num) {
    if (CheckOfferPopupEnableOrNot()) return;
    IAnalytics::Instance().SetPlayedLevelNumber(num);
    PlayerPrefs::SetInt(Keys::OpenLevel, num);
    PlayerPrefs::Save();
    ILevelFlow::Instance().MenuPlayLoadLevel(num);
    openLevel = num;
    CrosssceneData::openNextLevel = false;
    IMenus::Instance().ShowPanel("MenuPlay");
    IAnalytics::Instance().DevToDevAnalyticsEvent("MenuPlay_Popup", num);
}

void InitScript::OnLevelClicked(const LevelReachedEventArgs& args) {
    IMenus& menus = IMenus::Instance();
    if (menus.IsPointerOverUI()) return;
    if (menus.IsPanelShown("MenuPlay") || menus.IsPanelShown("GemsShop") || menus.IsPanelShown("LiveShop")) return;
    ISoundEffects::Instance().PlayOneShot("click");
    OpenMenuPlay(args.Number);
}

void InitScript::OnLevelReached() {
    // Offers come first: if the check brings up a popup, OpenMenuPlay sees it and holds the level
    // back.
    IOffers::Instance().StartCheckingOffers();
    OpenLevelPopup();
}

void InitScript::OpenLevelPopup() {
    const int level = PlayerPrefs::GetInt(Keys::OpenLevel);
    if (CrosssceneData::openNextLevel && level <= CrosssceneData::totalLevels) OpenMenuPlay(level);
}

void InitScript::OpenMenuPlayPopupAfterClosePuzzleScreen() {
    // Waits 0.2 seconds through Invoke, and the store is read only then. After level 7 it opens 8,
    // provided totalLevels is at least 8.
    Invoke("OpenMenuPlayPopupAfterClosePuzzleScreen", [this] {
        // The level opened is the one after the last played, so that one must exist too.
        const int next = PlayerPrefs::GetInt(Keys::LastPlayedLevel) + 1;
        if (next <= CrosssceneData::totalLevels) OpenMenuPlay(next);
    }, kPopupAfterPuzzleDelay);
}

bool InitScript::CheckOfferPopupEnableOrNot() const { return IOffers::Instance().AnyOfferPopupShown(); }

void InitScript::CheckForOffers() {
    // The comparison below is strict: normally 13 is the lowest last passed level that starts an
    // offer, and with the test button enabled it is 1.
    const int threshold = ILevelFlow::Instance().TestGameButtonEnable() ? 0 : kOffersFromLevel;
    if (PlayerPrefs::GetInt(Keys::LastPassedLevelNumber) > threshold) IOffers::Instance().StartOffer();
}

float InitScript::RefillIntervalSeconds() const {
    // 1 hour, 30 minutes and 15 seconds give 3600 + 1800 + 15 = 5415.
    return TotalTimeForRestLifeHours * 3600.0f + TotalTimeForRestLifeMin * 60.0f + TotalTimeForRestLifeSec;
}

}  // namespace Glintfield::Scripts::Core
