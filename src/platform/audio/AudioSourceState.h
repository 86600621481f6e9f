#pragma once
// The settings of one sound source and the voice it is playing: what an audio-source component keeps.
// The functions that act on it live on AudioSystem (Play, Stop, IsPlaying, Apply, SetClip, PlayOneShot).
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/VoiceMixer.h"

namespace engine {

struct AudioSourceState {
    AudioClipPtr clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback speed, 0.1..3
    bool loop = false;
    bool mute = false;    // a muted source keeps playing, silently
    AudioGroup group = AudioGroup::Sound;
    VoiceId voice = 0;    // the voice Play started; one-shots are not tracked here
};

}  // namespace engine
