/*
 * Checks the volume arithmetic without playing anything. Parameters are stored in decibels under
 * exact names, turned into linear gains, and multiplied with the source's own volume. The scale
 * has a floor at -80 dB, which stands for true silence.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/engine/Debug.h"

using namespace engine;

// Gain is 10^(dB / 20), so -6 dB gives 10^-0.3 = 0.501.
TEST(AudioMixer, DecibelsToGain) {
    struct Case {
        float db;
        float gain;
    };
    const Case cases[] = {{0.0f, 1.0f}, {-6.0f, 0.501f}, {-20.0f, 0.1f}, {1.0f, 1.122f}, {-80.0f, 0.0f}, {-120.0f, 0.0f}};
    for (const Case& c : cases) EXPECT_NEAR(AudioMixer::DecibelsToGain(c.db), c.gain, 1e-3f) << c.db << " dB";
    // The plain formula would give 0.0001 here, which the tolerance above lets through, so the
    // floor needs an exact check.
    EXPECT_EQ(AudioMixer::DecibelsToGain(-80.0f), 0.0f);  // exactly silent, not merely quiet
    EXPECT_NEAR(AudioMixer::GainToDecibels(0.5f), -6.02f, 0.01f);
    // The logarithm of zero is minus infinity; the floor is returned in its place.
    EXPECT_EQ(AudioMixer::GainToDecibels(0.0f), -80.0f);
}

TEST(AudioMixer, ExposedParametersSetAndRead) {
    AudioMixer mixer;
    // An unlikely start value exposes a read that reports success without writing.
    float value = 123.0f;
    for (const auto name : {"MasterVolume", "SoundVolume", "MusicVolume"}) {
        ASSERT_TRUE(mixer.GetFloat(name, value)) << name;
        EXPECT_EQ(value, 0.0f);
    }
    // The settings screens store 1 for on and -80 for off and read the same numbers back.
    EXPECT_TRUE(mixer.SetFloat("SoundVolume", 1.0f));
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -80.0f));
    ASSERT_TRUE(mixer.GetFloat("SoundVolume", value));
    EXPECT_EQ(value, 1.0f);
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", value));
    EXPECT_EQ(value, -80.0f);
    EXPECT_EQ(mixer.GroupGain(AudioGroup::Music), 0.0f);
    EXPECT_NEAR(mixer.GroupGain(AudioGroup::Sound), 1.122f, 1e-3f);

    // Out of range values are held at the ends.
    mixer.SetFloat("MasterVolume", -500.0f);
    mixer.GetFloat("MasterVolume", value);
    EXPECT_EQ(value, -80.0f);
}

TEST(AudioMixer, UnknownParameterOrBadValueIsRefused) {
    AudioMixer mixer;
    LogCapture log;
    // A refused read must leave the caller's variable as it was.
    float value = 7.0f;
    EXPECT_FALSE(mixer.GetFloat("Volume", value));
    EXPECT_EQ(value, 7.0f);
    EXPECT_FALSE(mixer.SetFloat("soundvolume", 0.0f));  // names are exact
    EXPECT_TRUE(log.Contains("soundvolume", LogLevel::Warning));
    // NaN compares false with both limits, so clamping alone need not stop it. The stored 0 must
    // survive.
    EXPECT_FALSE(mixer.SetFloat("SoundVolume", std::nanf("")));
    mixer.GetFloat("SoundVolume", value);
    EXPECT_EQ(value, 0.0f);
}

TEST(AudioMixer, EffectiveVolumeIsSourceTimesGroupTimesMaster) {
    AudioMixer mixer;
    mixer.SetFloat("MasterVolume", -6.0f);
    mixer.SetFloat("SoundVolume", -20.0f);
    mixer.SetFloat("MusicVolume", 0.0f);
    // 0.5 * 0.1 * 0.50119 is about 0.025: the decibel values become gains first and are then
    // multiplied.
    EXPECT_NEAR(mixer.EffectiveVolume(AudioGroup::Sound, 0.5f), 0.5f * 0.1f * 0.50119f, 1e-4f);
    EXPECT_NEAR(mixer.EffectiveVolume(AudioGroup::Music, 0.8f), 0.8f * 0.50119f, 1e-4f);
    mixer.SetFloat("MasterVolume", -80.0f);
    EXPECT_EQ(mixer.EffectiveVolume(AudioGroup::Music, 1.0f), 0.0f);
}
