/*
 * Places the scene's sound players and reports the sound state for the dump. PlaceSoundPlayers
 * makes sure both players exist, then silences the hero mode's music before it starts the match-3
 * track, so the two do not play over each other.
 */
#include "scenes/SoundGlue.h"

#include "hero/SoundManager.h"
#include "match3/sound/MusicBase.h"
#include "match3/sound/SoundBase.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/driver/Driver.h"
#include "platform/engine/GameObject.h"

namespace Glintfield::Scenes {

using Scripts::Core::MusicBase;
using Scripts::Core::SoundBase;

void PlaceSoundPlayers() {
    engine::GameObject::Create("SoundBase")->AddComponent<SoundBase>();
    // A later copy would remove itself; skip making it.
    if (!MusicBase::Instance.get()) engine::GameObject::Create("MusicBase")->AddComponent<MusicBase>();
    // The hero mode's music stops when the match-3 scenes take over, and theirs comes back.
    if (HeroGame::SoundManager* hero = HeroGame::SoundManager::Instance.get()) {
        if (engine::AudioSource* music = hero->MusicSource.get()) music->Stop();
    }
    // A track already playing is left alone, so it runs on through scene changes instead of
    // starting over; without a clip there is nothing to start.
    if (MusicBase* music = MusicBase::Instance.get(); music && !music->IsPlaying()) {
        if (auto* source = music->GetComponent<engine::AudioSource>(); source && source->clip()) source->Play();
    }
}

void RegisterSoundDump(engine::Driver& driver) {
    // The section captures nothing and looks the players up at each dump, so it may be registered
    // before they exist.
    driver.snapshot().AddSection("audio", [] {
        nlohmann::json out;
        const MusicBase* music = MusicBase::Instance.get();
        const std::string track = music ? music->CurrentTrack() : std::string();
        out["music"] = track.empty() ? nlohmann::json(nullptr) : nlohmann::json(track);
        // Both levels stay 0 when there is no audio system.
        float sound = 0, musicDb = 0;
        if (const engine::AudioSystem* audio = engine::AudioSystem::Instance()) {
            audio->Mixer().GetFloat(engine::AudioMixer::kSoundVolume, sound);
            audio->Mixer().GetFloat(engine::AudioMixer::kMusicVolume, musicDb);
        }
        out["SoundVolume"] = sound;
        out["MusicVolume"] = musicDb;
        nlohmann::json recent = nlohmann::json::array();
        for (const std::string& clip : SoundBase::Recent()) recent.push_back(clip);
        out["recent"] = recent;
        return out;
    });
}

}  // namespace Glintfield::Scenes
