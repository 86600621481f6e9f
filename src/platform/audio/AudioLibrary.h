#pragma once
// Finds sounds by name. A file Resources/Sounds/<name>.wav (or .ogg, .mp3, .flac) wins, so a designer
// can replace any sound by dropping a file in; otherwise the sound bank synthesises it. Each clip is
// made once and shared. An unknown name warns once and gives null.
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

class AudioLibrary {
public:
    static AudioClipPtr Get(std::string_view name);
    // The members of a clip list in order ("destroy" -> destroy_1 ... destroy_4); missing members are skipped.
    static std::vector<AudioClipPtr> GetList(std::string_view list);

    // Where replacement files are looked for (default: the game's Resources/Sounds).
    static void SetSoundsDirectory(std::filesystem::path directory);
    static std::filesystem::path SoundsDirectory();
    // Forgets every cached clip and every warning given (tests, and after a designer swaps files).
    static void Clear();
};

}  // namespace engine
