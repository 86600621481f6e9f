/*
 * Applies a batch of changes to a map, or refuses it whole when failure is switched on.
 */
#include "platform/store/MemoryPrefsBackend.h"

namespace engine {

bool MemoryPrefsBackend::Commit(const PrefsChanges& changes, std::string& error) {
    if (failCommits_) {
        error = "simulated write failure";
        return false;
    }
    // The wipe goes first, so entries in the same batch survive it.
    if (changes.deleteAll) saved_.clear();
    for (const auto& [key, value] : changes.entries) {
        if (value) saved_.insert_or_assign(key, *value);
        else saved_.erase(key);
    }
    return true;
}

}  // namespace engine
