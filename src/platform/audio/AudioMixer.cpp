/*
 * Keeps three decibel settings and turns them into linear gains. SetFloat and GetFloat find a
 * setting by name, while the gain functions read it by fixed index. Each value is its own relaxed
 * atomic, so another thread can read without a lock but may see one setting change before another.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Debug.h"

namespace engine {

namespace {
// The order fixes the slots in decibels_: 0 master, 1 sound, 2 music. MasterGain and GroupGain use
// those numbers directly.
constexpr std::array<std::string_view, 3> kNames = {AudioMixer::kMasterVolume, AudioMixer::kSoundVolume,
                                                    AudioMixer::kMusicVolume};
}

const char* ToString(AudioGroup group) { return group == AudioGroup::Music ? "Music" : "Sound"; }

AudioMixer::AudioMixer() { Reset(); }

void AudioMixer::Reset() {
    for (auto& d : decibels_) d.store(0.0f, std::memory_order_relaxed);
}

int AudioMixer::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<int>(i);
    return -1;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    const int i = IndexOf(name);
    if (i < 0) {
        Debug::LogWarning("AudioMixer: no exposed parameter named '" + std::string(name) + "'");
        return false;
    }
    // clamp would let NaN through into the stored value, so it is refused first.
    if (std::isnan(decibels)) {
        Debug::LogWarning("AudioMixer: '" + std::string(name) + "' was given a value that is not a number; kept as it was");
        return false;
    }
    decibels_[static_cast<std::size_t>(i)].store(std::clamp(decibels, kMinDecibels, kMaxDecibels), std::memory_order_relaxed);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& out) const {
    const int i = IndexOf(name);
    if (i < 0) return false;
    out = decibels_[static_cast<std::size_t>(i)].load(std::memory_order_relaxed);
    return true;
}

float AudioMixer::MasterGain() const { return DecibelsToGain(decibels_[0].load(std::memory_order_relaxed)); }

float AudioMixer::GroupGain(AudioGroup group) const {
    const std::size_t i = group == AudioGroup::Music ? 2 : 1;
    return DecibelsToGain(decibels_[i].load(std::memory_order_relaxed));
}

// A source at 0.5 in a group at -20 dB, with the master at 0 dB, gives 0.5 * 0.1 * 1 = 0.05.
// Negative source volumes count as 0.
float AudioMixer::EffectiveVolume(AudioGroup group, float sourceVolume) const {
    return std::max(0.0f, sourceVolume) * GroupGain(group) * MasterGain();
}

float AudioMixer::DecibelsToGain(float decibels) {
    if (!(decibels > kMinDecibels)) return 0.0f;  // also catches NaN
    return std::pow(10.0f, std::min(decibels, kMaxDecibels) / 20.0f);
}

float AudioMixer::GainToDecibels(float gain) {
    // The negated test sends NaN to the floor too, and keeps zero away from log10.
    if (!(gain > 0.0f)) return kMinDecibels;
    return std::clamp(20.0f * std::log10(gain), kMinDecibels, kMaxDecibels);
}

}  // namespace engine
