#pragma once
// Where the key-value store keeps its saved state. The facade holds the live map; a backend only
// loads it once and commits batches of changes atomically.
#include <map>
#include <string>

#include "platform/store/PrefsValue.h"

namespace engine {

class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;

    // Everything saved so far.
    virtual std::map<std::string, PrefsValue> LoadAll() = 0;
    // Applies all changes or none. On failure returns false and sets `error`.
    virtual bool Commit(const PrefsChanges& changes, std::string& error) = 0;
    // For log lines: the file name, or "memory".
    virtual std::string Describe() const = 0;
    // How long a commit waits for a file another process holds, in milliseconds.
    virtual void SetBusyWait(int milliseconds) {}
};

}  // namespace engine
