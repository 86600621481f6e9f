/*
 * Builds the game's sound effects from code instead of recordings. Make looks a name up in the
 * recipe table, creates a mono buffer of the recipe's length, lets the recipe's function layer
 * notes and noise into it, levels it to the recipe's peak and returns a clip; names outside the
 * table go on to MusicSynth. The recipe functions are written in terms of a few helpers for
 * plucked, held, metallic, noisy and thudding layers. The name queries read the same table, so a
 * new row is enough to make an effect both listed and playable.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/audio/MusicSynth.h"
#include "platform/audio/SynthBuffer.h"

namespace engine {

namespace {

using W = Wave;

float Hz(float midi) { return SynthBuffer::MidiToHz(midi); }

// Sustain is zero, so the decay alone shapes the sound. Callers pass the layer's own duration as
// decay, which spreads the fade over its whole length.
Envelope Perc(float decay, float release = 0.02f) { return {.attack = 0.003f, .decay = decay, .sustain = 0.0f, .release = release}; }

// A struck note that dies away.
void Pluck(SynthBuffer& b, W wave, float start, float freq, float len, float amp, float freqEnd = 0, float lowpass = 0) {
    b.Add({.wave = wave, .start = start, .duration = len, .freq = freq, .freqEnd = freqEnd, .amp = amp, .env = Perc(len),
           .lowpass = lowpass});
}

// A held note with a soft attack and release.
void Held(SynthBuffer& b, W wave, float start, float freq, float len, float amp, float lowpass = 0, float vibratoDepth = 0) {
    // The 0.12 s release comes on top of len, and the recipe lengths leave room for it: the last
    // note of gameOver_1 needs 0.66 + 0.45 + 0.12 = 1.23 s of its 1.3 s.
    b.Add({.wave = wave, .start = start, .duration = len, .freq = freq, .amp = amp,
           .env = {.attack = 0.01f, .decay = 0.08f, .sustain = 0.75f, .release = 0.12f},
           .vibratoHz = 5.5f, .vibratoDepth = vibratoDepth, .lowpass = lowpass});
}

// Metallic: a sine with quieter inharmonic partials that die sooner (coins, chimes, blades).
void Bell(SynthBuffer& b, float start, float freq, float len, float amp) {
    // The ratios 2.76 and 5.4 are not whole numbers, which is what makes the tone ring like metal
    // rather than sound like one richer note. The top partial also limits freq: the highest coin,
    // near 3400 Hz, puts it near 18360 Hz, still under half the 44100 Hz sample rate.
    Pluck(b, W::Sine, start, freq, len, amp);
    Pluck(b, W::Sine, start, freq * 2.76f, len * 0.5f, amp * 0.35f);
    Pluck(b, W::Sine, start, freq * 5.4f, len * 0.25f, amp * 0.12f);
}

// The decay spans the whole burst, so a short attack makes a hit and a long one a swell, such as
// the 0.05 s that Star uses.
void NoiseBurst(SynthBuffer& b, float start, float len, float amp, float lowpass, float lowpassEnd = 0, float highpass = 0,
                float attack = 0.002f) {
    b.Add({.wave = W::Noise, .start = start, .duration = len, .amp = amp,
           .env = {.attack = attack, .decay = len, .sustain = 0.0f, .release = 0.03f},
           .lowpass = lowpass, .lowpassEnd = lowpassEnd, .highpass = highpass});
}

// A falling sine: the body of every thud and explosion.
void Thump(SynthBuffer& b, float start, float from, float to, float len, float amp) {
    // The release is a little longer than Perc's default because a low sine cut off quickly is
    // heard as a click.
    b.Add({.wave = W::Sine, .start = start, .duration = len, .freq = from, .freqEnd = to, .amp = amp, .env = Perc(len, 0.03f)});
}

// Scatters count grains at random times between from and to, each 12 to 32 ms long and at half to
// full amp. The range limits where grains start, so the last one can run slightly past to.
void Crackle(SynthBuffer& b, float from, float to, int count, float amp) {
    for (int i = 0; i < count; ++i) {
        const float at = from + (to - from) * b.Random01();
        NoiseBurst(b, at, 0.012f + 0.02f * b.Random01(), amp * (0.5f + 0.5f * b.Random01()), 9000.0f, 0, 2500.0f);
    }
}

// A major arpeggio starting an octave above baseMidi: base 84 plays 96, 100, 103 and 108. Notes
// start 50 ms apart but last 120 ms, so they overlap into a shimmer that ends about 0.27 s after
// start.
void Sparkle(SynthBuffer& b, float start, float baseMidi, float amp) {
    const float steps[] = {12, 16, 19, 24};
    for (int i = 0; i < 4; ++i) Pluck(b, W::Sine, start + 0.05f * static_cast<float>(i), Hz(baseMidi + steps[i]), 0.12f, amp);
}

// Noise whose lowpass closes from noiseFrom to noiseTo, going from bright to dull, over a falling
// thump. The callers keep thumpLen below len, so the blast hits first and the rumble trails.
void Explosion(SynthBuffer& b, float len, float noiseFrom, float noiseTo, float thumpFrom, float thumpTo, float thumpLen) {
    NoiseBurst(b, 0, len, 1.0f, noiseFrom, noiseTo, 40.0f);
    Thump(b, 0, thumpFrom, thumpTo, thumpLen, 0.9f);
}

// ---- match-3 effects ----

void Click(SynthBuffer& b) {
    Pluck(b, W::Triangle, 0, 1800, 0.03f, 0.6f, 1100);
    NoiseBurst(b, 0, 0.008f, 0.3f, 0, 0, 3000);
}

// The direction of the filter sweep gives the movement: swish_1 opens from 600 to 5000 Hz, swish_2
// closes from 5000 to 700 Hz.
void Swish(SynthBuffer& b, float from, float to) {
    b.Add({.wave = W::Noise, .duration = 0.12f, .amp = 0.7f, .env = {.attack = 0.08f, .decay = 0.01f, .sustain = 1.0f, .release = 0.15f},
           .lowpass = from, .lowpassEnd = to, .highpass = 300});
}

// k scales the pitches and leaves the timing alone, so variants differ in tone but not in length.
// With k = 0.9 the fall runs from 468 to 270 Hz.
void Drop(SynthBuffer& b, float k) {
    Thump(b, 0, 520 * k, 300 * k, 0.06f, 0.7f);
    Pluck(b, W::Triangle, 0, 1400 * k, 0.01f, 0.2f);
}

void Alert(SynthBuffer& b) {
    // Two notes a fourth apart, rising, each doubled by a softer sine an octave up.
    for (const auto& [at, midi] : {std::pair{0.0f, 79.0f}, std::pair{0.16f, 84.0f}}) {
        b.Add({.wave = W::Square, .start = at, .duration = 0.12f, .freq = Hz(midi), .amp = 0.35f,
               .env = {.attack = 0.004f, .decay = 0.05f, .sustain = 0.6f, .release = 0.08f}, .lowpass = 3000});
        Pluck(b, W::Sine, at, Hz(midi + 12), 0.2f, 0.2f);
    }
}

void TimeOut(SynthBuffer& b) {
    for (int i = 0; i < 3; ++i) {
        const float at = 0.18f * static_cast<float>(i);
        b.Add({.wave = W::Square, .start = at, .duration = 0.06f, .freq = 1568, .amp = 0.35f,
               .env = {.attack = 0.003f, .decay = 0.03f, .sustain = 0.5f, .release = 0.04f}, .lowpass = 4000});
        Pluck(b, W::Sine, at, 1568, 0.1f, 0.3f);
    }
}

// A short bell a fourth below leads into the main one 80 ms later. The recipes use bases 84, 88
// and 91, a major triad, so the three stars played in turn climb a chord.
void Star(SynthBuffer& b, float baseMidi) {
    NoiseBurst(b, 0, 0.15f, 0.08f, 2000, 9000, 1500, 0.05f);
    Bell(b, 0, Hz(baseMidi - 5), 0.3f, 0.5f);
    Bell(b, 0.08f, Hz(baseMidi), 0.55f, 0.6f);
    Sparkle(b, 0.16f, baseMidi, 0.15f);
}

void GameOverShort(SynthBuffer& b) {
    const float notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) {
        const float at = 0.22f * static_cast<float>(i);
        Held(b, W::Square, at, Hz(notes[i]), 0.14f, 0.25f, 1800);
        Held(b, W::Triangle, at, Hz(notes[i] - 12), 0.14f, 0.3f);
    }
    // The descent 67, 66, 65 ends on 64, held longer and with vibrato. This last note and its
    // lower octave, 52, are written out separately, so a transposition has to change them along
    // with the array.
    Held(b, W::Square, 0.66f, Hz(64), 0.45f, 0.25f, 1800, 0.35f);
    Held(b, W::Triangle, 0.66f, Hz(52), 0.45f, 0.3f, 0, 0.35f);
}

void GameOverLong(SynthBuffer& b) {
    const float notes[] = {72, 68, 65, 60};
    for (int i = 0; i < 4; ++i) {
        const float at = 0.25f * static_cast<float>(i);
        const float len = i == 3 ? 0.5f : 0.2f;
        Held(b, W::Triangle, at, Hz(notes[i]), len, 0.45f);
        Held(b, W::Sine, at, Hz(notes[i] + 12), len, 0.12f);
    }
    // A quiet F minor chord under the whole tune, whose notes 72, 68, 65 and 60 come from the same
    // chord.
    for (const float m : {53.0f, 56.0f, 60.0f}) Held(b, W::Triangle, 0.0f, Hz(m), 1.1f, 0.1f, 900);
}

void Cash(SynthBuffer& b) {
    b.Add({.wave = W::Square, .duration = 0.06f, .freq = 987.77f, .amp = 0.3f,
           .env = {.attack = 0.002f, .decay = 0.01f, .sustain = 1.0f, .release = 0.01f}, .lowpass = 6000});
    b.Add({.wave = W::Square, .start = 0.07f, .duration = 0.3f, .freq = 1318.5f, .amp = 0.3f, .env = Perc(0.3f), .lowpass = 6000});
    // Starts with the second note, an octave above it, to add the ring of a coin.
    Bell(b, 0.07f, 1318.5f * 2, 0.25f, 0.15f);
}

// The recipes pass k as 1.0, 1.12, 1.26 and 1.41, each about a whole tone above the one before, so
// the numbered variants form a rising series. The noise is not scaled.
void Destroy(SynthBuffer& b, float k) {
    b.Add({.wave = W::Sine, .duration = 0.09f, .freq = 380 * k, .freqEnd = 980 * k, .sweep = 0.05f, .amp = 0.7f, .env = Perc(0.09f)});
    Pluck(b, W::Triangle, 0.01f, 760 * k, 0.06f, 0.15f);
    NoiseBurst(b, 0, 0.02f, 0.25f, 8000, 0, 2000);
}

void BoostBomb(SynthBuffer& b) {
    Explosion(b, 0.9f, 4000, 150, 110, 38, 0.5f);
    Crackle(b, 0.05f, 0.4f, 10, 0.2f);
}

void BoostColorReplace(SynthBuffer& b) {
    const float notes[] = {72, 76, 79, 84, 88, 91};
    for (int i = 0; i < 6; ++i) {
        const float at = 0.06f * static_cast<float>(i);
        Pluck(b, W::Sine, at, Hz(notes[i]), 0.25f, 0.4f);
        // The extra 0.07 of a semitone makes this layer beat slowly against the sine, about twice
        // a second on the first note, which thickens the tone.
        Pluck(b, W::Triangle, at, Hz(notes[i] + 0.07f), 0.25f, 0.15f);
    }
    NoiseBurst(b, 0.1f, 0.5f, 0.05f, 0, 0, 6000, 0.1f);
}

void ExplosionMedium(SynthBuffer& b) { Explosion(b, 0.55f, 5000, 250, 140, 50, 0.3f); }

void ExplosionShort(SynthBuffer& b) {
    Explosion(b, 0.35f, 7000, 400, 180, 60, 0.2f);
    Crackle(b, 0.02f, 0.25f, 6, 0.25f);
}

void GetStarIngr(SynthBuffer& b) {
    const float notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) {
        const float at = 0.07f * static_cast<float>(i);
        b.Add({.wave = W::Square, .start = at, .duration = i == 3 ? 0.25f : 0.06f, .freq = Hz(notes[i]), .amp = 0.25f,
               .env = Perc(i == 3 ? 0.25f : 0.06f), .duty = 0.25f, .lowpass = 7000});
    }
    // 0.21 s is the start of the fourth note, 3 * 0.07, so the bell lands on it; a new note
    // spacing has to move the bell too.
    Bell(b, 0.21f, Hz(96), 0.3f, 0.25f);
}

void StrippedExplosion(SynthBuffer& b) {
    // Two saws 1% apart beat against each other, about 18 times a second at 1800 Hz and slower as
    // they fall. Scaling both ends of the sweep keeps the ratio constant.
    for (const float detune : {1.0f, 1.01f})
        b.Add({.wave = W::Saw, .duration = 0.4f, .freq = 1800 * detune, .freqEnd = 140 * detune, .sweep = 0.35f, .amp = 0.35f,
               .env = Perc(0.4f), .lowpass = 6000});
    NoiseBurst(b, 0, 0.3f, 0.4f, 3000, 300);
}

void CompleteShort(SynthBuffer& b) {
    const float notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) Held(b, W::Square, 0.09f * static_cast<float>(i), Hz(notes[i]), 0.07f, 0.22f, 5000);
    // The same four notes return as one chord at 0.36 s, the next step after the 0.09 s run. Each
    // is quieter than in the run because eight layers now sound together.
    for (const float m : notes) {
        Held(b, W::Square, 0.36f, Hz(m), 0.35f, 0.12f, 4000);
        Held(b, W::Triangle, 0.36f, Hz(m), 0.35f, 0.15f);
    }
}

void CompleteLong(SynthBuffer& b) {
    // Pairs of start time in seconds and MIDI note. The wait before 0.6 s splits the run in two,
    // and the last pair leads evenly into the chord at 0.84 s.
    const std::pair<float, float> lead[] = {{0.0f, 67}, {0.12f, 72}, {0.24f, 76}, {0.36f, 79}, {0.6f, 76}, {0.72f, 79}};
    for (const auto& [at, m] : lead) Held(b, W::Square, at, Hz(m), 0.09f, 0.22f, 5000);
    for (const float m : {72.0f, 76.0f, 79.0f, 84.0f}) {
        Held(b, W::Square, 0.84f, Hz(m), 0.6f, 0.1f, 4000, 0.15f);
        Held(b, W::Triangle, 0.84f, Hz(m), 0.6f, 0.14f, 0, 0.15f);
    }
    Held(b, W::Triangle, 0.84f, Hz(48), 0.6f, 0.35f);
    Sparkle(b, 0.84f, 84, 0.1f);
}

void BlockDestroy(SynthBuffer& b) {
    NoiseBurst(b, 0, 0.18f, 0.7f, 3500, 800, 400);
    NoiseBurst(b, 0.05f, 0.08f, 0.4f, 2500, 0, 600);
    Thump(b, 0, 220, 90, 0.12f, 0.6f);
}

void WrongMatch(SynthBuffer& b) {
    // Each note is doubled 1.2% sharp, a roughness that suits an error sound. The second note is
    // three semitones below the first.
    for (const float detune : {1.0f, 1.012f}) {
        b.Add({.wave = W::Square, .duration = 0.1f, .freq = 233 * detune, .amp = 0.25f,
               .env = {.attack = 0.004f, .decay = 0.04f, .sustain = 0.7f, .release = 0.03f}, .lowpass = 1200});
        b.Add({.wave = W::Square, .start = 0.13f, .duration = 0.12f, .freq = 196 * detune, .amp = 0.25f,
               .env = {.attack = 0.004f, .decay = 0.04f, .sustain = 0.7f, .release = 0.06f}, .lowpass = 1200});
    }
}

void NoMatch(SynthBuffer& b) {
    const float notes[] = {76, 72, 69};
    for (int i = 0; i < 3; ++i) {
        const float len = i == 2 ? 0.3f : 0.12f;
        Held(b, W::Triangle, 0.18f * static_cast<float>(i), Hz(notes[i]), len, 0.45f);
        Held(b, W::Sine, 0.18f * static_cast<float>(i), Hz(notes[i] - 12), len, 0.25f);
    }
}

void AppearStriped(SynthBuffer& b) {
    b.Add({.wave = W::Sine, .duration = 0.3f, .freq = 600, .freqEnd = 1800, .sweep = 0.3f, .amp = 0.5f,
           .env = {.attack = 0.05f, .decay = 0.3f, .sustain = 0.0f, .release = 0.05f}, .vibratoHz = 12, .vibratoDepth = 0.4f});
    Sparkle(b, 0.2f, 86, 0.12f);
}

void AppearPackage(SynthBuffer& b) {
    b.Add({.wave = W::Sine, .duration = 0.2f, .freq = 260, .freqEnd = 620, .sweep = 0.1f, .amp = 0.6f, .env = Perc(0.2f)});
    // Exactly twice the sine's frequencies over the same sweep time, so it stays an octave above
    // during the glide.
    b.Add({.wave = W::Triangle, .duration = 0.15f, .freq = 520, .freqEnd = 1240, .sweep = 0.1f, .amp = 0.15f, .env = Perc(0.15f)});
}

void DestroyPackage(SynthBuffer& b) {
    Thump(b, 0, 160, 50, 0.3f, 0.8f);
    NoiseBurst(b, 0, 0.4f, 0.7f, 3000, 300, 60);
    b.Add({.wave = W::Sine, .duration = 0.08f, .freq = 500, .freqEnd = 200, .amp = 0.4f, .env = Perc(0.08f)});
}

void ColorBombExpl(SynthBuffer& b) {
    NoiseBurst(b, 0, 1.0f, 0.8f, 6000, 200, 40);
    Thump(b, 0, 100, 35, 0.6f, 0.8f);
    const float notes[] = {96, 91, 88, 84, 79, 76, 72};
    // A major arpeggio falling two octaves. The last note starts at 0.47 s, well inside the
    // one-second noise tail.
    for (int i = 0; i < 7; ++i) Pluck(b, W::Sine, 0.05f + 0.07f * static_cast<float>(i), Hz(notes[i]), 0.25f, 0.2f);
}

void SpinTick(SynthBuffer& b) {
    Pluck(b, W::Triangle, 0, 2600, 0.012f, 0.6f, 1800);
    NoiseBurst(b, 0, 0.006f, 0.3f, 0, 0, 1500);
}

// ---- hero-mode effects ----

void Pin(SynthBuffer& b) {
    NoiseBurst(b, 0, 0.1f, 0.4f, 9000, 0, 2500, 0.01f);
    b.Add({.wave = W::Triangle, .duration = 0.1f, .freq = 900, .freqEnd = 1500, .amp = 0.2f, .env = Perc(0.1f)});
    Bell(b, 0.08f, 1760, 0.2f, 0.4f);
}

void PinRefuse(SynthBuffer& b) {
    // Two equal dull knocks; the noise below goes with the first one only.
    for (const float at : {0.0f, 0.1f}) Pluck(b, W::Triangle, at, 180, 0.06f, 0.8f, 130, 900);
    NoiseBurst(b, 0, 0.03f, 0.3f, 800);
}

void Rock(SynthBuffer& b) {
    NoiseBurst(b, 0, 0.8f, 0.5f, 0, 0, 3000);
    Thump(b, 0.05f, 120, 60, 0.15f, 0.7f);
    NoiseBurst(b, 0.05f, 0.04f, 0.4f, 2500);
}

void Water(SynthBuffer& b) {
    b.Add({.wave = W::Noise, .duration = 0.3f, .amp = 0.25f, .env = {.attack = 0.05f, .decay = 0.3f, .sustain = 0.0f, .release = 0.1f},
           .lowpass = 1200});
    // Ten bubbles at random times in the first half second. Each draws one pitch f between 500 and
    // 1200 Hz and rises to 1.8 times it, so high and low bubbles bend by the same interval. The
    // latest is over by about 0.58 s of the 0.7 s clip.
    for (int i = 0; i < 10; ++i) {
        const float at = 0.5f * b.Random01();
        const float f = 500 + 700 * b.Random01();
        b.Add({.wave = W::Sine, .start = at, .duration = 0.06f, .freq = f, .freqEnd = f * 1.8f, .sweep = 0.04f,
               .amp = 0.3f + 0.2f * b.Random01(), .env = Perc(0.06f)});
    }
}

void LavaHiss(SynthBuffer& b) {
    // Two separate noise bands: a hiss between 2500 and 9000 Hz, and below it a rumble under 200
    // Hz that holds longer but fades faster.
    b.Add({.wave = W::Noise, .duration = 0.3f, .amp = 0.5f, .env = {.attack = 0.05f, .decay = 0.2f, .sustain = 0.6f, .release = 0.6f},
           .lowpass = 9000, .highpass = 2500});
    b.Add({.wave = W::Noise, .duration = 0.4f, .amp = 0.4f, .env = {.attack = 0.05f, .decay = 0.2f, .sustain = 0.5f, .release = 0.4f},
           .lowpass = 200});
}

void CoinDrop(SynthBuffer& b) {
    // Uneven gaps keep the coins from sounding like a steady beat. The level falls from 0.5 to 0.2
    // over the six hits while each pitch is drawn afresh.
    const float times[] = {0.0f, 0.07f, 0.13f, 0.22f, 0.3f, 0.42f};
    for (int i = 0; i < 6; ++i) {
        const float amp = 0.5f - 0.06f * static_cast<float>(i);
        Bell(b, times[i], 2200 + 1200 * b.Random01(), 0.25f, amp);
        NoiseBurst(b, times[i], 0.005f, amp * 0.5f, 0, 0, 4000);
    }
}

void Sword(SynthBuffer& b) {
    b.Add({.wave = W::Noise, .duration = 0.1f, .amp = 0.5f, .env = {.attack = 0.05f, .decay = 0.01f, .sustain = 1.0f, .release = 0.08f},
           .lowpass = 1000, .lowpassEnd = 6000, .highpass = 500});
    // The blade rings at 0.1 s, when the swing's noise starts to fade. Its partials are spaced
    // more closely than those of Bell, and the higher ones die sooner.
    Pluck(b, W::Sine, 0.1f, 2637, 0.4f, 0.4f);
    Pluck(b, W::Sine, 0.1f, 3980, 0.25f, 0.2f);
    Pluck(b, W::Sine, 0.1f, 5200, 0.12f, 0.08f);
}

void EnemyHit(SynthBuffer& b) {
    Thump(b, 0, 200, 55, 0.12f, 0.9f);
    NoiseBurst(b, 0, 0.05f, 0.5f, 2000);
}

void PrincessDie(SynthBuffer& b) {
    // Both waves make the same one-octave fall; the sine strengthens the fundamental of the
    // triangle.
    for (const W w : {W::Triangle, W::Sine})
        b.Add({.wave = w, .duration = 0.8f, .freq = 392, .freqEnd = 196, .amp = 0.45f,
               .env = {.attack = 0.02f, .decay = 0.1f, .sustain = 0.8f, .release = 0.2f}, .vibratoHz = 5, .vibratoDepth = 0.3f});
}

void LevelPass(SynthBuffer& b) {
    const std::pair<float, float> lead[] = {{0.0f, 67}, {0.1f, 72}, {0.2f, 76}, {0.3f, 79}};
    for (const auto& [at, m] : lead) Held(b, W::Square, at, Hz(m), 0.07f, 0.2f, 4500);
    // The run pauses after 0.3 s, then the top note arrives at 0.5 s over a chord and a low bass
    // note.
    Held(b, W::Square, 0.5f, Hz(84), 0.7f, 0.2f, 4500, 0.2f);
    for (const float m : {72.0f, 76.0f, 79.0f}) Held(b, W::Triangle, 0.5f, Hz(m), 0.7f, 0.15f);
    Held(b, W::Triangle, 0.5f, Hz(48), 0.7f, 0.3f);
    Sparkle(b, 0.55f, 84, 0.1f);
}

void LevelFail(SynthBuffer& b) {
    const float notes[] = {72, 71, 70};
    for (int i = 0; i < 3; ++i) {
        Held(b, W::Triangle, 0.22f * static_cast<float>(i), Hz(notes[i]), 0.14f, 0.4f);
        Held(b, W::Sine, 0.22f * static_cast<float>(i), Hz(notes[i] - 12), 0.14f, 0.25f);
    }
    // After three semitone steps down to 70, the tune drops three more semitones to 67 and holds
    // it with vibrato, doubled an octave lower.
    Held(b, W::Triangle, 0.66f, Hz(67), 0.5f, 0.4f, 0, 0.3f);
    Held(b, W::Sine, 0.66f, Hz(55), 0.5f, 0.25f, 0, 0.3f);
}

// One effect: its clip name, the buffer length in seconds, the level handed to Finish, and the
// function that fills the buffer. make is a plain function pointer, so a lambda in the table
// cannot capture anything.
struct Recipe {
    const char* name;
    float seconds;
    float peak;
    void (*make)(SynthBuffer&);
};

// Peaks sit well below full scale: the settings store +1 dB for "on", and several effects overlap.
const Recipe kRecipes[] = {
    {"click", 0.08f, 0.6f, Click},
    {"swish_1", 0.32f, 0.5f, [](SynthBuffer& b) { Swish(b, 600, 5000); }},
    {"swish_2", 0.32f, 0.5f, [](SynthBuffer& b) { Swish(b, 5000, 700); }},
    {"drop_1", 0.12f, 0.55f, [](SynthBuffer& b) { Drop(b, 1.0f); }},
    {"drop_2", 0.12f, 0.55f, [](SynthBuffer& b) { Drop(b, 0.9f); }},
    {"drop_3", 0.12f, 0.55f, [](SynthBuffer& b) { Drop(b, 1.12f); }},
    {"alert", 0.45f, 0.6f, Alert},
    {"timeOut", 0.6f, 0.6f, TimeOut},
    {"star_1", 0.8f, 0.7f, [](SynthBuffer& b) { Star(b, 84); }},
    {"star_2", 0.8f, 0.7f, [](SynthBuffer& b) { Star(b, 88); }},
    {"star_3", 0.8f, 0.7f, [](SynthBuffer& b) { Star(b, 91); }},
    {"gameOver_1", 1.3f, 0.65f, GameOverShort},
    {"gameOver_2", 1.4f, 0.65f, GameOverLong},
    {"cash", 0.45f, 0.55f, Cash},
    {"destroy_1", 0.2f, 0.6f, [](SynthBuffer& b) { Destroy(b, 1.0f); }},
    {"destroy_2", 0.2f, 0.6f, [](SynthBuffer& b) { Destroy(b, 1.12f); }},
    {"destroy_3", 0.2f, 0.6f, [](SynthBuffer& b) { Destroy(b, 1.26f); }},
    {"destroy_4", 0.2f, 0.6f, [](SynthBuffer& b) { Destroy(b, 1.41f); }},
    {"boostBomb", 1.1f, 0.85f, BoostBomb},
    {"boostColorReplace", 0.8f, 0.65f, BoostColorReplace},
    {"explosion", 0.7f, 0.8f, ExplosionMedium},
    {"explosion2", 0.5f, 0.8f, ExplosionShort},
    {"getStarIngr", 0.6f, 0.6f, GetStarIngr},
    {"strippedExplosion", 0.5f, 0.75f, StrippedExplosion},
    {"complete_1", 0.9f, 0.7f, CompleteShort},
    {"complete_2", 1.65f, 0.75f, CompleteLong},
    {"block_destroy", 0.3f, 0.7f, BlockDestroy},
    {"wrongMatch", 0.35f, 0.55f, WrongMatch},
    {"noMatch", 0.8f, 0.6f, NoMatch},
    {"appearStipedColorBomb", 0.45f, 0.55f, AppearStriped},
    {"appearPackage", 0.3f, 0.6f, AppearPackage},
    {"destroyPackage", 0.5f, 0.8f, DestroyPackage},
    {"colorBombExpl", 1.2f, 0.85f, ColorBombExpl},
    {"spinTick", 0.04f, 0.5f, SpinTick},
    {"_pin", 0.32f, 0.6f, Pin},
    {"_pinRefuse", 0.22f, 0.6f, PinRefuse},
    {"_rock", 0.9f, 0.7f, Rock},
    {"_water", 0.7f, 0.6f, Water},
    {"_lavaHiss", 1.0f, 0.55f, LavaHiss},
    {"_coinDrop1", 0.75f, 0.6f, CoinDrop},
    {"_sword", 0.55f, 0.65f, Sword},
    {"_enemyHit", 0.2f, 0.75f, EnemyHit},
    {"_princessDie", 1.05f, 0.6f, PrincessDie},
    {"_levelPass", 1.35f, 0.75f, LevelPass},
    {"_levelFail", 1.25f, 0.65f, LevelFail},
};

// FNV-1a hash of the name, so an effect gets the same random details on each render and a renamed
// one gets different ones. The cast keeps characters above 127 from being sign-extended where char
// is signed, and the multiplication wraps as unsigned arithmetic.
std::uint32_t Seed(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (const char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

// Apart from music, an entry here works only if the recipes include its name followed by _1.
const std::vector<std::string> kLists = {"swish", "drop", "star", "gameOver", "destroy", "complete", "music"};

}  // namespace

const std::vector<std::string>& SoundSynth::ClipNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const Recipe& r : kRecipes) all.emplace_back(r.name);
        for (const std::string& m : MusicSynth::TrackNames()) all.push_back(m);
        return all;
    }();
    return names;
}

const std::vector<std::string>& SoundSynth::ListNames() { return kLists; }

// Music is handled first because its tracks are not simply numbered: a search for music_1 would
// find nothing. An unknown list gives an empty result.
std::vector<std::string> SoundSynth::ListMembers(std::string_view list) {
    if (list == "music") return MusicSynth::TrackNames();
    std::vector<std::string> members;
    if (std::find(kLists.begin(), kLists.end(), list) == kLists.end()) return members;
    // Counts up until a name is missing, so numbering must start at 1 and have no gaps. For star
    // it finds star_1 to star_3 and stops at star_4.
    for (int i = 1;; ++i) {
        std::string name = std::string(list) + "_" + std::to_string(i);
        if (!Has(name)) break;
        members.push_back(std::move(name));
    }
    return members;
}

bool SoundSynth::Has(std::string_view name) {
    const auto& names = ClipNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Renders anew on each call, so a caller that plays a sound often should keep the clip. Effects
// come out mono and music stereo; a name known to neither gives null.
std::shared_ptr<AudioClip> SoundSynth::Make(std::string_view name) {
    for (const Recipe& r : kRecipes) {
        if (name != r.name) continue;
        SynthBuffer buffer(r.seconds, 1, Seed(name));
        r.make(buffer);
        buffer.Finish(r.peak);
        return buffer.ToClip(std::string(name));
    }
    return MusicSynth::Make(name);
}

}  // namespace engine
