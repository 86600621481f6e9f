/*
 * Holds the fixed list of target names, built on the first call and shared by reference, and looks
 * names up in it by exact, case-sensitive match.
 */
#include "match3/level/TargetContainer.h"

#include <algorithm>

namespace Glintfield::Scripts::TargetScripts {

const std::vector<std::string>& TargetContainer::KnownNames() {
    static const std::vector<std::string> names{"CollectItems", "Ingredients", "JellyBlock",
                                                "SolidBlock",   "Stars",       "SugarSquare"};
    return names;
}

bool TargetContainer::IsKnownName(const std::string& name) {
    const auto& names = KnownNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace Glintfield::Scripts::TargetScripts
