/*
 * Forwards a component's calls to the current AudioSystem, handing over state_ for the system to
 * act on. Setters store the value first, then Apply pushes it to a voice already playing. With no
 * system, playback calls do nothing, but settings are kept for a later Play.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSystem.h"

namespace engine {

void AudioSource::OnEnable() {
    if (playOnAwake && state_.clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
    if (AudioSystem* a = AudioSystem::Instance()) a->Play(state_);
}

void AudioSource::Stop() {
    if (AudioSystem* a = AudioSystem::Instance()) a->Stop(state_);
}

bool AudioSource::isPlaying() const {
    const AudioSystem* a = AudioSystem::Instance();
    return a && a->IsPlaying(state_);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (AudioSystem* a = AudioSystem::Instance()) a->PlayOneShot(state_, clip, volumeScale);
}

void AudioSource::set_clip(AudioClipPtr clip) {
    // The system also stops the current voice when the clip changes; without a system there is
    // just the pointer to replace.
    if (AudioSystem* a = AudioSystem::Instance()) {
        a->SetClip(state_, std::move(clip));
    } else {
        state_.clip = std::move(clip);
    }
}

void AudioSource::SetClipByName(std::string_view name) { set_clip(AudioLibrary::Get(name)); }

void AudioSource::Apply() {
    if (AudioSystem* a = AudioSystem::Instance()) a->Apply(state_);
}

void AudioSource::set_volume(float v) {
    // The clamped value is what gets stored, so setting 1.5 makes volume() return 1.
    state_.volume = std::clamp(v, 0.0f, 1.0f);
    Apply();
}
void AudioSource::set_pitch(float p) {
    state_.pitch = std::clamp(p, 0.1f, 3.0f);
    Apply();
}
void AudioSource::set_loop(bool l) {
    state_.loop = l;
    Apply();
}
void AudioSource::set_mute(bool m) {
    state_.mute = m;
    Apply();
}
void AudioSource::set_group(AudioGroup g) {
    state_.group = g;
    Apply();
}

}  // namespace engine
