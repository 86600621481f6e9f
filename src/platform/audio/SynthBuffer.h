#pragma once
// A small sound-building kit: a float buffer that notes are rendered into (oscillator, pitch sweep,
// envelope, optional filtering), plus the finishing steps every generated clip goes through so it
// starts and ends without a click and never clips.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct Envelope {
    float attack = 0.004f;   // seconds to full level (never shorter than 2 ms)
    float decay = 0.05f;     // seconds from full level to sustain
    float sustain = 0.7f;    // level held until the note is released
    float release = 0.06f;   // seconds from release to silence (never shorter than 4 ms)
};

struct Tone {
    Wave wave = Wave::Sine;
    float start = 0.0f;      // seconds into the buffer
    float duration = 0.1f;   // held time; the release follows
    float freq = 440.0f;     // Hz at the start
    float freqEnd = 0.0f;    // Hz at the end of the sweep (0: no sweep); the sweep is exponential
    float sweep = 0.0f;      // sweep time in seconds (0: the held time)
    float amp = 0.5f;
    Envelope env;
    float duty = 0.5f;       // square waves
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;  // in semitones
    float lowpass = 0.0f;    // Hz, 0 = off; two one-pole stages
    float lowpassEnd = 0.0f; // Hz the low-pass sweeps to over the whole note (0: fixed)
    float highpass = 0.0f;   // Hz, 0 = off
    float pan = 0.0f;        // -1 left .. 1 right (stereo buffers)
};

class SynthBuffer {
public:
    static constexpr int kRate = AudioClip::kSampleRate;

    SynthBuffer(float seconds, int channels, std::uint32_t seed);

    // Renders one note. With wrap on, anything past the end continues at the start (seamless loops).
    void Add(const Tone& tone);
    void SetWrap(bool wrap) { wrap_ = wrap; }

    // Adds another buffer of the same layout, scaled (wrapping or cutting at the end).
    void MixIn(const SynthBuffer& other, float gain);
    // A feedback echo over the whole buffer (wrapping when wrap is on).
    void Echo(float delaySeconds, float feedback, float mix);
    // Finishing: DC removed, peak scaled to `peak`, short fades at both ends unless wrapping.
    void Finish(float peak);

    float seconds() const { return static_cast<float>(frames_) / kRate; }
    std::uint32_t NextRandom();
    float Random01() { return static_cast<float>(NextRandom() >> 8) / 16777216.0f; }

    std::shared_ptr<AudioClip> ToClip(std::string name) const;

    static float MidiToHz(float midi);

private:
    std::vector<float> data_;
    std::size_t frames_;
    int channels_;
    std::uint32_t rng_;
    bool wrap_ = false;
};

}  // namespace engine
