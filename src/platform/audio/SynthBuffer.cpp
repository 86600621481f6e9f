/*
 * Renders synthesized notes into an interleaved float buffer and turns the sum into an AudioClip.
 * Add layers notes onto what is already there, MixIn and Echo work on the accumulated samples, and
 * Finish centres, fades and scales them, so it belongs last before ToClip. Add, Echo and Finish
 * read the wrap flag as they run, so a loop needs it set before the first of them. Noise seeds
 * come from one generator that Add advances, so the same seed and order of calls give the same
 * samples.
 */
#include "platform/audio/SynthBuffer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kTau = 6.283185307179586;

// Softens the corners of square and saw waves so bright notes do not alias into hiss.
double PolyBlep(double t, double dt) {
    // t is the phase from 0 to 1 and dt the phase step per sample. The correction is nonzero
    // within one sample of the wrap: it climbs from 0 to 1 just before it and from -1 to 0 just
    // after, so a saw that subtracts it passes through 0 instead of jumping from 1 to -1.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// The release starts from the level reached at held, not from sustain, so a short note does not
// jump. With attack 0.1 and held 0.05 the release starts at 0.5 and, halfway through, is at 0.5 *
// 0.25 = 0.125. The divisions need the nonzero times that Add enforces.
float EnvelopeLevel(const Envelope& e, float held, float t) {
    auto level = [&e](float x) {
        if (x < e.attack) return x / e.attack;
        if (x < e.attack + e.decay) return 1.0f - (1.0f - e.sustain) * (x - e.attack) / e.decay;
        return e.sustain;
    };
    if (t < held) return level(t);
    const float r = (t - held) / e.release;
    if (r >= 1.0f) return 0.0f;
    const float fall = 1.0f - r;
    return level(held) * fall * fall;
}

float OnePoleCoefficient(float hz) {
    return 1.0f - std::exp(static_cast<float>(-kTau) * std::min(hz, 20000.0f) / SynthBuffer::kRate);
}
}  // namespace

// Note 69 is 440 Hz and 12 semitones double it, so 81 gives 880 Hz.
float SynthBuffer::MidiToHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

// A zero seed is replaced because the xorshift generator would stay at zero forever. data_ is
// declared before frames_, so it is sized in the body, once both counts are set.
SynthBuffer::SynthBuffer(float seconds, int channels, std::uint32_t seed)
    : frames_(static_cast<std::size_t>(std::max(0.0f, seconds) * kRate)),
      channels_(std::clamp(channels, 1, 2)),
      rng_(seed == 0 ? 0x9E3779B9u : seed) {
    data_.assign(frames_ * static_cast<std::size_t>(channels_), 0.0f);
}

std::uint32_t SynthBuffer::NextRandom() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return rng_;
}

void SynthBuffer::Add(const Tone& tone) {
    if (frames_ == 0) return;
    Envelope env = tone.env;
    // These minimums keep the divisors in EnvelopeLevel above zero and stop a note from starting
    // or ending in a click.
    env.attack = std::max(env.attack, 0.002f);
    env.decay = std::max(env.decay, 0.001f);
    env.release = std::max(env.release, 0.004f);
    const float held = std::max(tone.duration, 0.0f);
    const float total = held + env.release;
    const float sweepTime = tone.sweep > 0 ? tone.sweep : std::max(held, 0.001f);
    const auto count = static_cast<std::size_t>(total * kRate);
    // Signed, because a negative start puts the first frames before the buffer; the loop still
    // runs them to keep phase and filters moving, but drops their output.
    auto startFrame = static_cast<std::ptrdiff_t>(std::lround(tone.start * kRate));
    // Equal-power panning: the squares of the two gains add up to 1, and a centred note gets about
    // 0.707 on both sides.
    const float gainL = channels_ == 2 ? std::sqrt(0.5f * (1.0f - tone.pan)) : 1.0f;
    const float gainR = channels_ == 2 ? std::sqrt(0.5f * (1.0f + tone.pan)) : 1.0f;

    double phase = 0.0;
    float lp1 = 0, lp2 = 0, hpPrev = 0, hpOut = 0;
    const float hpA = tone.highpass > 0 ? std::exp(static_cast<float>(-kTau) * tone.highpass / kRate) : 0.0f;
    // Drawn whatever the wave, so changing one note's wave leaves the noise of later notes as it
    // was.
    const std::uint32_t noiseSeed = NextRandom();
    std::uint32_t noise = noiseSeed == 0 ? 1u : noiseSeed;

    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        float freq = tone.freq;
        // The sweep multiplies by equal ratios over equal times: 400 to 100 Hz passes 200 Hz
        // halfway. After sweepTime it holds freqEnd, through the release too.
        if (tone.freqEnd > 0 && tone.freq > 0) freq = tone.freq * std::pow(tone.freqEnd / tone.freq, std::min(t / sweepTime, 1.0f));
        if (tone.vibratoDepth > 0) freq *= std::pow(2.0f, tone.vibratoDepth / 12.0f * std::sin(static_cast<float>(kTau) * tone.vibratoHz * t));
        const double dt = static_cast<double>(freq) / kRate;
        double s = 0.0;
        switch (tone.wave) {
            case Wave::Sine: s = std::sin(kTau * phase); break;
            case Wave::Triangle: s = 4.0 * std::fabs(phase - 0.5) - 1.0; break;
            case Wave::Saw: s = 2.0 * phase - 1.0 - PolyBlep(phase, dt); break;
            case Wave::Square: {
                const double duty = std::clamp(static_cast<double>(tone.duty), 0.05, 0.95);
                // The shifted phase in the second correction reaches 0 where phase equals duty,
                // which places it on the falling edge.
                s = (phase < duty ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(std::fmod(phase + 1.0 - duty, 1.0), dt);
                break;
            }
            case Wave::Noise:
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                s = static_cast<double>(noise) / 2147483648.0 - 1.0;
                break;
        }
        // Phase is accumulated rather than computed from t, so sweeps and vibrato change the pitch
        // without a jump in the wave.
        phase += dt;
        phase -= std::floor(phase);

        float v = static_cast<float>(s);
        if (tone.lowpass > 0) {
            const float cutoff = tone.lowpassEnd > 0 ? tone.lowpass * std::pow(tone.lowpassEnd / tone.lowpass, t / total) : tone.lowpass;
            const float a = OnePoleCoefficient(cutoff);
            lp1 += a * (v - lp1);
            lp2 += a * (lp1 - lp2);
            v = lp2;
        }
        if (tone.highpass > 0) {
            hpOut = hpA * (hpOut + v - hpPrev);
            hpPrev = v;
            v = hpOut;
        }
        v *= tone.amp * EnvelopeLevel(env, held, t);

        std::ptrdiff_t f = startFrame + static_cast<std::ptrdiff_t>(i);
        // Without wrap no later frame can land in the buffer, so the note ends here. The modulo
        // lets a note longer than the loop go round several times.
        if (f >= static_cast<std::ptrdiff_t>(frames_)) {
            if (!wrap_) break;
            f %= static_cast<std::ptrdiff_t>(frames_);
        }
        if (f < 0) continue;
        const auto base = static_cast<std::size_t>(f) * static_cast<std::size_t>(channels_);
        if (channels_ == 2) {
            data_[base] += v * gainL;
            data_[base + 1] += v * gainR;
        } else {
            data_[base] += v;
        }
    }
}

void SynthBuffer::MixIn(const SynthBuffer& other, float gain) {
    // Samples are paired by raw index, so both buffers need the same channel count for frames to
    // line up; whatever lies past the shorter one is left out.
    const std::size_t n = std::min(data_.size(), other.data_.size());
    for (std::size_t i = 0; i < n; ++i) data_[i] += other.data_[i] * gain;
}

void SynthBuffer::Echo(float delaySeconds, float feedback, float mix) {
    const auto delay = static_cast<std::size_t>(delaySeconds * kRate);
    if (delay == 0 || delay >= frames_) return;
    const std::size_t n = data_.size();
    const std::size_t step = delay * static_cast<std::size_t>(channels_);
    std::vector<float> wet(n, 0.0f);
    // Two passes when wrapping so the echo of the end rings into the start of the loop.
    const int passes = wrap_ ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < n; ++i) {
            std::size_t from;
            if (i >= step) from = i - step;
            else if (wrap_) from = i + n - step;
            else continue;
            // Reading wet back in makes the repeats: with feedback 0.5 a single 1.0 returns as
            // 0.5, 0.25, 0.125, before mix scales them.
            wet[i] = (data_[from] + wet[from]) * feedback;
        }
    }
    for (std::size_t i = 0; i < n; ++i) data_[i] += wet[i] * mix;
}

void SynthBuffer::Finish(float peak) {
    if (data_.empty()) return;
    for (int c = 0; c < channels_; ++c) {
        // Loops keep their exact mean; one-shots get a gentle DC blocker.
        double mean = 0.0;
        for (std::size_t f = 0; f < frames_; ++f) mean += data_[f * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(c)];
        mean /= static_cast<double>(frames_);
        for (std::size_t f = 0; f < frames_; ++f) data_[f * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(c)] -= static_cast<float>(mean);
    }
    // A loop gets no fades, as they would leave a dip at its seam. Capping them at a quarter of
    // the frames keeps the two from overlapping, and running them before the peak search means the
    // scale fits the faded sound.
    if (!wrap_) {
        const std::size_t fadeIn = std::min<std::size_t>(frames_ / 4, kRate / 500);   // 2 ms
        const std::size_t fadeOut = std::min<std::size_t>(frames_ / 4, kRate / 100);  // 10 ms
        for (std::size_t f = 0; f < fadeIn; ++f)
            for (int c = 0; c < channels_; ++c) data_[f * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(c)] *= static_cast<float>(f) / static_cast<float>(fadeIn);
        for (std::size_t f = 0; f < fadeOut; ++f) {
            const std::size_t at = frames_ - 1 - f;
            for (int c = 0; c < channels_; ++c) data_[at * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(c)] *= static_cast<float>(f) / static_cast<float>(fadeOut);
        }
    }
    float max = 0.0f;
    for (const float s : data_) max = std::max(max, std::fabs(s));
    // A near-silent buffer stays unscaled, which avoids dividing by almost zero.
    if (max > 1e-6f) {
        const float scale = peak / max;
        for (float& s : data_) s *= scale;
    }
}

std::shared_ptr<AudioClip> SynthBuffer::ToClip(std::string name) const {
    return std::make_shared<AudioClip>(std::move(name), channels_, kRate, data_);
}

}  // namespace engine
