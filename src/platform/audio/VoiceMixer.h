#pragma once
// The software mixer both backends share: a table of playing voices, each reading a shared clip at its
// own pitch, volume and loop setting. The device backend pulls mixed frames from it; the headless
// backend only moves voices on with game time, so "is it still playing" answers the same either way.
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

namespace engine {

using VoiceId = std::uint64_t;  // 0 is "no voice"; ids are never reused

struct VoiceParams {
    AudioClipPtr clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool oneShot = false;
    AudioGroup group = AudioGroup::Sound;
};

struct Voice {
    VoiceId id = 0;
    VoiceParams params;
    double position = 0.0;  // in clip frames
    float gain = -1.0f;     // gain applied last block; negative until first mixed
};

class VoiceMixer {
public:
    static constexpr int kMaxVoices = 32;
    static constexpr float kMinPitch = 0.1f;
    static constexpr float kMaxPitch = 3.0f;

    // Starts a voice. With every voice busy the oldest one-shot (or, failing that, the oldest voice)
    // gives way. Returns 0 for a missing or empty clip.
    VoiceId Start(VoiceParams params);
    // Ends a voice at once (on a device it fades out over a few milliseconds so nothing clicks).
    bool Stop(VoiceId id);
    void StopAll();

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    bool IsPlaying(VoiceId id) const { return Find(id) != nullptr; }
    std::size_t ActiveCount() const { return voices_.size(); }

    // Moves every voice on by this many seconds without output; finished one-shots end.
    void Advance(double seconds);
    // Writes `frames` interleaved stereo frames (overwriting `out`) and moves voices on.
    void Mix(float* out, int frames, const AudioMixer& mixer);

    static float ClampPitch(float pitch);
    static float ClampVolume(float volume);

private:
    std::vector<Voice> voices_;
    std::vector<Voice> tails_;  // stopped voices fading out on the device
    VoiceId next_ = 1;
};

}  // namespace engine
