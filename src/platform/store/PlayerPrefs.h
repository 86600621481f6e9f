#pragma once
// The game's key-value store: int32 / float / text values under text keys. Writes stay in memory
// (and are visible to reads) until Save, which commits them all at once.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/PrefsBackend.h"
#include "platform/store/PrefsValue.h"

namespace engine {

class PlayerPrefs {
public:
    // Opens (or creates, with its folders) the store file. A broken file is kept aside as
    // "<file>.corrupt-<n>" and every key that can still be read goes into a fresh store. A file
    // that cannot be written at all leaves the values in memory, and every later Save tries the
    // file again (at most once per retry interval) until it takes everything. Returns true when
    // the values are backed by the file.
    static bool OpenFile(const std::filesystem::path& file);
    static void UseMemory();
    static void UseBackend(std::unique_ptr<PrefsBackend> backend);
    // Saves pending writes and drops the backend.
    static bool Close();
    static bool IsOpen();
    // The file name, or "memory".
    static std::string StorageName();

    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetInt(std::string_view key, int32_t value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Commits every pending write as one transaction. On failure the writes stay pending (and
    // visible) for the next Save, and an error names the file. False also while the values only
    // reach memory because the store file cannot be written.
    static bool Save();
    static bool HasPendingChanges();

    // True when everything written so far is in the store file (or the store is memory by choice).
    static bool AllSaved();
    // Why the store file cannot be written just now; empty when it can.
    static std::string SaveProblem();
    // Counts the times saving went from working to failing, so a notice can show again.
    static int FailureCount();
    // The shortest wait between two attempts on a store file that failed in real time (default 0: every
    // save tries; the game waits longer, since a locked file keeps each attempt for the busy timeout).
    static void SetRetryInterval(double seconds);
    // Tries the store file now, whatever the interval. True when everything is saved.
    static bool Retry();

    static std::vector<std::string> Keys();
    static std::map<std::string, PrefsValue> AllEntries();
};

}  // namespace engine
