/*
 * Turns WAV files into float clips at 44100 Hz and writes clips back out as 16-bit PCM. LoadWav
 * lets SDL parse the file, converts the bytes in a work buffer, cleans the samples and passes them
 * to the constructor, which trims them to whole frames. SaveWav writes its header field by field
 * through two small helpers. Failures are logged with the file's path and reported through the
 * return value.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "platform/engine/Debug.h"

namespace engine {

// The clamp keeps channels_ at 1 or 2, so the modulo below cannot divide by zero. Five stereo
// samples are cut to four.
AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), channels_(std::clamp(channels, 1, 2)), sampleRate_(sampleRate), samples_(std::move(samples)) {
    // A trailing partial frame would make every reader check bounds; drop it.
    samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
}

float AudioClip::Peak() const {
    float peak = 0.0f;
    for (const float s : samples_) peak = std::max(peak, std::fabs(s));
    return peak;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& path, std::string name) {
    const std::string file = path.string();
    SDL_AudioSpec format{};
    Uint8* raw = nullptr;
    Uint32 rawLength = 0;
    if (SDL_LoadWAV(file.c_str(), &format, &raw, &rawLength) == nullptr) {
        Debug::LogError("Audio: cannot read sound file '" + file + "': " + SDL_GetError());
        return nullptr;
    }
    const int outChannels = format.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt{};
    if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS, static_cast<Uint8>(outChannels),
                          kSampleRate) < 0) {
        Debug::LogError("Audio: sound file '" + file + "' has an unsupported sample format: " + SDL_GetError());
        SDL_FreeWAV(raw);
        return nullptr;
    }
    // SDL converts in place and the data can grow on the way, so the buffer is len_mult times the
    // input. For example, 1000 bytes of 8-bit mono at 44100 Hz become 4000 bytes of float.
    std::vector<Uint8> work(static_cast<std::size_t>(rawLength) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(work.data(), raw, rawLength);
    SDL_FreeWAV(raw);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(rawLength);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Debug::LogError("Audio: cannot convert sound file '" + file + "': " + SDL_GetError());
        return nullptr;
    }
    // SDL sets len_cvt during a conversion; when none is needed, the raw bytes already are float
    // samples.
    const std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : static_cast<std::size_t>(rawLength);
    std::vector<float> samples(bytes / sizeof(float));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    // NaN would pass through clamp unchanged, so non-finite samples become silence first.
    for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    if (samples.empty()) {
        Debug::LogError("Audio: sound file '" + file + "' holds no samples");
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), outChannels, kSampleRate, std::move(samples));
}

namespace {
// Shifting puts the lowest byte first on any host, which is the order WAV requires.
void PutU32(std::ofstream& out, std::uint32_t v) {
    const char b[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff), static_cast<char>((v >> 16) & 0xff),
                       static_cast<char>((v >> 24) & 0xff)};
    out.write(b, 4);
}
void PutU16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)};
    out.write(b, 2);
}
}  // namespace

bool AudioClip::SaveWav(const std::filesystem::path& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        Debug::LogError("Audio: cannot write sound file '" + path.string() + "'");
        return false;
    }
    const auto dataBytes = static_cast<std::uint32_t>(samples_.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the format chunk and 8 for
    // the data chunk header, plus the samples.
    PutU32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, static_cast<std::uint16_t>(channels_));
    PutU32(out, static_cast<std::uint32_t>(sampleRate_));
    PutU32(out, static_cast<std::uint32_t>(sampleRate_ * channels_ * 2));
    PutU16(out, static_cast<std::uint16_t>(channels_ * 2));
    PutU16(out, 16);
    out.write("data", 4);
    PutU32(out, dataBytes);
    for (const float s : samples_) {
        // Scaling by 32767 keeps +1 within 16 bits, and -1 becomes -32767. A sample of 0.5 gives
        // 16383.5, which rounds to 16384.
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        PutU16(out, static_cast<std::uint16_t>(v));
    }
    if (!out) {
        Debug::LogError("Audio: writing sound file '" + path.string() + "' failed");
        return false;
    }
    return true;
}

}  // namespace engine
