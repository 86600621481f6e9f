/*
 * Stores flags as integers and logs stored values that cannot be read.
 */
#include "core/PlayerPrefExtension.h"

#include "platform/engine/Debug.h"

namespace Glintfield::Scripts::Core {

void PlayerPrefExtension::SetBool(std::string_view key, bool value) { engine::PlayerPrefs::SetInt(key, value ? 1 : 0); }

bool PlayerPrefExtension::GetBool(std::string_view key) { return engine::PlayerPrefs::GetInt(key, 0) == 1; }

// The default counts only when the key is absent: a stored 2 reads as false even if the default is
// true.
bool PlayerPrefExtension::GetBool(std::string_view key, bool defaultValue) {
    return engine::PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

// Only logs; the caller supplies the fallback result.
void PlayerPrefExtension::ReportUnreadable(std::string_view key, const std::string& error) {
    engine::Debug::LogError("store key \"" + std::string(key) + "\" (" + engine::PlayerPrefs::StorageName() +
                            "): " + error + "; using the default value");
}

}  // namespace Glintfield::Scripts::Core
