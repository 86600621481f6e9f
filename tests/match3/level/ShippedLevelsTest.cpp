#include <map>
#include <set>

#include <gtest/gtest.h>

#include "match3/level/Directions.h"
#include "match3/level/LevelChecker.h"
#include "match3/level/LoadingManager.h"
#include "platform/engine/Services.h"
#include "platform/io/Resources.h"

namespace {

using namespace Glintfield::Scripts::Level;
using Glintfield::Scripts::Blocks::SquareTypes;
using Glintfield::Scripts::Items::ItemsTypes;
namespace TargetScripts = Glintfield::Scripts::TargetScripts;

constexpr int kShippedLevels = 52;

class ShippedLevels : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetOverrideRoot({});
        engine::Resources::SetShippedRoot({});
    }
    // The level being played belongs to this game alone.
    engine::Services game;
};

TEST_F(ShippedLevels, PassTheChecker) {
    const auto report = LevelChecker::CheckAll();
    for (const auto& p : report.problems) ADD_FAILURE() << p.ToString();
    EXPECT_EQ(report.levels.size(), static_cast<std::size_t>(kShippedLevels));
    EXPECT_EQ(LoadingManager::GetLastLevelNum(), kShippedLevels);
}

TEST_F(ShippedLevels, StayWithinTheDesignRangesAndShowEveryFeature) {
    std::set<SquareTypes> kinds;
    std::set<std::string> flows;
    std::set<int> solidDepths;
    int multiBoard = 0, timed = 0, teleports = 0, holes = 0, placedBonus = 0, ingredients = 0;
    // Levels whose marmalades come by chance, whose ingredients come with the refills, and with
    // ingredients on more than one board.
    int marmalade = 0, spawnedIngredients = 0, multiBoardIngredients = 0;
    for (int n = 1; n <= kShippedLevels; ++n) {
        std::string error;
        const auto level = LoadingManager::LoadForPlay(n, &error);
        ASSERT_TRUE(level) << error;
        EXPECT_FALSE(level->TargetCounters.empty()) << n;
        if (level->limitType == LIMIT::MOVES) {
            // Three boards or an ingredient a new player leaves alone take up to about sixty moves.
            EXPECT_GE(level->limit, 12) << n;
            EXPECT_LE(level->limit, 60) << n;
        } else {
            ++timed;
        }
        EXPECT_GE(level->colorLimit, 5) << n;
        EXPECT_LE(level->colorLimit, 6) << n;
        multiBoard += level->fields.size() >= 2;
        marmalade += level->enableMarmalade;
        const bool wantsIngredients = level->IsTargetByActionExist(TargetScripts::CollectingTypes::ReachBottom);
        const int ingredientsBefore = ingredients;
        for (const auto& field : level->fields) {
            EXPECT_LE(field.maxCols, 9) << n;
            EXPECT_LE(field.maxRows, 9) << n;
            for (const auto& s : field.levelSquares) {
                if (s.IsHole()) {
                    ++holes;
                    continue;
                }
                flows.insert(std::string(Directions::Name(s.direction)));
                teleports += s.HasTeleport();
                for (const auto& l : s.blocks) kinds.insert(l.squareType);
                solidDepths.insert(s.CountLayers(SquareTypes::SolidBlock));
                if (s.item && s.item->IsPlaced()) {
                    placedBonus += s.item->ItemType != ItemsTypes::NONE;
                    ingredients += s.item->ItemType == ItemsTypes::INGREDIENT;
                }
            }
        }
        if (wantsIngredients) {
            spawnedIngredients += ingredients == ingredientsBefore;
            multiBoardIngredients += level->fields.size() >= 2;
        }
    }
    EXPECT_GT(marmalade, 0);
    EXPECT_GT(spawnedIngredients, 0);
    EXPECT_GT(multiBoardIngredients, 0);
    for (int k = 1; k <= 9; ++k) EXPECT_TRUE(kinds.count(static_cast<SquareTypes>(k))) << "kind " << k;
    EXPECT_EQ(flows, (std::set<std::string>{"down", "up", "left", "right"}));
    EXPECT_TRUE(solidDepths.count(1) && solidDepths.count(2) && solidDepths.count(3));
    EXPECT_GE(multiBoard, 3);
    EXPECT_GE(timed, 2);
    EXPECT_GT(teleports, 0);
    EXPECT_GT(holes, 0);
    EXPECT_GT(placedBonus, 0);
    EXPECT_GT(ingredients, 0);
}

// The tutorial of levels 1 to 6 points at fixed squares; the levels are laid out so that each of
// those swaps is a real move made of pieces the level places.
class TutorialLayouts : public ShippedLevels {
protected:
    // Squares of every line of three or more of one placed colour through (c, r) after the swap.
    static std::set<std::pair<int, int>> LinesThrough(std::map<std::pair<int, int>, int>& colours, int c, int r) {
        std::set<std::pair<int, int>> cells;
        const int colour = colours.count({c, r}) ? colours[{c, r}] : -1;
        if (colour < 0) return cells;
        for (auto [dc, dr] : {std::pair{1, 0}, std::pair{0, 1}}) {
            std::vector<std::pair<int, int>> run{{c, r}};
            for (int s = 1; colours.count({c + dc * s, r + dr * s}) && colours[{c + dc * s, r + dr * s}] == colour; ++s)
                run.push_back({c + dc * s, r + dr * s});
            for (int s = 1; colours.count({c - dc * s, r - dr * s}) && colours[{c - dc * s, r - dr * s}] == colour; ++s)
                run.push_back({c - dc * s, r - dr * s});
            if (run.size() >= 3) cells.insert(run.begin(), run.end());
        }
        return cells;
    }
    static std::map<std::pair<int, int>, int> Colours(const FieldData& f) {
        std::map<std::pair<int, int>, int> colours;
        for (int r = 0; r < f.maxRows; ++r) {
            for (int c = 0; c < f.maxCols; ++c) {
                const SquareBlocks* s = f.GetSquare(c, r);
                if (s->item && s->item->IsPlaced() && s->item->ItemType != ItemsTypes::MULTICOLOR) colours[{c, r}] = s->item->Color;
            }
        }
        return colours;
    }
};

TEST_F(TutorialLayouts, FirstHintsAreRealMoves) {
    struct Hint {
        int level;
        std::vector<std::pair<int, int>> pieces;
        std::pair<int, int> step;  // swipe on the board: up is row - 1
        int cleared;               // pieces the swap clears
    };
    const std::vector<Hint> hints{
        {1, {{5, 2}, {6, 1}, {7, 1}}, {0, -1}, 3},
        {1, {{1, 4}, {0, 3}, {0, 2}}, {-1, 0}, 3},  // untouched by the first hint's fall
        {1, {{5, 4}, {4, 3}, {6, 3}}, {0, -1}, 3},
        {2, {{6, 3}, {5, 1}, {5, 2}, {5, 4}}, {-1, 0}, 4},      // a line of four: the striped piece
        {3, {{3, 1}, {0, 1}, {1, 1}, {2, 2}, {2, 3}}, {-1, 0}, 5},  // an L: the package
        {5, {{2, 5}, {0, 6}, {1, 6}, {3, 6}, {4, 6}}, {0, 1}, 5},   // five in a row: the multicolor
        {6, {{4, 3}, {3, 2}, {3, 4}, {3, 5}}, {-1, 0}, 4},
    };
    for (const auto& h : hints) {
        const auto level = LoadingManager::LoadForPlay(h.level);
        ASSERT_TRUE(level);
        auto colours = Colours(level->fields[0]);
        for (const auto& p : h.pieces) EXPECT_TRUE(colours.count(p)) << "level " << h.level << " has no placed piece there";
        const auto from = h.pieces.front();
        const std::pair<int, int> to{from.first + h.step.first, from.second + h.step.second};
        std::swap(colours[from], colours[to]);
        const auto cleared = LinesThrough(colours, to.first, to.second);
        EXPECT_EQ(static_cast<int>(cleared.size()), h.cleared) << "level " << h.level;
        for (std::size_t i = 1; i < h.pieces.size(); ++i) EXPECT_TRUE(cleared.count(h.pieces[i])) << "level " << h.level;
    }
    // Level 4 swaps two striped pieces; level 5 then swaps the multicolor its first hint makes.
    const auto four = LoadingManager::LoadForPlay(4);
    ASSERT_TRUE(four);
    EXPECT_EQ(four->fields[0].GetSquare(5, 4)->item->ItemType, ItemsTypes::VERTICAL_STRIPED);
    EXPECT_EQ(four->fields[0].GetSquare(5, 5)->item->ItemType, ItemsTypes::HORIZONTAL_STRIPED);
    for (int n = 1; n <= 6; ++n) {
        const auto level = LoadingManager::LoadForPlay(n);
        ASSERT_TRUE(level);
        EXPECT_NE(level->selectedTutorial, 0) << n;
        EXPECT_NE(level->selectedTutorial, 4) << n;
    }
}

}  // namespace
