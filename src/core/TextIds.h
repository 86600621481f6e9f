#pragma once
// Numbers of the texts the game looks up; every language table has an entry for each.
namespace Glintfield::Scripts::Localization::TextIds {

// Target descriptions and failure texts of the target catalogue.
inline constexpr int CollectItemsDescription = 1;
inline constexpr int CollectItemsFailed = 2;
inline constexpr int IngredientsDescription = 3;
inline constexpr int IngredientsFailed = 4;
inline constexpr int JellyBlockDescription = 5;
inline constexpr int JellyBlockFailed = 6;
inline constexpr int SolidBlockDescription = 7;
inline constexpr int SolidBlockFailed = 8;
inline constexpr int StarsDescription = 9;
inline constexpr int StarsFailed = 10;
inline constexpr int SugarSquareDescription = 11;
inline constexpr int SugarSquareFailed = 12;

// Labels that keep their authored text (the label component never replaces them).
inline constexpr int KeptTitle = 33;
inline constexpr int KeptVersion = 45;

// Reward popup.
inline constexpr int YouGotCoins = 47;
inline constexpr int YouGotTheBoost = 85;
inline constexpr int YouGotLife = 86;
inline constexpr int Coins = 87;
inline constexpr int Life = 88;

// Lives timer and daily reward.
inline constexpr int LifeAfter = 89;
inline constexpr int Day = 90;

// The notice shown while progress cannot be saved, and its button.
inline constexpr int SaveFailed = 91;
inline constexpr int SaveFailedOk = 92;

}  // namespace Glintfield::Scripts::Localization::TextIds
