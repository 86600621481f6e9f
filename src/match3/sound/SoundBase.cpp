/*
 * Resolves sound names to clips and plays them through one source in the mixer's sound group.
 * Awake claims the instance, registers the by-name seam and fills the clip fields from the audio
 * library; calls through the seam then look up the live player and reach Play. Play tries lists
 * first, then single clips, and both paths end in PlayOneShot, which also writes the log of recent
 * names. Limited calls pass through clipsPlaying, which holds a clip until its coroutine releases
 * it.
 */
#include "match3/sound/SoundBase.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/ISoundEffects.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Services.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/store/PlayerPrefs.h"

namespace Glintfield::Scripts::Core {

namespace {

// The log lives apart from the player, so Recent and ClearRecent work while no player exists.
std::deque<std::string>& RecentLog() {
    static engine::GameValue<std::deque<std::string>> log;
    return log.value();
}

// The game's by-name sound seam, served by whichever effects player is alive. Holding no pointer to
// a player, it can never reach a destroyed one.
class SoundBaseEffects final : public ISoundEffects {
public:
    void PlayOneShot(std::string_view clipName) override {
        if (SoundBase* sb = SoundBase::Instance.get()) sb->Play(clipName);
    }
    void PlayLimitSound(std::string_view clipName) override {
        if (SoundBase* sb = SoundBase::Instance.get()) sb->Play(clipName, true);
    }
};

// Field names and their members, in one table for the clip fields and one for the lists.
struct ClipField {
    const char* name;
    SoundBase::Clip SoundBase::*field;
};
struct ListField {
    const char* name;
    SoundBase::ClipList SoundBase::*field;
};

// Each name serves twice: LoadBank asks the audio library for it, and ClipNamed matches it against
// the caller's text. A clip field left out of this table is neither loaded nor playable by name.
constexpr ClipField kClips[] = {
    {"click", &SoundBase::click},
    {"alert", &SoundBase::alert},
    {"timeOut", &SoundBase::timeOut},
    {"cash", &SoundBase::cash},
    {"boostBomb", &SoundBase::boostBomb},
    {"boostColorReplace", &SoundBase::boostColorReplace},
    {"explosion", &SoundBase::explosion},
    {"explosion2", &SoundBase::explosion2},
    {"getStarIngr", &SoundBase::getStarIngr},
    {"strippedExplosion", &SoundBase::strippedExplosion},
    {"block_destroy", &SoundBase::block_destroy},
    {"wrongMatch", &SoundBase::wrongMatch},
    {"noMatch", &SoundBase::noMatch},
    {"appearStipedColorBomb", &SoundBase::appearStipedColorBomb},
    {"appearPackage", &SoundBase::appearPackage},
    {"destroyPackage", &SoundBase::destroyPackage},
    {"colorBombExpl", &SoundBase::colorBombExpl},
};
constexpr ListField kLists[] = {
    {"swish", &SoundBase::swish},       {"drop", &SoundBase::drop},         {"star", &SoundBase::star},
    {"gameOver", &SoundBase::gameOver}, {"destroy", &SoundBase::destroy},   {"complete", &SoundBase::complete},
};

// Reads the name through the pointer, so the caller must have ruled out a null clip.
void Remember(const SoundBase::Clip& clip) {
    auto& log = RecentLog();
    log.push_back(clip->name());
    while (log.size() > SoundBase::kRecentCount) log.pop_front();
}

}  // namespace

void SoundBase::Awake() {
    source_ = GetComponent<engine::AudioSource>();
    if (!source_) source_ = gameObject()->AddComponent<engine::AudioSource>();
    source_->set_group(engine::AudioGroup::Sound);
    if (engine::AudioSystem* audio = engine::AudioSystem::Instance()) audioMixer = &audio->Mixer();
    // Effects play at the listener.
    if (!transform()->parent()) {
        if (engine::Camera* cam = engine::Camera::main()) {
            transform()->SetParent(cam->transform(), false);
            transform()->SetLocalPosition({0, 0, 0});
        }
    }
    // A second player removes itself here, before it can take over Instance or replace the
    // registered seam.
    if (SoundBase* existing = Instance.get(); existing && existing != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    // The seam is installed only when the slot is empty or already holds one of this kind; any
    // other implementation registered earlier stays in charge.
    if (!ServiceSlot<ISoundEffects>::Peek() || dynamic_cast<SoundBaseEffects*>(ServiceSlot<ISoundEffects>::Peek()))
        ISoundEffects::SetInstance(std::make_shared<SoundBaseEffects>());
    // The click field stands for the whole bank: when it is already set, nothing is loaded and the
    // other fields keep what they hold.
    if (!click) LoadBank();
}

void SoundBase::Start() {
    if (audioMixer) audioMixer->SetFloat(engine::AudioMixer::kSoundVolume, StoredDecibels("Sound"));
}

void SoundBase::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void SoundBase::LoadBank() {
    for (const ClipField& f : kClips) this->*f.field = engine::AudioLibrary::Get(f.name);
    for (const ListField& f : kLists) this->*f.field = engine::AudioLibrary::GetList(f.name);
}

// The table is searched before the name is split, so "block_destroy" is found whole and its
// underscore is not taken for a list separator. For "swish_2" the cut is at 5, the index reads as
// 2 and element 1 of swish is returned, or null if that list has fewer than two clips.
SoundBase::Clip SoundBase::ClipNamed(std::string_view name) const {
    for (const ClipField& f : kClips)
        if (name == f.name) return this->*f.field;
    // "<list>_<n>": member n of a list.
    const auto cut = name.rfind('_');
    if (cut == std::string_view::npos) return nullptr;
    int index = 0;
    const std::string_view digits = name.substr(cut + 1);
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // Parsing must use up every character: "drop_2x" stops early, "drop_" has no digits, and a
    // number too large for int sets ec. Counting starts at 1, so 0 is refused as well.
    if (ec != std::errc() || end != digits.data() + digits.size() || index < 1) return nullptr;
    const ClipList* list = ListNamed(name.substr(0, cut));
    if (!list || static_cast<std::size_t>(index) > list->size()) return nullptr;
    return (*list)[static_cast<std::size_t>(index - 1)];
}

const SoundBase::ClipList* SoundBase::ListNamed(std::string_view name) const {
    for (const ListField& f : kLists)
        if (name == f.name) return &(this->*f.field);
    return nullptr;
}

// The result tells whether the name led to a clip, not whether it was heard: a limited call that
// is held back still returns true.
bool SoundBase::Play(std::string_view name, bool limited) {
    if (const ClipList* list = ListNamed(name)) {
        // The member is drawn before the limit is applied, so the limit holds per clip and two
        // different members of one list may overlap. An empty list goes to the other branch, which
        // logs the warning.
        if (limited && !list->empty()) {
            PlayLimitSound((*list)[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list->size())))]);
        } else {
            PlaySoundsRandom(*list);
        }
        return !list->empty();
    }
    Clip clip = ClipNamed(name);
    if (!clip) {
        engine::Debug::LogWarning("SoundBase: no clip '" + std::string(name) + "' is set");
        return false;
    }
    if (limited) {
        PlayLimitSound(clip);
    } else {
        PlayOneShot(clip);
    }
    return true;
}

void SoundBase::PlayOneShot(const Clip& clip) {
    if (!clip) {
        engine::Debug::LogWarning("SoundBase: a clip that is not set was asked to play");
        return;
    }
    if (source_) source_->PlayOneShot(clip);
    // The name is recorded even when there is no source, so the log shows what was requested
    // rather than what sounded.
    Remember(clip);
}

void SoundBase::PlaySoundsRandom(const ClipList& clips) {
    if (clips.empty()) {
        engine::Debug::LogWarning("SoundBase: an empty clip list was asked to play");
        return;
    }
    PlayOneShot(clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))]);
}

// Drops a request for a clip that is still in clipsPlaying, so several pieces asking for the same
// sound within kLimitWindow seconds produce it once. A null clip is passed on just for its warning
// and never enters the list.
void SoundBase::PlayLimitSound(const Clip& clip) {
    if (!clip) {
        PlayOneShot(clip);
        return;
    }
    if (std::find(clipsPlaying.begin(), clipsPlaying.end(), clip) != clipsPlaying.end()) return;
    clipsPlaying.push_back(clip);
    PlayOneShot(clip);
    StartCoroutine(ReleaseLimit(clip));
}

// The clip is taken by value because the coroutine outlives the call that started it; a reference
// could dangle by the time the wait ends.
engine::Routine SoundBase::ReleaseLimit(Clip clip) {
    co_await engine::WaitForSeconds(kLimitWindow);
    std::erase(clipsPlaying, clip);
}

const std::deque<std::string>& SoundBase::Recent() { return RecentLog(); }
void SoundBase::ClearRecent() { RecentLog().clear(); }

// A key that was never saved gives 0 dB, which leaves the level unchanged. NAN as the fallback
// separates "no float stored" from a stored 0, and only then is the value read as a whole number.
float SoundBase::StoredDecibels(std::string_view key) {
    if (!engine::PlayerPrefs::HasKey(key)) return 0.0f;
    // The settings switches store whole numbers; a designer's save may hold a float.
    const float asFloat = engine::PlayerPrefs::GetFloat(key, NAN);
    if (!std::isnan(asFloat)) return asFloat;
    return static_cast<float>(engine::PlayerPrefs::GetInt(key, 0));
}

}  // namespace Glintfield::Scripts::Core
