/*
 * Tests playback on the silent backend, where time moves only through Update, so voice lifetimes
 * can be checked exactly and without a sound card. Sources and one-shots start voices, the played
 * log records each start, and the mixer's parameters scale what is heard. The last tests feed the
 * voice table directly and inspect the samples it mixes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Debug.h"

using namespace engine;

namespace {

// A clip of `seconds` of a steady tone at `level`.
AudioClipPtr Tone(const char* name, float seconds, float level = 0.5f) {
    std::vector<float> s(static_cast<std::size_t>(seconds * AudioClip::kSampleRate));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = level * std::sin(static_cast<float>(i) * 0.05f);
    return std::make_shared<AudioClip>(name, 1, AudioClip::kSampleRate, std::move(s));
}

// Each test gets a new system, so the clock starts at 0 and log numbering at 1. The clip lengths,
// 0.5 s and 1 s, are what the Update steps in the tests are measured against.
class HeadlessAudio : public ::testing::Test {
protected:
    AudioSystem audio{AudioBackendKind::Null};
    AudioClipPtr pop = Tone("pop", 0.5f);
    AudioClipPtr loop = Tone("loop", 1.0f);
};

}  // namespace

TEST_F(HeadlessAudio, OneShotsOfOneClipOverlapAndAreLogged) {
    EXPECT_TRUE(audio.IsHeadless());
    const VoiceId a = audio.PlayOneShot(pop, 1.0f);
    audio.Update(0.1f);
    const VoiceId b = audio.PlayOneShot(pop, 0.5f);
    const VoiceId c = audio.PlayOneShot(pop, 0.25f, AudioGroup::Music);
    EXPECT_TRUE(audio.IsPlaying(a) && audio.IsPlaying(b) && audio.IsPlaying(c));
    EXPECT_EQ(audio.ActiveVoices(), 3u);

    const auto& log = audio.PlayedLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].clip, "pop");
    EXPECT_EQ(log[0].sequence, 1u);
    EXPECT_EQ(log[2].sequence, 3u);
    EXPECT_DOUBLE_EQ(log[0].time, 0.0);
    EXPECT_NEAR(log[1].time, 0.1, 1e-6);
    EXPECT_EQ(log[1].volume, 0.5f);
    EXPECT_EQ(log[2].group, AudioGroup::Music);
    EXPECT_TRUE(log[0].oneShot);
    EXPECT_FALSE(log[0].loop);

    // The first ends at 0.5 s of game time, the others 0.1 s later.
    audio.Update(0.41f);
    EXPECT_FALSE(audio.IsPlaying(a));
    EXPECT_TRUE(audio.IsPlaying(b));
    audio.Update(0.1f);
    EXPECT_EQ(audio.ActiveVoices(), 0u);

    audio.ClearPlayedLog();
    EXPECT_TRUE(audio.PlayedLog().empty());
}

TEST_F(HeadlessAudio, LoopingSourcePlaysUntilStopped) {
    AudioSourceState music;
    music.clip = loop;
    music.loop = true;
    music.group = AudioGroup::Music;
    audio.Play(music);
    for (int i = 0; i < 50; ++i) audio.Update(0.1f);  // five loops round
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_NEAR(audio.PlaybackTime(music.voice), 0.0f, 0.01f);
    // Going round again is not a new start, so five loops leave one entry.
    ASSERT_EQ(audio.PlayedLog().size(), 1u);
    EXPECT_TRUE(audio.PlayedLog()[0].loop);

    audio.Stop(music);
    EXPECT_FALSE(audio.IsPlaying(music));
    // 0 is the id for no voice, and Stop resets the source to it.
    EXPECT_EQ(music.voice, 0u);
    audio.Stop(music);  // stopping twice is harmless
}

TEST_F(HeadlessAudio, SourcePlayRestartsAndClipChangeStops) {
    AudioSourceState source;
    source.clip = pop;
    audio.Play(source);
    // Kept aside because the next Play overwrites the source's voice id.
    const VoiceId first = source.voice;
    audio.Update(0.3f);
    audio.Play(source);  // restart from the top, not a second voice
    EXPECT_FALSE(audio.IsPlaying(first));
    EXPECT_EQ(audio.ActiveVoices(), 1u);
    audio.Update(0.3f);
    // 0.6 s have passed since the first Play, longer than the clip, so the source can still be
    // playing only because the second Play began again at the top.
    EXPECT_TRUE(audio.IsPlaying(source));

    audio.SetClip(source, loop);
    EXPECT_FALSE(audio.IsPlaying(source));
    EXPECT_EQ(source.clip, loop);
    audio.SetClip(source, loop);  // same clip: nothing happens
    audio.Play(source);
    EXPECT_EQ(audio.PlayedLog().back().clip, "loop");

    // One-shots through a source overlap its own voice and are not tracked by it.
    source.volume = 0.5f;
    // Passes the changed fields on to the voice that is already playing.
    audio.Apply(source);
    const VoiceId shot = audio.PlayOneShot(source, pop, 0.5f);
    EXPECT_TRUE(audio.IsPlaying(shot));
    EXPECT_NE(shot, source.voice);
    // The source's volume scales the one-shot's: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(audio.PlayedLog().back().volume, 0.25f);
}

TEST_F(HeadlessAudio, EffectiveVolumeFollowsSourceGroupAndMaster) {
    AudioSourceState music;
    music.clip = loop;
    music.loop = true;
    music.group = AudioGroup::Music;
    music.volume = 0.8f;
    audio.Mixer().SetFloat("MasterVolume", -6.0f);
    audio.Play(music);
    const VoiceId fx = audio.PlayOneShot(pop, 0.5f);
    EXPECT_NEAR(audio.EffectiveVolume(music.voice), 0.8f * 0.50119f, 1e-4f);
    EXPECT_NEAR(audio.PlayedLog().back().effectiveVolume, 0.5f * 0.50119f, 1e-4f);

    // Music switched off: the track keeps running silently, sounds are untouched.
    audio.Mixer().SetFloat("MusicVolume", -80.0f);
    // Silence must not end the voice, or switching music back on would find no track to resume.
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_EQ(audio.EffectiveVolume(music.voice), 0.0f);
    EXPECT_NEAR(audio.EffectiveVolume(fx), 0.5f * 0.50119f, 1e-4f);

    // Music goes back to full gain first, so the zero checked below can come only from mute.
    audio.Mixer().SetFloat("MusicVolume", 0.0f);
    music.mute = true;
    audio.Apply(music);
    EXPECT_EQ(audio.EffectiveVolume(music.voice), 0.0f);
    EXPECT_TRUE(audio.IsPlaying(music));
}

// Duration is clip length divided by pitch: the 0.5 s clip lasts 0.25 s at pitch 2 and 1 s at
// pitch 0.5. The updates bring the clock to 0.3, 0.9 and 1.1 s, on either side of those ends.
TEST_F(HeadlessAudio, PitchChangesHowLongAVoiceLasts) {
    const VoiceId fast = audio.PlayOneShot(pop, 1.0f, AudioGroup::Sound, 2.0f);
    const VoiceId slow = audio.PlayOneShot(pop, 1.0f, AudioGroup::Sound, 0.5f);
    EXPECT_EQ(audio.PlayedLog()[0].pitch, 2.0f);
    audio.Update(0.3f);
    EXPECT_FALSE(audio.IsPlaying(fast));
    audio.Update(0.6f);
    EXPECT_TRUE(audio.IsPlaying(slow));
    audio.Update(0.2f);
    EXPECT_FALSE(audio.IsPlaying(slow));
}

TEST_F(HeadlessAudio, MissingClipWarnsAndPlaysNothing) {
    LogCapture log;
    AudioSourceState empty;
    audio.Play(empty);
    EXPECT_EQ(audio.PlayOneShot(nullptr), 0u);
    EXPECT_EQ(audio.PlayOneShot(std::make_shared<AudioClip>()), 0u);
    // One each for a source without a clip, a null clip and a clip without samples.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
    EXPECT_TRUE(audio.PlayedLog().empty());
    EXPECT_FALSE(audio.IsPlaying(empty));
}

TEST_F(HeadlessAudio, FullVoiceTableGivesUpOldestOneShotNotTheMusic) {
    AudioSourceState music;
    music.clip = loop;
    music.loop = true;
    audio.Play(music);
    std::vector<VoiceId> shots;
    // With the music this asks for four voices more than the table holds, so the four oldest shots
    // have to go. No Update runs in between, so age here means order of starting, not time played.
    for (int i = 0; i < VoiceMixer::kMaxVoices + 3; ++i) shots.push_back(audio.PlayOneShot(pop));
    EXPECT_EQ(audio.ActiveVoices(), static_cast<std::size_t>(VoiceMixer::kMaxVoices));
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_FALSE(audio.IsPlaying(shots.front()));
    EXPECT_TRUE(audio.IsPlaying(shots.back()));
}

TEST(AudioSystemLifetime, FirstSystemIsTheInstanceWhileAlive) {
    // Holds only if no earlier test has left a system alive.
    EXPECT_EQ(AudioSystem::Instance(), nullptr);
    {
        AudioSystem first(AudioBackendKind::Null);
        // A later system does not take over the instance. It is also destroyed before the first,
        // as locals go in reverse order.
        AudioSystem second(AudioBackendKind::Null);
        EXPECT_EQ(AudioSystem::Instance(), &first);
    }
    EXPECT_EQ(AudioSystem::Instance(), nullptr);
}

TEST(AudioSystemDevice, FallsBackToSilentWithOneWarningWhenNoDeviceOpens) {
    // Must exist before the system, since the fallback warning comes while that is being
    // constructed.
    LogCapture log;
    AudioSystem audio(AudioBackendKind::Device);
    // The outcome depends on the machine, so the test is skipped where a device does open.
    if (!audio.IsHeadless()) GTEST_SKIP() << "a sound device is present; nothing to fall back from";
    EXPECT_EQ(audio.BackendName(), "null");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    // After the fallback, playing still hands out voice ids and fills the log.
    EXPECT_NE(audio.PlayOneShot(Tone("x", 0.1f)), 0u);
    EXPECT_EQ(audio.PlayedLog().size(), 1u);
}

// The device path mixes through the same voice table; check what it would send to the card.
TEST(VoiceMixerOutput, MixesAtEffectiveGainAndNeverExceedsFullScale) {
    AudioMixer mixer;
    mixer.SetFloat("SoundVolume", -6.0f);
    VoiceMixer voices;
    // A constant level makes every mixed sample equal to the gain product, whatever the position
    // in the clip.
    const auto clip = std::make_shared<AudioClip>("dc", 1, AudioClip::kSampleRate, std::vector<float>(4410, 0.5f));
    VoiceParams p;
    p.clip = clip;
    p.volume = 0.5f;
    voices.Start(p);
    // 256 stereo frames, interleaved: indices 100 and 101 are the left and right side of frame 50.
    std::vector<float> out(2 * 256);
    voices.Mix(out.data(), 256, mixer);
    EXPECT_NEAR(out[100], 0.5f * 0.5f * 0.50119f, 1e-4f);
    EXPECT_NEAR(out[101], out[100], 1e-6f);  // mono goes to both sides

    // Many loud voices at once bend below full scale instead of clipping.
    mixer.SetFloat("SoundVolume", 6.0f);
    p.volume = 1.0f;
    // Each of these adds about 0.5 * 1.995 = 1.0 at +6 dB, so a plain sum would lie far beyond
    // full scale.
    for (int i = 0; i < 20; ++i) voices.Start(p);
    voices.Mix(out.data(), 256, mixer);
    for (const float s : out) EXPECT_LE(std::fabs(s), 1.0f);
}

TEST(VoiceMixerOutput, StopFadesOutInsteadOfCutting) {
    AudioMixer mixer;
    VoiceMixer voices;
    // Far longer than the two blocks of 512 frames, so the clip cannot run out by itself and be
    // mistaken for the fade.
    const auto clip = std::make_shared<AudioClip>("dc", 1, AudioClip::kSampleRate, std::vector<float>(44100, 0.8f));
    VoiceParams p;
    p.clip = clip;
    const VoiceId id = voices.Start(p);
    std::vector<float> out(2 * 512);
    voices.Mix(out.data(), 512, mixer);
    voices.Stop(id);
    // The voice counts as stopped at once, although the next Mix still has its fade to play.
    EXPECT_FALSE(voices.IsPlaying(id));
    voices.Mix(out.data(), 512, mixer);
    float largestStep = 0.0f;
    // Compares neighbouring frames of the left channel. An even fade from 0.8 over the block moves
    // about 0.0016 per frame, while a cut would show up as one step of 0.8.
    for (int i = 1; i < 512; ++i) largestStep = std::max(largestStep, std::fabs(out[i * 2] - out[(i - 1) * 2]));
    // The loop above starts at frame 1 and cannot see a jump between the two blocks; this check
    // covers that seam.
    EXPECT_GT(out[0], 0.7f);       // picks up where it was
    EXPECT_LT(largestStep, 0.01f); // no jump to silence
    EXPECT_EQ(out[2 * 511], 0.0f); // and silent by the end of the block
}
