/*
 * Starts, changes and stops voices for the game while the backend pulls mixed audio from the same
 * voices. One mutex guards the voices, the clock and the start counter, because a device calls
 * Pull on its own thread. Each start goes through StartLocked, which also reports the voice to the
 * backend. Without a device, Update moves the voices on by game time.
 */
#include "platform/audio/AudioSystem.h"

#include <atomic>

#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Debug.h"

namespace engine {

namespace {
std::atomic<AudioSystem*> gInstance{nullptr};
// Gives PlayedLog something to return by reference when the backend keeps no log.
const std::deque<PlayedEntry> kNoLog;
}  // namespace

AudioSystem::AudioSystem(AudioBackendKind kind) : AudioSystem(AudioBackend::Create(kind)) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
    AudioSystem* expected = nullptr;
    // Registers this system just when the slot is empty, so a second system leaves the first as
    // Instance.
    gInstance.compare_exchange_strong(expected, this);
    // Attached last, because a device may call Pull from its thread straight away and the voices
    // must be ready by then.
    backend_->Attach([this](float* out, int frames) { Pull(out, frames); });
}

AudioSystem::~AudioSystem() {
    // The attached callback holds this, so pulling has to stop before any member is destroyed.
    backend_->Detach();
    AudioSystem* self = this;
    // Empties the slot just when it holds this system; destroying a second, unregistered one
    // leaves the first in place.
    gInstance.compare_exchange_strong(self, nullptr);
}

AudioSystem* AudioSystem::Instance() { return gInstance.load(); }

void AudioSystem::Pull(float* out, int frames) {
    const std::lock_guard lock(mutex_);
    voices_.Mix(out, frames, mixer_);
}

void AudioSystem::Update(float deltaSeconds) {
    // The negated test drops NaN along with zero and negative steps, so the clock never runs
    // backwards.
    if (!(deltaSeconds > 0.0f)) return;
    const std::lock_guard lock(mutex_);
    time_ += deltaSeconds;
    // A device moves voices on as it pulls, so advancing them here as well would count the time
    // twice.
    if (!backend_->RunsDevice()) voices_.Advance(deltaSeconds);
}

double AudioSystem::Time() const {
    const std::lock_guard lock(mutex_);
    return time_;
}

// The caller must hold mutex_. A missing or empty clip gives 0, the id that stands for no voice,
// and leaves the sequence number unused.
VoiceId AudioSystem::StartLocked(VoiceParams params) {
    if (!params.clip || params.clip->empty()) {
        Debug::LogWarning(params.clip ? "Audio: clip '" + params.clip->name() + "' is empty; nothing played"
                                      : std::string("Audio: no clip to play"));
        return 0;
    }
    const VoiceId id = voices_.Start(params);
    // The log entry is read back from the stored voice, not from the request. The dereference
    // relies on Find knowing the id Start has just returned.
    const Voice& v = *voices_.Find(id);
    PlayedEntry entry;
    entry.sequence = ++sequence_;
    entry.time = time_;
    entry.clip = v.params.clip->name();
    entry.volume = v.params.volume;
    // A snapshot taken at the start: later mixer changes do not alter the entry.
    entry.effectiveVolume = v.params.mute ? 0.0f : mixer_.EffectiveVolume(v.params.group, v.params.volume);
    entry.group = v.params.group;
    entry.loop = v.params.loop;
    entry.oneShot = v.params.oneShot;
    entry.pitch = v.params.pitch;
    entry.voice = id;
    backend_->OnVoiceStarted(entry);
    return id;
}

VoiceId AudioSystem::PlayOneShot(const AudioClipPtr& clip, float volume, AudioGroup group, float pitch) {
    VoiceParams p;
    p.clip = clip;
    p.volume = volume;
    p.group = group;
    p.pitch = pitch;
    p.oneShot = true;
    const std::lock_guard lock(mutex_);
    return StartLocked(std::move(p));
}

VoiceId AudioSystem::Play(const VoiceParams& params) {
    const std::lock_guard lock(mutex_);
    return StartLocked(params);
}

bool AudioSystem::Stop(VoiceId voice) {
    const std::lock_guard lock(mutex_);
    return voices_.Stop(voice);
}

void AudioSystem::StopAll() {
    const std::lock_guard lock(mutex_);
    voices_.StopAll();
}

bool AudioSystem::IsPlaying(VoiceId voice) const {
    const std::lock_guard lock(mutex_);
    return voice != 0 && voices_.IsPlaying(voice);
}

float AudioSystem::PlaybackTime(VoiceId voice) const {
    const std::lock_guard lock(mutex_);
    const Voice* v = voices_.Find(voice);
    if (v == nullptr) return 0.0f;
    // Position counts clip frames, so 22050 frames into a 44100 Hz clip is 0.5 seconds whatever
    // the pitch.
    return static_cast<float>(v->position / v->params.clip->sampleRate());
}

float AudioSystem::EffectiveVolume(VoiceId voice) const {
    const std::lock_guard lock(mutex_);
    const Voice* v = voices_.Find(voice);
    if (v == nullptr || v->params.mute) return 0.0f;
    return mixer_.EffectiveVolume(v->params.group, v->params.volume);
}

std::size_t AudioSystem::ActiveVoices() const {
    const std::lock_guard lock(mutex_);
    return voices_.ActiveCount();
}

void AudioSystem::Play(AudioSourceState& source) {
    const std::lock_guard lock(mutex_);
    // A source tracks one voice, so playing again replaces the old one. The id is cleared before
    // the clip check, so a source without a clip ends up silent with no stale id.
    if (source.voice != 0) voices_.Stop(source.voice);
    source.voice = 0;
    if (!source.clip) {
        Debug::LogWarning("Audio: a source was asked to play without a clip");
        return;
    }
    VoiceParams p;
    p.clip = source.clip;
    p.volume = source.volume;
    p.pitch = source.pitch;
    p.loop = source.loop;
    p.mute = source.mute;
    p.group = source.group;
    source.voice = StartLocked(std::move(p));
}

void AudioSystem::Stop(AudioSourceState& source) {
    const std::lock_guard lock(mutex_);
    if (source.voice != 0) voices_.Stop(source.voice);
    source.voice = 0;
}

bool AudioSystem::IsPlaying(const AudioSourceState& source) const { return IsPlaying(source.voice); }

void AudioSystem::Apply(const AudioSourceState& source) {
    const std::lock_guard lock(mutex_);
    Voice* v = voices_.Find(source.voice);
    // Nothing is lost when the voice has ended, since the next Play copies the settings from the
    // source afresh.
    if (v == nullptr) return;
    v->params.volume = VoiceMixer::ClampVolume(source.volume);
    v->params.pitch = VoiceMixer::ClampPitch(source.pitch);
    v->params.loop = source.loop;
    v->params.mute = source.mute;
    v->params.group = source.group;
}

void AudioSystem::SetClip(AudioSourceState& source, AudioClipPtr clip) {
    // Setting the same clip again lets it play on. Stop takes the mutex itself, so it must not be
    // held here.
    if (clip != source.clip) Stop(source);
    source.clip = std::move(clip);
}

VoiceId AudioSystem::PlayOneShot(const AudioSourceState& source, const AudioClipPtr& clip, float volumeScale) {
    VoiceParams p;
    p.clip = clip;
    // Each factor is clamped before multiplying: a source at 0.5 with a scale of 0.5 plays at
    // 0.25. The source's loop flag is not passed on, and the id goes to the caller instead of
    // source.voice, so stopping the source does not stop this sound.
    p.volume = VoiceMixer::ClampVolume(source.volume) * VoiceMixer::ClampVolume(volumeScale);
    p.pitch = source.pitch;
    p.mute = source.mute;
    p.group = source.group;
    p.oneShot = true;
    const std::lock_guard lock(mutex_);
    return StartLocked(std::move(p));
}

const std::deque<PlayedEntry>& AudioSystem::PlayedLog() const {
    // The reference is to the backend's own log, so it must not outlive this system, and
    // ClearPlayedLog affects what it shows.
    if (const auto* null = dynamic_cast<const NullAudioBackend*>(backend_.get())) return null->PlayedLog();
    return kNoLog;
}

void AudioSystem::ClearPlayedLog() {
    if (auto* null = dynamic_cast<NullAudioBackend*>(backend_.get())) null->ClearPlayedLog();
}

std::shared_ptr<AudioClip> AudioSystem::Decode(const std::filesystem::path& path, std::string name) {
    // Takes no lock, as it touches just backend_, which is set in the constructor. AudioLibrary
    // calls this while holding its own mutex.
    return backend_->Decode(path, std::move(name));
}

}  // namespace engine
