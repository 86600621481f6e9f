#pragma once
// Plugs the sound service into the frame loop: the audio clock follows game time, and sources
// stop with their scene.
#include <memory>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/EngineModule.h"

namespace engine {

class AudioModule : public EngineModule {
public:
    explicit AudioModule(AudioBackendKind kind);
    AudioSystem& system() { return *system_; }
    void OnDelayedCalls() override;

private:
    std::unique_ptr<AudioSystem> system_;
};

}  // namespace engine
