#include "core/GUIEvents.h"

#include "core/IAnalytics.h"
#include "core/IMenus.h"
#include "core/InitScript.h"
#include "core/ISoundEffects.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/io/Application.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace Glintfield::Scripts::GUI {

using Core::IAnalytics;
using Core::IMenus;
using Core::ISoundEffects;

std::string GUIEvents::VersionText() { return "Game_Version : " + engine::Application::version(); }

void GUIEvents::Start() {
    // The label is the "Version" text under this button, or the button's own text when it is named so.
    engine::Text* label = nullptr;
    if (name() == "Version") label = GetComponent<engine::Text>();
    if (!label) {
        if (engine::Transform* t = transform()->Find("Version")) label = t->gameObject().GetComponent<engine::Text>();
    }
    if (label) label->set_text(VersionText());
}

bool GUIEvents::IsSocialButton() const {
    const std::string& n = name();
    return n == "SignIn" || n == "Share" || n == "SignOut";
}

void GUIEvents::Update() {
    if (IsSocialButton() && !socialIntegrationOn) gameObject()->SetActive(false);
}

void GUIEvents::Settings() {
    ISoundEffects::Instance().PlayOneShot("click");
    IMenus::Instance().ShowPanel("Settings");
}

void GUIEvents::Play() {
    IAnalytics::Instance().DevToDevAnalyticsEvent("PlayButton_GamePlay", 0);
    ISoundEffects::Instance().PlayOneShot("click");
    engine::Tweens::DelayedCall(kPlayDelay, [] { engine::SceneManager::LoadScene("game"); });
}

void GUIEvents::HeroRescue() { engine::SceneManager::LoadScene("MainHome"); }

void GUIEvents::Pause() {
    ISoundEffects::Instance().PlayOneShot("click");
    if (isMatch3Playing && isMatch3Playing()) IMenus::Instance().ShowPanel("MenuPause");
}

void GUIEvents::SignIn() {
    // The social network is not part of this build: the permissions are logged for the record.
    engine::Debug::Log("social sign-in asked for public_profile, email, user_friends");
}

void GUIEvents::Share() { engine::Debug::Log("social share asked for"); }

void GUIEvents::SignOut() { engine::SceneManager::LoadScene("game"); }

void GUIEvents::ClearGameProgress() {
    ISoundEffects::Instance().PlayOneShot("click");
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
    const engine::Handle<Core::InitScript> economy = Core::InitScript::Instance;
    if (Core::InitScript* e = economy.get()) e->ProgressWiped();
    Core::InitScript::ResetStatics();
    Core::InitScript::Instance = economy;
    // The unloading scene writes the lives back to the store: make them a new player's, so the
    // first launch that follows keeps them instead of a wiped zero.
    if (const Core::InitScript* e = economy.get()) Core::InitScript::lifes = e->CapOfLife;
    if (const std::string& scene = engine::Engine::Current().activeSceneName(); !scene.empty()) {
        engine::SceneManager::LoadScene(scene);
    }
}

}  // namespace Glintfield::Scripts::GUI
