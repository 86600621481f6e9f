#pragma once
// Keeper of the match-3 economy: coins (held as Gems), lives with their refill and infinite-lives
// timer, boosters, and the level chosen on the map. The state is class-wide so any code can read
// it (it belongs to the running game, see engine::Services); the scene object loads it when created and writes it back at each change, on pause and on close.
#include <string>
#include <string_view>

#include "core/BoostType.h"
#include "core/MapEvents.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Services.h"
#include "platform/render/Sprite.h"

namespace Glintfield::Scripts::Core {

class InitScript : public engine::Component {
public:
    // The store holds match-3 progress (a passed level or stars), so it is not a first run even
    // when a first-run marker is missing.
    static bool StoreHasProgress();
    // The most recently created economy object.
    static inline engine::Service<InitScript> Instance;

    static inline engine::GameValue<int> openLevel{0};
    // Seconds to the next life, or to the end of the infinite period (minutes only between
    // AddInfiniteTime and setTimerForInfiniteLife). Stored as a float, but counted in a double: a
    // float near 43,200 s (12 h) drops about a sixteenth of every 1/60 s frame.
    static inline engine::GameValue<double> RestLifeTimer{0};
    static inline engine::GameValue<std::string> DateOfExit;
    // Current lives; plain value, no clamping and no save.
    static inline engine::GameValue<int> lifes{0};
    static inline engine::GameValue<int> Gems{0};
    static inline engine::GameValue<int> waitedPurchaseGems{0};
    static inline engine::GameValue<bool> waitedPurchaseFromNewGemShop{false};
    static inline engine::GameValue<std::string> ProductNameFromNewGemShop;
    static inline engine::GameValue<int> minutes{60};
    static inline engine::GameValue<bool> isInfiniteLifeEnable{false};

    // Scene settings.
    RewardsType currentReward = RewardsType::GetLifes;
    int CapOfLife = 5;
    float TotalTimeForRestLifeHours = 0;
    float TotalTimeForRestLifeMin = 15;
    float TotalTimeForRestLifeSec = 60;
    int FirstGems = 20;
    int ShowRateEvery = 0;
    std::string RateURL;
    int rewardedGems = 5;
    bool losingLifeEveryGame = false;
    engine::Handle<engine::GameObject> DailyMenu;
    engine::SpriteRef InfinityTimerImage;
    engine::SpriteRef NormalTimerImage;
    engine::Handle<engine::GameObject> AddLifeButton;
    engine::Handle<engine::GameObject> magicButton;
    std::string NewIAPProcessingItem;
    engine::Handle<engine::GameObject> PiggyBankButton;
    engine::Handle<engine::GameObject> rate;
    // The lives counter shows its infinite-period look (set by EnableInfinityObjects).
    bool infinityLookShown = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    int GetLife();
    bool GetCurrentLifeAmount() const;
    void AddLife(int count);
    void SpendLife(int count);
    void RestoreLifes();
    void AddInfiniteTime(int minutesOfInfiniteLife);
    // Starts an infinite-lives period of `minutesOfInfiniteLife` (replacing any running one) and
    // stores it at once.
    void GrantInfiniteLife(int minutesOfInfiniteLife);
    void AddGems(int count);
    void SpendGems(int count);
    void SetGems(int count);
    void BuyBoost(BoostType boostType, int price, int count);
    void SpendBoost(BoostType boostType);
    static int BoostCount(BoostType boostType);
    int IsIapBought() const;
    static std::string GetLevelKey(int number);
    void SaveLevelStarsCount(int level, int starsCount);

    void ShowReward();
    void ShowReward_Inventory(std::string_view rewardSprite);
    void ShowRate();
    void EnableInfinityObjects(bool status);
    void PurchaseSucceded();
    void PurchaseSuccededFromNewGemShop();
    void PurchaseSucceded30PiggyBank();
    void PurchaseSucceded60PiggyBank();

    void OpenMenuPlay(int num);
    void OnLevelClicked(const LevelReachedEventArgs& args);
    void OnLevelReached();
    void OpenLevelPopup();
    void OpenMenuPlayPopupAfterClosePuzzleScreen();
    bool CheckOfferPopupEnableOrNot() const;
    void CheckForOffers();

    // Refill interval in seconds from the three settings.
    float RefillIntervalSeconds() const;
    // Writes the lives, their timer and the infinite flag (no save).
    static void StoreLifeState();

    // The class-wide values back to a fresh run (wiping the progress; a new game starts fresh by itself).
    static void ResetStatics();
    // The store was wiped: this object writes nothing back when it goes, so the next economy
    // object starts as on a first launch.
    void ProgressWiped() { progressWiped_ = true; }

private:
    void FirstLaunch();
    void StoreExitState();
    bool progressWiped_ = false;
    engine::EventSubscription levelSelected_;
    engine::EventSubscription levelReached_;
};

}  // namespace Glintfield::Scripts::Core
