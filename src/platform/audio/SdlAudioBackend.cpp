#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "platform/engine/Debug.h"

namespace engine {

namespace {
std::atomic<bool> gDeviceOpen{false};

void HookCallback(void* self, Uint8* stream, int len) { static_cast<SdlAudioBackend*>(self)->Fill(stream, len); }
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
    if (gDeviceOpen.exchange(true)) {
        error = "the audio device is already in use by another audio system";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        error = SDL_GetError();
        gDeviceOpen = false;
        return nullptr;
    }
    // Float stereo with no format changes allowed, so the mixer's buffers are exactly what we fill.
    if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_F32SYS, 2, 1024, nullptr, 0) < 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        gDeviceOpen = false;
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
}

SdlAudioBackend::~SdlAudioBackend() {
    Detach();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gDeviceOpen = false;
}

// The hook is swapped under the mixer's device lock, so once Mix_HookMusic returns the device thread
// sees the new hook; the pull is set before the hook goes in and cleared after it comes out.
void SdlAudioBackend::Attach(Pull pull) {
    Mix_HookMusic(nullptr, nullptr);
    pull_ = std::move(pull);
    Mix_HookMusic(&HookCallback, this);
}

void SdlAudioBackend::Detach() {
    Mix_HookMusic(nullptr, nullptr);
    pull_ = nullptr;
}

void SdlAudioBackend::Fill(unsigned char* stream, int bytes) {
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    if (!pull_ || frames <= 0) {
        std::memset(stream, 0, static_cast<std::size_t>(bytes));
        return;
    }
    pull_(reinterpret_cast<float*>(stream), frames);
}

std::shared_ptr<AudioClip> SdlAudioBackend::Decode(const std::filesystem::path& path, std::string name) {
    const std::string file = path.string();
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (chunk == nullptr) {
        Debug::LogError("Audio: cannot decode sound file '" + file + "': " + Mix_GetError());
        return nullptr;
    }
    std::vector<float> samples(chunk->alen / sizeof(float));
    std::memcpy(samples.data(), chunk->abuf, samples.size() * sizeof(float));
    Mix_FreeChunk(chunk);
    for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    if (samples.size() < 2) {
        Debug::LogError("Audio: sound file '" + file + "' holds no samples");
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), 2, AudioClip::kSampleRate, std::move(samples));
}

}  // namespace engine
