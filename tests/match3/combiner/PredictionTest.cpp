// The tutorial's predicted hints: the swap with a right-hand neighbour that forms a given bonus kind,
// checked on the shipped tutorial levels.
#include "CombinerFixture.h"
#include "match3/combiner/BonusItemPrediction.h"
#include "match3/level/Directions.h"
#include "match3/level/LoadingManager.h"

namespace gftest {
namespace {

using Glintfield::Scripts::Level::Directions;
using Glintfield::Scripts::Level::LoadingManager;

TEST(BonusItemPrediction, ShippedTutorialLevelsPredictTheirBonus) {
    struct Case {
        int level;
        ItemsTypes kind;
        Vector2Int tip;
        CellSet match;
    };
    const std::vector<Case> cases{
        // A vertical line of four makes the horizontal stripe.
        {2, ItemsTypes::HORIZONTAL_STRIPED, {6, 3}, {{5, 1}, {5, 2}, {5, 3}, {5, 4}}},
        {3, ItemsTypes::PACKAGE, {3, 1}, {{0, 1}, {1, 1}, {2, 1}, {2, 2}, {2, 3}}},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto level = LoadingManager::LoadForPlay(c.level, &error);
        ASSERT_TRUE(level) << error;
        const auto view = GridBoardView::FromField(level->fields[0]);
        CombineManager manager(ShippedLibrary());
        const auto p = BonusItemPrediction::IsItemPredicted(view, manager, c.kind, true);
        ASSERT_TRUE(p) << "level " << c.level;
        EXPECT_EQ(p->tipItem, c.tip) << "level " << c.level;
        EXPECT_EQ(p->vDirection, Directions::Left) << "level " << c.level;
        EXPECT_EQ(Cells(p->combine.items), c.match) << "level " << c.level;
        EXPECT_EQ(p->pieces.size(), p->combine.items.size() + 2);
        EXPECT_EQ(p->pieces.back(), c.tip);
    }
}

TEST(BonusItemPrediction, FindsOnlyTheAskedKind) {
    // Swapping (3, 0) with (4, 0) makes a row of four 0s.
    const auto view = Board({"0 0 0 1 0", "2 3 4 5 3"});
    CombineManager manager(ShippedLibrary());
    const auto stripe = BonusItemPrediction::IsItemPredicted(view, manager, ItemsTypes::VERTICAL_STRIPED);
    ASSERT_TRUE(stripe);
    EXPECT_EQ(stripe->tipItem, (Vector2Int{4, 0}));
    EXPECT_FALSE(BonusItemPrediction::IsItemPredicted(view, manager, ItemsTypes::PACKAGE));
    // The board itself is untouched.
    EXPECT_EQ(view.Piece({3, 0})->color, 1);
    // The right-hand piece moving right when the left one's colour completes the match.
    const auto right = Board({"1 2 1 1", "3 4 5 3"});
    const auto plain = BonusItemPrediction::IsItemPredicted(right, manager, ItemsTypes::NONE);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->tipItem, (Vector2Int{0, 0}));
    EXPECT_EQ(plain->vDirection, Directions::Right);
}

}  // namespace
}  // namespace gftest
