/*
 * Picks the output for mixed sound, falling back to the silent backend so that Create hands back a
 * usable object even with no sound card.
 */
#include "platform/audio/AudioBackend.h"

#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/engine/Debug.h"

namespace engine {

std::unique_ptr<AudioBackend> AudioBackend::Create(AudioBackendKind kind) {
    if (kind == AudioBackendKind::Null) return std::make_unique<NullAudioBackend>();
    std::string error;
    // The text Open leaves in error goes into the warning.
    if (auto device = SdlAudioBackend::Open(error)) return device;
    Debug::LogWarning("Audio: no sound device could be opened (" + error + "); sound runs silent");
    return std::make_unique<NullAudioBackend>();
}

}  // namespace engine
