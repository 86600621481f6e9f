#pragma once
// The output mixer: every voice routes to a group ("Sound" or "Music"), and each group, plus the
// master, has a volume in decibels exposed under a name the game sets and reads.
// Effective volume of a voice = its own volume * group gain * master gain.
#include <array>
#include <atomic>
#include <string_view>

namespace engine {

enum class AudioGroup { Sound = 0, Music = 1 };

const char* ToString(AudioGroup group);

class AudioMixer {
public:
    static constexpr std::string_view kMasterVolume = "MasterVolume";
    static constexpr std::string_view kSoundVolume = "SoundVolume";
    static constexpr std::string_view kMusicVolume = "MusicVolume";
    // Volumes are held in this range; at the floor a group is silent.
    static constexpr float kMinDecibels = -80.0f;
    static constexpr float kMaxDecibels = 20.0f;

    AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Sets an exposed parameter (clamped to [-80, 20] dB). False, with a warning, for an unknown name
    // or a value that is not a number.
    bool SetFloat(std::string_view name, float decibels);
    // False for an unknown name (out is left as it was).
    bool GetFloat(std::string_view name, float& out) const;
    // Puts every parameter back at 0 dB.
    void Reset();

    float MasterGain() const;
    float GroupGain(AudioGroup group) const;
    // Linear gain of a voice of this group at this source volume, after group and master.
    float EffectiveVolume(AudioGroup group, float sourceVolume) const;

    // 10^(dB/20); -80 dB or below is 0.
    static float DecibelsToGain(float decibels);
    // The inverse; 0 or less maps to -80 dB.
    static float GainToDecibels(float gain);

private:
    int IndexOf(std::string_view name) const;
    // Read by the device thread while the game thread writes.
    std::array<std::atomic<float>, 3> decibels_;
};

}  // namespace engine
