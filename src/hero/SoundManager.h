#pragma once
// The hero mode's sounds: one player for effects and one for music, for the whole run.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Services.h"

namespace engine {
class AudioSource;
}

namespace Glintfield::HeroGame {

class SoundManager : public engine::Component {
public:
    static inline engine::Service<SoundManager> Instance;

    engine::Handle<engine::AudioSource> EffectsSource;
    engine::Handle<engine::AudioSource> MusicSource;
    // Clip names in the sound bank.
    std::string _pin = "_pin", _rock = "_rock", _coinDrop1 = "_coinDrop1", _levelPass = "_levelPass",
                _levelFail = "_levelFail", _princessDie = "_princessDie", _sword = "_sword";
    float LowPitchRange = 0.95f;
    float HighPitchRange = 1.05f;

    // The run's sound player, made on first use.
    static SoundManager& Place();

    void Awake() override;
    void Play(const std::string& clip);
    void PlayMusic(const std::string& clip);
    void RandomSoundEffect(const std::vector<std::string>& clips);

    // Plays through the run's player when there is one.
    static void PlayEffect(const std::string& clip);

private:
    bool duplicate_ = false;
};

}  // namespace Glintfield::HeroGame
