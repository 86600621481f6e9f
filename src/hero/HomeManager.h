#pragma once
// The hero home screen: the level selector, the settings panel with its sound, music and
// vibration switches, the out-of-lives and more-coins panels, and the mode's first-run set-up.
#include <array>
#include <string_view>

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

class HomeManager : public engine::Component {
public:
    static inline engine::Service<HomeManager> _instance;

    static constexpr int kLifePrice = 500;
    // The trigger whose animation closes a panel (the clip ends by hiding it).
    static constexpr std::string_view kClose = "Close";

    engine::Handle<engine::GameObject> levelSelector, homePanel, loadingPanel, settingPanel, outLifePanel, moreCoinPanel;
    std::array<engine::Handle<engine::GameObject>, 3> frontLife;
    engine::Handle<engine::UIImage> loadingMask, musicImg, soundImg, virImg;
    engine::SpriteRef onBtn, offBtn;
    engine::Handle<engine::Text> coinText, lockLevelText;

    void Awake() override;
    void Start() override;

    // "StartGame" 0: 200 coins, 3 lives, level 1 open, sound, music and vibration on.
    static void FirstRunSetUp();
    // The hero mode counts a switch as on only when it holds 1.
    static bool IsOn(std::string_view key);

    void ShowLevelPanel();
    void HideLevelPanel();
    void ShowSettingPanel();
    void CloseSettingPanel();
    void ShowOutOfLife();
    void HideOutOfLife();
    void ShowMoreCoin();
    void HideMoreCoin();
    void LoadLevel(int level);
    void UpdateCoinText();
    void UpdateLive(int life);
    void MoreLive();
    void ToggleMusic();
    void ToggleSound();
    void ToggleVir();
    void UpdateSetting();
    // No coin packs or purchases to restore in this build.
    void MoreCoin() {}
    void Restore() {}

private:
    engine::Routine HomeFade(float wait);
    static void Toggle(std::string_view key, int offValue);
};

}  // namespace Glintfield::HeroGame
