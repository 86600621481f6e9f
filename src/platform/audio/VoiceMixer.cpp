/*
 * Mixes the playing voices into interleaved stereo, resampling each clip by linear interpolation.
 * Start appends to voices_; Stop, StopAll and a full table move audible voices to tails_, which
 * the next Mix fades out within one block and then drops. Mix and Advance move positions by the
 * same Step, so a voice ends at the same point of its clip with or without output.
 */
#include "platform/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kFadeFrames = 256;  // ~6 ms: long enough to hide a cut, short enough to feel instant

// Clip frames per output frame: a clip at half the output rate played at pitch 2 steps by 1.0.
double Step(const Voice& v) {
    return static_cast<double>(v.params.pitch) * v.params.clip->sampleRate() / AudioClip::kSampleRate;
}

// Soft knee above 0.9 so a pile of loud voices bends instead of clipping.
float Limit(float x) {
    // Output stays within 1.0 however large the sum: an input of 1.0 becomes 0.9 + 0.1 * tanh(1),
    // about 0.976.
    const float a = std::fabs(x);
    if (a <= 0.9f) return x;
    const float bent = 0.9f + 0.1f * std::tanh((a - 0.9f) / 0.1f);
    return x < 0 ? -bent : bent;
}

// Mixes one voice into out; returns false when the voice reached its end.
bool MixVoice(Voice& v, float* out, int frames, float targetGain, bool fadeOut) {
    const AudioClip& clip = *v.params.clip;
    const auto total = static_cast<double>(clip.frames());
    const double step = Step(v);
    // A negative gain marks a voice not mixed yet; it starts at its target instead of ramping.
    const float startGain = v.gain < 0 ? targetGain : v.gain;
    const float endGain = fadeOut ? 0.0f : targetGain;
    // The fade must fit in this block, because Mix drops the tails right after it.
    const int rampFrames = fadeOut ? std::min(frames, kFadeFrames) : frames;
    for (int i = 0; i < frames; ++i) {
        if (fadeOut && i >= rampFrames) return false;
        if (v.position >= total) {
            if (!v.params.loop) return false;
            v.position = std::fmod(v.position, total);
        }
        const auto f0 = static_cast<std::size_t>(v.position);
        const float frac = static_cast<float>(v.position - static_cast<double>(f0));
        std::size_t f1 = f0 + 1;
        const bool atEnd = f1 >= clip.frames();
        // A loop blends its last frame into frame 0 to hide the seam; a one-shot blends into
        // silence.
        if (atEnd) f1 = 0;
        const float t = static_cast<float>(i + 1) / static_cast<float>(rampFrames);
        const float g = startGain + (endGain - startGain) * std::min(t, 1.0f);
        for (int c = 0; c < 2; ++c) {
            const float a = clip.Sample(f0, c);
            const float b = (atEnd && !v.params.loop) ? 0.0f : clip.Sample(f1, c);
            out[i * 2 + c] += (a + (b - a) * frac) * g;
        }
        v.position += step;
    }
    v.gain = endGain;
    return true;
}
}  // namespace

float VoiceMixer::ClampPitch(float pitch) {
    // std::clamp would let a NaN through, and it would then spread into the voice's position.
    if (!std::isfinite(pitch)) return 1.0f;
    return std::clamp(pitch, kMinPitch, kMaxPitch);
}

float VoiceMixer::ClampVolume(float volume) {
    if (!std::isfinite(volume)) return 0.0f;
    return std::clamp(volume, 0.0f, 1.0f);
}

VoiceId VoiceMixer::Start(VoiceParams params) {
    // MixVoice and Advance dereference the clip and divide by its length without checking, so they
    // rely on this test.
    if (!params.clip || params.clip->empty()) return 0;
    params.pitch = ClampPitch(params.pitch);
    params.volume = ClampVolume(params.volume);
    if (voices_.size() >= static_cast<std::size_t>(kMaxVoices)) {
        // Voices are appended and erasing keeps their order, so the first match is the oldest.
        auto victim = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.params.loop; });
        if (victim == voices_.end()) victim = voices_.begin();
        tails_.push_back(*victim);
        voices_.erase(victim);
    }
    Voice v;
    v.id = next_++;
    v.params = std::move(params);
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

bool VoiceMixer::Stop(VoiceId id) {
    const auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    if (it == voices_.end()) return false;
    if (it->gain > 0.0f) tails_.push_back(*it);
    voices_.erase(it);
    return true;
}

void VoiceMixer::StopAll() {
    for (const Voice& v : voices_)
        if (v.gain > 0.0f) tails_.push_back(v);
    voices_.clear();
}

// The pointer goes into voices_, so it must not be kept across a Start, Stop, Advance or Mix.
Voice* VoiceMixer::Find(VoiceId id) {
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const Voice* VoiceMixer::Find(VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

void VoiceMixer::Advance(double seconds) {
    tails_.clear();
    // Written as a negation so that NaN is turned away too.
    if (!(seconds > 0.0)) return;
    std::erase_if(voices_, [seconds](Voice& v) {
        const auto total = static_cast<double>(v.params.clip->frames());
        v.position += seconds * AudioClip::kSampleRate * Step(v);
        if (v.position < total) return false;
        if (!v.params.loop) return true;
        v.position = std::fmod(v.position, total);
        return false;
    });
}

void VoiceMixer::Mix(float* out, int frames, const AudioMixer& mixer) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    for (Voice& v : tails_) MixVoice(v, out, frames, 0.0f, true);
    tails_.clear();
    std::erase_if(voices_, [&](Voice& v) {
        // Worked out anew for each block, so a volume or mute change ramps over one block. A muted
        // voice still moves on and can end.
        const float target = v.params.mute ? 0.0f : mixer.EffectiveVolume(v.params.group, v.params.volume);
        return !MixVoice(v, out, frames, target, false);
    });
    for (int i = 0; i < frames * 2; ++i) out[i] = Limit(out[i]);
}

}  // namespace engine
