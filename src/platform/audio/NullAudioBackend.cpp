/*
 * Drops the oldest entry before appending, so the log stays within kLogCapacity.
 */
#include "platform/audio/NullAudioBackend.h"

namespace engine {

void NullAudioBackend::OnVoiceStarted(const PlayedEntry& entry) {
    if (log_.size() >= kLogCapacity) log_.pop_front();
    log_.push_back(entry);
}

}  // namespace engine
