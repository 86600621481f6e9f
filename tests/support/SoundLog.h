#pragma once
// Records the sound effects the game asks for, so tests can count them.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/ISoundEffects.h"

namespace gftest {

struct SoundLog : Glintfield::Scripts::Core::ISoundEffects {
    std::vector<std::string> played;
    void PlayOneShot(std::string_view clip) override { played.emplace_back(clip); }
    int Count(const std::string& clip) const { return static_cast<int>(std::count(played.begin(), played.end(), clip)); }
};

}  // namespace gftest
