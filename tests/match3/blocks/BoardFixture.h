/*
 * Gives the match-3 tests a headless engine and turns rows of text into a running board. Build
 * parses the picture, starts a session and waits for the first fill before it switches to Playing;
 * a test then changes the board and calls Settle until nothing moves. The board and level manager
 * pointers are null until a board has been started.
 */
#pragma once
// A headless engine with a board built from a text picture, and helpers to let it settle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ISoundEffects.h"
#include "match3/blocks/BlockTemplate.h"
#include "match3/blocks/FieldBoard.h"
#include "match3/blocks/Square.h"
#include "match3/blocks/ThrivingBlock.h"
#include "match3/core/BoardSession.h"
#include "match3/core/LevelManager.h"
#include "match3/items/Item.h"
#include "match3/level/LevelData.h"
#include "match3/level/LevelPicture.h"
#include "match3/system/ICombineFinder.h"
#include "match3/support/LineCombineFinder.h"
#include "platform/engine/AllEngine.h"
#include "platform/tween/TweenModule.h"
#include "support/SoundLog.h"

namespace gftest {

using namespace Glintfield::Scripts;
using Blocks::FieldBoard;
using Blocks::Square;
using Blocks::SquareTypes;
using Core::GameState;
using Core::LevelManager;
using Items::Item;
using Items::ItemsTypes;


class BoardTest : public ::testing::Test {
protected:
    // Both seeds are fixed, so a test draws the same random pieces on every run.
    BoardTest() : engine(engine::EngineConfig{.headless = true, .seed = 11}) {
        engine.AddModule<engine::TweenModule>();
        engine::Random::InitState(11);
        sounds = std::make_shared<SoundLog>();
        Core::ISoundEffects::SetInstance(sounds);
    }

    FieldBoard* Build(const std::vector<std::string>& rows, int colors = 5, engine::Vector2 flow = {0, -1}) {
        std::string error;
        Level::LevelPicture::Options options;
        options.flow = flow;
        auto field = Level::LevelPicture::Parse(rows, options, &error);
        EXPECT_TRUE(field) << error;
        // EXPECT does not stop the test, so a bad picture has to return before it is dereferenced.
        if (!field) return nullptr;
        board = Core::BoardSession::Start(*field, colors);
        lm = Core::LM();
        // The first fill settles, then play starts.
        EXPECT_TRUE(engine.RunUntil([this] { return board->firstFillDone(); }, 10.0f));
        lm->gameStatus(GameState::Playing);
        return board;
    }

    // Quiet means no match search, no drag block, nothing being destroyed and no piece falling or
    // about to fall.
    bool Quiet() const {
        if (lm->findMatchesStarted || lm->DragBlocked() || board->DestroyingItemsExist()) return false;
        for (Item* it : board->GetAllPieces()) {
            if (it->falling() || it->needFall) return false;
        }
        return true;
    }
    // The two frames let a change just made raise its flags; otherwise Quiet could be true before
    // anything had begun. Returns false if the board is still busy after `seconds`.
    bool Settle(float seconds = 20.0f) {
        engine.RunFrames(2);
        return engine.RunUntil([this] { return Quiet(); }, seconds);
    }

    Square* At(int c, int r) const { return board->GetSquare(c, r); }
    // Gives null both outside the grid and for a square without a piece.
    Item* ItemAt(int c, int r) const { return At(c, r) ? At(c, r)->item() : nullptr; }
    int MatchCount() const { return static_cast<int>(LineCombineFinder().GetCombines(*board).size()); }

    engine::Engine engine;
    std::shared_ptr<SoundLog> sounds;
    FieldBoard* board = nullptr;
    LevelManager* lm = nullptr;
};

}  // namespace gftest
