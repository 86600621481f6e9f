#include "match3/core/TurnFixture.h"

#include "match3/items/GameBlocker.h"
#include "match3/targets/AnimateItems.h"

namespace gftest {
namespace {

// Three of colour 0 in the top row once (0,0) is recoloured; nothing else matches.
const std::vector<std::string> kQuiet = {"1 0 0 2", "2 3 4 1", "3 4 1 2", "4 1 2 3"};

TEST_F(TurnTest, FirstPassOnlyWaitsAndLaterPassesDestroyMatches) {
    BuildTurn(kQuiet);
    ItemAt(0, 0)->color(0);
    ASSERT_EQ(MatchCount(), 1);
    lm->FindMatches();
    bool destroyedInFirstPass = false;
    int passes = 0;
    EXPECT_TRUE(engine.RunUntil([&] {
        passes = std::max(passes, board->turn().destLoopIterations);
        if (lm->destLoopIterations == 1 && (board->DestroyingItemsExist() || !board->GetEmptySquares().empty()))
            destroyedInFirstPass = true;
        return !lm->findMatchesStarted;
    }, 20.0f));
    EXPECT_FALSE(destroyedInFirstPass);
    EXPECT_GE(passes, 3);  // mark and destroy, then a quiet pass
    EXPECT_GE(LevelManager::Score, 30);
    EXPECT_EQ(MatchCount(), 0);
    EXPECT_TRUE(board->GetEmptySquares().empty());
    EXPECT_EQ(turnEndCount, 1);
    EXPECT_EQ(winLoseCount, 1);
}

TEST_F(TurnTest, RequestsDuringACycleFoldIntoOneMorePass) {
    struct Case {
        int requests;
        int passes;
    };
    for (const Case& k : {Case{1, 1}, Case{2, 2}, Case{5, 2}}) {
        SCOPED_TRACE(k.requests);
        BuildTurn(kQuiet);
        turnEndCount = winLoseCount = 0;
        for (int i = 0; i < k.requests; ++i) lm->FindMatches();
        EXPECT_TRUE(engine.RunUntil([&] { return !lm->findMatchesStarted; }, 5.0f));
        EXPECT_EQ(lm->destLoopIterations, k.passes);
        EXPECT_EQ(turnEndCount, 1);
        EXPECT_EQ(winLoseCount, 1);
    }
}

TEST_F(TurnTest, ProtectedMatchIsLeftAlone) {
    BuildTurn(kQuiet);
    ItemAt(0, 0)->color(0);
    ItemAt(1, 0)->dontDestroyForThisCombine = true;
    lm->destLoopIterations = 2;
    // Only the loop's decision is looked at: the protection lapses by itself a moment later.
    lm->FindMatches();
    engine.RunFrames(3);
    EXPECT_FALSE(ItemAt(0, 0)->destroyNext);
    EXPECT_FALSE(ItemAt(2, 0)->destroyNext);
}

TEST_F(TurnTest, BigComboPraisesAndSmallDoesNot) {
    struct Case {
        int combo;
        int praised;
    };
    for (const Case& k : {Case{2, 0}, Case{3, 1}}) {
        SCOPED_TRACE(k.combo);
        BuildTurn(kQuiet);
        comboCount = 0;
        auto* word = engine::GameObject::Create("Gratz");
        word->SetActive(false);
        lm->gratzWords = {word->handle()};
        lm->FindMatches();
        lm->combo = k.combo;  // as if the landing pieces had matched this often
        EXPECT_TRUE(engine.RunUntil([&] { return !lm->findMatchesStarted; }, 5.0f));
        EXPECT_EQ(comboCount, k.praised);
        EXPECT_EQ(word->activeSelf(), k.praised == 1);
        EXPECT_EQ(lm->combo, k.praised ? 0 : k.combo);
    }
}

TEST_F(TurnTest, FallsHeldByABlockerHoldTheCycle) {
    BuildTurn(kQuiet);
    auto* holder = engine::GameObject::Create("Holder");
    auto* blocker = holder->AddComponent<Items::GameBlocker>();
    blocker->Hold(*board);
    EXPECT_TRUE(lm->StopFall());
    lm->FindMatches();
    engine.RunFrames(60);
    EXPECT_TRUE(lm->findMatchesStarted);
    engine::Destroy(blocker);
    EXPECT_TRUE(engine.RunUntil([&] { return !lm->findMatchesStarted; }, 5.0f));
    EXPECT_EQ(turnEndCount, 1);
}

// A copy still flying when the board is quiet: that turn raises no turn end, and the win test
// waits for it, even when its counter does not reach zero, and comes exactly once.
TEST_F(TurnTest, TurnEndWaitsForFlyingCopies) {
    BuildTurn(kQuiet);
    auto counter = AddCounter("CollectItems", "Items/piece_0", 5);
    int landed = 0;
    TargetScripts::AnimateItems::Fly(nullptr, 2, {0, 0, 0}, {0, 5, 0}, nullptr, counter.get(), [&] {
        ++landed;
        counter->changeCount(-1);
    })->duration = 2.0f;
    lm->FindMatches();
    // The cycle waits for copies in the air before it looks for matches.
    EXPECT_TRUE(engine.RunUntil([&] { return !lm->findMatchesStarted; }, 5.0f));
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(turnEndCount, 1);  // the copy landed before the board was quiet
    EXPECT_EQ(winLoseCount, 1);

    // A copy that takes off while the cycle already waits for others is not waited for: the
    // turn end follows its landing.
    turnEndCount = winLoseCount = 0;
    auto fly = [&](float seconds) {
        TargetScripts::AnimateItems::Fly(nullptr, 2, {0, 0, 0}, {0, 5, 0}, nullptr, counter.get(), [&] {
            ++landed;
            counter->changeCount(-1);
        })->duration = seconds;
    };
    fly(1.0f);
    lm->FindMatches();
    engine.RunFrames(5);
    fly(3.0f);
    EXPECT_TRUE(engine.RunUntil([&] { return !lm->findMatchesStarted; }, 5.0f));
    EXPECT_EQ(landed, 2);
    EXPECT_EQ(turnEndCount, 0);
    EXPECT_TRUE(lm->TurnEndPending());
    EXPECT_TRUE(Landed());
    engine.RunFrames(2);
    EXPECT_EQ(landed, 3);
    EXPECT_EQ(counter->GetCount(), 2);
    EXPECT_FALSE(lm->TurnEndPending());
    EXPECT_EQ(turnEndCount, 0);
    EXPECT_EQ(winLoseCount, 1);
}

TEST_F(TurnTest, IdleDirectionHint) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool nudges;
    };
    const Case cases[] = {
        {"all fall down", {"1 2 3", "2 3 1", "3 1 2"}, false},
        {"two directions", {"1 2+> 3", "2 3 1", "3 1 2"}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        BuildTurn(k.rows);
        lm->StartIdleItemsDirection();
        bool moved = false;
        engine.RunUntil([&] {
            for (Item* it : board->GetItems()) {
                auto* anim = it->itemAnimTransform.get();
                const auto a = anim->transform()->position();
                const auto p = it->transform()->position();
                if (std::abs(a.x - p.x) + std::abs(a.y - p.y) > 0.01f) moved = true;
            }
            return moved;
        }, 5.0f);
        EXPECT_EQ(moved, k.nudges);
    }
}

}  // namespace
}  // namespace gftest

namespace gftest {
namespace {

// The level's finder is the full rule set: four in a row leave a striped piece behind.
TEST_F(TurnTest, FourInARowLeaveAStripedPiece) {
    BuildTurn({"0 0 1 0", "2 3 0 4", "3 4 2 1", "4 2 3 2"});
    std::string error;
    ASSERT_TRUE(lm->SwapByCoordinates(2, 1, 2, 0, error)) << error;
    EXPECT_TRUE(Settle());
    int striped = 0;
    for (Item* it : board->GetItems()) {
        if (it->currentType == ItemsTypes::HORIZONTAL_STRIPED || it->currentType == ItemsTypes::VERTICAL_STRIPED) ++striped;
    }
    EXPECT_EQ(striped, 1);
    EXPECT_EQ(lm->moveID, 1);
}

}  // namespace
}  // namespace gftest

namespace gftest {
// The level's hint component, reached through HintProbe.cpp (its header and the board's match
// record do not share a file).
void AddHintComponent();
bool HintAllowed();
void SetHintAllowed(bool allow);
float HintSearchDelay();

namespace {

// A cycle forbids the hint display; the turn's end restarts the level's hint search.
TEST_F(TurnTest, TurnRestartsTheHintSearch) {
    BuildTurn(kQuiet);
    AddHintComponent();
    SetHintAllowed(true);
    lm->FindMatches();
    EXPECT_FALSE(HintAllowed());
    EXPECT_TRUE(engine.RunUntil([&] { return !lm->findMatchesStarted; }, 5.0f));
    EXPECT_TRUE(engine.RunUntil([&] { return HintAllowed(); }, HintSearchDelay() + 0.2f));
}

}  // namespace
}  // namespace gftest
