#pragma once
// Every key the game keeps in the store, spelled once. Owners read and write through these names;
// the spellings are the saved format, odd ones ("Lauched") included, so never "fix" them.
#include <string>
#include <string_view>

#include "core/BoostType.h"

namespace Glintfield::Scripts::Core::Keys {

// Economy and progress.
inline constexpr std::string_view Lauched = "Lauched";
inline constexpr std::string_view Gems = "Gems";
inline constexpr std::string_view Lifes = "Lifes";
inline constexpr std::string_view isInfiniteLifeEnable = "isInfiniteLifeEnable";
inline constexpr std::string_view RestLifeTimer = "RestLifeTimer";
inline constexpr std::string_view DateOfExit = "DateOfExit";
inline constexpr std::string_view IsBoughtSomethingFromIAP = "IsBoughtSomethingFromIAP";
inline constexpr std::string_view OpenLevel = "OpenLevel";
inline constexpr std::string_view LastPlayedLevel = "LastPlayedLevel";
inline constexpr std::string_view Music = "Music";
inline constexpr std::string_view Sound = "Sound";

// Piggy bank, continue offers, one-time packs.
inline constexpr std::string_view PiggyBankLimit = "PiggyBankLimit";
inline constexpr std::string_view PiggyBankCoins = "PiggyBankCoins";
inline constexpr std::string_view PiggyBankOpenPopup = "PiggyBankOpenPopup";
inline constexpr std::string_view PiggyBankGifted = "PiggyBankGifted";
inline constexpr std::string_view FailedCount = "FailedCount";
inline constexpr std::string_view BannerPurchaseCount = "BannerPurchaseCount";
inline constexpr std::string_view Offer40Purchased = "Offer40Purchased";
inline constexpr std::string_view Offer90Purchased = "Offer90Purchased";

// Offer scheduler.
inline constexpr std::string_view isAnyOffersActive = "isAnyOffersActive";
inline constexpr std::string_view isWaitForNextOfferActive = "isWaitForNextOfferActive";
inline constexpr std::string_view RunningOffer = "RunningOffer";
inline constexpr std::string_view OfferActiveEnum = "OfferActiveEnum";
inline constexpr std::string_view previousOffer = "previousOffer";

// Gifts, daily reward, ads.
inline constexpr std::string_view Boost_Notification_Local = "Boost_Notification_Local";
inline constexpr std::string_view LastGiftedLevelWas = "LastGiftedLevelWas";
inline constexpr std::string_view LatestDay = "LatestDay";
inline constexpr std::string_view DateReward = "DateReward";
inline constexpr std::string_view SingleGold_mapScreen = "SingleGold_mapScreen";
inline constexpr std::string_view FreeSpin_spinWheel = "FreeSpin_spinWheel";
inline constexpr std::string_view isWatchedCompleteOnce_GetRandomBoost_coinShop = "isWatchedCompleteOnce_GetRandomBoost_coinShop";

// Level controller.
inline constexpr std::string_view NotFirstTime = "NotFirstTime";
inline constexpr std::string_view LastPassedLevelNumber = "LastPassedLevelNumber";
inline constexpr std::string_view OpenLevelTest = "OpenLevelTest";

// Level menus.
inline constexpr std::string_view Rated = "Rated";
inline constexpr std::string_view OpenFacebookButton = "OpenFacebookButton";
inline constexpr std::string_view OpenYouTubeButton = "OpenYouTubeButton";
inline constexpr std::string_view isOfferShowOnceAtGameLaunch = "isOfferShowOnceAtGameLaunch";

// Spin wheel.
inline constexpr std::string_view SpinCounter = "SpinCounter";
inline constexpr std::string_view Spinned = "Spinned";
inline constexpr std::string_view WatchVideoToSpinWheel = "WatchVideoToSpinWheel";
inline constexpr std::string_view Spin = "Spin";

// Puzzle pins.
inline constexpr std::string_view HeroPuzzle_CurrentLevel_ = "HeroPuzzle_CurrentLevel_";
inline constexpr std::string_view HeroPuzzle_CurrentPlayableLevel_ = "HeroPuzzle_CurrentPlayableLevel_";
inline constexpr std::string_view PuzzleMemoryLimit = "PuzzleMemoryLimit";
inline constexpr std::string_view HeroPuzzle_LevelInfo = "HeroPuzzle_LevelInfo";

// Hero-puzzle mode (its own coins and lives).
inline constexpr std::string_view CurrentLevel = "CurrentLevel";
inline constexpr std::string_view LockLevel = "LockLevel";
inline constexpr std::string_view Coin = "Coin";
inline constexpr std::string_view Life = "Life";
inline constexpr std::string_view Vir = "Vir";
inline constexpr std::string_view StartGame = "StartGame";

// Built keys.
// "Level.{0:000}.StarsCount": the number padded to at least three digits (7 -> 007, 1234 -> 1234).
std::string LevelStarsCount(int level);
// "Score" + level, no separator and no padding.
std::string Score(int level);
// "PowerOnceGet" + level.
std::string PowerOnceGet(int level);
// "Bonus" + level (hero-puzzle mode).
std::string Bonus(int level);
// The inventory key of a booster: its enumerator name.
std::string_view Booster(BoostType type);

}  // namespace Glintfield::Scripts::Core::Keys
