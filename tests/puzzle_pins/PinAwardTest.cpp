// The pin award of a three-star match-3 win and the puzzle-memory purchase.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/InitScript.h"
#include "core/Keys.h"
#include "platform/engine/AllEngine.h"
#include "platform/store/PlayerPrefs.h"
#include "puzzle_pins/BuyPuzzleMemory.h"
#include "puzzle_pins/HeroPuzzleLevelChecker.h"
#include "puzzle_pins/PuzzlePinGift.h"

using namespace Glintfield::Scripts::Puzzle;
namespace Keys = Glintfield::Scripts::Core::Keys;
using engine::PlayerPrefs;

namespace {

// Pins of one entry: 'c' collected, '.' missing.
PuzzleLevels Entry(int level, const std::string& pins) {
    // The second number, the hero puzzle number, is set equal to the level. No pin is placed and
    // no entry is complete, so only the collected flags differ between cases.
    PuzzleLevels e{level, level, false, {}};
    for (std::size_t i = 0; i < pins.size(); ++i) e.PinInfo.push_back({static_cast<int>(i), pins[i] == 'c', false});
    return e;
}

struct Award : ::testing::Test {
    engine::Engine engine;
    void SetUp() override {
        PlayerPrefs::UseMemory();
        // Instance is static and outlives the engine of each test, so it is cleared both before
        // and after.
        HeroPuzzleLevelChecker::Instance = nullptr;
    }
    void TearDown() override { HeroPuzzleLevelChecker::Instance = nullptr; }
    // Writes the frontier first, so the checker finds it on waking.
    HeroPuzzleLevelChecker& Checker(std::vector<PuzzleLevels> catalogue, int frontier) {
        PlayerPrefs::SetInt(Keys::HeroPuzzle_CurrentLevel_, frontier);
        auto* go = engine::GameObject::Create("Checker");
        go->SetActive(false);
        auto* c = go->AddComponent<HeroPuzzleLevelChecker>();
        c->puzzleLevels = std::move(catalogue);
        go->SetActive(true);
        // A start alone prefers a catalogue already in the store, and the store is not reset
        // between the cases of a loop. Set makes this case's catalogue the stored one before the
        // start reads it.
        c->Set();
        c->EnsureStarted();
        return *c;
    }
};

}  // namespace

TEST_F(Award, NeverPicksACollectedPinAndMovesTheFrontierPastEntriesMissingNothing) {
    struct Case {
        const char* what;
        std::vector<std::string> pins;
        int frontier;
        // entry and pin count from 0, with -1 for no award, while both frontiers count from 1. For
        // "cc", ".c" from frontier 1, the first entry misses nothing, so the frontier moves to 2
        // and pin 0 of entry index 1 is awarded. With everything collected the frontier stops at
        // the last entry, and one already past the catalogue stays where it is.
        int entry, pin, frontierAfter;
    } cases[] = {
        {"the one missing pin of the frontier entry", {"c.c", "..."}, 1, 0, 1, 1},
        {"frontier entry complete: the next one", {"cc", ".c"}, 1, 1, 0, 2},
        {"two complete entries skipped", {"c", "cc", "c."}, 1, 2, 1, 3},
        {"a frontier below the first entry starts at it", {"c.", "."}, -2000000000, 0, 1, 1},
        {"everything collected: nothing", {"c", "cc"}, 1, -1, -1, 2},
        {"frontier past the catalogue: nothing", {"."}, 4, -1, -1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<PuzzleLevels> catalogue;
        for (std::size_t i = 0; i < c.pins.size(); ++i) catalogue.push_back(Entry(static_cast<int>(i) + 1, c.pins[i]));
        HeroPuzzleLevelChecker& checker = Checker(catalogue, c.frontier);
        const PuzzlePinGift::Award got = PuzzlePinGift::AwardPin(checker);
        EXPECT_EQ(got.entryIndex, c.entry);
        EXPECT_EQ(got.pinId, c.pin);
        EXPECT_EQ(PlayerPrefs::GetInt(Keys::HeroPuzzle_CurrentLevel_), c.frontierAfter);
        // Stored and in the checker alike.
        const auto stored = PuzzleCatalogue::FromJson(PlayerPrefs::GetString(Keys::HeroPuzzle_LevelInfo));
        ASSERT_TRUE(stored);
        int collected = 0, before = 0;
        // Counting the stored pins against the catalogue built above shows that exactly one was
        // added, or none when there was no award.
        for (const auto& e : *stored) collected += e.CollectedPins();
        for (const auto& e : catalogue) before += e.CollectedPins();
        EXPECT_EQ(collected, before + (got ? 1 : 0));
        if (got) EXPECT_TRUE(checker.puzzleLevels[static_cast<std::size_t>(c.entry)].PinInfo[static_cast<std::size_t>(c.pin)].isPinCollected);
        // Clears away this case's checker before the next is built; the frame lets Destroy take
        // effect.
        engine::Destroy(checker.gameObject());
        engine.Frame(0.02f);
        HeroPuzzleLevelChecker::Instance = nullptr;
    }
}

TEST_F(Award, RepeatedAwardsCollectEachMissingPinOnce) {
    Checker({Entry(1, "c..c.")}, 1);
    HeroPuzzleLevelChecker& checker = *HeroPuzzleLevelChecker::Instance.get();
    std::vector<int> seen;
    // "c..c." misses pins 1, 2 and 4. The order of the awards is not fixed, so the ids are sorted
    // before comparing; a repeated pin would still show up as a difference.
    for (int i = 0; i < 3; ++i) seen.push_back(PuzzlePinGift::AwardPin(checker).pinId);
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 4}));
    EXPECT_FALSE(PuzzlePinGift::AwardPin(checker)) << "all five collected";
}

TEST_F(Award, MemoryBoughtShortOfCoinsOpensTheCoinShopAndStillClosesThePanel) {
    struct Case {
        // The price is 50 for 5 more cards. With 49 gems the shop opens, and gems and limit stay
        // at 49 and 5; with exactly 50 the gems drop to 0 and the limit rises to 10.
        int gems;
        bool shop;
        int gemsAfter, limitAfter;
    } cases[] = {{49, true, 49, 5}, {50, false, 0, 10}};
    engine::GameObject::Create("InitScript")->AddComponent<Glintfield::Scripts::Core::InitScript>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gems);
        PlayerPrefs::SetInt(Keys::PuzzleMemoryLimit, 5);
        // Gems is static, so it is set again for each case, after the InitScript component has
        // been added.
        Glintfield::Scripts::Core::InitScript::Gems = c.gems;
        auto* panel = engine::GameObject::Create("PuzzleMemory");
        auto* buy = panel->AddComponent<BuyPuzzleMemory>();
        // The two lists run in parallel: BuyMoreCards(0) takes its price and its number of cards
        // from the same position.
        buy->priceList = {50};
        buy->cardToAdd = {5};
        bool shopOpened = false;
        buy->openGemsShop = [&] { shopOpened = true; };
        buy->BuyMoreCards(0);
        EXPECT_EQ(shopOpened, c.shop);
        EXPECT_EQ(Glintfield::Scripts::Core::InitScript::Gems, c.gemsAfter);
        EXPECT_EQ(PlayerPrefs::GetInt(Keys::PuzzleMemoryLimit), c.limitAfter);
        EXPECT_FALSE(panel->activeSelf());
    }
}
