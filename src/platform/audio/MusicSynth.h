#pragma once
// The looping music: short chiptune pieces built from a chord progression, a bass line, an arpeggio,
// a generated melody and a light drum kit. Each loop is rendered with its tails wrapped to the start,
// so it repeats without a seam.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

class MusicSynth {
public:
    // The map track first, then the level tracks.
    static const std::vector<std::string>& TrackNames();
    // Null for a name that is not a track.
    static std::shared_ptr<AudioClip> Make(std::string_view name);
};

}  // namespace engine
