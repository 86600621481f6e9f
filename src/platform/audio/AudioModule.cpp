/*
 * Owns the audio system and advances its clock by each frame's delta time.
 */
#include "platform/audio/AudioModule.h"

#include "platform/engine/Time.h"

namespace engine {

AudioModule::AudioModule(AudioBackendKind kind) : system_(std::make_unique<AudioSystem>(kind)) {}

void AudioModule::OnDelayedCalls() { system_->Update(Time::deltaTime()); }

}  // namespace engine
