/*
 * Runs the home screen from the values in PlayerPrefs: panels, texts and switches are drawn from
 * what is stored, and a change is stored first and then shown. Awake fills in a new player's
 * values before Start reads them. Starting a level stores its number and begins a coroutine that
 * switches to the play scene, where LevelManager reads the number back. The three switches share
 * one path, from Toggle to UpdateSetting, which brings audio and button pictures into line.
 */
#include "hero/HomeManager.h"

#include "core/Keys.h"
#include "hero/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

namespace Glintfield::HeroGame {

namespace Keys = Scripts::Core::Keys;
using engine::PlayerPrefs;

namespace {
// An empty handle is skipped, so a scene may leave a panel or icon unassigned.
void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}
// Plays the panel's closing animation, which hides it; a panel without one is hidden at once.
void Close(const engine::Handle<engine::GameObject>& panel) {
    engine::GameObject* p = panel.get();
    // Closing a panel that is not open does nothing. LoadLevel relies on this, as it closes the
    // level selector without checking whether it is shown.
    if (!p || !p->activeSelf()) return;
    if (auto* animator = p->GetComponent<engine::Animator>()) animator->SetTrigger(HomeManager::kClose);
    else p->SetActive(false);
}
}  // namespace

void HomeManager::FirstRunSetUp() {
    // Awake calls this each time the screen is created; without this check a returning player's
    // coins and lives would go back to 200 and 3.
    if (PlayerPrefs::GetInt(Keys::StartGame, 0) != 0) return;
    PlayerPrefs::SetInt(Keys::StartGame, 1);
    PlayerPrefs::SetInt(Keys::Coin, 200);
    PlayerPrefs::SetInt(Keys::Life, 3);
    PlayerPrefs::SetInt(Keys::Sound, 1);
    PlayerPrefs::SetInt(Keys::Music, 1);
    PlayerPrefs::SetInt(Keys::Vir, 1);
    PlayerPrefs::SetInt(Keys::LockLevel, 1);
    PlayerPrefs::Save();
}

// A missing key reads as 0 and counts as off, just like the stored -80.
bool HomeManager::IsOn(std::string_view key) { return PlayerPrefs::GetInt(key, 0) == 1; }

void HomeManager::Awake() {
    _instance = engine::Handle<HomeManager>(this);
    FirstRunSetUp();
}

void HomeManager::Start() {
    if (engine::Text* t = lockLevelText.get()) t->set_text("LEVEL " + std::to_string(PlayerPrefs::GetInt(Keys::LockLevel, 0)));
    UpdateCoinText();
    // The home bar shows the lives from the start as well.
    UpdateLive(PlayerPrefs::GetInt(Keys::Life, 0));
    UpdateSetting();
}

void HomeManager::ShowLevelPanel() {
    // This is where a player without lives is stopped; LoadLevel itself does not look at the life
    // count.
    if (PlayerPrefs::GetInt(Keys::Life, 0) < 1) ShowOutOfLife();
    else Show(levelSelector, true);
}

void HomeManager::HideLevelPanel() { Close(levelSelector); }
void HomeManager::ShowSettingPanel() { Show(settingPanel, true); }
void HomeManager::CloseSettingPanel() { Close(settingPanel); }

void HomeManager::ShowOutOfLife() {
    Show(outLifePanel, true);
    UpdateLive(PlayerPrefs::GetInt(Keys::Life, 0));
}

void HomeManager::HideOutOfLife() { Close(outLifePanel); }
void HomeManager::ShowMoreCoin() { Show(moreCoinPanel, true); }
void HomeManager::HideMoreCoin() { Close(moreCoinPanel); }

void HomeManager::LoadLevel(int level) {
    // Must be stored before the scene changes, since LevelManager reads it in its Awake.
    PlayerPrefs::SetInt(Keys::CurrentLevel, level);
    HideLevelPanel();
    Show(homePanel, false);
    StartCoroutine(HomeFade(0.5f));
}

// Waits, shows the loading panel, asks for the play scene and then fades the mask. At 0.35 a
// second the fade from 1 to 0 takes nearly three seconds.
engine::Routine HomeManager::HomeFade(float wait) {
    if (wait > 0) co_await engine::WaitForSeconds(wait);
    Show(loadingPanel, true);
    engine::SceneManager::LoadScene("MainGame");
    // The scene switch normally ends this before the mask has cleared.
    for (float a = 1.0f; a >= 0.0f; a -= 0.35f * engine::Time::deltaTime()) {
        // The handle is read again in each frame because the scene switch can destroy the mask
        // between two of them.
        if (engine::UIImage* mask = loadingMask.get()) mask->color = engine::Color(0, 0, 0, a);
        co_await engine::NextFrame();
    }
    Show(loadingPanel, false);
}

void HomeManager::UpdateCoinText() {
    if (engine::Text* t = coinText.get()) t->set_text(std::to_string(PlayerPrefs::GetInt(Keys::Coin, 0)));
}

void HomeManager::UpdateLive(int life) {
    // A count outside 0 to 3 leaves the icons as they are. With 2 lives, icons 0 and 1 are shown
    // and icon 2 is hidden.
    if (life < 0 || life > 3) return;
    for (std::size_t i = 0; i < frontLife.size(); ++i) Show(frontLife[i], static_cast<int>(i) < life);
}

// Buys one life for 500 coins when fewer than 3 are held. Too few coins opens the more-coins
// panel, as with the 200 of a new player; enough coins with full lives does nothing.
void HomeManager::MoreLive() {
    const int coin = PlayerPrefs::GetInt(Keys::Coin, 0);
    const int life = PlayerPrefs::GetInt(Keys::Life, 0);
    if (coin >= kLifePrice && life <= 2) {
        PlayerPrefs::SetInt(Keys::Coin, coin - kLifePrice);
        UpdateCoinText();
        PlayerPrefs::SetInt(Keys::Life, life + 1);
        PlayerPrefs::Save();
        UpdateLive(life + 1);
    } else if (coin < kLifePrice) {
        ShowMoreCoin();
    }
}

void HomeManager::Toggle(std::string_view key, int offValue) {
    // Whatever is not 1 turns into 1, so both 0 and -80 switch on. Music goes from 1 to -80 and
    // back to 1.
    PlayerPrefs::SetInt(key, IsOn(key) ? offValue : 1);
    PlayerPrefs::Save();
}

// "Music" and "Sound" are shared with the match-3 mode, which reads them as mixer decibels: off is
// stored as its -80 there, since 0 would be full volume.
void HomeManager::ToggleMusic() {
    Toggle(Keys::Music, static_cast<int>(engine::AudioMixer::kMinDecibels));
    UpdateSetting();
}

void HomeManager::ToggleSound() {
    Toggle(Keys::Sound, static_cast<int>(engine::AudioMixer::kMinDecibels));
    UpdateSetting();
}

void HomeManager::ToggleVir() {
    Toggle(Keys::Vir, 0);
    UpdateSetting();
}

void HomeManager::UpdateSetting() {
    const bool music = IsOn(Keys::Music), sound = IsOn(Keys::Sound), vir = IsOn(Keys::Vir);
    if (SoundManager* s = SoundManager::Instance.get()) {
        // Off is done by muting the hero mode's own sources; the mixer below is only touched for a
        // switch that is on.
        if (engine::AudioSource* m = s->MusicSource.get()) m->set_mute(!music);
        if (engine::AudioSource* fx = s->EffectsSource.get()) fx->set_mute(!sound);
    }
    // The mixer is the run's: a switch turned on here must be heard even after the match-3 mode muted it.
    if (engine::AudioSystem* audio = engine::AudioSystem::Instance()) {
        if (music) audio->Mixer().SetFloat(engine::AudioMixer::kMusicVolume, 1.0f);
        if (sound) audio->Mixer().SetFloat(engine::AudioMixer::kSoundVolume, 1.0f);
    }
    const auto picture = [this](const engine::Handle<engine::UIImage>& image, bool on) {
        if (engine::UIImage* i = image.get()) i->sprite = on ? onBtn : offBtn;
    };
    picture(musicImg, music);
    picture(soundImg, sound);
    picture(virImg, vir);
}

}  // namespace Glintfield::HeroGame
