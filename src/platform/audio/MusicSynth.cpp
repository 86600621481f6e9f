/*
 * Renders whole background loops from a small table of styles. Make finds the style by name and
 * turns its tempo into a length of 32 beats. Drums, Bass and Arpeggio add their notes to one
 * stereo buffer, while Compose writes a tune that Lead plays into a second buffer with its own
 * echo; the two are then mixed, levelled and turned into a clip. The random choices come from a
 * generator seeded by the style, so a name stands for one fixed piece.
 */
#include "platform/audio/MusicSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/audio/SynthBuffer.h"

namespace engine {

namespace {

// What sets one track apart; rhythms and note patterns are shared. leadDuty is read only when calm
// is false, because the calm lead has no square wave.
struct Style {
    const char* name;
    float bpm;
    int root;                  // MIDI note of the key's tonic (lead octave is one above)
    std::array<int, 8> chords; // scale degree of each bar's triad, 0 = tonic
    std::uint32_t seed;
    bool calm;                 // map: softer drums, rounder lead
    float leadDuty;
};

constexpr int kBars = 8;
constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};

const Style kStyles[] = {
    {"music_map", 120, 65, {0, 5, 3, 4, 0, 5, 1, 4}, 0x5EED0001u, true, 0.5f},
    {"music_level_1", 132, 60, {0, 4, 5, 3, 0, 4, 5, 3}, 0x5EED0002u, false, 0.5f},
    {"music_level_2", 140, 55, {5, 3, 0, 4, 5, 3, 0, 4}, 0x5EED0003u, false, 0.25f},
};

// Walks the major scale from root, seven indices to the octave. The negative branch rounds down,
// since plain division rounds toward zero and would leave a negative degree to index kMajor. Index
// 9 over root 65 gives octave 1, degree 2 and note 65 + 12 + 4 = 81; index -1 gives octave -1,
// degree 6 and note root - 1.
float NoteOf(int root, int scaleIndex) {
    const int octave = scaleIndex >= 0 ? scaleIndex / 7 : -((-scaleIndex + 6) / 7);
    const int degree = scaleIndex - octave * 7;
    return SynthBuffer::MidiToHz(static_cast<float>(root + 12 * octave + kMajor[degree]));
}

struct Beat {
    float at;
    float len;
};
// Each row fills exactly four beats, so bars join without gap or overlap.
const std::vector<Beat> kRhythms[] = {
    {{0, 1}, {1, 0.5f}, {1.5f, 0.5f}, {2, 1}, {3, 1}},
    {{0, 0.5f}, {0.5f, 0.5f}, {1, 1}, {2, 0.5f}, {2.5f, 0.5f}, {3, 1}},
    {{0, 1.5f}, {1.5f, 0.5f}, {2, 2}},
    {{0, 1}, {1, 1}, {2, 0.5f}, {2.5f, 0.5f}, {3, 0.5f}, {3.5f, 0.5f}},
};

struct MelodyNote {
    float at;   // beats from the start
    float len;  // beats
    int index;  // scale index above the lead tonic
};

// Chord tones on strong beats, steps between them; the second half answers the first and closes on a
// tone of the last chord nearest the tonic, so the loop leans back into its start.
std::vector<MelodyNote> Compose(const Style& s, SynthBuffer& rng) {
    const int rhythmOf[kBars] = {0, 1, 0, 2, 0, 1, 3, 2};
    std::vector<MelodyNote> first;
    int current = 4;
    for (int bar = 0; bar < 4; ++bar) {
        const int chord = s.chords[static_cast<std::size_t>(bar)];
        for (const Beat& beat : kRhythms[rhythmOf[bar]]) {
            const bool strong = std::fmod(beat.at, 2.0f) == 0.0f;
            if (strong) {
                int best = current;
                int bestDistance = 99;
                for (int tone = 0; tone <= 11; ++tone) {
                    const int r = ((tone - chord) % 7 + 7) % 7;
                    if (r != 0 && r != 2 && r != 4) continue;
                    // A scale step of distance costs 2 and the random part adds 0 to 2, so it
                    // mostly settles ties between equally near tones. When current is already a
                    // chord tone it costs at most 2 and any other at least 4, so the note repeats.
                    // An extra draw here would shift the later random choices.
                    const int d = std::abs(tone - current) * 2 + static_cast<int>(rng.NextRandom() % 3);
                    if (d < bestDistance) {
                        bestDistance = d;
                        best = tone;
                    }
                }
                current = best;
            } else {
                // A draw of 0 becomes +1, so weak beats rise about twice as often as they fall; at
                // the ends of the range the clamp repeats the note.
                const int step = static_cast<int>(rng.NextRandom() % 3) - 1;
                current = std::clamp(current + (step == 0 ? 1 : step), 0, 11);
            }
            first.push_back({static_cast<float>(bar) * 4 + beat.at, beat.len, current});
        }
    }
    std::vector<MelodyNote> all = first;
    for (const MelodyNote& n : first) {
        if (n.at >= 12.0f) break;  // bars 5-7 repeat bars 1-3; bar 8 is the close
        all.push_back({n.at + 16.0f, n.len, n.index});
    }
    const int lastChord = s.chords[kBars - 1];
    // A last chord of 4 gives close 1 and the final indices 3, 5, 1; a last chord of 3 gives 5, 7,
    // 3.
    const int close = lastChord % 7 == 4 ? 1 : lastChord % 7;  // over V, the 2nd degree resolves up
    all.push_back({28.0f, 1.0f, close + 2});
    all.push_back({29.0f, 1.0f, close + 4 > 11 ? close : close + 4});
    all.push_back({30.0f, 2.0f, close});
    return all;
}

void Drums(SynthBuffer& b, const Style& s, float beatSec) {
    for (int beat = 0; beat < kBars * 4; ++beat) {
        const float t = static_cast<float>(beat) * beatSec;
        const bool down = beat % 4 == 0;
        if (down || (!s.calm && beat % 4 == 2)) {
            b.Add({.wave = Wave::Sine, .start = t, .duration = 0.1f, .freq = 150, .freqEnd = 45, .sweep = 0.08f,
                   .amp = s.calm ? 0.35f : 0.55f, .env = {.attack = 0.002f, .decay = 0.1f, .sustain = 0.0f, .release = 0.03f}});
        }
        if (!s.calm && beat % 2 == 1) {
            b.Add({.wave = Wave::Noise, .start = t, .duration = 0.12f, .amp = 0.22f,
                   .env = {.attack = 0.002f, .decay = 0.12f, .sustain = 0.0f, .release = 0.03f}, .lowpass = 6000, .highpass = 1000});
            b.Add({.wave = Wave::Triangle, .start = t, .duration = 0.06f, .freq = 190, .amp = 0.15f,
                   .env = {.attack = 0.002f, .decay = 0.06f, .sustain = 0.0f, .release = 0.02f}});
        }
        // Hats on both halves of the beat, the off-beat louder and on the other side. Calm tracks
        // soften the attack from 2 ms to 15 ms.
        for (int half = 0; half < 2; ++half) {
            const bool off = half == 1;
            b.Add({.wave = Wave::Noise, .start = t + static_cast<float>(half) * beatSec * 0.5f, .duration = s.calm ? 0.05f : 0.03f,
                   .amp = (off ? 0.07f : 0.04f) * (s.calm ? 0.8f : 1.0f),
                   .env = {.attack = s.calm ? 0.015f : 0.002f, .decay = s.calm ? 0.05f : 0.03f, .sustain = 0.0f, .release = 0.02f},
                   .highpass = 7000, .pan = off ? 0.3f : -0.3f});
        }
    }
}

// Both patterns fill the bar: four notes of one beat, or eight of half a beat. Pitches count from
// two octaves below root, so root 65, chord 5 and offset 7 give index 12 over 41, which is note
// 62.
void Bass(SynthBuffer& b, const Style& s, float beatSec) {
    // Eighth-note offsets in scale steps: root, octave and fifth.
    const int busy[8] = {0, 0, 7, 0, 4, 0, 7, 4};
    const int calm[4] = {0, 4, 7, 4};
    for (int bar = 0; bar < kBars; ++bar) {
        const int chord = s.chords[static_cast<std::size_t>(bar)];
        const int steps = s.calm ? 4 : 8;
        const float len = s.calm ? beatSec : beatSec * 0.5f;
        for (int i = 0; i < steps; ++i) {
            const int offset = s.calm ? calm[i] : busy[i];
            const float at = static_cast<float>(bar) * 4 * beatSec + static_cast<float>(i) * len;
            b.Add({.wave = Wave::Triangle, .start = at, .duration = len * 0.7f, .freq = NoteOf(s.root - 24, chord + offset),
                   .amp = 0.4f, .env = {.attack = 0.005f, .decay = 0.08f, .sustain = 0.7f, .release = 0.05f}});
        }
    }
}

// Eighth notes over the chord's root, third, fifth and octave, each sounding 0.3 of a beat out of
// 0.5 so that the line stays light under the lead.
void Arpeggio(SynthBuffer& b, const Style& s, float beatSec) {
    const int pattern[8] = {0, 2, 4, 7, 4, 2, 4, 7};
    for (int bar = 0; bar < kBars; ++bar) {
        const int chord = s.chords[static_cast<std::size_t>(bar)];
        for (int i = 0; i < 8; ++i) {
            const float at = (static_cast<float>(bar) * 4 + static_cast<float>(i) * 0.5f) * beatSec;
            b.Add({.wave = s.calm ? Wave::Triangle : Wave::Square, .start = at, .duration = beatSec * 0.3f,
                   .freq = NoteOf(s.root - 12, chord + pattern[i]), .amp = s.calm ? 0.14f : 0.07f,
                   .env = {.attack = 0.004f, .decay = 0.1f, .sustain = 0.3f, .release = 0.06f}, .duty = 0.25f,
                   .lowpass = 2500, .pan = i % 2 == 0 ? -0.35f : 0.35f});
        }
    }
}

void Lead(SynthBuffer& b, const Style& s, float beatSec, const std::vector<MelodyNote>& melody) {
    for (const MelodyNote& n : melody) {
        const float held = n.len * beatSec * 0.85f;
        const float freq = NoteOf(s.root, n.index);
        const Envelope env{.attack = 0.01f, .decay = 0.1f, .sustain = 0.6f, .release = 0.08f};
        // Shorter notes would end before the vibrato could be heard.
        const float vibrato = n.len >= 1.5f ? 0.12f : 0.0f;
        if (s.calm) {
            b.Add({.wave = Wave::Triangle, .start = n.at * beatSec, .duration = held, .freq = freq, .amp = 0.35f, .env = env,
                   .vibratoHz = 5, .vibratoDepth = vibrato, .pan = 0.1f});
            b.Add({.wave = Wave::Sine, .start = n.at * beatSec, .duration = held, .freq = freq * 2, .amp = 0.08f, .env = env,
                   .vibratoHz = 5, .vibratoDepth = vibrato, .pan = 0.1f});
        } else {
            b.Add({.wave = Wave::Square, .start = n.at * beatSec, .duration = held, .freq = freq, .amp = 0.16f, .env = env,
                   .duty = s.leadDuty, .vibratoHz = 5.5f, .vibratoDepth = vibrato, .lowpass = 3500, .pan = 0.1f});
        }
    }
}

}  // namespace

const std::vector<std::string>& MusicSynth::TrackNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const Style& s : kStyles) all.emplace_back(s.name);
        return all;
    }();
    return names;
}

std::shared_ptr<AudioClip> MusicSynth::Make(std::string_view name) {
    for (const Style& s : kStyles) {
        if (name != s.name) continue;
        const float beatSec = 60.0f / s.bpm;
        // At 120 bpm a beat is 0.5 s and the loop 16 s.
        const float seconds = beatSec * 4 * kBars;
        SynthBuffer mix(seconds, 2, s.seed);
        mix.SetWrap(true);
        Drums(mix, s, beatSec);
        Bass(mix, s, beatSec);
        Arpeggio(mix, s, beatSec);

        // A separate buffer keeps the echo off the other parts. It has the length and channel
        // count of mix so that the two line up when added.
        SynthBuffer lead(seconds, 2, s.seed ^ 0xA5A5A5A5u);
        lead.SetWrap(true);
        Lead(lead, s, beatSec, Compose(s, lead));
        lead.Echo(beatSec * 0.75f, 0.3f, 0.35f);
        mix.MixIn(lead, 1.0f);
        mix.Finish(0.7f);
        return mix.ToClip(std::string(name));
    }
    return nullptr;
}

}  // namespace engine
