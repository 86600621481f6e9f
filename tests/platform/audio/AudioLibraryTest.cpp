/*
 * Checks how a sound name turns into a clip: a file in the sounds folder comes first, then the
 * built-in synthesised sound, then null with a warning. The library is used through static calls,
 * so its folder and cached clips outlive a single test. The fixture therefore gives each test an
 * empty folder and a cleared cache, and a test writes its file before it first asks for that name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/SoundSynth.h"
#include "platform/engine/Debug.h"

using namespace engine;

namespace {

class AudioLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder carries the test's name, so differently named tests running side by side do
        // not share files.
        dir = std::filesystem::temp_directory_path() /
              ("gf_sounds_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Removes what an aborted earlier run may have left behind.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        AudioLibrary::SetSoundsDirectory(dir);
        // A clip cached by an earlier test would otherwise hide the file this test writes.
        AudioLibrary::Clear();
    }
    void TearDown() override {
        AudioLibrary::Clear();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

}  // namespace

TEST_F(AudioLibraryTest, SynthesisesOnceAndShares) {
    const auto a = AudioLibrary::Get("click");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(AudioLibrary::Get("click"), a);
    const auto stars = AudioLibrary::GetList("star");
    ASSERT_EQ(stars.size(), 3u);
    EXPECT_EQ(stars[2]->name(), "star_3");
}

TEST_F(AudioLibraryTest, UnknownNameWarnsOnceAndGivesNull) {
    LogCapture log;
    EXPECT_EQ(AudioLibrary::Get("noSuchSound"), nullptr);
    EXPECT_EQ(AudioLibrary::Get("noSuchSound"), nullptr);
    // Two lookups, one warning: the miss is remembered.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("noSuchSound"));
    EXPECT_TRUE(AudioLibrary::GetList("noSuchList").empty());
    // Names that reach outside the sounds folder are never looked up as files.
    EXPECT_EQ(AudioLibrary::Get("../click"), nullptr);
    EXPECT_EQ(AudioLibrary::Get(""), nullptr);
}

TEST_F(AudioLibraryTest, FileInSoundsFolderReplacesTheBuiltInSound) {
    // A designer's 22 kHz stereo file: converted to the game's float 44100 Hz.
    const AudioClip source("x", 2, 22050, std::vector<float>(2 * 2205, 0.25f));
    ASSERT_TRUE(source.SaveWav(dir / "click.wav"));
    const auto clip = AudioLibrary::Get("click");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "click");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->sampleRate(), 44100);
    EXPECT_NEAR(clip->length(), 0.1f, 0.002f);
    EXPECT_NEAR(clip->Sample(100, 1), 0.25f, 0.01f);

    // A file may also add a sound the bank does not have.
    ASSERT_TRUE(source.SaveWav(dir / "designerOnly.wav"));
    EXPECT_NE(AudioLibrary::Get("designerOnly"), nullptr);
}

TEST_F(AudioLibraryTest, BrokenFileIsNamedAndTheBuiltInSoundIsUsed) {
    // The temporary stream closes at the end of the statement, so the text is on disk before Get
    // reads it.
    std::ofstream(dir / "cash.wav") << "not a wave file";
    LogCapture log;
    const auto clip = AudioLibrary::Get("cash");
    ASSERT_NE(clip, nullptr);
    // Comparing with a second synthesis works only as long as Make gives the same samples each
    // time.
    EXPECT_EQ(clip->samples(), SoundSynth::Make("cash")->samples());
    EXPECT_TRUE(log.Contains((dir / "cash.wav").string(), LogLevel::Error));
}

TEST_F(AudioLibraryTest, CompressedFileWithoutDeviceFallsBackToBuiltIn) {
    std::ofstream(dir / "alert.ogg") << "OggS";
    LogCapture log;
    EXPECT_NE(AudioLibrary::Get("alert"), nullptr);
    EXPECT_TRUE(log.Contains("alert.ogg", LogLevel::Warning));
}
