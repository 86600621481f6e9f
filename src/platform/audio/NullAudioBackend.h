#pragma once
// Headless output: plays nothing and records each sound started so tests and bots can check them.
#include <cstddef>
#include <deque>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    // The log keeps the latest entries only, so a long headless run does not grow without end.
    static constexpr std::size_t kLogCapacity = 4096;

    std::string_view Name() const override { return "null"; }
    bool RunsDevice() const override { return false; }
    void Attach(Pull) override {}
    void Detach() override {}
    void OnVoiceStarted(const PlayedEntry& entry) override;

    const std::deque<PlayedEntry>& PlayedLog() const { return log_; }
    void ClearPlayedLog() { log_.clear(); }

private:
    std::deque<PlayedEntry> log_;
};

}  // namespace engine
