#pragma once
// The match-3 effects player: the named clips of the sound bank and the three ways to play them
// (once, one of a list at random, or at most once per short window). The first one alive serves the
// game's by-name sound seam; it lives with its scene.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Services.h"

namespace engine {
class AudioMixer;
class AudioSource;
}  // namespace engine

namespace Glintfield::Scripts::Core {

class SoundBase : public engine::Component {
public:
    using Clip = engine::AudioClipPtr;
    using ClipList = std::vector<engine::AudioClipPtr>;

    // Equal limited requests closer together than this sound once.
    static constexpr float kLimitWindow = 0.2f;
    // How many of the latest effects Recent() keeps.
    static constexpr std::size_t kRecentCount = 20;

    static inline engine::Service<SoundBase> Instance;

    Clip click;
    ClipList swish;
    ClipList drop;
    Clip alert;
    Clip timeOut;
    ClipList star;
    ClipList gameOver;
    Clip cash;
    ClipList destroy;
    Clip boostBomb, boostColorReplace;
    Clip explosion, explosion2;
    Clip getStarIngr;
    Clip strippedExplosion;
    ClipList complete;
    Clip block_destroy;
    Clip wrongMatch;
    Clip noMatch;
    Clip appearStipedColorBomb, appearPackage;
    Clip destroyPackage, colorBombExpl;
    engine::AudioMixer* audioMixer = nullptr;
    // Clips started through PlayLimitSound in the last kLimitWindow seconds.
    ClipList clipsPlaying;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void PlayOneShot(const Clip& clip);
    void PlaySoundsRandom(const ClipList& clips);
    void PlayLimitSound(const Clip& clip);

    // Fills every clip field from the sound library (a designer's file wins over the synthesised bank).
    void LoadBank();
    // The clip field of this name, a member of a list field ("complete_2"), or null.
    Clip ClipNamed(std::string_view name) const;
    // The list field of this name, or null.
    const ClipList* ListNamed(std::string_view name) const;
    // Plays by name: a list plays one member at random. False (with a warning) for an unknown name.
    bool Play(std::string_view name, bool limited = false);

    // The latest effects started by any effects player of the run, oldest first.
    static const std::deque<std::string>& Recent();
    static void ClearRecent();
    // A stored volume setting as decibels: "Sound" and "Music" hold 1 (on) or -80 (off); 0 when never stored.
    static float StoredDecibels(std::string_view key);

private:
    engine::Routine ReleaseLimit(Clip clip);
    engine::AudioSource* source_ = nullptr;
};

}  // namespace Glintfield::Scripts::Core
