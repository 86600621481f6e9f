/*
 * Drives the economy through launches, time away, purchases, rewards, pauses and shutdown, and
 * checks the static values, the store and the journal against each other. A typical test fills the
 * store, calls Launch, runs a few frames so that the time away is taken in, then compares. A frame
 * lasts 1/60 s, so 60 frames are one second of play and three stay within the 0.1 s tolerance used
 * on timers. InitScript's values are static and outlive its objects, so tests that launch once per
 * case call SetUp again and destroy the old objects after each round.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EconomyFixture.h"
#include "core/EconomySnapshot.h"
#include "core/GUIUtils.h"
#include "core/InventorySystem.h"
#include "core/LifeShop.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

using namespace gftest;
using engine::PlayerPrefs;
using Glintfield::Scripts::GUI::GUIUtils;
using Glintfield::Scripts::GUI::LifeShop;

namespace {

TEST_F(EconomyTest, FirstLaunchWritesTheStartingValues) {
    Launch();
    EXPECT_EQ(InitScript::lifes, 5);
    EXPECT_EQ(InitScript::Gems, 20);
    struct Case {
        std::string_view key;
        int value;
    } stored[] = {{Keys::Lauched, 1},        {Keys::Lifes, 5},           {Keys::Gems, 20},
                  {Keys::Music, 1},          {Keys::Sound, 1},           {Keys::PiggyBankLimit, 30},
                  {Keys::PiggyBankCoins, 0}, {Keys::FailedCount, 0},     {Keys::IsBoughtSomethingFromIAP, 0},
                  {Keys::PiggyBankGifted, 0}, {Keys::BannerPurchaseCount, 0}, {Keys::LastGiftedLevelWas, 0}};
    for (const auto& c : stored) {
        EXPECT_TRUE(PlayerPrefs::HasKey(c.key)) << c.key;
        // The default of -99 keeps a missing key from passing as one of the expected zeros.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -99), c.value) << c.key;
    }
    EXPECT_FALSE(PlayerPrefs::HasPendingChanges());
    EXPECT_EQ(CrosssceneData::totalLevels, 50);

    // A second launch keeps what the player has.
    InitScript::Gems = 3;
    PlayerPrefs::SetInt(Keys::Gems, 3);
    engine::GameObject::Create("Again")->AddComponent<InitScript>();
    EXPECT_EQ(InitScript::Gems, 3);
}

// One life takes 960 s. 4000 s covers four intervals, more than the two lives missing from 3. 1500
// s covers one, and the 540 s left over are dropped: the countdown starts again at the full 960.
// 300 s covers none, so a stored timer of 900 goes on from 600.
TEST_F(EconomyTest, TimeAwayRefillsLives) {
    struct Case {
        double away;
        int livesAfter;
        bool counting;
    } cases[] = {
        {4000, 5, false},  // more than the two missing intervals: full, countdown stopped
        {1500, 4, true},   // one interval and a half: exactly one life, countdown restarts
        {300, 3, true},    // less than an interval: the timer runs down by the time away
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.away);
        SetUp();
        // Only the 300 s case needs a running timer; the others start from 0, so their result
        // rests on the time away alone.
        StoreReturningPlayer(3, c.away, c.away == 300 ? 900.0f : 0.0f);
        Launch();
        EXPECT_FLOAT_EQ(counter->TotalTimeForRestLife, 960);
        engine.RunFrames(3);
        EXPECT_EQ(InitScript::lifes, c.livesAfter);
        EXPECT_EQ(PlayerPrefs::GetInt(Keys::Lifes), c.livesAfter);
        EXPECT_EQ(counter->startTimer, c.counting);
        if (c.away == 4000) {
            EXPECT_EQ(counter->text, LIFESAddCounter::kFullText);
        } else if (c.away == 1500) {
            EXPECT_NEAR(InitScript::RestLifeTimer, 960, 0.1);
        } else {
            EXPECT_NEAR(InitScript::RestLifeTimer, 600, 0.1);
        }
        // The old objects must be gone before the next round stores its player, because a
        // departing economy writes its own exit date. The frame that follows carries out the
        // destruction.
        for (auto* go : engine.RootObjects()) engine::Destroy(go);
        engine.Frame(1.0f / 60);
    }
}

// The 600 s away come off the 3600 s period and leave 3000; the two lives are neither refilled nor
// spent.
TEST_F(EconomyTest, InfinitePeriodRunsOnWhileAway) {
    StoreReturningPlayer(2, 600, 3600, true);
    Launch();
    engine.RunFrames(3);
    EXPECT_TRUE(InitScript::isInfiniteLifeEnable);
    EXPECT_NEAR(InitScript::RestLifeTimer, 3000, 0.1);
    EXPECT_EQ(InitScript::lifes, 2);
    EXPECT_TRUE(init->infinityLookShown);
}

// 720 minutes are 43200 s, where neighbouring float values lie 1/256 s apart. Taking 1/60 s off a
// float of that size would round to 4/256 s, so 6000 frames would count as 93.75 s instead of 100.
// The running timer therefore has to be kept in double precision, and the 0.05 tolerance catches a
// return to float.
TEST_F(EconomyTest, TwelveHourPeriodCountsEveryFrameWhole) {
    StoreReturningPlayer(2, 0, 720 * 60, true);
    Launch();
    engine.RunFrames(3);
    // Read after the first frames, so the launch itself is not part of the measured 100 s.
    const double start = InitScript::RestLifeTimer;
    engine.RunFrames(6000);  // 100 s of play
    EXPECT_NEAR(start - InitScript::RestLifeTimer, 100, 0.05);
    // The store keeps its float.
    engine.SetPaused(true);
    // Rounding to float moves the value by at most 1/512 s here, well inside the tolerance.
    EXPECT_NEAR(PlayerPrefs::GetFloat(Keys::RestLifeTimer), InitScript::RestLifeTimer, 0.01);
}

// 4000 s is more than the 3600 s period, so the flag, the look and the countdown length all return
// to normal, the last to 960.
TEST_F(EconomyTest, InfinitePeriodEndsWhileAway) {
    StoreReturningPlayer(2, 4000, 3600, true);
    Launch();
    engine.RunFrames(3);
    EXPECT_FALSE(InitScript::isInfiniteLifeEnable);
    EXPECT_FLOAT_EQ(counter->TotalTimeForRestLife, 960);
    EXPECT_FALSE(init->infinityLookShown);
}

TEST_F(EconomyTest, UnreadableExitDateCountsAsNoTimeAway) {
    StoreReturningPlayer(3, 0, 500);
    // Day first and with dots, unlike the 6/1/2026 form the economy writes. Read as a date it
    // would mean two hours away, enough to fill all lives, so three lives and an untouched 500 s
    // timer show that it was ignored.
    PlayerPrefs::SetString(Keys::DateOfExit, "01.06.2026 10:00:00");
    Launch();
    engine.RunFrames(3);
    EXPECT_EQ(InitScript::lifes, 3);
    EXPECT_TRUE(counter->startTimer);
    EXPECT_NEAR(InitScript::RestLifeTimer, 500, 0.1);
}

// Stored values that would leave the lives stuck for good (an exit date in the future, a timer
// that is NaN, infinite or huge) are held to the current period, and the refill runs from there.
TEST_F(EconomyTest, StoredTimersThatWouldNeverRunDownAreBounded) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        float timer;
        double secondsAgo;
        bool infinite;
        // The upper bound for the timer after launch; infinite periods have their own, longer
        // maximum.
        float longest;  // 0: one refill interval
    } cases[] = {
        {"exit a year ahead", 500, -365.0 * 24 * 3600, false, 0},
        {"NaN timer", nan, 10, false, 0},
        {"infinite timer", inf, 10, false, 0},
        {"huge timer", 1e30f, 10, false, 0},
        {"huge infinite period", 1e30f, 10, true, LIFESAddCounter::kMaxInfiniteLifeSeconds},
        {"NaN infinite period", nan, 10, true, LIFESAddCounter::kMaxInfiniteLifeSeconds},
    };
    // Each round checks two things: the timer lands in a finite range above 0, and it then really
    // falls. The second matters because a bounded value that stood still would leave the player
    // stuck just the same.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        StoreReturningPlayer(3, c.secondsAgo, c.timer, c.infinite);
        Launch();
        engine.RunFrames(3);
        EXPECT_TRUE(counter->startTimer);
        EXPECT_TRUE(std::isfinite(InitScript::RestLifeTimer));
        EXPECT_GT(InitScript::RestLifeTimer, 0);
        // A longest of 0 stands for the normal refill interval, asked from the economy rather than
        // repeated here.
        EXPECT_LE(InitScript::RestLifeTimer, c.longest > 0 ? c.longest : init->RefillIntervalSeconds());
        const float before = InitScript::RestLifeTimer;
        // One second of play, enough for the fall to show even after the value is stored as a
        // float.
        engine.RunFrames(60);
        EXPECT_LT(InitScript::RestLifeTimer, before) << "the timer runs down";
        for (auto* go : {clock->gameObject(), init->gameObject(), counter->gameObject()}) engine::Destroy(go);
        engine.RunFrames(1);
    }
    // The label has bounds of its own: a huge time shows the largest hours form and NaN shows
    // zero, so neither reaches the conversion to whole seconds unchecked.
    EXPECT_EQ(LIFESAddCounter::FormatTimer(1e30f, true), "99:59:59");
    EXPECT_EQ(LIFESAddCounter::FormatTimer(nan, false), "00:00");
}

// A store salvaged without "Lauched" but with progress keeps the coins and lives it still holds;
// the first-launch values fill only what it lacks.
TEST_F(EconomyTest, FirstLaunchKeepsValuesAStoreWithProgressStillHolds) {
    // Lauched is left out, so the launch goes through the first-launch path with progress present.
    // Coins stay at 740 instead of 20, while the absent PiggyBankLimit still gets its 30.
    PlayerPrefs::SetInt(Keys::LastPassedLevelNumber, 9);
    PlayerPrefs::SetInt(Keys::Gems, 740);
    PlayerPrefs::SetInt(Keys::Lifes, 2);
    Launch();
    EXPECT_EQ(InitScript::Gems, 740);
    EXPECT_EQ(InitScript::lifes, 2);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::Gems), 740);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::Lauched), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::PiggyBankLimit), 30);
}

// Without hours the minutes run past 59, so 21600 s is 360:00. Fractions are cut, not rounded:
// 959.5 s shows 15:59. With hours, 3725 s splits into 1 h, 2 min and 5 s.
TEST_F(EconomyTest, LabelFormats) {
    struct Case {
        float seconds;
        bool hours;
        const char* text;
    } cases[] = {{21600, false, "360:00"}, {21600, true, "06:00:00"}, {959.5f, false, "15:59"},
                 {3725, true, "01:02:05"}, {0, false, "00:00"}};
    for (const auto& c : cases) EXPECT_EQ(LIFESAddCounter::FormatTimer(c.seconds, c.hours), c.text);

    Launch();
    auto* label = counter->gameObject()->AddComponent<engine::Text>();
    engine.RunFrames(2);
    EXPECT_EQ(label->text(), "   Full");
    // The grant is in minutes: 360 of them are the 21600 s of the first two cases above.
    init->GrantInfiniteLife(360);
    EXPECT_EQ(counter->LabelText(), "360:00");
    // No frame runs in between, so the same time is shown twice and only the format changes.
    init->TotalTimeForRestLifeHours = 1;
    EXPECT_EQ(counter->LabelText(), "06:00:00");
}

// The names and the nesting of this tree matter. The economy is handed only the plus button, so it
// has to find the bar's background and the lives number by itself. Launch has already made another
// object called "Lifes"; the one that must be hidden is the one inside the bar.
TEST_F(EconomyTest, CounterLooksDuringAndOutsideAnInfinitePeriod) {
    Launch();
    engine::GameObject* bar = engine::GameObject::Create("LifeBar");
    auto* background = bar->AddComponent<engine::UIImage>();
    engine::GameObject* plus = engine::GameObject::Create("AddLife", bar->transform());
    engine::GameObject* image1 = engine::GameObject::Create("Image (1)", bar->transform());
    engine::GameObject* image = engine::GameObject::Create("Image", image1->transform());
    engine::GameObject* number = engine::GameObject::Create("Lifes", image->transform());
    init->AddLifeButton = plus;
    // The sprites need no texture, since the checks compare pointers and not pictures.
    init->InfinityTimerImage = std::make_shared<engine::Sprite>(nullptr, engine::RectInt{0, 0, 1, 1}, engine::Vector2{},
                                                                100.0f, "infinite", engine::Vector4{}, false);
    init->NormalTimerImage = std::make_shared<engine::Sprite>(nullptr, engine::RectInt{0, 0, 1, 1}, engine::Vector2{},
                                                              100.0f, "normal", engine::Vector4{}, false);
    init->EnableInfinityObjects(true);
    EXPECT_EQ(background->sprite, init->InfinityTimerImage);
    EXPECT_FALSE(plus->activeSelf());
    EXPECT_FALSE(number->activeSelf());
    init->EnableInfinityObjects(false);
    EXPECT_EQ(background->sprite, init->NormalTimerImage);
    EXPECT_TRUE(plus->activeSelf());
    EXPECT_TRUE(number->activeSelf());
}

// After one second of a 60 minute grant, a new one of 30 minutes leaves exactly 1800 s. Adding
// them up would give 5399 s. The countdown length follows the new grant as well.
TEST_F(EconomyTest, SecondInfiniteGrantReplacesTheRemainingTime) {
    Launch();
    init->GrantInfiniteLife(60);
    engine.RunFrames(60);
    init->GrantInfiniteLife(30);
    EXPECT_FLOAT_EQ(InitScript::RestLifeTimer, 1800);
    EXPECT_FLOAT_EQ(counter->TotalTimeForRestLife, 1800);
    // Stored at once, so a kill right after the purchase keeps it.
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::isInfiniteLifeEnable), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(Keys::RestLifeTimer), 1800);
    EXPECT_FALSE(PlayerPrefs::HasPendingChanges());
}

TEST_F(EconomyTest, LifeAndCoinOperations) {
    Launch();
    // Lives stay between 0 and 5: 4 plus 3 stops at 5, and spending at 0 does not go below it.
    InitScript::lifes = 4;
    init->AddLife(3);
    EXPECT_EQ(InitScript::lifes, 5);
    InitScript::lifes = 0;
    init->SpendLife(1);
    EXPECT_EQ(InitScript::lifes, 0);
    // A count above the limit is cut when it is read, and GetLife writes the corrected 5 to the
    // store too.
    InitScript::lifes = 9;
    EXPECT_EQ(init->GetLife(), 5);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::Lifes), 5);

    init->AddGems(7);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::Gems), 27);
    // The price is far above the 27 coins held, yet two boosts arrive and the snapshot below still
    // shows 27. BuyBoost only adds and saves the boosts; taking payment is not part of it.
    init->BuyBoost(BoostType::Bomb, 999, 2);
    init->SpendBoost(BoostType::Bomb);
    EXPECT_EQ(PlayerPrefs::GetInt("Bomb"), 1);
    EXPECT_FALSE(PlayerPrefs::HasPendingChanges());

    const nlohmann::json snapshot = EconomySnapshot();
    EXPECT_EQ(snapshot["Gems"], 27);
    EXPECT_EQ(snapshot["lifes"], 5);
    EXPECT_EQ(snapshot["boosters"]["Bomb"], 1);
    // The snapshot lists boosters the player does not own as well, so its size does not depend on
    // the purchases.
    EXPECT_EQ(snapshot["boosters"].size(), 9u);
}

TEST_F(EconomyTest, LifePurchase) {
    Launch();
    engine::GameObject* panel = engine::GameObject::Create("LiveShop");
    // The panel stays hidden while its tree is built, because the shop fills the price label when
    // it is enabled and needs the label to exist by then.
    panel->SetActive(false);
    engine::GameObject* image = engine::GameObject::Create("Image", panel->transform());
    engine::GameObject* buttons = engine::GameObject::Create("Buttons", image->transform());
    engine::GameObject* buyLife = engine::GameObject::Create("BuyLife", buttons->transform());
    auto* price = engine::GameObject::Create("Price", buyLife->transform())->AddComponent<engine::Text>();
    auto* shop = panel->AddComponent<LifeShop>();
    panel->SetActive(true);
    EXPECT_EQ(price->text(), std::to_string(shop->CostIfRefill));
    EXPECT_TRUE(buyLife->activeSelf());
    // One coin short of the 14 asked: the coin shop opens, and coins, lives and the infinite flag
    // must all stay as they were.
    InitScript::Gems = 13;
    InitScript::lifes = 2;
    shop->LifePurchase(14);
    EXPECT_TRUE(journal.Has("OpenCoinShop"));
    EXPECT_EQ(InitScript::Gems, 13);
    EXPECT_FALSE(InitScript::isInfiniteLifeEnable);
    EXPECT_EQ(InitScript::lifes, 2);

    // The refill charges what its label shows, and a changed price moves both.
    InitScript::Gems = 30;
    shop->BuyRefill();
    // Taken from the label and not from the field, so the amount shown and the amount charged
    // cannot drift apart unnoticed.
    EXPECT_EQ(InitScript::Gems, 30 - std::stoi(price->text()));
    EXPECT_EQ(InitScript::lifes, 5);
    // A new price reaches the label only when the panel is enabled again, hence the switch off and
    // on. The first refill cost 10 and left 20 coins, so this one at 7 leaves 13.
    shop->CostIfRefill = 7;
    InitScript::lifes = 1;
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(price->text(), "7");
    shop->BuyRefill();
    EXPECT_EQ(InitScript::Gems, 13);
    EXPECT_EQ(InitScript::lifes, 5);
    InitScript::Gems = 20;
    // With 20 coins the same offer goes through: 6 remain, and the period is 720 minutes, or 43200
    // s.
    shop->LifePurchase(14);
    EXPECT_EQ(InitScript::Gems, 6);
    EXPECT_TRUE(InitScript::isInfiniteLifeEnable);
    EXPECT_FLOAT_EQ(InitScript::RestLifeTimer, 720 * 60);
    EXPECT_TRUE(journal.Has("Close LiveShop"));
}

// Three ways to start: a life is spent, the shop opens because none is left, or an infinite period
// lets the game start at 0 lives without taking one. A successful start also clears the count of
// failures.
TEST_F(EconomyTest, StartGameSpendsALifeOrOpensTheShop) {
    Launch();
    PlayerPrefs::SetInt(Keys::OpenLevel, 8);
    PlayerPrefs::SetInt(Keys::FailedCount, 3);
    EXPECT_TRUE(GUIUtils::StartGame());
    EXPECT_EQ(InitScript::lifes, 4);
    EXPECT_TRUE(journal.Has("LevelStart 8"));
    EXPECT_TRUE(journal.Has("PrepareGame"));
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::FailedCount), 0);

    InitScript::lifes = 0;
    // Drops the lines of the first start; otherwise its "PrepareGame" would still be found below.
    journal.lines.clear();
    EXPECT_FALSE(GUIUtils::StartGame());
    EXPECT_TRUE(journal.Has("Show LiveShop"));
    EXPECT_FALSE(journal.Has("PrepareGame"));

    InitScript::isInfiniteLifeEnable = true;
    EXPECT_TRUE(GUIUtils::StartGame());
    EXPECT_EQ(InitScript::lifes, 0);
}

TEST_F(EconomyTest, OpenMenuPlayWaitsForOfferPopups) {
    Launch();
    offers->popupShown = true;
    // While an offer popup is up the call must leave no trace, neither a stored level nor a
    // journal line. It is not queued either: the test has to call again.
    init->OpenMenuPlay(4);
    EXPECT_FALSE(PlayerPrefs::HasKey(Keys::OpenLevel));
    EXPECT_TRUE(journal.lines.empty());

    offers->popupShown = false;
    // The flag asks for the next level to be opened once, so OpenMenuPlay must clear it or the
    // popup could come back later.
    CrosssceneData::openNextLevel = true;
    init->OpenMenuPlay(4);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::OpenLevel), 4);
    EXPECT_EQ(InitScript::openLevel, 4);
    EXPECT_FALSE(CrosssceneData::openNextLevel);
    // The whole journal is compared, which fixes the order: the level is loaded before the panel
    // that shows it, and the event is reported last.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"Load 4", "Show MenuPlay", "MenuPlay_Popup 4"}));
}

// With 50 levels, a last played level of 49 leads to level 50, while 50 would lead to 51 and must
// load nothing.
TEST_F(EconomyTest, PopupAfterPuzzleScreenNeverOpensAMissingLevel) {
    Launch();
    for (int last : {49, 50}) {
        journal.lines.clear();
        PlayerPrefs::SetInt(Keys::LastPlayedLevel, last);
        init->OpenMenuPlayPopupAfterClosePuzzleScreen();
        // Six frames are 0.1 s and the twelve below bring it to 0.3 s, so the delay has to end
        // between the two.
        engine.RunFrames(6);
        EXPECT_TRUE(journal.lines.empty()) << "before the delay";
        engine.RunFrames(12);
        EXPECT_EQ(journal.Has("Load " + std::to_string(last + 1)), last + 1 <= 50) << last;
    }
}

// A fresh economy's reward is a life refill, which is why the first ShowReward needs no setup. The
// coins then go from 20 to 25 for the reward and to 125 for the purchase.
TEST_F(EconomyTest, RewardsGrantWhatWasAskedFor) {
    Launch();
    InitScript::lifes = 1;
    init->ShowReward();
    EXPECT_EQ(InitScript::lifes, 5);
    EXPECT_TRUE(journal.Has("Reward life"));
    init->currentReward = RewardsType::GetGems;
    init->ShowReward();
    EXPECT_EQ(InitScript::Gems, 25);
    EXPECT_TRUE(journal.Has("Accrual 5 Coin earned"));
    InitScript::waitedPurchaseGems = 100;
    init->PurchaseSucceded();
    EXPECT_EQ(InitScript::Gems, 125);
    // The waiting amount goes back to zero once paid out, so it cannot be granted a second time.
    EXPECT_EQ(InitScript::waitedPurchaseGems, 0);
    EXPECT_TRUE(journal.Has("Accrual 100 Coin purchased"));
}

TEST_F(EconomyTest, PauseAndCloseStoreTheExitState) {
    Launch();
    engine.RunFrames(2);
    // The running values say the period is over while the store still says it is on; a pause has
    // to write the running state over the stale flag.
    InitScript::isInfiniteLifeEnable = false;
    InitScript::RestLifeTimer = 0;
    PlayerPrefs::SetInt(Keys::isInfiniteLifeEnable, 1);  // left from a period that has ended
    PlayerPrefs::SetInt(Keys::FailedCount, 2);
    engine.SetPaused(true);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::isInfiniteLifeEnable), 0);
    // The date is stored with the month first and without leading zeros; only the day is compared,
    // since the clock has moved on a little.
    EXPECT_EQ(PlayerPrefs::GetString(Keys::DateOfExit).substr(0, 8), "6/1/2026");
    EXPECT_EQ(InitScript::DateOfExit, PlayerPrefs::GetString(Keys::DateOfExit));
    EXPECT_FALSE(PlayerPrefs::HasPendingChanges());
    engine.SetPaused(false);
    // Lives are full, so coming back must not start a countdown.
    EXPECT_FALSE(counter->startTimer);
    engine.Quit();
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::FailedCount), 0);
    // The default of -1 shows that quitting really wrote the 0.
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::isOfferShowOnceAtGameLaunch, -1), 0);
}

// The service clock here is months away from the device's: whichever object goes first, the exit
// date must be the service's, or the next launch measures the time away across two clocks.
TEST_F(EconomyTest, ExitDateComesFromTheServiceClockWhateverGoesFirst) {
    for (bool clockFirst : {true, false}) {
        SCOPED_TRACE(clockFirst ? "clock destroyed first" : "economy destroyed first");
        SetUp();
        Launch();
        engine.RunFrames(120);  // 2 s after the answer
        const DateTime expected = clock->serverTime();
        // MinValue is what the clock holds before an answer, and comparing against it would prove
        // nothing.
        ASSERT_NE(expected, DateTime::MinValue());
        // With the clock object gone, the economy still has to get service time when it is
        // destroyed in its turn; the last check asks ServerTime::Now for the same.
        if (clockFirst) {
            engine::Destroy(clock->gameObject());
            engine.RunFrames(1);
        }
        engine::Destroy(init->gameObject());
        engine.RunFrames(1);
        const auto stored = CultureDate::Parse(PlayerPrefs::GetString(Keys::DateOfExit));
        ASSERT_TRUE(stored.has_value());
        EXPECT_NEAR(stored->SecondsSince(expected), 0, 2);
        EXPECT_NEAR(ServerTime::Now().SecondsSince(expected), 0, 2);
        if (!clockFirst) engine::Destroy(clock->gameObject());
        engine.RunFrames(1);
    }
}

// Only one answer is needed: the clock starts exactly at the fixed date and then advances with
// game time, 600 frames making 10 s.
TEST_F(EconomyTest, ClockRunsOnBetweenFetches) {
    Launch();
    engine.RunFrames(2);
    ASSERT_TRUE(clock->dateReceived);
    const DateTime start = clock->serverTime();
    EXPECT_EQ(start, Now());
    engine.RunFrames(600);  // 10 s of game time
    EXPECT_NEAR(clock->serverTime().SecondsSince(start), 10, 1);
}

}  // namespace

namespace {

// Two of the four boosters are hidden, so two locks are added and the holder ends with six
// children. After two frames nothing has been added yet, so code that counts the children must not
// expect the locks at once.
TEST_F(EconomyTest, InventoryLocksTheHiddenBoosters) {
    engine::GameObject* holder = engine::GameObject::Create("Boosters");
    for (bool shown : {true, false, true, false}) engine::GameObject::Create("Booster", holder->transform())->SetActive(shown);
    engine::GameObject* lock = engine::GameObject::Create("LockedBooster");
    auto* inventory = engine::GameObject::Create("Inventory")->AddComponent<Glintfield::Scripts::GUI::InventorySystem>();
    inventory->getChilds = holder;
    inventory->LockedBooster = lock;
    engine.RunFrames(2);
    EXPECT_EQ(inventory->childCount, 4);
    EXPECT_EQ(holder->transform()->childCount(), 4);
    engine.RunFrames(8);
    EXPECT_EQ(holder->transform()->childCount(), 6);
}

// The shop under CanvasGlobal blocks the first tap; once it is hidden, the same tap stores the
// level and shows MenuPlay. Both are found by name, so renaming them breaks the link.
TEST_F(EconomyTest, LevelTapsOpenThePopupUnlessAShopIsShown) {
    Launch();
    engine::GameObject* canvas = engine::GameObject::Create("CanvasGlobal");
    engine::GameObject* shop = engine::GameObject::Create("GemsShop", canvas->transform());
    engine::GameObject::Create("MenuPlay", canvas->transform())->SetActive(false);
    MapEvents::LevelSelected().Invoke({3});
    EXPECT_FALSE(PlayerPrefs::HasKey(Keys::OpenLevel));
    shop->SetActive(false);
    MapEvents::LevelSelected().Invoke({3});
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::OpenLevel), 3);
    EXPECT_TRUE(canvas->transform()->Find("MenuPlay")->gameObject().activeSelf());
    // The tap on level 4 must now change nothing, or a disabled economy would still react to the
    // map.
    init->gameObject()->SetActive(false);  // unsubscribes
    MapEvents::LevelSelected().Invoke({4});
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::OpenLevel), 3);
}

}  // namespace
