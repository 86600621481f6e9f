#pragma once
// Numbers of the texts the game looks up; every language table has an entry for each.
#include <array>

namespace Glintfield::Scripts::Localization::TextIds {

// Target descriptions and failure texts of the target catalogue ("Levels/TargetEditorScriptable"
// carries these numbers with its default texts).
inline constexpr int CollectItemsDescription = 300;
inline constexpr int CollectItemsFailed = 301;
inline constexpr int IngredientsDescription = 302;
inline constexpr int IngredientsFailed = 303;
inline constexpr int JellyBlockDescription = 304;
inline constexpr int JellyBlockFailed = 305;
inline constexpr int SolidBlockDescription = 306;
inline constexpr int SolidBlockFailed = 307;
inline constexpr int StarsDescription = 308;
inline constexpr int StarsFailed = 309;
inline constexpr int SugarSquareDescription = 310;
inline constexpr int SugarSquareFailed = 311;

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

// Settings panel and life shop.
inline constexpr int Settings = 400;
inline constexpr int Language = 401;
inline constexpr int ClearProgress = 402;
inline constexpr int Lives = 403;
inline constexpr int Refill = 404;
inline constexpr int TwelveHours = 405;

// Praise words after a big combo.
inline constexpr int Sweet = 406;
inline constexpr int Great = 407;
inline constexpr int Super = 408;
inline constexpr int Amazing = 409;

// Every number the code passes (the catalogue's own numbers are read from the catalogue).
inline constexpr std::array kUsedByCode{KeptTitle, KeptVersion, YouGotCoins, YouGotTheBoost, YouGotLife, Coins, Life,
                                        LifeAfter, Day, Settings, Language, ClearProgress, Lives, Refill, TwelveHours,
                                        Sweet, Great, Super, Amazing, SaveFailed, SaveFailedOk};

}  // namespace Glintfield::Scripts::Localization::TextIds
