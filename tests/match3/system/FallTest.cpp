/*
 * Checks how pieces move and are replaced on small boards built from text pictures. The tests
 * share one pattern: build a board, destroy chosen pieces, run frames until nothing moves, then
 * look at which piece lies where. Positions are given as column and row, with row 0 at the top of
 * the picture. Handles are kept for pieces that are followed through a fall, so that a test can
 * tell the same piece from a new one.
 */
#include "match3/blocks/BoardFixture.h"
#include "match3/items/GameBlocker.h"
#include "match3/system/ColorGenerator.h"

namespace gftest {
namespace {

TEST_F(BoardTest, AColumnFallsInOrderWithoutOvertakingAndRefillsOneAfterAnother) {
    Build({".", ".", ".", ".", "."});
    std::vector<engine::Handle<Item>> upper = {ItemAt(0, 0), ItemAt(0, 1), ItemAt(0, 2)};
    std::vector<std::pair<engine::Handle<Item>, int>> entered;  // new pieces and the frame they appeared
    ItemAt(0, 3)->DestroyItem();
    ItemAt(0, 4)->DestroyItem();
    bool overtaken = false;
    // Quiet() is not believed during the first frames, since the board may still look at rest
    // before the destroyed pieces have set the fall going. The 600 frames are a cap for a board
    // that never settles.
    for (int f = 0; f < 600 && !(f > 10 && Quiet()); ++f) {
        engine.RunFrames(1);
        for (Item* it : board->GetJustCreatedItems()) {
            engine::Handle<Item> h(it);
            // The same piece can be reported in more than one frame; only its first frame is kept.
            if (std::none_of(entered.begin(), entered.end(), [&](const auto& e) { return e.first == h; }))
                entered.emplace_back(h, f);
        }
        for (std::size_t i = 0; i + 1 < upper.size(); ++i) {
            // y grows upwards: a piece above must stay above the one below it.
            if (upper[i]->transform()->position().y < upper[i + 1]->transform()->position().y - 1e-3f) overtaken = true;
        }
    }
    EXPECT_FALSE(overtaken);
    EXPECT_TRUE(Quiet());
    // Two pieces were removed below, so rows 0, 1 and 2 move to rows 2, 3 and 4 with their order
    // unchanged.
    EXPECT_EQ(ItemAt(0, 2), upper[0].get());
    EXPECT_EQ(ItemAt(0, 3), upper[1].get());
    EXPECT_EQ(ItemAt(0, 4), upper[2].get());
    ASSERT_TRUE(ItemAt(0, 0) && ItemAt(0, 1));
    // The two new pieces came in one after another; the first one went lower.
    ASSERT_EQ(entered.size(), 2u);
    EXPECT_LT(entered[0].second, entered[1].second);
    EXPECT_EQ(ItemAt(0, 1), entered[0].first.get());
    EXPECT_EQ(ItemAt(0, 0), entered[1].first.get());
    for (int r = 0; r < 5; ++r) {
        const auto p = ItemAt(0, r)->transform()->position();
        EXPECT_NEAR(p.y, At(0, r)->GetPosition().y, 1e-3) << r;
    }
}

// The level's boards stand 10 units back from the camera; a fall there takes the game time it
// takes at depth 0.
TEST_F(BoardTest, AFallTakesAsLongOnABoardSetBackFromTheCamera) {
    // Returns the frames a two-square fall takes with the board at the given depth. After the
    // board is moved, the pieces are placed again 0.2 in front of their squares, so the fall
    // starts without a gap in depth.
    auto fallFrames = [this](float depth) {
        Build({".", ".", ".", ".", ".", "."});
        const auto p = board->transform()->position();
        board->transform()->SetPosition({p.x, p.y, depth});
        for (Square* s : board->GetSquares()) {
            const auto q = s->GetPosition();
            if (Item* it = s->item()) it->transform()->SetPosition({q.x, q.y, q.z - 0.2f});
        }
        ItemAt(0, 4)->DestroyItem();
        ItemAt(0, 5)->DestroyItem();
        int frames = 0;
        while (frames < 1200 && !(frames > 10 && Quiet())) {
            engine.RunFrames(1);
            ++frames;
        }
        EXPECT_TRUE(Quiet());
        // The landed piece must have kept its 0.2 offset, so the fall did not pull it to another
        // depth.
        EXPECT_NEAR(ItemAt(0, 5)->transform()->position().z, At(0, 5)->GetPosition().z - 0.2f, 1e-3f);
        return frames;
    };
    const int flat = fallFrames(0.0f);
    const int setBack = fallFrames(-10.0f);
    // Two frames of slack are allowed: if the flat board took 40 frames, the other may take up to
    // 42.
    EXPECT_LE(setBack, flat + 2) << "at depth 0: " << flat << " frames";
}

TEST_F(BoardTest, DiagonalSlideFillsASquareUnderABlockInEveryFlowDirection) {
    struct Case {
        const char* name;
        // World direction with y growing upwards, so {0, -1} runs towards higher rows of the
        // picture.
        engine::Vector2 flow;
        std::vector<std::string> picture;  // U: undestroyable block upstream of the centre
        int firstCol, firstRow;            // where the first candidate's piece comes from
    };
    const Case cases[] = {
        {"down", {0, -1}, {". U .", ". . .", ". . ."}, 0, 0},
        {"up", {0, 1}, {". . .", ". . .", ". U ."}, 2, 2},
        {"left", {-1, 0}, {". . .", ". . U", ". . ."}, 2, 0},
        {"right", {1, 0}, {". . .", "U . .", ". . ."}, 0, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Build(k.picture, 5, k.flow);
        Square* centre = At(1, 1);
        // "Above" follows the flow: with pieces moving left, the block at (2, 1), right of the
        // centre, counts as above it.
        ASSERT_TRUE(centre->IsHaveSolidAbove());
        Item* gone = centre->item();
        ASSERT_TRUE(gone);
        gone->DestroyItem();
        EXPECT_TRUE(Settle());
        Item* filler = centre->item();
        ASSERT_TRUE(filler);
        Square* from = filler->previousSquare.get();
        ASSERT_TRUE(from);
        // A distance of 1 in both column and row means the filler came from a corner: (0, 0)
        // qualifies, while (0, 1) would be a straight move.
        EXPECT_EQ(std::abs(from->col - 1), 1);
        EXPECT_EQ(std::abs(from->row - 1), 1);
        EXPECT_TRUE(board->GetEmptySquares().empty());
        for (Square* s : board->GetSquares()) {
            if (s->CanGoInto()) { EXPECT_TRUE(s->item()) << s->col << "," << s->row; }
        }
    }
}

TEST_F(BoardTest, DownwardSlideTriesTheLowerRightFirst) {
    // The piece over the hole can slide to either side; both sides are under blocks.
    Build({"U . U", ". X .", ". . ."});
    engine::Handle<Item> mover(ItemAt(1, 0));
    ItemAt(0, 1)->DestroyItem();
    ItemAt(2, 1)->DestroyItem();
    EXPECT_TRUE(Settle());
    ASSERT_TRUE(mover.alive());
    EXPECT_EQ(mover->square.get(), At(2, 1));
    // The left square lies under a block too, so a later piece from (1, 0) has to slide into it,
    // and (1, 0) itself is then refilled.
    EXPECT_TRUE(ItemAt(0, 1) && ItemAt(1, 0));
}

TEST_F(BoardTest, NewPieceAvoidsAColourThatWouldLineUpThree) {
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        int colours;
        bool canBeTwo;
    };
    const Case cases[] = {
        {"two below", {".", "2", "2"}, 5, false},
        {"two below and one beside", {". 2", "2 .", "2 ."}, 5, false},
        {"only one colour left", {"X . X", "X 1 X", "X 1 X"}, 2, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Build(k.picture, k.colours);
        // Finds the open square in the top row. "X . X" starts with X, so column 1 is taken; "."
        // and ". 2" give column 0.
        Square* top = At(k.picture[0].size() > 1 ? (k.picture[0][0] == 'X' ? 1 : 0) : 0, 0);
        std::vector<int> seen(6, 0);
        for (int i = 0; i < 300; ++i) ++seen[static_cast<std::size_t>(System::ColorGenerator::GenColor(top, k.colours, 6))];
        if (k.canBeTwo) {
            // With two colours and a pair of colour 1 below, ruling out 1 would leave a single
            // choice, so the generator must still offer both.
            EXPECT_GT(seen[1], 0);  // both colours still come
            EXPECT_GT(seen[0], 0);
        } else {
            // An even draw from five colours would give colour 2 about 60 times in 300, so zero
            // means it was ruled out.
            EXPECT_EQ(seen[2], 0);
        }
    }
}

TEST_F(BoardTest, HeldFallsStopInPlaceAndResume) {
    Build({".", ".", ".", "."});
    Item* falling = ItemAt(0, 2);
    ItemAt(0, 3)->DestroyItem();
    ASSERT_TRUE(engine.RunUntil([&] { return falling->falling(); }, 2.0f));
    // Three more frames bring the piece well into its fall, so the hold is tested in motion and
    // not at the start.
    engine.RunFrames(3);
    auto* blocker = engine::GameObject::Create("blocker")->AddComponent<Items::GameBlocker>();
    blocker->Hold(*board);
    // One frame passes before the position is taken, so the hold is in force by then. After that,
    // the position must match exactly over 30 frames.
    engine.RunFrames(1);
    const auto held = falling->transform()->position();
    engine.RunFrames(30);
    EXPECT_EQ(falling->transform()->position(), held);
    // Destroying the blocker's object is what releases the board; there is no separate call to end
    // the hold.
    engine::Destroy(blocker->gameObject());
    EXPECT_TRUE(Settle());
    EXPECT_EQ(ItemAt(0, 3), falling);
}

TEST_F(BoardTest, PiecesPassATeleportToItsExit) {
    // (0,1) sends its pieces to (1,2); the column under the exit is refilled through it.
    Build({". X", "#1 X", "X =1", "X ."});
    Square* exit = At(1, 2);
    EXPECT_EQ(At(0, 1)->GetNextSquare(), exit);
    EXPECT_EQ(exit->GetPreviousSquare(), At(0, 1));
    // The exit is fed by the teleport, so it creates no pieces itself. The square below it still
    // counts as linked to an entry, by way of the teleport.
    EXPECT_FALSE(exit->isEnterPoint);
    EXPECT_TRUE(At(1, 3)->linkedEnterSquare);
    engine::Handle<Item> traveller(ItemAt(0, 1));
    // Emptying (1, 3) draws the exit's piece down, which frees the exit for the piece waiting at
    // the entrance (0, 1).
    ItemAt(1, 3)->DestroyItem();
    EXPECT_TRUE(Settle());
    ASSERT_TRUE(traveller.alive());
    EXPECT_EQ(traveller->square.get(), exit);
    EXPECT_GE(traveller->teleportsPassed, 1);
    for (Square* s : board->GetSquares()) EXPECT_TRUE(s->item()) << s->col << "," << s->row;
}

}  // namespace
}  // namespace gftest
