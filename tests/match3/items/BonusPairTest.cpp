#include <functional>

#include "match3/items/BonusFixture.h"
#include "platform/render/SpriteRenderer.h"

namespace gftest {
namespace {

int SortingOrder(Item* it) {
    auto renderers = it->sprRenderer();
    return renderers.empty() ? -1 : renderers.front()->sortingOrder;
}

// Pairs whose outcome is a fixed set of squares. The swapped pieces sit in row 2 at columns 1
// and 2; after the swap each stands where the other was.
TEST_F(BonusTest, BonusPairsClearTheirShapes) {
    struct Case {
        const char* name;
        std::string left, right;  // tokens at (1,2) and (2,2)
        bool dragLeft;
        Cells cleared;
        bool exact;
    };
    const Cells all = Block(0, 0, 4, 4);
    const Case cases[] = {
        {"striped + striped: the cross through the dragged piece", "%h", "%v", true, Union(Row(2, 5), Column(2, 5)), true},
        {"striped dragged onto a package: three lines each way", "%h", "%p", true,
         Union(Block(0, 1, 4, 3), Block(0, 0, 2, 4)), true},
        // Either way the package ends at (1,2): its block plus the striped square, each square's lines.
        {"package dragged onto a striped piece", "%h", "%p", false, Union(Block(0, 1, 4, 3), Block(0, 0, 2, 4)), true},
        {"package + package: two blocks", "%p", "%p", true, Block(0, 1, 3, 3), true},
        {"multicolor + multicolor: the whole board", "M", "M", true, all, true},
        {"marmalade + striped: the stripe's line and more", "%m", "%h", true, Row(2, 5), false},
        {"marmalade + package: the package's block and more", "%m", "%p", true, Block(0, 1, 2, 3), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        BuildBonus(5, {{{1, 2}, k.left}, {{2, 2}, k.right}});
        const Cell from = k.dragLeft ? Cell{1, 2} : Cell{2, 2};
        const Cell to = k.dragLeft ? Cell{2, 2} : Cell{1, 2};
        SwapAndHold(from, to);
        ASSERT_TRUE(PlayOut());
        const Cells cleared = Cleared();
        if (k.exact) EXPECT_EQ(cleared, k.cleared);
        else {
            EXPECT_TRUE(Contains(cleared, k.cleared));
            EXPECT_GT(cleared.size(), k.cleared.size());  // the parts carried the kind elsewhere
        }
        ExpectSettledFull();
        EXPECT_FALSE(lm->DragBlocked());
    }
}

TEST_F(BonusTest, PairWithTheLowerPriorityOnTopAndAFallBlocker) {
    BuildBonus(5, {{{1, 2}, "%h"}, {{2, 2}, "%p"}});
    Item* striped = ItemAt(1, 2);
    Item* package = ItemAt(2, 2);
    std::string error;
    ASSERT_TRUE(lm->SwapByCoordinates(1, 2, 2, 2, error)) << error;
    ASSERT_TRUE(engine.RunUntil([this] { return lm->moveID == 1; }, 2.0f));
    EXPECT_EQ(SortingOrder(package), 3);
    EXPECT_NE(SortingOrder(striped), 3);
    EXPECT_TRUE(lm->StopFall());  // the dragged piece's blocker
    ASSERT_TRUE(PlayOut());
    ExpectSettledFull();
}

TEST_F(BonusTest, MarmaladePairLaunchesBothMarmalades) {
    BuildBonus(5, {{{1, 2}, "%m"}, {{2, 2}, "%m"}});
    SwapAndHold({1, 2}, {2, 2});
    ASSERT_TRUE(PlayOut());
    const Cells cleared = Cleared();
    EXPECT_TRUE(cleared.count({1, 2}) && cleared.count({2, 2}));
    EXPECT_EQ(cleared.size(), 2u + 2u * 3u);  // both marmalades, one piece per part
    ExpectSettledFull();
}

// A multicolor swapped with a simple piece, in both directions: every piece of that colour goes.
TEST_F(BonusTest, MulticolorWithASimplePieceDestroysItsColour) {
    for (bool dragMulticolor : {true, false}) {
        SCOPED_TRACE(dragMulticolor ? "multicolor dragged" : "simple piece dragged");
        BuildBonus(7, {{{3, 3}, "M"}});
        const Cells ofColour = SquaresOfColour(ItemAt(3, 2)->color());
        if (dragMulticolor) SwapAndHold({3, 3}, {3, 2});
        else SwapAndHold({3, 2}, {3, 3});
        ASSERT_TRUE(PlayOut());
        EXPECT_EQ(Cleared(), Union(ofColour, {{3, 3}}));
        EXPECT_EQ(sounds->Count("colorBombExpl"), 1);
        ExpectSettledFull();
    }
}

// A piece that lands beside a swapping pair may match one of them before the swap ends; the
// other piece must still reach its square and fall, or the board never refills.
TEST_F(BonusTest, SwapCutShortLeavesThePartnerOnItsSquare) {
    for (bool dragMulticolor : {true, false}) {
        SCOPED_TRACE(dragMulticolor ? "multicolor dragged" : "simple piece dragged");
        BuildBonus(7, {{{3, 3}, "M"}});
        std::string error;
        const Cell from = dragMulticolor ? Cell{3, 3} : Cell{3, 2};
        const Cell to = dragMulticolor ? Cell{3, 2} : Cell{3, 3};
        ASSERT_TRUE(lm->SwapByCoordinates(from.first, from.second, to.first, to.second, error)) << error;
        engine.RunFrames(4);
        // The simple piece is taken mid-swap; it stands on the multicolor's old square by now.
        Item* simple = ItemAt(3, 3);
        ASSERT_NE(simple, nullptr);
        ASSERT_EQ(simple->currentType, ItemsTypes::NONE);
        simple->DestroyItem(false, true);
        ExpectSettledFull();
        Item* multicolor = nullptr;
        for (Item* it : board->GetItems()) {
            if (it->currentType == ItemsTypes::MULTICOLOR) multicolor = it;
        }
        ASSERT_NE(multicolor, nullptr) << "the multicolor went off without its partner";
        const auto p = multicolor->transform()->position();
        const auto q = multicolor->square->GetPosition();
        EXPECT_NEAR(p.x, q.x, 0.01f);
        EXPECT_NEAR(p.y, q.y, 0.01f);
        EXPECT_EQ(lm->moveID, 0) << "a swap cut short is not a move";
    }
}

// A multicolor with a striped piece, a package or a marmalade turns the partner's colour into
// the partner's kind; all but the marmalades then go off.
TEST_F(BonusTest, MulticolorTurnsAColourIntoThePartnersKind) {
    struct Case {
        const char* name;
        std::string partner;
        bool goOff;
    };
    for (const Case& k : {Case{"striped", "%h", true}, Case{"package", "%p", true}, Case{"marmalade", "%m", false}}) {
        SCOPED_TRACE(k.name);
        BuildBonus(7, {{{3, 3}, "M"}, {{3, 2}, k.partner}});
        const int colour = ItemAt(3, 2)->color();
        const Cells ofColour = SquaresOfColour(colour);
        SwapAndHold({3, 3}, {3, 2});
        bool horizontal = false, vertical = false;
        int marmalades = 0;
        engine.RunUntil([&] {
            for (Item* it : board->GetItems(false, {}, false)) {
                horizontal = horizontal || it->currentType == ItemsTypes::HORIZONTAL_STRIPED;
                vertical = vertical || it->currentType == ItemsTypes::VERTICAL_STRIPED;
            }
            return !EffectsRunning();
        }, 15.0f);
        ASSERT_TRUE(PlayOut());
        for (Square* s : board->GetSquares()) marmalades += s->item() && s->item()->currentType == ItemsTypes::MARMALADE;
        if (k.partner == "%h") { EXPECT_TRUE(horizontal && vertical) << "stripes of both directions"; }
        const Cells cleared = Cleared();
        if (k.goOff) {
            EXPECT_TRUE(Contains(cleared, ofColour));
        } else {
            // Every plain piece of the colour became a marmalade, or was hit by the partner's parts.
            for (const Cell& c : ofColour) {
                Item* it = ItemAt(c.first, c.second);
                EXPECT_TRUE(cleared.count(c) || (it && it->currentType == ItemsTypes::MARMALADE));
            }
            EXPECT_GT(marmalades, 0);
        }
        ExpectSettledFull();
    }
}

TEST_F(BonusTest, TwoMulticolorsOnJellySpreadItEverywhere) {
    BuildBonus(5, {{{1, 2}, "M"}, {{2, 2}, "J+M"}});
    SwapAndHold({1, 2}, {2, 2});
    ASSERT_TRUE(PlayOut());
    EXPECT_EQ(Cleared(), Block(0, 0, 4, 4));
    for (Square* s : board->GetSquares()) {
        bool jelly = false;
        for (Square* l : s->GetLayers()) jelly = jelly || l->type == SquareTypes::JellyBlock;
        EXPECT_TRUE(jelly || s->type == SquareTypes::JellyBlock) << s->col << "," << s->row;
    }
    ExpectSettledFull();
}

}  // namespace
}  // namespace gftest
