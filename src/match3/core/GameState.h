#pragma once
// The match-3 level state. The values are the states' numbers.
namespace Glintfield::Scripts::Core {

enum class GameState {
    Map = 0,
    PrepareGame = 1,
    RegenLevel = 2,
    Tutorial = 3,
    Pause = 4,
    Playing = 5,
    PreFailed = 6,
    GameOver = 7,
    ChangeSubLevel = 8,
    PreWinAnimations = 9,
    Win = 10,
    WaitForPopup = 11,
    WaitAfterClose = 12,
    BlockedGame = 13,
    BombFailed = 14,
    allOfferShowComplete_OneByOne = 15,
    WaitingTimeRunning = 16,
    OfferActive = 17,
};

const char* GameStateName(GameState state);

}  // namespace Glintfield::Scripts::Core
