/*
 * Keeps one looping source in the mixer's music group and changes its clip when the level
 * controller signals the map or a game. Awake has to run first, because it sets source_ and fills
 * the track list that Start and both handlers read. A handler switches only when the current clip
 * does not suit the new state, so a repeated event leaves a playing track alone.
 */
#include "match3/sound/MusicBase.h"

#include "match3/core/LevelManager.h"
#include "match3/sound/SoundBase.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Random.h"
#include "platform/engine/SingleInstance.h"

namespace Glintfield::Scripts::Core {

void MusicBase::Awake() {
    source_ = GetComponent<engine::AudioSource>();
    if (!source_) source_ = gameObject()->AddComponent<engine::AudioSource>();
    source_->set_group(engine::AudioGroup::Music);
    source_->set_loop(true);
    if (engine::AudioSystem* audio = engine::AudioSystem::Instance()) audioMixer = &audio->Mixer();
    // A failed claim returns before the list is loaded, so an extra player with no tracks of its
    // own stays silent: both handlers give up on a short list.
    if (!engine::SingleInstance<MusicBase>::Claim(this, Instance)) return;
    if (music.empty()) music = engine::AudioLibrary::GetList("music");
}

void MusicBase::Start() {
    if (Instance.get() != this) return;
    if (audioMixer) audioMixer->SetFloat(engine::AudioMixer::kMusicVolume, SoundBase::StoredDecibels("Music"));
    // The run opens on the map track; the level's events take it from there.
    if (!source_->clip() && !music.empty()) SwitchTo(music[0]);
}

void MusicBase::OnEnable() {
    map_ = LevelManager::OnMapState.Subscribe([this] { OnMapState(); });
    game_ = LevelManager::OnEnterGame.Subscribe([this] { OnGameState(); });
}

void MusicBase::OnDisable() {
    map_ = {};
    game_ = {};
}

void MusicBase::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void MusicBase::OnMapState() {
    if (music.empty()) return;
    if (source_->clip() != music[0]) SwitchTo(music[0]);
    if (!source_->isPlaying()) source_->Play();
}

void MusicBase::OnGameState() {
    if (music.size() < 3) return;
    // A level track already set is kept and at most started again below. Range leaves out its
    // upper bound, so the pick is index 1 or 2.
    if (source_->clip() == music[0] || !source_->clip())
        SwitchTo(music[static_cast<std::size_t>(engine::Random::Range(1, 3))]);
    if (!source_->isPlaying()) source_->Play();
}

void MusicBase::SwitchTo(const engine::AudioClipPtr& track) {
    // A new clip stops the old one, so the new track starts at once.
    source_->set_clip(track);
    source_->Play();
}

std::string MusicBase::CurrentTrack() const { return source_ && source_->clip() ? source_->clip()->name() : std::string(); }

bool MusicBase::IsPlaying() const { return source_ && source_->isPlaying(); }

}  // namespace Glintfield::Scripts::Core
