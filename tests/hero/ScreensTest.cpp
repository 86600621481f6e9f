// The hero play and home screens' rules, on bare objects: the progress row, the win's coins and
// open levels, life purchases, the settings switches and the first-run set-up.
#include <gtest/gtest.h>

#include "core/Keys.h"
#include "hero/GameManager.h"
#include "hero/HomeManager.h"
#include "hero/LevelManager.h"
#include "hero/LevelSelector.h"
#include "hero/SoundManager.h"
#include "hero/UIManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/AllEngine.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

using namespace Glintfield::HeroGame;
using engine::PlayerPrefs;
using Manager::LEVEL_TYPE;
namespace Keys = Glintfield::Scripts::Core::Keys;

namespace {

// Each call makes a separate sprite without a texture, so two pictures differ even under the same
// name. The tests rely on this when they compare an image's sprite with the expected one.
engine::SpriteRef Picture(const char* name) {
    return std::make_shared<engine::Sprite>(nullptr, engine::RectInt{}, engine::Vector2{}, 100.0f, name, engine::Vector4{}, true);
}

// Base fixture for the play, home and selector tests. The engine is a member, so it exists before
// SetUp creates the first game object, and each test starts with a new one.
struct Screens : ::testing::Test {
    engine::Engine engine;
    Manager::LevelManager* levels = nullptr;

    void SetUp() override {
        PlayerPrefs::UseMemory();
        // The level kinds the screens read; the loader itself stays asleep.
        engine::GameObject* lm = engine::GameObject::Create("LevelManager");
        // The object has to be inactive before the component is added, because a component added
        // to an active object wakes at once.
        lm->SetActive(false);
        levels = lm->AddComponent<Manager::LevelManager>();
        // Level n reads entry n - 1: level 1 is COIN, level 4 PRINCESS, level 12 GOBLIN. The list
        // stops at 12, so the cases with higher levels test what happens beyond its end.
        levels->levelTypeLst = {LEVEL_TYPE::COIN,     LEVEL_TYPE::BIG_COIN, LEVEL_TYPE::GOBLIN, LEVEL_TYPE::PRINCESS, LEVEL_TYPE::COIN,
                                LEVEL_TYPE::PRINCESS, LEVEL_TYPE::GOBLIN,   LEVEL_TYPE::COIN,   LEVEL_TYPE::BIG_COIN, LEVEL_TYPE::GOBLIN,
                                LEVEL_TYPE::COIN,     LEVEL_TYPE::GOBLIN};
        // Registered by hand, since a component that never wakes cannot do it itself. The screens
        // look the kinds up through this instance.
        Manager::LevelManager::_instance = engine::Handle<Manager::LevelManager>(levels);
    }
    // Advances in steps of 0.05 s until the sum reaches `seconds`. Run(2.1f) is therefore about 42
    // frames, just enough to pass the wait of roughly two seconds before a result panel opens.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) engine.Frame(0.05f);
    }
    // No parent is passed, so destroying a screen does not take its icons and panels with it
    // through the hierarchy.
    static engine::GameObject* Child(const std::string& name) { return engine::GameObject::Create(name); }
};

// A play screen with its rows, panels and buttons as bare objects; awake, then playing `level`.
struct PlayScreen : Screens {
    // Both pointers name the pair made by the latest Open; a second Open replaces them without
    // destroying the earlier objects.
    UIManager* ui = nullptr;
    GameManager* gm = nullptr;
    // The order matters: 0 coin, 1 big coin, 2 goblin, 3 princess. The expected rows in the
    // progress test are indices into this array.
    std::array<engine::SpriteRef, 4> kinds{Picture("coin"), Picture("big"), Picture("goblin"), Picture("princess")};

    // Builds the screen in a fixed order: wire the inactive UIManager, wake it, write the level,
    // then add the GameManager and join the two through callbacks.
    UIManager& Open(int level, int coin = 200, int life = 3) {
        engine::GameObject* go = Child("UIManager");
        // Kept inactive while the handles are filled in, so that waking finds every one of them
        // set.
        go->SetActive(false);
        ui = go->AddComponent<UIManager>();
        ui->spriteLst = kinds;
        // One slot for each position in a group of five levels, once for the play row and once for
        // the row on the result panel.
        for (std::size_t k = 0; k < 5; ++k) {
            ui->iconLst[k] = engine::Handle<engine::UIImage>(Child("Icon")->AddComponent<engine::UIImage>());
            ui->iconResultLst[k] = engine::Handle<engine::UIImage>(Child("ResultIcon")->AddComponent<engine::UIImage>());
            ui->doneLst[k] = Child("Done")->handle();
            ui->doneResultLst[k] = Child("ResultDone")->handle();
        }
        for (auto* panel : {&ui->resultPanel, &ui->failResultPanel, &ui->replayBtn, &ui->skipBtn, &ui->doubleCoinBtn}) *panel = Child("Panel")->handle();
        // Both result panels start closed, so a test that finds one open knows that the win or the
        // loss opened it.
        ui->resultPanel->SetActive(false);
        ui->failResultPanel->SetActive(false);
        ui->coinGameOverText = engine::Handle<engine::Text>(Child("Coins")->AddComponent<engine::Text>());
        ui->coinBonusText = engine::Handle<engine::Text>(Child("Bonus")->AddComponent<engine::Text>());
        for (std::size_t i = 0; i < 3; ++i) ui->frontLife[i] = Child("Life")->handle();
        go->SetActive(true);
        // The level choice ran at creation; the test plays the level it names.
        PlayerPrefs::SetInt(Keys::CurrentLevel, level);
        gm = Child("GameManager")->AddComponent<GameManager>();
        // Set after AddComponent, which wakes the manager on its active object, so these values
        // replace whatever it took up on waking.
        gm->currentCoin = coin;
        gm->_life = life;
        // The lambda captures the fixture, not the screen, so it calls whichever UIManager `ui`
        // names when the game ends.
        gm->showGameClear = [this] { ui->ShowGameClear(); };
        gm->showGameOver = [this] { ui->ShowGameOver(); };
        return *ui;
    }
    static engine::Color ColorOf(const engine::Handle<engine::UIImage>& image) { return image->color; }
};

}  // namespace

// A level's position is (level - 1) % 5. Level 12 gives 11 % 5 = 1 in the group 11 to 15, so
// position 0 is marked, 1 is bright and 2 to 4 are grey. Levels 13 to 15 have no entry in the list
// of kinds and show the coin picture.
TEST_F(PlayScreen, TheProgressRowShowsTheGroupOfFiveWithMarksBeforeTheLevelAndGreyAfterIt) {
    const engine::Color white = engine::Color::white(), grey(0.25f, 0.25f, 0.25f, 1);
    struct Case {
        int level;
        std::array<int, 5> kind;  // the spriteLst index shown at each position
        int position;             // marks before it, bright at it, grey after
    } cases[] = {{5, {0, 1, 2, 3, 0}, 4}, {6, {3, 2, 0, 1, 2}, 0}, {12, {0, 2, 0, 0, 0}, 1}};
    for (const Case& c : cases) {
        UIManager& screen = Open(c.level);
        // Drawn by an explicit call, because Open writes the level only after the screen has
        // woken.
        screen.SetIconInLevel();
        for (std::size_t k = 0; k < 5; ++k) {
            const int pos = static_cast<int>(k);
            EXPECT_EQ(screen.iconLst[k]->sprite, kinds[static_cast<std::size_t>(c.kind[k])]) << c.level << " icon " << k;
            EXPECT_EQ(screen.iconResultLst[k]->sprite, kinds[static_cast<std::size_t>(c.kind[k])]) << c.level << " result icon " << k;
            EXPECT_EQ(screen.doneLst[k]->activeSelf(), pos < c.position) << c.level << " mark " << k;
            // Positions before the level are judged by their marks alone; their colour is left
            // open.
            if (pos >= c.position) {
                EXPECT_EQ(ColorOf(screen.iconLst[k]), pos == c.position ? white : grey) << c.level << " icon " << k;
            }
        }
    }
}

// Goblin levels pay 30, coin and big coin levels 60, princess levels 80. The lock moves only when
// the level won equals it: 12 with lock 12 gives 13, while 3 with lock 12 leaves 12. Level 40 lies
// beyond the listed kinds and pays the 60 of a coin level.
TEST_F(PlayScreen, AWinPaysTheBonusOfTheLevelKindAndOpensTheNextLevelOnlyFromTheNewest) {
    struct Case {
        int level, lockBefore, bonus, lockAfter;
    } cases[] = {{12, 12, 30, 13}, {3, 12, 30, 12}, {4, 4, 80, 5}, {1, 12, 60, 12}, {2, 2, 60, 3}, {40, 40, 60, 41}};
    for (const Case& c : cases) {
        PlayerPrefs::SetInt(Keys::LockLevel, c.lockBefore);
        UIManager& screen = Open(c.level, 100, 2);
        gm->GameWin();
        // Kept at once: leaving during the wait before the panel loses nothing.
        EXPECT_EQ(PlayerPrefs::GetInt(Keys::Coin, 0), 100 + c.bonus) << c.level;
        EXPECT_EQ(PlayerPrefs::GetInt(Keys::Life, 0), 2) << c.level;
        EXPECT_EQ(PlayerPrefs::GetInt(Keys::LockLevel, 0), c.lockAfter) << c.level;
        // Checked before any frame runs: the coins are already stored while the panel is still
        // waiting.
        EXPECT_FALSE(screen.resultPanel->activeSelf());
        Run(2.1f);
        EXPECT_TRUE(screen.resultPanel->activeSelf()) << c.level;
        EXPECT_EQ(screen.coinBonusText->text(), "+ " + std::to_string(c.bonus));
        // The result row marks the level just won as well, whereas the play row marks only the
        // positions before it.
        EXPECT_TRUE(screen.doneResultLst[static_cast<std::size_t>(UIManager::PositionOf(c.level))]->activeSelf()) << c.level;
        // Both objects go, and one frame lets the destruction finish, so the next case does not
        // meet the old pair.
        engine::Destroy(screen.gameObject());
        engine::Destroy(gm->gameObject());
        engine.Frame(0.01f);
    }
}

// The key is written before the win because the panel decides about the button when it opens. Open
// leaves the button switched on, so finding it off shows that the panel hid it.
TEST_F(PlayScreen, TheDoubleCoinButtonHidesWhenTheLevelsBonusKeyIsOne) {
    PlayerPrefs::SetInt(Keys::Bonus(7), 1);
    UIManager& screen = Open(7);
    gm->GameWin();
    Run(2.1f);
    EXPECT_FALSE(screen.doubleCoinBtn->activeSelf());
}

// A life costs 500 coins and three is the most one can hold. With 500 coins and no life the
// purchase leaves 0 and 1; 499 coins buy nothing, and neither do 900 coins with three lives.
TEST_F(PlayScreen, GameOverWithNoLifeLeftOffersNoReplayUntilALifeIsBought) {
    struct Case {
        int coin, life;
        bool replay;        // offered when the panel opens
        int coinAfterBuy, lifeAfterBuy;
    } cases[] = {{0, 0, false, 0, 0}, {499, 0, false, 499, 0}, {500, 0, false, 0, 1}, {900, 2, true, 400, 3}, {900, 3, true, 900, 3}};
    for (const Case& c : cases) {
        UIManager& screen = Open(1, c.coin, c.life);
        gm->GameOver();
        // The default of -1 tells a stored 0 from a key that was never written, which matters in
        // the cases without lives.
        EXPECT_EQ(PlayerPrefs::GetInt(Keys::Life, -1), c.life);
        Run(2.1f);
        ASSERT_TRUE(screen.failResultPanel->activeSelf());
        EXPECT_EQ(screen.replayBtn->activeSelf(), c.replay) << c.coin << "/" << c.life;
        EXPECT_EQ(screen.skipBtn->activeSelf(), c.replay);
        EXPECT_EQ(screen.frontLife[0]->activeSelf(), c.life >= 1);
        screen.BuyMoreLife();
        EXPECT_EQ(PlayerPrefs::GetInt(Keys::Coin, -1), c.coinAfterBuy) << c.coin << "/" << c.life;
        EXPECT_EQ(PlayerPrefs::GetInt(Keys::Life, -1), c.lifeAfterBuy);
        // Holds for refused purchases too: with 499 coins the text must still read 499.
        EXPECT_EQ(screen.coinGameOverText->text(), std::to_string(c.coinAfterBuy));
        // In the 500/0 case the button was hidden when the panel opened and has to return here,
        // without the panel being reopened.
        EXPECT_EQ(screen.replayBtn->activeSelf(), c.lifeAfterBuy > 0);
        engine::Destroy(screen.gameObject());
        engine::Destroy(gm->gameObject());
        engine.Frame(0.01f);
    }
}

namespace {

struct HomeScreen : Screens {
    engine::SpriteRef on = Picture("on"), off = Picture("off");

    HomeManager& Open() {
        // This object is active from the start, unlike the play screen's. The handles only have to
        // be in place before the first frame, which Open runs last.
        HomeManager* home = Child("HomeManager")->AddComponent<HomeManager>();
        home->onBtn = on;
        home->offBtn = off;
        for (auto* image : {&home->musicImg, &home->soundImg, &home->virImg})
            *image = engine::Handle<engine::UIImage>(Child("Switch")->AddComponent<engine::UIImage>());
        for (auto* panel : {&home->levelSelector, &home->outLifePanel, &home->moreCoinPanel, &home->settingPanel}) {
            *panel = Child("Panel")->handle();
            (*panel)->SetActive(false);
        }
        for (auto& life : home->frontLife) life = Child("Life")->handle();
        home->coinText = engine::Handle<engine::Text>(Child("Coins")->AddComponent<engine::Text>());
        // The first frame does the manager's opening work, so its keys and labels are settled when
        // Open returns.
        engine.Frame(0.02f);
        return *home;
    }
};

}  // namespace

TEST_F(HomeScreen, TheFirstOpeningSetsUpTheModeAndLaterOnesLeaveItsKeys) {
    // Only the stored keys matter here, so the returned screen is not kept.
    Open();
    const std::pair<std::string_view, int> firstRun[] = {{Keys::StartGame, 1}, {Keys::Coin, 200}, {Keys::Life, 3}, {Keys::LockLevel, 1},
                                                         {Keys::Sound, 1},     {Keys::Music, 1},  {Keys::Vir, 1}};
    for (const auto& [key, value] : firstRun) EXPECT_EQ(PlayerPrefs::GetInt(key, -1), value) << key;
    // Every value written here differs from its first-run value, so a second set-up would show in
    // the checks.
    PlayerPrefs::SetInt(Keys::Coin, 40);
    PlayerPrefs::SetInt(Keys::Life, 0);
    PlayerPrefs::SetInt(Keys::LockLevel, 9);
    PlayerPrefs::SetInt(Keys::Music, -80);
    HomeManager& again = Open();
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::Coin, -1), 40);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::Life, -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::LockLevel, -1), 9);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::Music, 0), -80);
    EXPECT_EQ(again.coinText->text(), "40");
    // No life left: the level panel stays shut and the out-of-lives panel opens instead.
    again.ShowLevelPanel();
    EXPECT_FALSE(again.levelSelector->activeSelf());
    EXPECT_TRUE(again.outLifePanel->activeSelf());
}

// Switching music off stores -80, and switching it on stores 1. Any stored value other than 1
// counts as off, so 2, 0 and -80 all show the off picture and toggle to 1.
TEST_F(HomeScreen, OnlyOneCountsAsOnAndTheSharedSwitchesStoreTheMatch3OffValue) {
    HomeManager& home = Open();
    SoundManager& sound = SoundManager::Place();
    struct Case {
        int stored;
        bool on;
        int afterToggle;
    } cases[] = {{1, true, -80}, {2, false, 1}, {0, false, 1}, {-80, false, 1}};
    for (const Case& c : cases) {
        PlayerPrefs::SetInt(Keys::Music, c.stored);
        home.UpdateSetting();
        EXPECT_EQ(home.musicImg->sprite, c.on ? on : off) << c.stored;
        // UpdateSetting has to carry the stored value to the audio source as well as to the
        // picture.
        EXPECT_EQ(sound.MusicSource->mute(), !c.on) << c.stored;
        home.ToggleMusic();
        // 99 is a default that no case expects, so a missing key cannot pass.
        EXPECT_EQ(PlayerPrefs::GetInt(Keys::Music, 99), c.afterToggle) << c.stored;
        EXPECT_EQ(home.musicImg->sprite, c.afterToggle == 1 ? on : off);
    }
    // The Vir switch stores 0 for off, unlike the music switch with its -80.
    PlayerPrefs::SetInt(Keys::Vir, 1);
    home.ToggleVir();
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::Vir, 99), 0);
    EXPECT_EQ(home.virImg->sprite, off);
    // 2 counts as off, so one toggle has to store 1 and unmute the effects source.
    PlayerPrefs::SetInt(Keys::Sound, 2);
    home.ToggleSound();
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::Sound, 99), 1);
    EXPECT_FALSE(sound.EffectsSource->mute());
}

// The coin panel depends on the balance alone: 100 coins with three lives open it although no life
// could be added, while 900 coins with three lives change nothing and open nothing.
TEST_F(HomeScreen, ALifeCostsFiveHundredCoinsAndAShortBalanceOpensTheCoinPanel) {
    HomeManager& home = Open();
    struct Case {
        int coin, life, coinAfter, lifeAfter;
        bool coinPanel;
    } cases[] = {{500, 0, 0, 1, false}, {1200, 2, 700, 3, false}, {499, 1, 499, 1, true}, {900, 3, 900, 3, false}, {100, 3, 100, 3, true}};
    for (const Case& c : cases) {
        // An earlier case may have opened the panel, so it is closed before each purchase.
        home.moreCoinPanel->SetActive(false);
        PlayerPrefs::SetInt(Keys::Coin, c.coin);
        PlayerPrefs::SetInt(Keys::Life, c.life);
        home.MoreLive();
        EXPECT_EQ(PlayerPrefs::GetInt(Keys::Coin, -1), c.coinAfter) << c.coin << "/" << c.life;
        EXPECT_EQ(PlayerPrefs::GetInt(Keys::Life, -1), c.lifeAfter) << c.coin << "/" << c.life;
        EXPECT_EQ(home.moreCoinPanel->activeSelf(), c.coinPanel) << c.coin << "/" << c.life;
        // The loop writes the keys directly, so after a refused purchase the labels may still show
        // an earlier case. They are checked only when a life was bought.
        if (c.lifeAfter == c.life) continue;
        EXPECT_EQ(home.coinText->text(), std::to_string(c.coinAfter));
        // The third heart needs all three lives: 1200 coins with two lives light it, 500 coins
        // with none do not.
        EXPECT_EQ(home.frontLife[2]->activeSelf(), c.lifeAfter == 3);
    }
}

// A page holds 20 levels, and the page is (lock - 1) / 20 kept within 0 and totalPage - 1. Lock 20
// gives page 0 and lock 21 page 1; lock 81 would give 4 but stops at 3, and lock 30 with a single
// page stays on 0.
TEST_F(Screens, TheSelectorOpensOnThePageOfTheHighestOpenLevelWithinThePagesThatExist) {
    struct Case {
        int lock, totalPage, page;
    } cases[] = {{0, 4, 0}, {1, 4, 0}, {20, 4, 0}, {21, 4, 1}, {40, 4, 1}, {45, 4, 2}, {80, 4, 3}, {81, 4, 3}, {500, 4, 3}, {30, 1, 0}};
    for (const Case& c : cases) {
        PlayerPrefs::SetInt(Keys::LockLevel, c.lock);
        engine::GameObject* go = Child("Selector");
        go->SetActive(false);
        auto* selector = go->AddComponent<LevelSelector>();
        selector->totalPage = c.totalPage;
        // Waking picks the page, so totalPage must be set before this call. No frame is run before
        // the result is read.
        go->SetActive(true);
        EXPECT_EQ(selector->currentPage, c.page) << "LockLevel " << c.lock;
    }
}
