/*
 * Plays and decodes short clips through an AudioSystem to check that voices finish, WAV files load
 * and a second system falls back to headless. The fixture picks SDL's driver through an
 * environment variable, which has to be set before a test body builds its AudioSystem. Both tests
 * skip when the device cannot be opened.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Debug.h"

using namespace engine;

namespace {
// SDL's silent "dummy" driver runs the real device path (mixer thread, callback) with no sound card.
class DummyDevice : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
};
}  // namespace

TEST_F(DummyDevice, VoicesEndInRealTimeAndWavDecodesThroughTheMixer) {
    AudioSystem audio(AudioBackendKind::Device);
    if (audio.IsHeadless()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    EXPECT_EQ(audio.BackendName(), "sdl-mixer");
    EXPECT_TRUE(audio.PlayedLog().empty());

    const auto clip = std::make_shared<AudioClip>("short", 1, AudioClip::kSampleRate, std::vector<float>(2205, 0.1f));
    const VoiceId v = audio.PlayOneShot(clip);
    ASSERT_NE(v, 0u);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The device drains the voice on its own time, so the test polls; the deadline turns a stalled
    // device into a failure instead of a hang.
    while (audio.IsPlaying(v) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(audio.IsPlaying(v)) << "the device never pulled the voice to its end";

    const auto file = std::filesystem::temp_directory_path() / "gf_audio_decode.wav";
    ASSERT_TRUE(AudioClip("tone", 1, 22050, std::vector<float>(2205, 0.5f)).SaveWav(file));
    const auto decoded = audio.Decode(file, "tone");
    std::filesystem::remove(file);
    ASSERT_NE(decoded, nullptr);
    // The mono file comes back with two channels, while 2205 frames at 22050 Hz still last 0.1 s.
    EXPECT_EQ(decoded->channels(), 2);
    EXPECT_NEAR(decoded->length(), 0.1f, 0.005f);
    EXPECT_NEAR(decoded->Sample(500, 0), 0.5f, 0.01f);
}

TEST_F(DummyDevice, OnlyOneSystemHoldsTheDevice) {
    AudioSystem first(AudioBackendKind::Device);
    if (first.IsHeadless()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    LogCapture log;
    AudioSystem second(AudioBackendKind::Device);
    EXPECT_TRUE(second.IsHeadless());
    EXPECT_TRUE(log.Contains("already in use", LogLevel::Warning));
}
