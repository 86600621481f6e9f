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
    // "<file>.corrupt-<n>" and a fresh store started; a file that cannot be written at all leaves
    // the store in memory. Returns true when the values are backed by the file.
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
    // visible) for the next Save, and an error names the file.
    static bool Save();
    static bool HasPendingChanges();

    static std::vector<std::string> Keys();
    static std::map<std::string, PrefsValue> AllEntries();
};

}  // namespace engine
