#pragma once
// The game's sound bank made from code: every named effect and the music loops, rendered on demand.
// Same name, same samples, every time. Names match the fields the game's sound players hold; a clip
// list (a field holding several clips, one played at random or by index) is its members named
// "<list>_1", "<list>_2", ... in order.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

class SoundSynth {
public:
    // Every clip name the bank can make, effects first, then music.
    static const std::vector<std::string>& ClipNames();
    // The members of a clip list, in order ("star" -> star_1, star_2, star_3); empty when unknown.
    static std::vector<std::string> ListMembers(std::string_view list);
    // Every list name.
    static const std::vector<std::string>& ListNames();
    static bool Has(std::string_view name);
    // Renders a clip; null for a name the bank does not know.
    static std::shared_ptr<AudioClip> Make(std::string_view name);
};

}  // namespace engine
