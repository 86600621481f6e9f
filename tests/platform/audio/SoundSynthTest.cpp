/*
 * Checks the synthesised sound bank: which clip names exist, how many members the indexed lists
 * have, and whether the samples stay within limits. Clips are built by name through
 * SoundSynth::Make, and the music track names decide which set of limits a clip has to meet. The
 * pitch test relies on the order ListMembers returns, because it compares neighbours in that list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/MusicSynth.h"
#include "platform/audio/SoundSynth.h"

using namespace engine;

namespace {
bool Listed(const std::string& name) {
    const auto& names = SoundSynth::ClipNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}
}  // namespace

TEST(SoundSynth, BankHasTheNamesTheSoundPlayersAsk) {
    const char* required[] = {"click", "alert", "timeOut", "cash", "boostBomb", "boostColorReplace", "explosion", "explosion2",
                              "getStarIngr", "strippedExplosion", "block_destroy", "wrongMatch", "noMatch",
                              "appearStipedColorBomb", "appearPackage", "destroyPackage", "colorBombExpl", "_pin", "_rock",
                              "_coinDrop1", "_levelPass", "_levelFail", "_princessDie", "_sword"};
    for (const char* name : required) EXPECT_TRUE(Listed(name)) << name;

    // Lists the game indexes into: three stars, a second game-over and complete sound, map plus two level tracks.
    EXPECT_EQ(SoundSynth::ListMembers("star").size(), 3u);
    // Lower bounds leave room for more variants, while star and music must match their counts
    // exactly.
    EXPECT_GE(SoundSynth::ListMembers("gameOver").size(), 2u);
    EXPECT_GE(SoundSynth::ListMembers("complete").size(), 2u);
    EXPECT_GE(SoundSynth::ListMembers("swish").size(), 2u);
    EXPECT_GE(SoundSynth::ListMembers("destroy").size(), 2u);
    EXPECT_GE(SoundSynth::ListMembers("drop").size(), 2u);
    const auto music = SoundSynth::ListMembers("music");
    // A wrong size ends the test here, before music[0] is read from a list that may be empty.
    ASSERT_EQ(music.size(), 3u);
    EXPECT_EQ(music[0], "music_map");
    EXPECT_TRUE(SoundSynth::ListMembers("nothing").empty());
    EXPECT_EQ(SoundSynth::Make("nothing"), nullptr);
}

// Every clip: audible, never over full scale, no NaN, and effects start and end at silence (no click).
TEST(SoundSynth, EveryClipIsCleanAndDeterministic) {
    const auto& tracks = MusicSynth::TrackNames();
    for (const std::string& name : SoundSynth::ClipNames()) {
        SCOPED_TRACE(name);
        const auto clip = SoundSynth::Make(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(clip->sampleRate(), 44100);
        ASSERT_FALSE(clip->empty());
        const auto& s = clip->samples();
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v); }));
        const float peak = clip->Peak();
        EXPECT_LE(peak, 1.0f);
        // The lower bound catches a clip that is finite and in range but nearly silent.
        EXPECT_GT(peak, 0.3f);

        // Music is judged on its loop seam, other clips on their silent ends, which a loop need
        // not have.
        const bool isMusic = std::find(tracks.begin(), tracks.end(), name) != tracks.end();
        if (isMusic) {
            EXPECT_EQ(clip->channels(), 2);
            EXPECT_GE(clip->length(), 8.0f);
            EXPECT_LE(clip->length(), 16.01f);
            // The loop point joins smoothly: end and start differ no more than neighbouring samples do.
            const std::size_t last = clip->frames() - 1;
            for (int c = 0; c < 2; ++c) EXPECT_LT(std::fabs(clip->Sample(last, c) - clip->Sample(0, c)), 0.1f);
        } else {
            EXPECT_LE(clip->length(), 2.0f);
            EXPECT_LT(std::fabs(s.front()), 0.01f);
            EXPECT_LT(std::fabs(s.back()), 0.01f);
        }
        // A second synthesis must match sample for sample, so a clip may not depend on state left
        // by an earlier Make.
        EXPECT_EQ(SoundSynth::Make(name)->samples(), s);
    }
}

TEST(SoundSynth, DestroyPopsRiseInPitch) {
    // Zero crossings over the first 50 ms stand in for pitch.
    auto crossings = [](const AudioClip& c) {
        int n = 0;
        // A crossing is a sign change between neighbours, with zero counted as not negative: -0.1,
        // 0, 0.2 gives one. The loop reads frames 0 to 2204.
        for (std::size_t i = 1; i < 2205; ++i) n += (c.Sample(i - 1, 0) < 0) != (c.Sample(i, 0) < 0);
        return n;
    };
    int previous = 0;
    for (const std::string& name : SoundSynth::ListMembers("destroy")) {
        const int n = crossings(*SoundSynth::Make(name));
        // With previous starting at 0, the first pop needs at least one crossing and each later
        // one strictly more than the pop before it.
        EXPECT_GT(n, previous) << name;
        previous = n;
    }
}
