// The level menus and booster buttons in the match-3 scene: the popup's booster choice, the win
// menu's stars and score, the pre-fail continue and give-up with time bombs, the fail menu's
// restart, and the settings switches.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "ads_analytics/AnalyticsLog.h"
#include "core/CrosssceneData.h"
#include "core/IAnalytics.h"
#include "core/IAds.h"
#include "core/IMenus.h"
#include "core/IStore.h"
#include "core/InitScript.h"
#include "core/Keys.h"
#include "match3/bot/BotPlayer.h"
#include "match3/core/LevelManager.h"
#include "match3/gui/AnimationEventManager.h"
#include "match3/gui/BoostIcon.h"
#include "match3/gui/CoinFlyToPiggyBank.h"
#include "match3/gui/ContinuePlayOffers.h"
#include "match3/gui/MenuReference.h"
#include "match3/blocks/FieldBoard.h"
#include "match3/items/Item.h"
#include "match3/items/itemTimeBomb.h"
#include "match3/level/LevelData.h"
#include "match3/level/LoadingManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/AllEngine.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "puzzle_pins/HeroPuzzleLevelChecker.h"
#include "scenes/GameHost.h"
#include "scenes/Match3Glue.h"

using namespace Glintfield::Scenes;
using namespace Glintfield::Scripts;
using Core::BoostType;
using Core::GameState;
using Core::LM;
using GUI::AnimationEventManager;
using GUI::BoostIcon;
using GUI::MenuReference;
namespace Keys = Core::Keys;

namespace {

HostConfig Headless() {
    HostConfig c;
    c.options.headless = true;
    c.options.seed = 9;
    c.memoryStore = true;
    return c;
}

class LevelMenus : public ::testing::Test {
protected:
    // The tests begin on the map of a player who has passed level 1. Both values must be stored
    // before the scene loads: without NotFirstTime the game would start level 1 by itself, and the
    // last passed level decides which boosters, pins and videos are on offer.
    void SetUp() override {
        host_ = std::make_unique<GameHost>(Headless());
        ASSERT_TRUE(host_->ok()) << host_->error();
        engine::PlayerPrefs::SetInt(Keys::NotFirstTime, 1);
        engine::PlayerPrefs::SetInt(Keys::LastPassedLevelNumber, 1);
        host_->engine().LoadSceneNow("game");
        host_->driver().Frames(2);
    }
    engine::Driver& driver() { return host_->driver(); }
    // Looks under the menus' root. The tests read null as "not shown", so comparing the result
    // with null checks whether a part of a menu is visible.
    static engine::GameObject* Obj(const std::string& path) { return engine::GameObject::Find("CanvasGlobal/Menus/" + path); }
    // Goes through the registry and not through a scene path, so it also reaches a menu that is
    // hidden at the moment, such as the booster shop in the record test. Gives null when the
    // registry has no object for the name.
    static AnimationEventManager* Menu(const std::string& name) {
        engine::GameObject* go = MenuReference::THIS->Menu(name);
        return go ? go->GetComponent<AnimationEventManager>() : nullptr;
    }
    static BoostIcon* PopupBooster(int i) {
        engine::Transform* t = MenuReference::THIS->Menu("MenuPlay")->transform()->Find("Image/Boosters/Boost" + std::to_string(i));
        return t->gameObject().GetComponent<BoostIcon>();
    }
    // Starts level n and plays its tutorial move, if it has one, as a player would; or with no
    // lesson at all (the time-bomb level's lesson would blow up one of its two bombs).
    void StartLevel(int n, bool withTutorial = true) {
        // The lesson is removed before the level starts, because the start is what would put the
        // level into its tutorial.
        if (!withTutorial) LM()->tutorialCheck = nullptr;
        std::string error;
        ASSERT_TRUE(StartMatch3Level(n, error)) << error;
        Bot::BotPlayer bot;
        // The status alone is not enough: the board must also be ready to take a move, or a test
        // would act while pieces are still settling. The check on LM() covers frames in which no
        // level manager exists.
        ASSERT_TRUE(driver().RunUntil([&] {
            if (LM() && LM()->GameStatus == GameState::Tutorial) bot.Step();
            return LevelInPlay() && Bot::BotPlayer::ReadyToMove();
        }, 30));
    }
    // Runs the level out of moves and waits for the pre-fail menu.
    void OutOfMoves() {
        LM()->levelData->limit = 0;
        LM()->CheckWinLose();
        ASSERT_TRUE(driver().RunUntil([] { return MenuReference::THIS->IsShown("PreFailed"); }, 5));
        driver().Frames(30);
    }
    void Press(const std::string& path) {
        std::string error;
        ASSERT_TRUE(driver().Press(path, error)) << error;
    }
    static std::string TextOf(const std::string& path) { return Obj(path)->GetComponent<engine::Text>()->text(); }
    // Pieces of these kinds on the board.
    static int PiecesOf(std::initializer_list<Items::ItemsTypes> kinds) {
        int n = 0;
        for (Items::Item* it : LM()->field()->GetItems(false, {}, false)) {
            for (Items::ItemsTypes k : kinds) n += it->currentType == k || it->NextType() == k;
        }
        return n;
    }

    std::unique_ptr<GameHost> host_;
};

TEST_F(LevelMenus, EveryRegistryFieldIsASceneObjectAndOnlyTheSettingsButtonStartsShown) {
    // Menus are looked up by name, so every reference must be filled and its object must carry the
    // field's own name; a renamed scene object would break the lookup.
    for (const auto& [name, ref] : MenuReference::THIS->Fields()) {
        ASSERT_TRUE(ref.get()) << name;
        EXPECT_EQ(ref->name(), name);
    }
    EXPECT_TRUE(driver().Dump()["menus"].empty());
    EXPECT_NE(Obj("SettingsButton"), nullptr);
}

TEST(BoostUnlock, AKindIsUsableOnceTheLastPassedLevelIsAboveItsValue) {
    struct Case {
        BoostType type;
        int lockedAt, usableAt;
    };
    // Every row holds the last value that still locks a kind and the next one, which frees it.
    // Stripes refuse at 10 and work at 11, so the comparison is strict. Packages are usable from
    // 0, which is why their locked value has to be -1.
    const Case cases[] = {{BoostType::Packages, -1, 0},       {BoostType::Stripes, 10, 11},    {BoostType::Bomb, 6, 7},
                          {BoostType::ExplodeArea, 5, 6},     {BoostType::MulticolorCandy, 8, 9}, {BoostType::Marmalade, 14, 15},
                          {BoostType::ExtraMoves, 16, 17},    {BoostType::ExtraTime, 16, 17},  {BoostType::FreeMove, 19, 20}};
    engine::Engine eng(engine::EngineConfig{.headless = true});
    // There is no game host here to set up a store, so the test asks for the memory one itself
    // before it writes any level numbers.
    engine::PlayerPrefs::UseMemory();
    BoostIcon* icon = engine::GameObject::Create("Icon")->AddComponent<BoostIcon>();
    for (const Case& c : cases) {
        icon->type = c.type;
        engine::PlayerPrefs::SetInt(Keys::LastPassedLevelNumber, c.lockedAt);
        EXPECT_FALSE(icon->isBoostEnable()) << Core::BoostTypeName(c.type) << " at " << c.lockedAt;
        engine::PlayerPrefs::SetInt(Keys::LastPassedLevelNumber, c.usableAt);
        EXPECT_TRUE(icon->isBoostEnable()) << Core::BoostTypeName(c.type) << " at " << c.usableAt;
    }
    icon->type = BoostType::None;
    // None is not a booster, and asking about it is an error, not a "locked" answer.
    EXPECT_THROW(icon->isBoostEnable(), std::invalid_argument);
}

TEST_F(LevelMenus, PopupBoostersChooseAndReleaseAndAStaleMarmaladeIsDropped) {
    // Both kinds are in stock, so when extra moves cannot be chosen further down, a lack of them
    // is not the reason.
    engine::PlayerPrefs::SetInt("Packages", 2);
    engine::PlayerPrefs::SetInt("ExtraMoves", 2);
    LM()->BoostMarmalade = 1;
    Core::IMenus::Instance().ShowPanel("MenuPlay");
    driver().Frames(30);
    EXPECT_EQ(LM()->BoostMarmalade, 0) << "the popup starts with no booster chosen";
    BoostIcon* packages = PopupBooster(1);
    packages->ActivateBoost();
    // The 2 is the mark for "packages chosen", which happens to equal the stock stored above;
    // releasing the booster sets it back to 0.
    EXPECT_EQ(LM()->BoostPackage, 2);
    EXPECT_NE(Obj("MenuPlay/Image/Boosters/Boost1/Check"), nullptr);
    packages->ActivateBoost();
    EXPECT_EQ(LM()->BoostPackage, 0);
    EXPECT_EQ(Obj("MenuPlay/Image/Boosters/Boost1/Check"), nullptr);
    // Extra moves are never chosen on the popup.
    packages->type = BoostType::ExtraMoves;
    packages->Check(true);
    EXPECT_FALSE(packages->checkOn());
    EXPECT_EQ(Obj("MenuPlay/Image/Boosters/Boost1/Check"), nullptr);
    // While a tutorial holds the input no booster reacts.
    packages->type = BoostType::Packages;
    // The stock is still there at this point, so it is the tutorial flag alone that keeps the
    // choice at 0.
    LM()->tutorialTime = true;
    packages->ActivateBoost();
    EXPECT_EQ(LM()->BoostPackage, 0);
    // Without the booster the shop opens; nothing is chosen or spent.
    LM()->tutorialTime = false;
    engine::PlayerPrefs::SetInt("Packages", 0);
    packages->ActivateBoost();
    EXPECT_TRUE(MenuReference::THIS->IsShown("BoostShop"));
    EXPECT_EQ(LM()->BoostPackage, 0);
}

TEST_F(LevelMenus, DuringPlayABombIsArmedAndReleasedUnspent) {
    // Level 8 is past the unlock values of both kinds, 6 for the bomb and 5 for the area. When the
    // area reports itself locked below, the armed bomb is the cause and not the player's progress.
    engine::PlayerPrefs::SetInt(Keys::LastPassedLevelNumber, 8);
    engine::PlayerPrefs::SetInt("Bomb", 1);
    StartLevel(1);
    auto* bomb = engine::GameObject::Find("BoosterBar/Bar/Bomb")->GetComponent<BoostIcon>();
    auto* area = engine::GameObject::Find("BoosterBar/Bar/ExplodeArea")->GetComponent<BoostIcon>();
    driver().Frames(2);
    bomb->ActivateBoost();
    EXPECT_EQ(driver().Dump()["match3"]["armedBoost"], "Bomb");
    EXPECT_TRUE(area->IsLocked()) << "the other kinds wait while one is armed";
    bomb->ActivateBoost();
    EXPECT_EQ(driver().Dump()["match3"]["armedBoost"], "None");
    // Arming is a choice that can be taken back: the single bomb in stock is still there after the
    // release, and the other kind is free again.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Bomb"), 1);
    EXPECT_FALSE(area->IsLocked());
}

TEST_F(LevelMenus, WinMenuCountsStarsOneByOneAndTheScoreInSteps) {
    engine::PlayerPrefs::SetInt(Keys::LastPassedLevelNumber, 2);
    engine::PlayerPrefs::SetInt(Keys::OpenLevel, 1);
    // The result is written straight into the level manager and the menu is opened by hand, so the
    // counting can be checked against fixed numbers without playing a level.
    LM()->currentLevel = 1;
    LM()->stars = 3;
    Core::LevelManager::Score = 1234;
    Core::IMenus::Instance().ShowPanel("MenuComplete");
    driver().Frames(1);
    EXPECT_EQ(Obj("MenuComplete/Image/Star1"), nullptr) << "the stars come in after the menu has appeared";
    ASSERT_TRUE(driver().RunUntil([] { return Obj("MenuComplete/Image/Star1") != nullptr; }, 1));
    EXPECT_EQ(Obj("MenuComplete/Image/Star2"), nullptr);
    driver().RunUntil([] { return Obj("MenuComplete/Image/Star2") != nullptr; }, 1);
    // The clock is read on the frame the second star shows and again when the third does, so the
    // interval is measured free of the menu's own opening time.
    const float second = engine::Time::time();
    driver().RunUntil([] { return Obj("MenuComplete/Image/Star3") != nullptr; }, 1);
    EXPECT_NEAR(engine::Time::time() - second, AnimationEventManager::kStarInterval, 0.05f);
    // The score climbs in steps of 500 and ends on the exact value: after 1000 the next step would
    // be 1500, past 1234, so the last text shown is 1234 itself.
    EXPECT_EQ(Menu("MenuComplete")->ScoreShown(), "0 500 1000 1234");
    EXPECT_EQ(Obj("MenuComplete/Image/Score")->GetComponent<engine::Text>()->text(), "1234");
    driver().RunUntil([] { return Obj("MenuComplete/Image/Buttons/Next") != nullptr; }, 1);
    EXPECT_TRUE(driver().RunUntil([] { return MenuReference::THIS->IsShown("PuzzlePinGift"); }, 2))
        << "three stars past level 1 find a pin";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Keys::LastPlayedLevel), 1);
}

TEST_F(LevelMenus, NoPinOnLevelOneAndTheExtraStarVideoNeverGoesPastThree) {
    struct Case {
        int lastPassed, stars, storedAfter;
        bool pin, starVideo;
    };
    // A pin needs three stars and progress past level 1, so the first two rows find none. The
    // extra-star video is offered where a star is still missing: in the second row it lifts 2 to
    // 3, and in the others the count is full already.
    const Case cases[] = {{1, 3, 3, false, false}, {11, 2, 3, false, true}, {11, 3, 3, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("last passed " + std::to_string(c.lastPassed) + ", stars " + std::to_string(c.stars));
        // The cases share one scene, so the menus left open by the previous case are closed first;
        // a gift popup still showing would pass for this case's own.
        MenuReference::THIS->HideAll();
        engine::PlayerPrefs::SetInt(Keys::LastPassedLevelNumber, c.lastPassed);
        engine::PlayerPrefs::SetInt(Keys::OpenLevel, 4);
        engine::PlayerPrefs::SetInt(Keys::LevelStarsCount(4), c.stars);
        LM()->currentLevel = 4;
        LM()->stars = c.stars;
        Core::IMenus::Instance().ShowPanel("MenuComplete");
        ASSERT_TRUE(driver().RunUntil([] { return Obj("MenuComplete/Image/Buttons/Next") != nullptr; }, 3));
        // The result of this wait is dropped on purpose: in two of the three cases the popup must
        // stay away, and only after the full two seconds can its absence be trusted by the check
        // that follows.
        driver().RunUntil([] { return MenuReference::THIS->IsShown("PuzzlePinGift"); }, 2);
        EXPECT_EQ(MenuReference::THIS->IsShown("PuzzlePinGift"), c.pin);
        EXPECT_EQ(Obj("MenuComplete/Image/Ads/ExtraStar") != nullptr, c.starVideo);
        EXPECT_EQ(Obj("MenuComplete/Image/Ads/DoubleCoins") != nullptr, c.lastPassed > 9);
        // Called directly, even where no button offers the video, to show that a full count stays
        // at 3 both in the level and in the store.
        Menu("MenuComplete")->EarnStarAfterWatchVideo();
        driver().RunUntil([] { return !Menu("MenuComplete")->StarsRunning(); }, 3);
        EXPECT_EQ(LM()->stars, 3);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(Keys::LevelStarsCount(4)), c.storedAfter);
        EXPECT_NE(Obj("MenuComplete/Image/Star3"), nullptr);
    }
}

TEST_F(LevelMenus, TheFoundPinPopupShowsOnlyWhenAPinWasAwarded) {
    auto& checker = *Puzzle::HeroPuzzleLevelChecker::Instance.get();
    for (const bool everyPinCollected : {true, false}) {
        SCOPED_TRACE(everyPinCollected ? "every pin collected" : "fresh catalogue");
        MenuReference::THIS->HideAll();
        // Starts each round from the built-in catalogue, since the round before changed it. The
        // first round marks all pins as collected; the second keeps the marks the catalogue comes
        // with, so pins are left to find.
        checker.puzzleLevels = Puzzle::PuzzleCatalogue::BuiltIn();
        for (auto& entry : checker.puzzleLevels) {
            for (auto& pin : entry.PinInfo) pin.isPinCollected = pin.isPinCollected || everyPinCollected;
        }
        // The changed catalogue is handed over before the menu opens, because the win menu is
        // where the pin gets awarded.
        checker.Set();
        engine::PlayerPrefs::SetInt(Keys::HeroPuzzle_CurrentLevel_, 1);
        engine::PlayerPrefs::SetInt(Keys::LastPassedLevelNumber, 11);
        engine::PlayerPrefs::SetInt(Keys::OpenLevel, 4);
        LM()->currentLevel = 4;
        LM()->stars = 3;
        Core::IMenus::Instance().ShowPanel("MenuComplete");
        driver().RunUntil([] { return MenuReference::THIS->IsShown("PuzzlePinGift"); }, 5);
        // The win is the same three stars in both rounds; with nothing left to collect no pin is
        // awarded, and a popup naming one would be wrong.
        EXPECT_EQ(MenuReference::THIS->IsShown("PuzzlePinGift"), !everyPinCollected);
        if (!everyPinCollected) {
            // The first entry's pin comes collected, so the frontier moved to the second.
            EXPECT_EQ(engine::PlayerPrefs::GetInt(Keys::HeroPuzzle_CurrentLevel_), 2);
            EXPECT_EQ(Obj("PuzzlePinGift/Image/Text")->GetComponent<engine::Text>()->text(), "Puzzle level 2 has all its pins: place them and play!");
        }
    }
}

TEST_F(LevelMenus, ThePuzzleScreenSendsAShortPlayerToTheCoinShopAndOpensOnlyLevelsWithAPin) {
    const std::string list = "CanvasGlobal/Menus/PuzzleScreen/Image/Levels/Viewport/Content/";
    engine::PlayerPrefs::SetInt(Keys::HeroPuzzle_CurrentLevel_, 2);
    Press("CanvasGlobal/PuzzleLevels");
    driver().Frames(20);
    ASSERT_TRUE(MenuReference::THIS->IsShown("PuzzleScreen"));
    Press(list + "Plus");
    driver().Frames(2);
    ASSERT_TRUE(MenuReference::THIS->IsShown("PuzzleMemory"));
    EXPECT_EQ(Obj("PuzzleMemory/Image/Offer1/Price")->GetComponent<engine::Text>()->text(), "50 Coins");
    // Ten coins cannot pay the 50 asked by the first offer, so the press must lead to the coin
    // shop and leave the memory limit, noted on the next line, as it was.
    Core::InitScript::Gems = 10;
    const int limit = engine::PlayerPrefs::GetInt(Keys::PuzzleMemoryLimit);
    Press("CanvasGlobal/Menus/PuzzleMemory/Image/Offer1");
    driver().Frames(2);
    EXPECT_TRUE(MenuReference::THIS->IsShown("GemsShop"));
    EXPECT_FALSE(MenuReference::THIS->IsShown("PuzzleMemory"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Keys::PuzzleMemoryLimit), limit);
    MenuReference::THIS->Hide("GemsShop");
    // The second level has no pin yet; the first comes with its one.
    Press(list + "Card 2");
    driver().Frames(2);
    EXPECT_EQ(host_->engine().activeSceneName(), "game");
    // Cards made from the same template differ by a number after the name, and the first has none:
    // "Card" is level 1, "Card 2" the second.
    Press(list + "Card");
    ASSERT_TRUE(driver().RunUntil([&] { return host_->engine().activeSceneName() == "MainGame"; }, 2));
    driver().Frames(2);
    EXPECT_EQ(driver().Dump()["hero"]["level"], 1);
}

TEST_F(LevelMenus, WinCoinsFlyIntoThePiggyBankByStarTierUpToItsCapacity) {
    struct Case {
        int lastPassed, stars, before, after;
    };
    // One, two and three stars send 1, 3 and 6 coins; a full bank drops the rest; below 14 passed
    // levels the bank takes nothing and the next button comes at once.
    const Case cases[] = {{14, 1, 0, 1}, {14, 2, 0, 3}, {20, 3, 4, 10}, {14, 3, 28, 30}, {13, 3, 5, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE("last passed " + std::to_string(c.lastPassed) + ", stars " + std::to_string(c.stars) + ", bank " +
                     std::to_string(c.before));
        MenuReference::THIS->HideAll();
        engine::PlayerPrefs::SetInt(Keys::LastPassedLevelNumber, c.lastPassed);
        engine::PlayerPrefs::SetInt(Keys::PiggyBankLimit, 30);
        engine::PlayerPrefs::SetInt(Keys::PiggyBankCoins, c.before);
        engine::PlayerPrefs::SetInt(Keys::OpenLevel, 1);
        LM()->currentLevel = 1;
        LM()->stars = c.stars;
        Core::IMenus::Instance().ShowPanel("MenuComplete");
        AnimationEventManager* menu = Menu("MenuComplete");
        const bool flies = c.lastPassed > 13;
        // The start of the star count is awaited before its end; waiting for the end alone would
        // succeed at once, before the first star had come in.
        ASSERT_TRUE(driver().RunUntil([&] { return menu->StarsRunning(); }, 1));
        ASSERT_TRUE(driver().RunUntil([&] { return !menu->StarsRunning(); }, 3));
        if (flies) {
            EXPECT_NE(Obj("MenuComplete/Image/CoinFly1"), nullptr) << "the first coin is on its way";
            EXPECT_EQ(Obj("MenuComplete/Image/Buttons/Next"), nullptr) << "next waits for the coins";
            EXPECT_EQ(TextOf("MenuComplete/Image/piggy/CoinBgImage/PiggyCoinCounter"), std::to_string(c.before));
            const float started = engine::Time::time();
            ASSERT_TRUE(driver().RunUntil([&] { return !menu->CoinsFlying(); }, 3));
            const float took = engine::Time::time() - started;
            // One, two or three stars give 1, 3 or 6 coins, the sums 1, 1+2 and 1+2+3. This is the
            // number that flies, which can be more than the number the bank accepts.
            const int coins = c.stars * (c.stars + 1) / 2;
            // The coins leave one interval apart, so the last of six starts after five intervals
            // and then needs its own flight time. A single coin takes the flight time alone.
            EXPECT_NEAR(took, (coins - 1) * AnimationEventManager::kCoinInterval + GUI::CoinFlyToPiggyBank::kFlightSeconds, 0.1f);
            EXPECT_EQ(TextOf("MenuComplete/Image/piggy/CoinBgImage/PiggyCoinCounter"), std::to_string(c.after));
            for (int i = 1; i <= 6; ++i) EXPECT_EQ(Obj("MenuComplete/Image/CoinFly" + std::to_string(i)), nullptr) << "coin " << i;
        } else {
            EXPECT_EQ(Obj("MenuComplete/Image/piggy"), nullptr);
        }
        EXPECT_NE(Obj("MenuComplete/Image/Buttons/Next"), nullptr);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(Keys::PiggyBankCoins), c.after);
    }
}

TEST_F(LevelMenus, ContinueForCoinsAddsMovesAndFiveToEveryTimeBomb) {
    StartLevel(5, false);
    const auto bombs = host_->engine().FindObjectsOfType<Items::itemTimeBomb>();
    ASSERT_EQ(bombs.size(), 2u);
    // The timers are noted while the level is in play, so the five added by the continue can be
    // told from whatever value the bombs started with.
    const int t0 = bombs[0]->timer, t1 = bombs[1]->timer;
    OutOfMoves();
    // The coins are set after the level has run out, just before the purchase: 30 less the price
    // of 12 leaves 18.
    Core::InitScript::Instance->SetGems(30);
    Press("CanvasGlobal/Menus/PreFailed/Banner/Buttons/Buy");
    EXPECT_EQ(Core::InitScript::Gems, 18);
    EXPECT_EQ(LM()->levelData->limit, 5);
    EXPECT_EQ(bombs[0]->timer, t0 + 5);
    EXPECT_EQ(bombs[1]->timer, t1 + 5);
    ASSERT_TRUE(driver().RunUntil([] { return LM()->GameStatus == GameState::Playing; }, 2));
}

TEST_F(LevelMenus, ShortOfCoinsTheContinueOpensTheCoinShopAndChangesNothing) {
    StartLevel(1);
    OutOfMoves();
    // Three coins are below the price of 12, so the press must not take a part payment, grant
    // moves or leave the pre-fail state.
    Core::InitScript::Instance->SetGems(3);
    Press("CanvasGlobal/Menus/PreFailed/Banner/Buttons/Buy");
    EXPECT_TRUE(MenuReference::THIS->IsShown("GemsShop"));
    EXPECT_EQ(Core::InitScript::Gems, 3);
    EXPECT_EQ(LM()->levelData->limit, 0);
    EXPECT_EQ(LM()->GameStatus, GameState::PreFailed);
    // A price label that is not a number falls back to the continue's own price.
    Obj("PreFailed/Banner/Buttons/Buy/CoinsTakeForContinuePlay")->GetComponent<engine::Text>()->set_text("--");
    // Exactly the price is in hand, so a balance of 0 proves both that 12 was charged in spite of
    // the unreadable label and that having just enough is sufficient.
    Core::InitScript::Instance->SetGems(12);
    Press("CanvasGlobal/Menus/PreFailed/Banner/Buttons/Buy");
    EXPECT_EQ(Core::InitScript::Gems, 0);
}

TEST_F(LevelMenus, AContinueVideoThatDoesNotRunGivesThePlayerTheChoiceAgain) {
    StartLevel(1);
    OutOfMoves();
    // The ads stand-in never completes a video.
    Menu("PreFailed")->ShowAds();
    driver().Frames(2);
    EXPECT_TRUE(MenuReference::THIS->IsShown("PreFailed"));
    EXPECT_EQ(LM()->GameStatus, GameState::PreFailed);
    driver().Frames(60);
    // The give-up must still work after the failed video; a menu that was visible but no longer
    // reacted would leave the player stuck.
    Press("CanvasGlobal/Menus/PreFailed/Banner/Buttons/GiveUp");
    EXPECT_TRUE(driver().RunUntil([] { return LM()->GameStatus == GameState::GameOver; }, 2));
}

TEST_F(LevelMenus, GiveUpLosesOnceTheBannerEndsOrOnceTheDrawnBombHasBlownUp) {
    // Each round starts level 5 anew with two live bombs and lets none, one or both of them
    // expire, because the way to the game over depends on whether there is a bomb to blow up.
    for (int expired : {0, 1, 2}) {
        SCOPED_TRACE(std::to_string(expired) + " expired bombs");
        StartLevel(5, false);
        const auto bombs = host_->engine().FindObjectsOfType<Items::itemTimeBomb>();
        ASSERT_EQ(bombs.size(), 2u);
        // Handles are kept instead of pointers because a blown-up bomb may be destroyed while the
        // test still watches it; a handle whose object has gone gives null, which the wait below
        // accepts as having left the board.
        std::vector<engine::Handle<engine::GameObject>> blown;
        for (int i = 0; i < expired; ++i) {
            // The timers must reach zero before the level runs out, so that the bombs already
            // count as expired when the player gives up.
            bombs[static_cast<std::size_t>(i)]->timer = 0;
            blown.push_back(bombs[static_cast<std::size_t>(i)]->gameObject()->handle());
        }
        OutOfMoves();
        const float pressed = engine::Time::time();
        Press("CanvasGlobal/Menus/PreFailed/Banner/Buttons/GiveUp");
        ASSERT_TRUE(driver().RunUntil([] { return LM()->GameStatus == GameState::GameOver; }, 6));
        const float took = engine::Time::time() - pressed;
        if (expired == 0) {
            EXPECT_LT(took, 0.6f) << "the rest of the banner's clip";
        } else {
            EXPECT_GT(took, 2.0f) << "flight, a second of shaking and the wave";
            // Each expired bomb blows up and leaves the board (the others may finish after the drawn one).
            EXPECT_TRUE(driver().RunUntil([&] {
                for (const auto& h : blown) {
                    if (h.get() && h->activeInHierarchy()) return false;
                }
                return true;
            }, 3));
        }
        ASSERT_TRUE(driver().RunUntil([] { return MenuReference::THIS->IsShown("MenuFailed"); }, 2));
        MenuReference::THIS->HideAll();
    }
}

TEST_F(LevelMenus, FailMenuTryAgainRestartsTheLevelThroughASceneReload) {
    StartLevel(2);
    OutOfMoves();
    Press("CanvasGlobal/Menus/PreFailed/Banner/Buttons/GiveUp");
    ASSERT_TRUE(driver().RunUntil([] { return MenuReference::THIS->IsShown("MenuFailed"); }, 3));
    driver().Frames(30);
    // Read after the loss has been dealt with, so the difference below is the price of the restart
    // alone.
    const int lives = Core::InitScript::lifes;
    Press("CanvasGlobal/Menus/MenuFailed/Image/Buttons/Again");
    // The restart goes through a scene reload, so the old level needs these frames to go away. The
    // wait below also allows for a moment without a level manager and plays the lesson if the new
    // start brings one.
    driver().Frames(2);
    Bot::BotPlayer bot;
    ASSERT_TRUE(driver().RunUntil([&] {
        if (LM() && LM()->GameStatus == GameState::Tutorial) bot.Step();
        return LevelInPlay();
    }, 30));
    EXPECT_EQ(LM()->currentLevel, 2);
    EXPECT_EQ(Core::InitScript::lifes, lives - 1);
    // The restart counts as a new attempt, so the failures that raise the price of continuing
    // begin at zero again.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Keys::FailedCount), 0);
    EXPECT_TRUE(driver().Dump()["menus"].empty());
}

TEST_F(LevelMenus, SettingsSwitchesStoreTheMixerLevelAndClosingDependsOnWhereThePlayerIs) {
    Press("CanvasGlobal/Menus/SettingsButton");
    ASSERT_TRUE(MenuReference::THIS->IsShown("Settings"));
    Press("CanvasGlobal/Menus/Settings/Image/Sound/Sound");
    // Off is stored as the mixer's own level of -80, so the stored value and the volume read below
    // agree, while on is stored as 1.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Keys::Sound), -80);
    EXPECT_NE(Obj("Settings/Image/Sound/Sound/SoundOff"), nullptr);
    float db = 0;
    ASSERT_TRUE(engine::AudioSystem::Instance()->Mixer().GetFloat("SoundVolume", db));
    EXPECT_EQ(db, -80);
    Press("CanvasGlobal/Menus/Settings/Image/Sound/Sound");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Keys::Sound), 1);
    EXPECT_EQ(Obj("Settings/Image/Sound/Sound/SoundOff"), nullptr);
    Press("CanvasGlobal/Menus/Settings/Image/Music/Music");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Keys::Music), -80);
    // Shown again, the switches read the store.
    MenuReference::THIS->Hide("Settings");
    Core::IMenus::Instance().ShowPanel("Settings");
    EXPECT_NE(Obj("Settings/Image/Music/Music/MusicOff"), nullptr);
    EXPECT_NE(Obj("Settings/Image/Language"), nullptr);
    // On the map, closing goes to the title screen.
    Press("CanvasGlobal/Menus/Settings/Image/Close");
    driver().Frames(1);
    EXPECT_EQ(host_->engine().activeSceneName(), "main");
    // Inside a level it leaves the level for the map.
    host_->engine().LoadSceneNow("game");
    // Closing on the map has just led to the title, so the scene was loaded again; now a level is
    // started to take the other way out.
    StartLevel(1);
    Core::IMenus::Instance().ShowPanel("Settings");
    Press("CanvasGlobal/Menus/Settings/Image/Close");
    driver().Frames(2);
    EXPECT_EQ(host_->engine().activeSceneName(), "game");
    // The scene's name is "game" both in a level and on the map, so the status and the presence of
    // map data are what show that the level was left.
    EXPECT_EQ(Core::LevelManager::GetGameStatus(), GameState::Map);
    EXPECT_FALSE(driver().Dump()["map"].is_null());
}

// A store whose purchases go through (or fail), counting them.
class PayingStore : public Core::IStore {
public:
    // Can be changed between purchases, so a test may let one attempt fail and the next go through
    // with the same store.
    bool pays = true;
    std::vector<std::string> bought;
    // The product is noted before the outcome is reported, so failed attempts are listed too. The
    // callback runs at once, which lets a test check the coins right after the press.
    void BuyProduct(std::string_view productId, std::function<void(bool)> done) override {
        bought.emplace_back(productId);
        if (done) done(pays);
    }
};

TEST_F(LevelMenus, EachFailureOfALevelRaisesTheContinuePriceAndItsFreeBoostersUpToTheLastOffer) {
    using Items::ItemsTypes;
    struct Failure {
        int price;
        int picture;  // the free-booster picture shown, from 1
        int striped, colourBombs;  // pieces the continue places
    };
    // The fourth failure keeps the third offer.
    const Failure failures[] = {{12, 1, 0, 0}, {18, 2, 2, 0}, {24, 3, 2, 1}, {24, 3, 2, 1}};
    StartLevel(1);
    ASSERT_EQ(engine::PlayerPrefs::GetInt(Keys::FailedCount), 0);
    // The level is started once and fails four times, with a paid continue after each failure; a
    // restart would clear the count and the first offer would come again.
    for (int i = 0; i < 4; ++i) {
        const Failure& f = failures[i];
        SCOPED_TRACE("failure " + std::to_string(i + 1));
        OutOfMoves();
        // The stored count stops at 3, so the fourth failure finds the same offer as the third.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(Keys::FailedCount), std::min(i + 1, 3));
        EXPECT_EQ(TextOf("PreFailed/Banner/Buttons/Buy/CoinsTakeForContinuePlay"), std::to_string(f.price));
        for (int p = 1; p <= 3; ++p)
            EXPECT_EQ(Obj("PreFailed/Banner/OutOfMoves/Gifts" + std::to_string(p)) != nullptr, p == f.picture) << "picture " << p;
        // Refilling to 100 each time makes every price affordable and lets the charge be read as
        // 100 less the price.
        Core::InitScript::Instance->SetGems(100);
        // The board may already hold such pieces from play, so they are counted just before the
        // press and the gifts are taken as the difference.
        const int striped = PiecesOf({ItemsTypes::HORIZONTAL_STRIPED, ItemsTypes::VERTICAL_STRIPED});
        const int colourBombs = PiecesOf({ItemsTypes::MULTICOLOR});
        Press("CanvasGlobal/Menus/PreFailed/Banner/Buttons/Buy");
        EXPECT_EQ(Core::InitScript::Gems, 100 - f.price);
        EXPECT_EQ(PiecesOf({ItemsTypes::HORIZONTAL_STRIPED, ItemsTypes::VERTICAL_STRIPED}) - striped, f.striped);
        EXPECT_EQ(PiecesOf({ItemsTypes::MULTICOLOR}) - colourBombs, f.colourBombs);
        // The stock was empty before the gifts and is still 0, so the striped pieces were neither
        // refused for want of a booster nor charged below zero.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Stripes"), 0) << "the gifts cost no booster";
        ASSERT_TRUE(driver().RunUntil([] { return LM()->GameStatus == GameState::Playing; }, 2));
    }
}

TEST(ContinueGifts, EachKindSetsItsPlacementFlagAndAnUnknownKindIsRefused) {
    engine::Engine eng(engine::EngineConfig{.headless = true});
    engine::PlayerPrefs::UseMemory();
    // A lone level manager on an empty object is enough: the check sets its flags there, and
    // without a running level nothing places the pieces and clears them.
    auto* lm = engine::GameObject::Create("Controller")->AddComponent<Core::LevelManager>();
    struct Case {
        BoostType type;
        int Core::LevelManager::*flag;
        int on;
    };
    // The value for "on" differs by kind: packages and stripes are set to 2, the colour bomb and
    // marmalade to 1. Switching a kind off brings its flag back to 0.
    const Case cases[] = {{BoostType::Packages, &Core::LevelManager::BoostPackage, 2},
                          {BoostType::Stripes, &Core::LevelManager::BoostStriped, 2},
                          {BoostType::MulticolorCandy, &Core::LevelManager::BoostColorfullBomb, 1},
                          {BoostType::Marmalade, &Core::LevelManager::BoostMarmalade, 1}};
    for (const Case& c : cases) {
        GUI::ContinuePlayOffers::Check_BoosterWhilePreFailed(c.type, true);
        EXPECT_EQ(lm->*c.flag, c.on) << Core::BoostTypeName(c.type);
        GUI::ContinuePlayOffers::Check_BoosterWhilePreFailed(c.type, false);
        EXPECT_EQ(lm->*c.flag, 0) << Core::BoostTypeName(c.type);
    }
    // The bomb is a real kind without a placement flag, so it is ignored quietly; a number that is
    // no kind at all throws instead.
    GUI::ContinuePlayOffers::Check_BoosterWhilePreFailed(BoostType::Bomb, true);
    EXPECT_EQ(lm->BoostPackage + lm->BoostStriped + lm->BoostColorfullBomb + lm->BoostMarmalade, 0) << "other kinds place nothing";
    EXPECT_THROW(GUI::ContinuePlayOffers::Check_BoosterWhilePreFailed(static_cast<BoostType>(12), true), std::invalid_argument);
}

TEST_F(LevelMenus, TheBannerPackGrowsWithEachPurchaseAndStaysAtTheLargest) {
    auto store = std::make_shared<PayingStore>();
    // The store is shared by the whole program, so it is put in place before the banner is used
    // and cleared at the end, or later tests would buy from this one.
    Core::IStore::SetInstance(store);
    StartLevel(1);
    OutOfMoves();
    Core::InitScript::Instance->SetGems(0);
    struct Step {
        bool pays;
        int coinsAfter, countAfter;
        const char* offeredAfter;
    };
    // A purchase that does not go through changes nothing.
    const Step steps[] = {{false, 0, 0, "+10"}, {true, 10, 1, "+50"}, {true, 60, 2, "+100"}, {true, 160, 2, "+100"}};
    EXPECT_EQ(TextOf("PreFailed/Banner/Offer/Coins"), "+10");
    for (const Step& s : steps) {
        store->pays = s.pays;
        Press("CanvasGlobal/Menus/PreFailed/Banner/Offer/Buy");
        EXPECT_EQ(Core::InitScript::Gems, s.coinsAfter);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(Keys::BannerPurchaseCount), s.countAfter);
        EXPECT_EQ(TextOf("PreFailed/Banner/Offer/Coins"), s.offeredAfter);
    }
    // Four presses leave four entries, and the smallest pack is listed twice: once for the attempt
    // that failed and once for the one that paid.
    EXPECT_EQ(store->bought, (std::vector<std::string>{"offer_10coinsbanner_43", "offer_10coinsbanner_43", "offer_50coinsbanner_44",
                                                       "offer_100coinsbanner_45"}));
    EXPECT_EQ(LM()->GameStatus, GameState::PreFailed) << "buying coins leaves the choice to the player";
    Core::IStore::SetInstance(nullptr);
}

// Rewarded videos that are ready and watched to the end.
class ReadyAds : public Core::IAds {
public:
    // Decides just whether a video is on offer; a video that is shown reports success either way,
    // and at once.
    bool ready = true;
    bool IsRewardVideoAvailable() const override { return ready; }
    void ShowRewardedVideo(std::string_view, std::function<void(bool)> done) override {
        if (done) done(true);
    }
};

TEST_F(LevelMenus, ThePreFailVideoIsOfferedOnlyWhenOneIsReadyAndContinuesForFree) {
    auto ads = std::make_shared<ReadyAds>();
    Core::IAds::SetInstance(ads);
    // The round with a video comes first because it ends back in play; the other has no button to
    // press and stops after checking that it is absent.
    for (bool ready : {true, false}) {
        SCOPED_TRACE(ready ? "a video is ready" : "no video");
        ads->ready = ready;
        StartLevel(1);
        OutOfMoves();
        EXPECT_EQ(Obj("PreFailed/Banner/Buttons/Video") != nullptr, ready);
        if (!ready) break;
        // With no coins in hand, the five moves and the return to play can have come from the
        // video alone, and the balance has to be 0 afterwards as well.
        Core::InitScript::Instance->SetGems(0);
        Press("CanvasGlobal/Menus/PreFailed/Banner/Buttons/Video");
        EXPECT_EQ(LM()->levelData->limit, 5);
        ASSERT_TRUE(driver().RunUntil([] { return LM()->GameStatus == GameState::Playing; }, 2));
        EXPECT_EQ(Core::InitScript::Gems, 0);
        EXPECT_FALSE(MenuReference::THIS->IsShown("PreFailed"));
    }
    Core::IAds::SetInstance(nullptr);
}

TEST_F(LevelMenus, APlayedLevelLeavesItsRecordWithRetriesStarsAndCoinsWhenThePlayerIsBackOnTheMap) {
    auto* log = dynamic_cast<Integrations::AnalyticsLog*>(&Core::IAnalytics::Instance());
    ASSERT_NE(log, nullptr) << "the game records through the analytics stand-in";
    // Set before the start, because the record takes the coins in hand when the level begins; the
    // 50 given later must not show up as the starting amount.
    Core::InitScript::Instance->SetGems(40);
    StartLevel(1);
    // The level's own number of moves is noted before OutOfMoves empties the running limit; the
    // record must report this total and not what was left or bought.
    const int moves = Level::LoadingManager::LoadForPlay(1)->limit;
    OutOfMoves();
    Core::InitScript::Instance->SetGems(50);
    Press("CanvasGlobal/Menus/PreFailed/Banner/Buttons/Buy");
    ASSERT_TRUE(driver().RunUntil([] { return LM()->GameStatus == GameState::Playing; }, 2));
    EXPECT_EQ(log->playTrackRecord()->retryCounter, 1);
    // A pack bought during play goes into the record.
    Menu("BoostShop")->BuyBoost(BoostType::Bomb, 6, 3, nullptr);
    ASSERT_EQ(log->playTrackRecord()->boosterBought.size(), 1u);
    EXPECT_EQ(log->playTrackRecord()->boosterBought[0].name, "Bomb");
    EXPECT_EQ(log->playTrackRecord()->boosterBought[0].count, 3);
    // Score, stars and the winning state are set by hand to reach the end of the level. The record
    // is later compared with the level's values at that time instead of 900 and 2, since the win
    // animations run in between and may still change them.
    Core::LevelManager::Score = 900;
    LM()->stars = 2;
    LM()->gameStatus(GameState::PreWinAnimations);
    ASSERT_TRUE(driver().RunUntil([] { return MenuReference::THIS->IsShown("MenuComplete"); }, 30));
    ASSERT_TRUE(driver().RunUntil([] { return Obj("MenuComplete/Image/Buttons/Next") != nullptr; }, 5));
    // A copy is taken because the return to the map begins a new record; the finished one could
    // not be read through playTrackRecord after that.
    const Core::PlayTrackRecord shown = *log->playTrackRecord();
    EXPECT_EQ(shown.levelNumber, 1);
    EXPECT_EQ(shown.totalMove, moves);
    EXPECT_EQ(shown.earnedStar, LM()->stars);
    EXPECT_EQ(shown.score, Core::LevelManager::Score);
    EXPECT_EQ(shown.availableCoin_LevelStart, 40);
    EXPECT_EQ(shown.availableCoin_LevelFinished, Core::InitScript::Gems);
    Press("CanvasGlobal/Menus/MenuComplete/Image/Buttons/Next");
    ASSERT_TRUE(driver().RunUntil([] { return LM() && LM()->GameStatus == GameState::Map; }, 5));
    driver().Frames(2);
    ASSERT_FALSE(log->records().empty());
    // The record that was put away must still hold the one retry and the stars seen on the win
    // menu, which shows it was stored before the new one was started.
    EXPECT_EQ(log->records().back().retryCounter, 1);
    EXPECT_EQ(log->records().back().earnedStar, shown.earnedStar);
    EXPECT_TRUE(log->playTrackRecord()->Empty()) << "the map starts a new record";
    EXPECT_EQ(driver().Dump()["analytics"]["records"], log->records().size());
}

TEST(FirstRun, ANewPlayerSeesTheBannerNamingLevelOneBeforeItsLesson) {
    // A new run: no level-start popup has been opened yet.
    Core::CrosssceneData::Reset();
    // Static values outlast a host, so what earlier tests in the same run left behind has to be
    // cleared before this player can count as new.
    Core::InitScript::ResetStatics();
    // This test makes its own host because the shared setup marks the player as not new, and that
    // mark would keep level 1 from starting by itself.
    GameHost host(Headless());
    ASSERT_TRUE(host.ok()) << host.error();
    host.engine().LoadSceneNow("game");
    engine::Driver& driver = host.driver();
    auto bannerShown = [] { return engine::GameObject::Find("LevelHud/PrePlay") != nullptr; };
    ASSERT_TRUE(driver.RunUntil(bannerShown, 10)) << "level 1 starts at once, named by its banner";
    EXPECT_EQ(LM()->currentLevel, 1);
    EXPECT_EQ(engine::GameObject::Find("LevelHud/PrePlay/Title")->GetComponent<engine::Text>()->text(), "Level 1");
    // The time is taken when the banner is first seen and compared at the start of the lesson; a
    // tutorial that began together with the banner would give a difference near zero.
    const float shown = engine::Time::time();
    ASSERT_TRUE(driver.RunUntil([] { return LM()->GameStatus == GameState::Tutorial; }, 5));
    EXPECT_GT(engine::Time::time() - shown, 1.2f) << "the lesson waits until the banner has been seen";
}

TEST_F(LevelMenus, ThePiggyBankSellsTheProductOfItsCapacity) {
    auto store = std::make_shared<PayingStore>();
    // Purchases fail here, so no sale alters the bank between rounds; the ids asked for are what
    // the test looks at.
    store->pays = false;
    Core::IStore::SetInstance(store);
    // A capacity of 30 asks for the first product and 60 for the second. The 45 lies between them
    // and must not be rounded to either, so the store is not called at all.
    for (int limit : {30, 60, 45}) {
        engine::PlayerPrefs::SetInt(Keys::PiggyBankLimit, limit);
        Menu("MenuComplete")->BuyPiggyBank(25);
    }
    EXPECT_EQ(store->bought, (std::vector<std::string>{"offer_piggybank_41", "offer_piggybank_42"})) << "a capacity of 45 sells nothing";
    Core::IStore::SetInstance(nullptr);
}

}  // namespace
