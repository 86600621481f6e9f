#pragma once
// The music player of the whole run: one looping track, the map's on the map and one of the two
// level tracks in a level, switched by the level controller's events.
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Services.h"

namespace engine {
class AudioMixer;
class AudioSource;
}  // namespace engine

namespace Glintfield::Scripts::Core {

class MusicBase : public engine::Component {
public:
    static inline engine::Service<MusicBase> Instance;

    // 0: the map track; 1 and 2: the level tracks.
    std::vector<engine::AudioClipPtr> music;
    engine::AudioMixer* audioMixer = nullptr;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The map is shown: the map track.
    void OnMapState();
    // A level starts: a level track, unless one plays already.
    void OnGameState();

    // The track's name, or empty when none is set.
    std::string CurrentTrack() const;
    bool IsPlaying() const;

private:
    void SwitchTo(const engine::AudioClipPtr& track);
    engine::AudioSource* source_ = nullptr;
    engine::EventSubscription map_, game_;
};

}  // namespace Glintfield::Scripts::Core
