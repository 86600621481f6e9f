#pragma once
// The hero play screen: chooses the level to play (before anything else of the play), fades it in
// with its number, shows the five-level progress row, coins and lives, and runs the win and
// game-over sequences with their panels and buttons.
#include <array>
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Services.h"
#include "platform/render/Sprite.h"

namespace engine {
class GameObject;
class Text;
class UIImage;
}  // namespace engine

namespace Glintfield::HeroGame {

class UIManager : public engine::Component {
public:
    static inline engine::Service<UIManager> _instance;

    // Fade speed: the mask loses this much opacity a second (about 2.9 s from black).
    static constexpr float kFadeSpeed = 0.35f;
    // The result panels open this long after the ending, so the player sees what happened.
    static constexpr float kResultDelay = 2.0f;
    static constexpr int kLifePrice = 500;

    engine::Handle<engine::GameObject> gameUIPanel, loadingPanel, resultPanel, failResultPanel;
    engine::Handle<engine::GameObject> replayBtn, skipBtn, doubleCoinBtn;
    engine::Handle<engine::UIImage> loadingMask;
    engine::Handle<engine::Text> levelTextInGame, levelTextInResult;
    engine::Handle<engine::Text> coinGamePlayText, coinGameOverText, coinBonusText;
    std::array<engine::Handle<engine::UIImage>, 5> iconLst, iconResultLst;
    std::array<engine::Handle<engine::GameObject>, 5> doneLst, doneResultLst;
    std::array<engine::SpriteRef, 4> spriteLst;  // by LEVEL_TYPE
    std::array<engine::Handle<engine::GameObject>, 3> frontLife, frontLifeInGame;
    engine::Handle<engine::Text> lifeText;  // the match-3 lives
    engine::Handle<engine::GameObject> coinShop;
    // A development aid: the space key saves a picture of the screen under this file name.
    std::function<void(const std::string& file)> captureScreen;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The level choice: replay, a catalogue card, or the collection frontier; ends with LoadLevel.
    static int ChooseLevel();
    // Stores "CurrentLevel" and fades the level in.
    void LoadLevel(int level);

    void ShowGameClear();
    void ShowGameOver();
    void BackHomeFromGamePlay();
    void ReplayGame();
    void NextLevel();
    void BuyMoreLife();
    void ShowCoinText(engine::Text* text, int coin);
    void UpdateLife(int life);
    void SetIconInLevel();
    void SetIconResultInLevel();
    void SetIconFromLevelType(int type, engine::UIImage* image);
    // Buttons without an effect in this build.
    void RemoveAds() {}
    void SkipLevel() {}
    void DoubleCoin() {}
    void ShowLevelPanel() {}
    void HideLevelPanel() {}

    // Win bonus by the level's kind.
    static int BonusFor(int level);
    // The progress row of level n: its group of five and the position in it.
    static int GroupOf(int level) { return level % 5 != 0 ? level / 5 : level / 5 - 1; }
    static int PositionOf(int level) { return ((level - 1) % 5 + 5) % 5; }

private:
    engine::Routine FadeIn();
    engine::Routine FadeMask();
    engine::Routine WinSequence();
    engine::Routine GameOverSequence();
    void MarkRow(const std::array<engine::Handle<engine::UIImage>, 5>& icons, const std::array<engine::Handle<engine::GameObject>, 5>& done);
    static void FocusCameraOnHero();
    // What a win tells the puzzle catalogue: the played entry is complete (and saved).
    static void ReportWin(int level);
};

}  // namespace Glintfield::HeroGame
