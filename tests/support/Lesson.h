#pragma once
// Plays the first levels' lesson the way a new player does, each hinted move in turn, until the level
// is in normal play with its board settled. A level without a lesson is in play at once.
#include "match3/bot/BotPlayer.h"
#include "match3/core/GameState.h"
#include "match3/core/LevelManager.h"
#include "match3/tutorial/TutorialManager.h"
#include "platform/driver/Driver.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace gftest {

inline bool PlayThroughLesson(engine::Driver& driver, float seconds = 30) {
    using Glintfield::Scripts::Core::GameState;
    Glintfield::Scripts::Bot::BotPlayer bot;
    return driver.RunUntil([&] {
        const GameState s = Glintfield::Scripts::Core::LevelManager::GetGameStatus();
        if (s == GameState::Tutorial) bot.Step();
        return s == GameState::Playing && Glintfield::Scripts::Bot::BotPlayer::ReadyToMove();
    }, seconds);
}

// Loads the match-3 scene without the lesson runner, for tests of the board and the menus that a
// lesson's moves would disturb: with no one to run it, a level goes straight to play.
inline void LoadBoardSceneWithoutLesson(engine::Engine& engine, engine::Driver& driver) {
    if (engine.activeSceneName() != "game") engine.LoadSceneNow("game");
    if (auto* lesson = Glintfield::Scripts::GUI::TutorialManager::THIS.get()) engine::Destroy(lesson->gameObject());
    driver.Frames(1);
}

}  // namespace gftest
