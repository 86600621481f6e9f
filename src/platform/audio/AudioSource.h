#pragma once
// A sound source on a scene object: a clip with volume, pitch and loop, played through the
// sound service; several one-shots may overlap. It falls silent when disabled or destroyed.
#include <string_view>

#include "platform/audio/AudioSourceState.h"
#include "platform/engine/Component.h"

namespace engine {

class AudioSource : public Cloneable<AudioSource> {
public:
    bool playOnAwake = false;

    void OnEnable() override;
    void OnDisable() override;

    void Play();
    void Stop();
    bool isPlaying() const;
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);

    const AudioClipPtr& clip() const { return state_.clip; }
    void set_clip(AudioClipPtr clip);
    // Looks the clip up by name in the sound library.
    void SetClipByName(std::string_view name);
    float volume() const { return state_.volume; }
    void set_volume(float v);
    float pitch() const { return state_.pitch; }
    void set_pitch(float p);
    bool loop() const { return state_.loop; }
    void set_loop(bool l);
    bool mute() const { return state_.mute; }
    void set_mute(bool m);
    AudioGroup group() const { return state_.group; }
    void set_group(AudioGroup g);

private:
    void Apply();
    AudioSourceState state_;
};

}  // namespace engine
