// The effects player (named clips, limited playback, its seam), the music player's track changes and
// the mixer volumes taken from the stored settings; and a recording of what reaches a sound device.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "core/ISoundEffects.h"
#include "match3/core/LevelManager.h"
#include "match3/sound/ButtonClickSound.h"
#include "match3/sound/MusicBase.h"
#include "match3/sound/SoundBase.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioModule.h"
#include "platform/engine/AllEngine.h"
#include "platform/store/PlayerPrefs.h"

namespace {

using namespace Glintfield::Scripts;
using Core::LevelManager;
using Core::MusicBase;
using Core::SoundBase;
using engine::PlayerPrefs;

// Owns an engine with sound for one test. The players are built through Effects() and Music(), not
// in the constructor, so that a test can store settings before a player reads them.
class SoundPlayers : public ::testing::Test {
protected:
    // The backend kind is a parameter so that a derived fixture can ask for a real device.
    // Settings are switched to memory before they are deleted, which gives each test an empty
    // store.
    explicit SoundPlayers(engine::AudioBackendKind kind = engine::AudioBackendKind::Null)
        : engine(engine::EngineConfig{.headless = true, .seed = 5}),
          audio(engine.AddModule<engine::AudioModule>(kind).system()) {
        PlayerPrefs::UseMemory();
        PlayerPrefs::DeleteAll();
    }

    // The frame lets the new component start before it is used. The log is then cleared, so counts
    // begin at zero; this also drops the record of music started earlier.
    SoundBase* Effects() {
        SoundBase* sb = engine::GameObject::Create("SoundBase")->AddComponent<SoundBase>();
        engine.RunFrames(1);
        audio.ClearPlayedLog();
        return sb;
    }
    MusicBase* Music() {
        MusicBase* mb = engine::GameObject::Create("MusicBase")->AddComponent<MusicBase>();
        engine.RunFrames(1);
        return mb;
    }
    // Counts starts since the log was last cleared, matching the exact clip name.
    int Started(const std::string& clip) const {
        const auto& log = audio.PlayedLog();
        return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const auto& e) { return e.clip == clip; }));
    }
    float Volume(std::string_view name) const {
        // None of the tests expects 99, so a parameter that GetFloat leaves unset shows up as a
        // failed comparison.
        float db = 99;
        audio.Mixer().GetFloat(name, db);
        return db;
    }

    // The engine must stay declared before the audio reference, because members are initialised in
    // declaration order and the reference comes from a module added to the engine.
    engine::Engine engine;
    engine::AudioSystem& audio;
};

// Thirty requests in one frame give one start. At 60 frames a second, 6 frames are 0.1 s and the
// further 9 make 15 frames, or 0.25 s, so the window has to end between those two points.
TEST_F(SoundPlayers, ABurstOfEqualLimitedRequestsSoundsOncePerWindow) {
    SoundBase* sb = Effects();
    for (int i = 0; i < 30; ++i) sb->PlayLimitSound(sb->appearStipedColorBomb);
    // Another clip is not held back by the first.
    sb->PlayLimitSound(sb->appearPackage);
    EXPECT_EQ(Started("appearStipedColorBomb"), 1);
    EXPECT_EQ(Started("appearPackage"), 1);
    engine.RunFrames(6);  // 0.1 s: still inside the window
    sb->PlayLimitSound(sb->appearStipedColorBomb);
    EXPECT_EQ(Started("appearStipedColorBomb"), 1);
    engine.RunFrames(9);  // 0.25 s after the burst
    sb->PlayLimitSound(sb->appearStipedColorBomb);
    EXPECT_EQ(Started("appearStipedColorBomb"), 2);
    // The game's by-name seam goes through the same window.
    Core::ISoundEffects::Instance().PlayLimitSound("appearStipedColorBomb");
    EXPECT_EQ(Started("appearStipedColorBomb"), 2);
    // Each start is recorded with its game time.
    const auto& log = audio.PlayedLog();
    // The first entry is from the burst and the last from the request 15 frames later. The refused
    // requests leave no entry that could shift either end.
    EXPECT_NEAR(log.back().time - log.front().time, 0.25, 0.02);
}

TEST_F(SoundPlayers, NamesReachClipsListMembersAndRandomMembers) {
    SoundBase* sb = Effects();
    // Every clip field of the bank is filled.
    for (const auto* clip : {&sb->click, &sb->alert, &sb->timeOut, &sb->cash, &sb->boostBomb, &sb->boostColorReplace,
                             &sb->explosion, &sb->explosion2, &sb->getStarIngr, &sb->strippedExplosion, &sb->block_destroy,
                             &sb->wrongMatch, &sb->noMatch, &sb->appearStipedColorBomb, &sb->appearPackage,
                             &sb->destroyPackage, &sb->colorBombExpl})
        EXPECT_NE(*clip, nullptr);
    EXPECT_EQ(sb->swish.size(), 2u);
    EXPECT_EQ(sb->drop.size(), 3u);
    EXPECT_EQ(sb->star.size(), 3u);
    EXPECT_EQ(sb->gameOver.size(), 2u);
    EXPECT_EQ(sb->destroy.size(), 4u);
    EXPECT_EQ(sb->complete.size(), 2u);

    auto& seam = Core::ISoundEffects::Instance();
    // A numbered name picks that member of a list, while the bare list name used in the loop below
    // draws a member at random.
    seam.PlayOneShot("complete_2");
    seam.PlayOneShot("cash");
    // With even draws, a given member of the four stays out of 40 tries with a chance of 0.75^40,
    // about 1 in 100,000.
    for (int i = 0; i < 40; ++i) seam.PlayOneShot("destroy");
    EXPECT_EQ(Started("complete_2"), 1);
    EXPECT_EQ(Started("cash"), 1);
    int members = 0;
    for (const char* m : {"destroy_1", "destroy_2", "destroy_3", "destroy_4"}) {
        EXPECT_GT(Started(m), 0) << m << " never drawn in 40 tries";
        members += Started(m);
    }
    // The sum shows that each request by list name started exactly one member.
    EXPECT_EQ(members, 40);
    // The dump's list: the latest twenty, oldest first.
    ASSERT_EQ(SoundBase::Recent().size(), SoundBase::kRecentCount);
    // rfind with position 0 returns 0 only if the text starts with the prefix, so this accepts
    // whichever member was drawn last.
    EXPECT_EQ(SoundBase::Recent().back().rfind("destroy_", 0), 0u);

    // The capture has to exist before the failing calls. The list "complete" has two members, so
    // "complete_3" lies just past its end.
    engine::LogCapture log;
    EXPECT_FALSE(sb->Play("complete_3"));
    EXPECT_FALSE(sb->Play("nothing"));
    EXPECT_TRUE(log.Contains("complete_3", engine::LogLevel::Warning));
}

TEST_F(SoundPlayers, DestroyedPlayersClearTheirInstanceAndTheSeamFallsSilent) {
    SoundBase* first = Effects();
    // A second player gives way to the existing one and its whole object goes within a frame. The
    // pointer dangles after that, so it must not be used.
    SoundBase* second = engine::GameObject::Create("Copy")->AddComponent<SoundBase>();
    engine.RunFrames(1);
    EXPECT_EQ(SoundBase::Instance.get(), first);
    EXPECT_EQ(engine::GameObject::Find("Copy"), nullptr);
    (void)second;
    MusicBase* music = Music();

    engine::Destroy(first->gameObject());
    engine::Destroy(music->gameObject());
    // Destruction has taken effect once this frame has run; the checks below depend on it.
    engine.RunFrames(1);
    EXPECT_EQ(SoundBase::Instance.get(), nullptr);
    EXPECT_EQ(MusicBase::Instance.get(), nullptr);
    audio.ClearPlayedLog();
    Core::ISoundEffects::Instance().PlayOneShot("click");
    // Also checks that the destroyed music player no longer answers the level event: a track
    // started here would appear in the log.
    LevelManager::OnEnterGame.Invoke();
    EXPECT_TRUE(audio.PlayedLog().empty());
    // A later scene's player takes over.
    Effects();
    Core::ISoundEffects::Instance().PlayOneShot("click");
    EXPECT_EQ(Started("click"), 1);
}

TEST_F(SoundPlayers, MixerVolumesFollowTheStoredSettings) {
    struct Case {
        const char* note;
        bool stored;
        int value;
        float expected;
    };
    for (const Case& c : {Case{"never stored", false, 0, 0.0f}, Case{"on", true, 1, 1.0f}, Case{"off", true, -80, -80.0f}}) {
        // Settings are written before the players are created, since that is when they are read.
        // Both players are destroyed at the end of each round; otherwise the next SoundBase would
        // give way to the old one and read nothing.
        PlayerPrefs::DeleteAll();
        if (c.stored) {
            PlayerPrefs::SetInt("Sound", c.value);
            PlayerPrefs::SetInt("Music", c.value);
        }
        SoundBase* sb = Effects();
        MusicBase* mb = Music();
        EXPECT_FLOAT_EQ(Volume("SoundVolume"), c.expected) << c.note;
        EXPECT_FLOAT_EQ(Volume("MusicVolume"), c.expected) << c.note;
        engine::Destroy(sb->gameObject());
        engine::Destroy(mb->gameObject());
        engine.RunFrames(1);
    }
    // The fraction shows that a value stored as a float is read as one: a whole-number read could
    // not give -12.5.
    PlayerPrefs::SetFloat("Sound", -12.5f);
    Effects();
    EXPECT_FLOAT_EQ(Volume("SoundVolume"), -12.5f);
}

TEST_F(SoundPlayers, MusicSwitchesBetweenTheMapAndALevelTrack) {
    PlayerPrefs::SetInt("Music", -80);  // inaudible, but the tracks still follow
    MusicBase* mb = Music();
    EXPECT_EQ(mb->CurrentTrack(), "music_map");
    EXPECT_TRUE(mb->IsPlaying());
    EXPECT_FLOAT_EQ(Volume("MusicVolume"), -80.0f);

    LevelManager::OnEnterGame.Invoke();
    // The level track is drawn at random, so the test remembers whichever came up and compares
    // later states with it.
    const std::string level = mb->CurrentTrack();
    EXPECT_TRUE(level == "music_level_1" || level == "music_level_2") << level;
    EXPECT_TRUE(mb->IsPlaying());
    LevelManager::OnEnterGame.Invoke();  // a second start keeps the track playing
    EXPECT_EQ(mb->CurrentTrack(), level);
    EXPECT_EQ(Started(level), 1);

    LevelManager::OnMapState.Invoke();
    EXPECT_EQ(mb->CurrentTrack(), "music_map");
    EXPECT_TRUE(mb->IsPlaying());
    // Both level tracks come up over a few level starts.
    std::set<std::string> seen;
    // Going back to the map each time is needed, because a start during a level keeps the current
    // track. With even draws, 20 starts give a single track about twice in a million runs.
    for (int i = 0; i < 20; ++i) {
        LevelManager::OnEnterGame.Invoke();
        seen.insert(mb->CurrentTrack());
        LevelManager::OnMapState.Invoke();
    }
    EXPECT_EQ(seen.size(), 2u);
    // A disabled player stops listening.
    mb->set_enabled(false);
    // The player was on the map track when disabled, so a switch to a level track would show that
    // it still listens.
    LevelManager::OnEnterGame.Invoke();
    EXPECT_EQ(mb->CurrentTrack(), "music_map");
}

TEST_F(SoundPlayers, ButtonAnimationPressPlaysTheClick) {
    Effects();
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Normal");
    controller->AddState("Pressed");
    engine::GameObject* button = engine::GameObject::Create("Button");
    auto* animator = button->AddComponent<engine::Animator>(controller);
    button->AddComponent<Core::ButtonClickSound>();
    engine.RunFrames(2);
    // Being in the first state must not click; only the change to "Pressed" may.
    EXPECT_EQ(Started("click"), 0);
    animator->Play("Pressed");
    engine.RunFrames(2);
    EXPECT_EQ(Started("click"), 1);
}

// The device path: SDL's disk driver writes what the sound card would have played to a file.
class DiskDevice : public SoundPlayers {
protected:
    // Runs while the base class's constructor argument is evaluated, so the variables are set
    // before the audio module opens a device. It is static because no object exists yet at that
    // point.
    static engine::AudioBackendKind Prepare(const std::filesystem::path& file) {
        if (const char* before = std::getenv("SDL_AUDIODRIVER")) Previous() = before;
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "5", 1);
        return engine::AudioBackendKind::Device;
    }
    DiskDevice() : SoundPlayers(Prepare(File())) {}
    // Puts the driver variable back so that later tests in the same process do not open the disk
    // driver. An empty earlier value counts as unset.
    ~DiskDevice() override {
        if (Previous().empty()) {
            unsetenv("SDL_AUDIODRIVER");
        } else {
            setenv("SDL_AUDIODRIVER", Previous().c_str(), 1);
        }
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
    }
    // A function-local static, because Prepare() writes to it before any member of this class
    // could be constructed.
    static std::string& Previous() {
        static std::string driver;
        return driver;
    }
    // The process id keeps parallel test runs from writing to one file. The name is the same on
    // every call within a process, so the test reads the file that Prepare() named.
    static std::filesystem::path File() {
        return std::filesystem::temp_directory_path() / ("gf_disk_audio_" + std::to_string(::getpid()) + ".raw");
    }
};

TEST_F(DiskDevice, MusicAndEffectsReachTheOutput) {
    // Music comes first, and Effects() then clears the log. That is why the fallback below checks
    // the music through CurrentTrack() and not through the log.
    MusicBase* mb = Music();
    SoundBase* sb = Effects();
    if (audio.IsHeadless()) {
        // No driver opens here: the null backend's record is the evidence.
        sb->PlayOneShot(sb->click);
        ASSERT_FALSE(audio.PlayedLog().empty());
        EXPECT_EQ(audio.PlayedLog().back().clip, "click");
        EXPECT_EQ(mb->CurrentTrack(), "music_map");
        GTEST_SKIP() << "SDL's disk audio driver did not open";
    }
    sb->PlayOneShot(sb->complete[1]);
    // Waits in real time, because the driver writes its output at its own pace and not by the
    // engine's frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    engine.RunFrames(1);
    EXPECT_TRUE(mb->IsPlaying());
    engine::Destroy(mb->gameObject());
    engine.RunFrames(1);

    std::vector<float> pcm;
    {
        std::ifstream raw(File(), std::ios::binary);
        float f;
        while (raw.read(reinterpret_cast<char*>(&f), sizeof f)) pcm.push_back(f);
    }
    std::filesystem::remove(File());
    // Stops here on a short file, which also keeps the division by the sample count below away
    // from zero.
    ASSERT_GT(pcm.size(), 44100u / 4) << "under a quarter second was written";
    double sum = 0;
    float peak = 0;
    for (float s : pcm) {
        sum += static_cast<double>(s) * s;
        peak = std::max(peak, std::fabs(s));
    }
    // The root mean square weighs the whole recording, so one stray sample cannot pass for sound.
    // The limit of 0.01 is 40 dB below the full scale of 1.0.
    const double rms = std::sqrt(sum / static_cast<double>(pcm.size()));
    EXPECT_GT(rms, 0.01) << "the output is silent";
    EXPECT_LE(peak, 1.0f) << "the output clips";
}

}  // namespace
