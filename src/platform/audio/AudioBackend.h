#pragma once
// Where mixed sound goes. The device backend plays it through the sound card; the null backend, used
// headless and when no device opens, plays nothing and keeps a log of what would have played.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/VoiceMixer.h"

namespace engine {

// One sound started, as the null backend records it.
struct PlayedEntry {
    std::uint64_t sequence = 0;   // 1, 2, 3 ... in start order
    double time = 0.0;            // audio system time (game seconds) at the start
    std::string clip;             // clip name
    float volume = 1.0f;          // the voice's own volume
    float effectiveVolume = 1.0f; // after group and master gain at the start
    AudioGroup group = AudioGroup::Sound;
    bool loop = false;
    bool oneShot = false;
    float pitch = 1.0f;
    VoiceId voice = 0;
};

enum class AudioBackendKind {
    Device,  // the sound card; falls back to null (with one warning) when it cannot open
    Null,    // headless
};

class AudioBackend {
public:
    // Fills `frames` interleaved stereo float frames at 44100 Hz.
    using Pull = std::function<void(float* out, int frames)>;

    virtual ~AudioBackend() = default;
    virtual std::string_view Name() const = 0;
    // True when a device pulls audio in real time; false when voices move on with game time.
    virtual bool RunsDevice() const = 0;
    // Starts and stops pulling; the pull runs on the device's thread.
    virtual void Attach(Pull pull) = 0;
    virtual void Detach() = 0;
    // Told of every voice started (for the log).
    virtual void OnVoiceStarted(const PlayedEntry& entry) {}
    // Compressed formats (OGG and the like) need the device's decoder; null when it cannot decode.
    virtual std::shared_ptr<AudioClip> Decode(const std::filesystem::path& path, std::string name) { return nullptr; }

    static std::unique_ptr<AudioBackend> Create(AudioBackendKind kind);
};

}  // namespace engine
