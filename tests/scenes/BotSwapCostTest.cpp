// The bot swaps the moment the level takes a move, often while a piece that has just landed still
// waits to look for its match: that look used to take the swapped pair mid-swap, and the swap acted
// without costing a move.
#include <gtest/gtest.h>

#include <string>

#include "core/Keys.h"
#include "match3/bot/BotPlayer.h"
#include "match3/core/LevelManager.h"
#include "match3/level/LevelData.h"
#include "platform/engine/AllEngine.h"
#include "platform/store/PlayerPrefs.h"
#include "scenes/GameHost.h"
#include "scenes/Match3Glue.h"

using namespace Glintfield::Scenes;
namespace Scripts = Glintfield::Scripts;

namespace {

TEST(BotSwapCost, EverySwapMadeAtOnceCostsAMove) {
    HostConfig c;
    c.options.headless = true;
    c.options.seed = 11;
    c.memoryStore = true;
    GameHost host(c);
    host.StartFirstScene();
    engine::PlayerPrefs::SetInt(Scripts::Core::Keys::LastPassedLevelNumber, 20);
    std::string error;
    ASSERT_TRUE(StartMatch3Level(18, error)) << error;
    Scripts::Bot::BotPlayer bot;
    Scripts::Core::LevelManager* lm = Scripts::Core::LM();
    ASSERT_NE(lm, nullptr);
    for (int move = 0; move < 8; ++move) {
        ASSERT_TRUE(host.driver().RunUntil([] { return Scripts::Bot::BotPlayer::ReadyToMove(); }, 30)) << "move " << move;
        const int limit = lm->levelData->limit;
        ASSERT_TRUE(bot.Step(&error)) << error;
        // Once the swap has gone, one move is spent: the swap stood and no landing cut it short.
        ASSERT_TRUE(host.driver().RunUntil([&] { return lm->levelData->limit != limit; }, 2)) << "move " << move;
        EXPECT_EQ(lm->levelData->limit, limit - 1);
    }
}

}  // namespace
