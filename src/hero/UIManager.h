#pragma once
// The hero play screen: chooses the level to play (before anything else of the play), shows the
// coins, lives and level number, and runs the win and game-over sequences with their buttons.
#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Services.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Glintfield::HeroGame {

class UIManager : public engine::Component {
public:
    static inline engine::Service<UIManager> _instance;

    engine::Handle<engine::Text> coinGamePlayText, coinBonusText, coinGameOverText, levelText;
    std::array<engine::Handle<engine::GameObject>, 3> frontLifeInGame;
    engine::Handle<engine::GameObject> resultPanel, gameOverPanel, replayBtn;

    void Awake() override;

    // The level choice: replay, a catalogue card, or the collection frontier; stored in "CurrentLevel".
    static int ChooseLevel();

    void ShowGameClear();
    void ShowGameOver();
    void ReplayGame();
    void BackHomeFromGamePlay();
    void NextLevel();
    void ShowCoinText(int coin);
    void UpdateLife(int life);
    // Win bonus by the level's kind.
    static int BonusFor(int level);

private:
    engine::Routine WinSequence();
    engine::Routine GameOverSequence();
};

}  // namespace Glintfield::HeroGame
