#pragma once
// The state of one play of a hero level: the end flags, coins, lives and goblin counts that every
// actor reads and writes. Exactly one per play scene.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Services.h"

namespace Glintfield::HeroGame {

class GameManager : public engine::Component {
public:
    static inline engine::Service<GameManager> instance;

    bool isGameOver = false;
    bool isGameWin = false;
    int currentCoin = 0;
    int bonusCoin = 0;
    int _life = 0;
    int _totalGoblin = 0;
    int _totalGoblinKilled = 0;

    // The play screen's sequences and displays.
    std::function<void()> showGameOver;
    std::function<void()> showGameClear;
    std::function<void(int coin)> showCoin;
    std::function<void(int life)> showLife;

    void Awake() override;
    void Start() override;

    // The first of the two endings wins: once either flag is set the other call does nothing, so a
    // late hazard contact can neither take back won coins nor show the game-over panel over the win.
    void GameOver();
    void GameWin();
    void AddCoin(int add);
    void ResetPara();
    // Hero-Goblin and Hero-Lava collide again (play switches them off and the setting is global).
    static void ResetCollision();
    // A hero death by goblin, lava, saw or cloud: one life less, never below 0.
    void LoseLife();
    // The goblin kill rule: counts one kill; true when the level is a goblin hunt that is now won.
    bool CountGoblinKill();
    bool Ended() const { return isGameOver || isGameWin; }

    // True when the play has ended (or there is no play): actors stop acting.
    static bool LevelEnded();
};

}  // namespace Glintfield::HeroGame
