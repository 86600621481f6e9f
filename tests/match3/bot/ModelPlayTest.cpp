// The bot at logic speed: every shipped level played on the rules model ends in a win or a loss,
// and a seed replays the same game.
#include <gtest/gtest.h>

#include "match3/bot/ModelPlay.h"
#include "match3/level/LoadingManager.h"

namespace {

using Glintfield::Scripts::Bot::BotProfile;
using Glintfield::Scripts::Bot::ModelPlay;

uint64_t Seed(int level, int run) { return 0x9e3779b97f4a7c15ull * static_cast<uint64_t>(level * 131 + run + 1); }

TEST(ModelPlay, EveryShippedLevelEndsForBothBots) {
    const int last = Glintfield::Scripts::Level::LoadingManager::GetLastLevelNum();
    ASSERT_GT(last, 0);
    for (int level = 1; level <= last; ++level) {
        for (const BotProfile profile : {BotProfile::Strong, BotProfile::Casual}) {
            for (int run = 0; run < 2; ++run) {
                const auto r = ModelPlay::Play(level, Seed(level, run), profile);
                ASSERT_TRUE(r.error.empty()) << r.error;
                EXPECT_TRUE(r.ended) << "level " << level << " run " << run << ": " << r.state;
                EXPECT_GT(r.moves, 0) << "level " << level;
            }
        }
    }
    // A board the reshuffle left without a move is reshuffled again (this one hung after one).
    const auto reshuffled = ModelPlay::Play(36, 0xad4fc4935d84f639ull, BotProfile::Strong);
    EXPECT_TRUE(reshuffled.ended) << reshuffled.state;
}

TEST(ModelPlay, ASeedReplaysTheSameGame) {
    for (const int level : {4, 13, 22}) {
        const auto a = ModelPlay::Play(level, 77, BotProfile::Strong);
        const auto b = ModelPlay::Play(level, 77, BotProfile::Strong);
        EXPECT_EQ(a.won, b.won);
        EXPECT_EQ(a.score, b.score) << "level " << level;
        EXPECT_EQ(a.moves, b.moves);
        EXPECT_DOUBLE_EQ(a.seconds, b.seconds);
    }
}

TEST(ModelPlay, ALevelThatCannotBeReadNamesItself) {
    std::string error;
    EXPECT_FALSE(ModelPlay::NewGame(100000, &error));
    EXPECT_NE(error.find("level 100000"), std::string::npos) << error;
}

}  // namespace
