#pragma once
// Run-wide values carried across scene switches without being stored. They belong to the running
// game (engine::Services): a new game starts from these defaults.
#include <optional>
#include <string>

#include "platform/engine/Services.h"

namespace Glintfield::Scripts::Core {

class CrosssceneData {
public:
    // On arrival in the match-3 map, open the level-start popup of the stored "OpenLevel".
    static inline engine::GameValue<bool> openNextLevel{false};
    // A match-3 level was won (read by the map's walk animation).
    static inline engine::GameValue<bool> win{false};
    // Match-3 levels started in this run.
    static inline engine::GameValue<int> passLevelCounter{0};
    // Number of match-3 level definitions.
    static inline engine::GameValue<int> totalLevels{0};
    // Language of the loaded text table.
    static inline engine::GameValue<std::optional<std::string>> selectedLanguage;

    // Back to the values of a fresh run (a full restart; a new game starts from them by itself).
    static void Reset() {
        openNextLevel = false;
        win = false;
        passLevelCounter = 0;
        totalLevels = 0;
        selectedLanguage.reset();
    }
};

}  // namespace Glintfield::Scripts::Core
