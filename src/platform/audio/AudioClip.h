#pragma once
// A sound held in memory: interleaved float PCM in [-1, 1], mono or stereo. Clips are immutable once
// made and shared between voices, so one clip can play many times at once.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip() = default;
    AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }
    std::size_t frames() const { return channels_ > 0 ? samples_.size() / static_cast<std::size_t>(channels_) : 0; }
    float length() const { return sampleRate_ > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate_) : 0.0f; }
    bool empty() const { return frames() == 0; }

    // Largest absolute sample value.
    float Peak() const;
    // One channel's sample at a frame (stereo clips read left = 0, right = 1; mono ignores the channel).
    float Sample(std::size_t frame, int channel) const {
        const int c = channels_ == 1 ? 0 : channel;
        return samples_[frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(c)];
    }

    // Reads a RIFF/WAVE file of any PCM layout SDL understands and converts it to float at 44100 Hz,
    // keeping mono as mono and folding more than two channels to stereo. Null and an error naming the
    // file on failure.
    static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& path, std::string name);
    // Writes 16-bit PCM WAV (for designers who want to start from a generated sound). False on failure.
    bool SaveWav(const std::filesystem::path& path) const;

private:
    std::string name_;
    int channels_ = 1;
    int sampleRate_ = kSampleRate;
    std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
