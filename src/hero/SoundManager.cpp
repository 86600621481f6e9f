/*
 * Gives the run one sound object with two audio sources, a plain one for effects and a looping one
 * for music. Awake claims the shared Instance before it makes the sources, and the playing methods
 * reach them through handles that may be empty.
 */
#include "hero/SoundManager.h"

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/SingleInstance.h"

namespace Glintfield::HeroGame {

SoundManager& SoundManager::Place() {
    if (SoundManager* s = Instance.get()) return *s;
    return *engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
}

void SoundManager::Awake() {
    duplicate_ = !engine::SingleInstance<SoundManager>::Claim(this, Instance);
    // A second copy stops here with empty handles, so its own Play and PlayMusic do nothing.
    if (duplicate_) return;
    EffectsSource = engine::Handle<engine::AudioSource>(gameObject()->AddComponent<engine::AudioSource>());
    auto* music = engine::GameObject::Create("Music", transform())->AddComponent<engine::AudioSource>();
    music->set_loop(true);
    music->set_group(engine::AudioGroup::Music);
    MusicSource = engine::Handle<engine::AudioSource>(music);
}

void SoundManager::Play(const std::string& clip) {
    if (engine::AudioSource* fx = EffectsSource.get()) fx->PlayOneShot(engine::AudioLibrary::Get(clip));
}

void SoundManager::PlayMusic(const std::string& clip) {
    engine::AudioSource* music = MusicSource.get();
    if (!music) return;
    const engine::AudioClipPtr track = engine::AudioLibrary::Get(clip);
    // Going from the home screen to a level and back keeps a track that is already on.
    if (music->clip() == track && music->isPlaying()) return;
    music->set_clip(track);
    music->Play();
}

void SoundManager::RandomSoundEffect(const std::vector<std::string>& clips) {
    engine::AudioSource* fx = EffectsSource.get();
    if (!fx || clips.empty()) return;
    // The result is used as an index, so this relies on the upper bound being excluded: three
    // clips give 0, 1 or 2.
    const int i = engine::Random::Range(0, static_cast<int>(clips.size()));
    // The default range shifts the pitch by up to 5 percent either way, so repeats of one clip
    // differ slightly.
    fx->set_pitch(engine::Random::Range(LowPitchRange, HighPitchRange));
    fx->PlayOneShot(engine::AudioLibrary::Get(clips[static_cast<std::size_t>(i)]));
}

// Unlike Place, this creates no player: without one the effect is dropped.
void SoundManager::PlayEffect(const std::string& clip) {
    if (SoundManager* s = Instance.get()) s->Play(clip);
}

}  // namespace Glintfield::HeroGame
