#pragma once
// One stored value: exactly one of a 32-bit integer, a 32-bit float or a text.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

using PrefsValue = std::variant<int32_t, float, std::string>;

// What a Save hands to the backend: an optional wipe first, then sets (value) and deletes (nullopt).
struct PrefsChanges {
    bool deleteAll = false;
    std::map<std::string, std::optional<PrefsValue>> entries;

    bool Empty() const { return !deleteAll && entries.empty(); }
};

}  // namespace engine
