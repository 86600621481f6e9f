#pragma once
// Sound card output through SDL_mixer: opens the device at 44100 Hz float stereo and feeds it from the
// shared software mixer. Only one can be open at a time.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace engine {

class SdlAudioBackend final : public AudioBackend {
public:
    // Null (with the reason in `error`) when no device opens, e.g. on a machine without a sound card.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    std::string_view Name() const override { return "sdl-mixer"; }
    bool RunsDevice() const override { return true; }
    void Attach(Pull pull) override;
    void Detach() override;
    std::shared_ptr<AudioClip> Decode(const std::filesystem::path& path, std::string name) override;

    // Called by the device thread.
    void Fill(unsigned char* stream, int bytes);

private:
    SdlAudioBackend() = default;
    Pull pull_;
};

}  // namespace engine
