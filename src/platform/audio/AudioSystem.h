#pragma once
// The game's sound service: voices, the named-volume mixer and the output backend.
//
// The engine creates one AudioSystem at start-up and destroys it at shut-down; while alive the first
// one is reachable as AudioSystem::Instance(). It never touches the object model, so an audio-source
// component is a thin layer over it:
//   - the component owns an AudioSourceState (clip, volume, pitch, loop, mute, group, voice);
//   - its play/stop/isPlaying call audio.Play(state) / audio.Stop(state) / audio.IsPlaying(state);
//   - setters of volume, pitch, loop, mute and group change the state and then call audio.Apply(state)
//     so a playing voice follows at once; the clip setter calls audio.SetClip(state, clip), which
//     stops the old clip the way a track change should;
//   - PlayOneShot(clip, scale) calls audio.PlayOneShot(state, clip, scale): overlapping, untracked;
//   - on disable/destroy the component calls audio.Stop(state).
// Clips come from AudioLibrary::Get(name). Headless (tests, bots, CI) the null backend records every
// start in PlayedLog(), and voices move on only through Update(dt) with game time.
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSourceState.h"
#include "platform/audio/VoiceMixer.h"

namespace engine {

class AudioSystem {
public:
    explicit AudioSystem(AudioBackendKind kind = AudioBackendKind::Device);
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The first system alive, or null.
    static AudioSystem* Instance();

    AudioMixer& Mixer() { return mixer_; }
    const AudioMixer& Mixer() const { return mixer_; }
    std::string_view BackendName() const { return backend_->Name(); }
    bool IsHeadless() const { return !backend_->RunsDevice(); }

    // Moves the audio clock on by game time; headless, this is what ends finished voices.
    void Update(float deltaSeconds);
    double Time() const;

    // Plays a clip once on its own voice, overlapping anything already playing (the same clip too).
    // Returns the voice, or 0 when the clip is missing (with a warning).
    VoiceId PlayOneShot(const AudioClipPtr& clip, float volume = 1.0f, AudioGroup group = AudioGroup::Sound,
                        float pitch = 1.0f);
    VoiceId Play(const VoiceParams& params);
    bool Stop(VoiceId voice);
    void StopAll();
    bool IsPlaying(VoiceId voice) const;
    // Seconds into the clip of a playing voice (0 when not playing).
    float PlaybackTime(VoiceId voice) const;
    // The voice's volume after group and master gain now (0 when not playing).
    float EffectiveVolume(VoiceId voice) const;
    std::size_t ActiveVoices() const;

    // Source-state operations (see the top of this header).
    // Restarts the source's clip from the beginning; with no clip, warns and plays nothing.
    void Play(AudioSourceState& source);
    void Stop(AudioSourceState& source);
    bool IsPlaying(const AudioSourceState& source) const;
    // Pushes the source's volume, pitch, loop, mute and group to its playing voice.
    void Apply(const AudioSourceState& source);
    // Changes the clip; a playing source stops (the caller plays again to start the new one).
    void SetClip(AudioSourceState& source, AudioClipPtr clip);
    // One-shot through the source's group, pitch and mute, at source volume * volumeScale.
    VoiceId PlayOneShot(const AudioSourceState& source, const AudioClipPtr& clip, float volumeScale = 1.0f);

    // Headless only: every sound started, oldest first (empty on a device backend).
    const std::deque<PlayedEntry>& PlayedLog() const;
    void ClearPlayedLog();

    // Decodes a compressed sound file through the device's decoder (null headless).
    std::shared_ptr<AudioClip> Decode(const std::filesystem::path& path, std::string name);

private:
    void Pull(float* out, int frames);
    VoiceId StartLocked(VoiceParams params);

    AudioMixer mixer_;  // outlives the backend, whose thread reads it
    mutable std::mutex mutex_;
    VoiceMixer voices_;
    double time_ = 0.0;
    std::uint64_t sequence_ = 0;
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
