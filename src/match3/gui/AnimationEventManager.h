#pragma once
// One component for every match-3 menu: its handlers are bound to the menu's buttons and to the
// events of its appear animation, and each looks at the name of its menu object to do that menu's
// work (the level-start popup, the win, pre-fail and fail menus, pause, settings, the shops...).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/BoostType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace Glintfield::Scripts::GUI {

class AnimationEventManager : public engine::Component {
public:
    // The "Tutorials" pages behind a popup's info button; the tutorial fills them in.
    static inline std::function<void()> showTutorialPages;
    // Awards a puzzle pin for a three-star win; true when one was found, and only then does the
    // found-pin popup show. Unset, no pin is awarded.
    static inline std::function<bool()> findPuzzlePin;
    // Seconds between two stars of the win menu.
    static constexpr float kStarInterval = 0.5f;
    // The score label counts up in steps of this size, one per frame.
    static constexpr int kScoreStep = 500;
    // Seconds between the win menu's next button and the found-pin popup.
    static constexpr float kPinPopupDelay = 1.2f;
    // Seconds between two coins flying into the piggy bank.
    static constexpr float kCoinInterval = 0.15f;

    engine::Handle<engine::GameObject> NextButton;
    std::vector<engine::Handle<engine::GameObject>> AdsObject_WinScreen;
    bool isWatchedVideo = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // Shows the menu; its appear animation then runs (and ends in OnFinished).
    void Show();
    const std::string& menuName() const;

    void OnFinished();
    void CloseMenu();
    void Play();
    void Next();
    void Again();
    void BackToMap();
    void GoOnFailed();
    void GiveUp();
    void BuyFailed(engine::GameObject* button);
    void WaitForGiveUp();
    void TargetCheck(bool check, int n);
    void EarnStarAfterWatchVideo();
    engine::Routine MenuComplete();
    engine::Routine MenuCompleteScoring();
    void StartCoinFlying();
    engine::Routine CoinFlight();
    // Shows coin n at the star of its tier and sends it to the bank; false when there is no such coin
    // (it counts as landed at once).
    bool LaunchCoin(int coinNumber, int tier);
    void CoinLanded();
    void AddCoinToPiggyBank(int amount);
    void refresh_piggyBankCoins();
    void BuyPiggyBank(int coinCount);
    void ShowAds();
    void SoundOff(engine::GameObject* off);
    void MusicOff(engine::GameObject* off);
    void GoRate();
    void FacebookSubscribe();
    void YouTubeSubscribe();
    void BuyLife(engine::GameObject* button);
    void BuyLifeShop();
    void BuyBoost(Core::BoostType boostType, int price, int count, std::function<void()> callback);
    void Buy(engine::GameObject* pack);
    void BuyGems();
    void PrefailedBannerBuy(int coinAmount, std::string_view bannerInAppID);
    void GemShopNew(std::string_view productName);
    void SetTo_SOLD_BannerOnOneTimeOffer();
    void ScrollGemsShopToBottomLast();
    void Info();
    void ShowInfo();
    void OpneMenu(engine::GameObject* menu);
    void PlayTutorial();
    void ShowGameOver();
    void SwishSound();
    void PlaySoundButton() {}
    void magicallyLevelComplete();
    void RateForPuzzle();
    void OfferwallADs();
    void ContinuePuzzleButton();

    // The routines of the win menu are running (tests and the dump wait for them).
    bool StarsRunning() const { return starsRunning_; }
    bool CoinsFlying() const { return coinsFlying_; }
    const std::string& ScoreShown() const { return scoreShown_; }

    // The number a label shows, or `fallback` when it shows none.
    static int NumberIn(const engine::Text* label, int fallback);
    // The social pages and the rate page (settings; these are the defaults).
    static inline std::string FacebookURL = "https://www.facebook.com/glintfield";
    static inline std::string YouTubeURL = "https://www.youtube.com/@glintfield";

private:
    engine::GameObject* Child(std::string_view path) const;
    void SetChildShown(std::string_view path, bool shown);
    void SetSwitches();
    void Switch(std::string_view storeKey, std::string_view mixerName, std::string_view offPath, std::string_view picturePath);
    void Toggle(engine::GameObject* off, std::string_view mixerName, std::string_view storeKey);
    void ShowCoinShop();
    engine::Animator* Anim() const;

    bool starsRunning_ = false;
    bool coinsFlying_ = false;
    int coinsLaunched_ = 0;
    int coinsLanded_ = 0;
    bool continuing_ = false;
    std::string scoreShown_;
};

}  // namespace Glintfield::Scripts::GUI
