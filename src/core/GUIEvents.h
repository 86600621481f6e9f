#pragma once
// Title-screen and shared buttons. One component on several buttons; the name of its object
// selects a few behaviours (the version label, the social buttons that hide themselves).
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Services.h"

namespace Glintfield::Scripts::GUI {

class GUIEvents : public engine::Component {
public:
    static constexpr float kPlayDelay = 1.0f;

    // Wired by the match-3 level code: whether a level is being played, and whether it switched
    // the social integration on.
    static inline engine::GameValue<std::function<bool()>> isMatch3Playing;
    static inline engine::GameValue<bool> socialIntegrationOn{false};

    void Start() override;
    void Update() override;

    void Settings();
    void Play();
    void HeroRescue();
    void Pause();
    void SignIn();
    void Share();
    void SignOut();
    // The settings action that wipes every stored key. The economy's class-wide values go back to a
    // fresh run's, the economy object writes nothing back when it goes, and the scene is reloaded,
    // so nothing brings the old progress back; the new economy object then finds an empty store and
    // writes the first-launch values.
    static void ClearGameProgress();

    // "Game_Version : " followed by the application version.
    static std::string VersionText();

private:
    bool IsSocialButton() const;
};

}  // namespace Glintfield::Scripts::GUI
