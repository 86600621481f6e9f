#pragma once
// Run-wide values carried across scene switches without being stored.
#include <optional>
#include <string>

namespace Glintfield::Scripts::Core {

class CrosssceneData {
public:
    // On arrival in the match-3 map, open the level-start popup of the stored "OpenLevel".
    static inline bool openNextLevel = false;
    // A match-3 level was won (read by the map's walk animation).
    static inline bool win = false;
    // Match-3 levels started in this run.
    static inline int passLevelCounter = 0;
    // Number of match-3 level definitions.
    static inline int totalLevels = 0;
    // Language of the loaded text table.
    static inline std::optional<std::string> selectedLanguage;

    // Back to the values of a fresh run (tests, and a full restart of the game).
    static void Reset() {
        openNextLevel = false;
        win = false;
        passLevelCounter = 0;
        totalLevels = 0;
        selectedLanguage.reset();
    }
};

}  // namespace Glintfield::Scripts::Core
