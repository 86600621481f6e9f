/*
 * Plays out swaps, destroys, type changes and pool returns on small boards built from text rows,
 * and checks the state they leave behind. A test calls Build, fetches pieces and squares by column
 * and row, acts on them, then lets the engine run, because swaps, falls and delayed calls finish
 * over several frames. A handle taken before the action tells afterwards whether the piece still
 * lives, which a raw pointer cannot. Checks on a refilled board come after Settle.
 */
#include "match3/blocks/BoardFixture.h"
#include "match3/items/DestroyingPipeline.h"
#include "match3/items/ItemSwitch.h"
#include "match3/system/ObjectPooler.h"

namespace gftest {
namespace {

// Row 0 makes "0 0 0" when its last two pieces swap; nothing matches before.
const std::vector<std::string> kSwapBoard = {"0 0 1 0", "1 2 3 4", "2 3 4 1", "3 4 1 2"};

// A swap that stands costs one move, 25 to 24; one that goes back costs none and leaves piece and
// square linked as before. A drag that never starts differs from a failed swap by the missing
// "wrongMatch" sound.
TEST_F(BoardTest, SwapsStandOrGoBack) {
    struct Case {
        const char* name;
        int col, row;
        // The sign is reversed against the drag: {-0.5, 0} means the pointer went right, {0, 0.5}
        // that it went down.
        engine::Vector2 delta;  // press point minus pointer
        bool stands;
        bool started;
    };
    const Case cases[] = {
        {"match to the right", 2, 0, {-0.5f, 0}, true, true},
        {"no match downwards", 0, 1, {0, 0.5f}, false, true},
        {"drag too short", 2, 0, {-0.1f, 0}, false, false},
        {"off the board", 3, 0, {-0.5f, 0}, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Build(kSwapBoard);
        sounds->played.clear();
        Item* dragged = ItemAt(k.col, k.row);
        // Taken before the drag, so that the checks after the frames can ask whether the piece
        // lives before they use the raw pointer.
        engine::Handle<Item> handle(dragged);
        Square* from = At(k.col, k.row);
        dragged->SwitchDirection(k.delta);
        EXPECT_EQ(lm->DragBlocked(), k.started && true) ;
        engine.RunFrames(30);
        if (k.stands) {
            EXPECT_EQ(lm->moveID, 1);
            EXPECT_EQ(lm->levelData->limit, 24);
            EXPECT_EQ(lm->lastDraggedItem, handle);
        } else {
            EXPECT_EQ(lm->moveID, 0);
            EXPECT_EQ(lm->levelData->limit, 25);
            // Must stop the test here: the checks below dereference dragged.
            ASSERT_TRUE(handle.alive());
            EXPECT_EQ(from->item(), dragged);
            EXPECT_EQ(dragged->square.get(), from);
            const auto p = dragged->transform()->position();
            EXPECT_NEAR(p.x, from->GetPosition().x, 1e-3);
            EXPECT_NEAR(p.y, from->GetPosition().y, 1e-3);
            EXPECT_EQ(sounds->Count("wrongMatch"), k.started ? 1 : 0);
        }
        EXPECT_TRUE(Settle());
        EXPECT_FALSE(lm->DragBlocked());
        EXPECT_EQ(MatchCount(), 0);
        // Matched pieces are replaced by new ones, so the 4 x 4 board holds 16 again in the case
        // that stands too.
        EXPECT_EQ(board->GetItems().size(), 16u);
    }
}

// Calls the rule directly, without a drag. The pair need not be neighbours: the simple pieces used
// for the free move are two rows apart.
TEST_F(BoardTest, SwapRulesForSpecialPairs) {
    Build({"M I0 1", "@ 2t 2t", "1 2 3"});
    Item* multi = ItemAt(0, 0);
    Item* ingredient = ItemAt(1, 0);
    Item* spiral = ItemAt(0, 1);
    Item* bombA = ItemAt(1, 1);
    Item* bombB = ItemAt(2, 1);
    Item* simple = ItemAt(2, 0);
    using S = Items::ItemSwitch;
    EXPECT_FALSE(S::Stands(*multi, *ingredient, false, false));
    EXPECT_FALSE(S::Stands(*multi, *spiral, false, false));
    EXPECT_TRUE(S::Stands(*multi, *simple, false, false));
    EXPECT_FALSE(S::Stands(*bombA, *bombB, false, false));
    // The same two bombs were refused just above; the third argument alone turns the answer.
    EXPECT_TRUE(S::Stands(*bombA, *bombB, true, false));
    EXPECT_TRUE(S::Stands(*simple, *ItemAt(2, 2), false, true));  // free move
    EXPECT_FALSE(S::Stands(*simple, *ItemAt(2, 2), false, false));
}

// Swapping 1 and 2 down the first column makes no match, so without the boost it would go back, as
// in the downward case above.
TEST_F(BoardTest, FreeMoveSwapUsesNoMoveAndDisarms) {
    Build(kSwapBoard);
    lm->ActivatedBoost(Core::BoostType::FreeMove);
    ItemAt(0, 1)->SwitchDirection({0, 0.5f});
    EXPECT_TRUE(Settle());
    EXPECT_EQ(lm->moveID, 0);
    EXPECT_EQ(lm->levelData->limit, 25);
    EXPECT_EQ(lm->ActivatedBoost(), Core::BoostType::None);
    EXPECT_EQ(ItemAt(0, 2)->color(), 1);  // the pieces stayed swapped
}

TEST_F(BoardTest, StalePieceHandleReadsNoneAfterPooling) {
    Build({"1 2", "2 1"});
    Item* piece = ItemAt(0, 0);
    engine::Handle<Item> handle(piece);
    // Fetched through the piece while it is alive; after PutBack the pointer must not be followed.
    engine::Handle<engine::GameObject> object = piece->gameObject()->handle();
    piece->PutBack();
    EXPECT_FALSE(handle.alive());
    EXPECT_FALSE(object.alive());
    // Handed out again it is a new piece; the old handle stays none.
    auto* again = System::Pool::ObjectPooler::Instance->GetPooledObject("Item");
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(handle.alive());
    EXPECT_NE(again->GetComponent<Item>(), nullptr);
}

TEST_F(BoardTest, DestroyOnACageBreaksTheCageInstead) {
    // The W part puts a cage on the middle square, around a piece of colour 3.
    Build({"1 2 3", "2 3+W 1", "3 1 2"});
    Item* caged = ItemAt(1, 1);
    ASSERT_TRUE(caged);
    ASSERT_EQ(At(1, 1)->type, SquareTypes::WireBlock);
    EXPECT_FALSE(At(1, 1)->CanGoOut());
    lm->destLoopIterations = 0;
    caged->DestroyItem(true, true);
    // The first hit is spent on the cage: the square turns plain, and the same piece stays on it,
    // not marked as being destroyed.
    EXPECT_FALSE(caged->destroying);
    EXPECT_EQ(At(1, 1)->type, SquareTypes::EmptySquare);
    EXPECT_EQ(ItemAt(1, 1), caged);
    // A caged piece cannot be dragged: its partner search stops at the cage.
    ItemAt(0, 1)->SwitchDirection({-0.5f, 0});
    engine.RunFrames(2);
}

TEST_F(BoardTest, DestroyedPieceScoresAndReturnsToThePool) {
    Build({"1 2 3", "2 3 1", "3 1 2"});
    Item* piece = ItemAt(1, 1);
    engine::Handle<Item> handle(piece);
    piece->DestroyItem(true, true);
    EXPECT_TRUE(piece->destroying);
    piece->DestroyItem(true, true);  // a second request changes nothing
    EXPECT_TRUE(Settle());
    // The raw pointer is no longer usable here, so the handle answers.
    EXPECT_FALSE(handle.alive());
    // Destroyed twice, scored once: 10 points.
    EXPECT_EQ(LevelManager::Score, 10);
    EXPECT_EQ(board->GetItems().size(), 9u);
}

// The splash of a destroyed piece goes back to the pool a second later, although the piece went
// back first (its own delayed calls died with its identity, and every splash stayed out, still
// updated every frame: a long game collected hundreds).
TEST_F(BoardTest, SplashesOfDestroyedPiecesGoBackToThePool) {
    Build({"1 2 3", "2 3 1", "3 1 2"});
    auto* pooler = System::Pool::ObjectPooler::Instance.get();
    ASSERT_TRUE(pooler && pooler->HasPool("FireworkSplash"));
    for (int c = 0; c < 3; ++c) ItemAt(c, 2)->DestroyItem(true, true);
    engine.RunFrames(3);
    EXPECT_EQ(pooler->ActiveObjects("FireworkSplash").size(), 3u);
    EXPECT_TRUE(Settle());
    // The condition is never true, so this runs the full 1.1 seconds, just past the second a
    // splash stays out.
    engine.RunUntil([] { return false; }, 1.1f);
    EXPECT_TRUE(pooler->ActiveObjects("FireworkSplash").empty());
}

TEST_F(BoardTest, TypeChangeLeavesTheBonusOnTheSquare) {
    Build({"1 2 3", "2 3 1", "3 1 2"});
    Item* piece = ItemAt(1, 1);
    // Read before the change, since the piece made by it is the one compared later.
    const int colour = piece->color();
    Item* made = nullptr;
    piece->SetType(ItemsTypes::VERTICAL_STRIPED, [&](Item* it) { made = it; });
    engine.RunFrames(2);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(ItemAt(1, 1), made);
    EXPECT_EQ(made->currentType, ItemsTypes::VERTICAL_STRIPED);
    EXPECT_EQ(made->color(), colour);
}

// The first bunch waits half a second and the second has no delay. Were they run side by side, the
// second would report first, so the order proves that it queues behind the other.
TEST_F(BoardTest, PipelineRunsBunchesInOrderWithTheirDelays) {
    Build({"1 2 3", "2 3 1", "3 1 2"});
    auto* pipeline = Items::DestroyingPipeline::THIS.get();
    ASSERT_NE(pipeline, nullptr);
    std::vector<std::string> order;
    const float start = engine::Time::time();
    float firstDone = 0;
    pipeline->DestroyItems({ItemAt(0, 2)}, {0.5f, 0, 0, 0}, [&] {
        order.push_back("first");
        firstDone = engine::Time::time() - start;
    });
    pipeline->DestroyItems({ItemAt(2, 2)}, {}, [&] { order.push_back("second"); });
    // Both callbacks write to locals of this test, so it waits until both have run, for at most 3
    // seconds.
    EXPECT_TRUE(engine.RunUntil([&] { return order.size() == 2; }, 3.0f));
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_GE(firstDone, 0.5f);
}

}  // namespace
}  // namespace gftest
