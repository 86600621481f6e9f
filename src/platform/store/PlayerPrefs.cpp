#include "platform/store/PlayerPrefs.h"

#include <system_error>

#include "platform/engine/Debug.h"
#include "platform/store/MemoryPrefsBackend.h"
#include "platform/store/SqlitePrefsBackend.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct PrefsState {
    std::unique_ptr<PrefsBackend> backend;
    std::map<std::string, PrefsValue, std::less<>> live;  // saved state with pending writes applied
    PrefsChanges pending;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

void Attach(std::unique_ptr<PrefsBackend> backend) {
    PrefsState& s = State();
    s.backend = std::move(backend);
    s.pending = {};
    s.live.clear();
    for (auto& [key, value] : s.backend->LoadAll()) s.live.emplace(key, std::move(value));
}

PrefsState& Ready() {
    PrefsState& s = State();
    if (!s.backend) {
        Debug::LogWarning("PlayerPrefs: used before a store was opened; keeping values in memory");
        Attach(std::make_unique<MemoryPrefsBackend>());
    }
    return s;
}

void Put(std::string_view key, PrefsValue value) {
    PrefsState& s = Ready();
    s.pending.entries.insert_or_assign(std::string(key), value);
    s.live.insert_or_assign(std::string(key), std::move(value));
}

template <class T>
const T* Find(std::string_view key) {
    const PrefsState& s = Ready();
    const auto it = s.live.find(key);
    return it == s.live.end() ? nullptr : std::get_if<T>(&it->second);
}

void FallBackToMemory(const fs::path& file, const std::string& why,
                      std::map<std::string, PrefsValue> keep = {}) {
    Debug::LogError("PlayerPrefs: cannot write the store file " + file.string() + ": " + why +
                    "; progress this run is kept in memory only");
    Attach(std::make_unique<MemoryPrefsBackend>(std::move(keep)));
}

}  // namespace

bool PlayerPrefs::OpenFile(const fs::path& file) {
    if (State().backend) Close();

    std::error_code ec;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            FallBackToMemory(file, "cannot create its folder (" + ec.message() + ")");
            return false;
        }
    }

    auto opened = SqlitePrefsBackend::Open(file);
    if (opened.status == SqlitePrefsBackend::OpenStatus::Corrupt) {
        std::string moveError;
        const auto aside = SqlitePrefsBackend::MoveAside(file, moveError);
        if (!aside) {
            FallBackToMemory(file, "it is unreadable (" + opened.error + ") and could not be moved aside (" +
                                       moveError + ")");
            return false;
        }
        Debug::LogError("PlayerPrefs: the store file " + file.string() + " is unreadable (" + opened.error +
                        "); kept it as " + aside->string() + " and started an empty store");
        opened = SqlitePrefsBackend::Open(file);
    }

    switch (opened.status) {
        case SqlitePrefsBackend::OpenStatus::Ok:
            Attach(std::move(opened.backend));
            return true;
        case SqlitePrefsBackend::OpenStatus::ReadOnly:
            // Keep what was saved; nothing new can reach the file.
            FallBackToMemory(file, opened.error, opened.backend->LoadAll());
            return false;
        case SqlitePrefsBackend::OpenStatus::Corrupt:
        case SqlitePrefsBackend::OpenStatus::CannotOpen:
            FallBackToMemory(file, opened.error);
            return false;
    }
    return false;
}

void PlayerPrefs::UseMemory() { UseBackend(std::make_unique<MemoryPrefsBackend>()); }

void PlayerPrefs::UseBackend(std::unique_ptr<PrefsBackend> backend) {
    if (State().backend) Close();
    Attach(std::move(backend));
}

bool PlayerPrefs::Close() {
    PrefsState& s = State();
    if (!s.backend) return true;
    const bool saved = Save();
    if (!saved) {
        Debug::LogError("PlayerPrefs: closing " + s.backend->Describe() + " with unsaved changes");
    }
    s.backend.reset();
    s.live.clear();
    s.pending = {};
    return saved;
}

bool PlayerPrefs::IsOpen() { return State().backend != nullptr; }

std::string PlayerPrefs::StorageName() {
    const PrefsState& s = State();
    return s.backend ? s.backend->Describe() : std::string("none");
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    const auto* v = Find<int32_t>(key);
    return v ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const auto* v = Find<float>(key);
    return v ? *v : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const auto* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value) { Put(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Put(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool PlayerPrefs::HasKey(std::string_view key) {
    const PrefsState& s = Ready();
    return s.live.find(key) != s.live.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    PrefsState& s = Ready();
    if (const auto it = s.live.find(key); it != s.live.end()) s.live.erase(it);
    s.pending.entries.insert_or_assign(std::string(key), std::nullopt);
}

void PlayerPrefs::DeleteAll() {
    PrefsState& s = Ready();
    s.live.clear();
    s.pending.entries.clear();
    s.pending.deleteAll = true;
}

bool PlayerPrefs::Save() {
    PrefsState& s = Ready();
    if (s.pending.Empty()) return true;
    std::string error;
    if (!s.backend->Commit(s.pending, error)) {
        Debug::LogError("PlayerPrefs: saving to " + s.backend->Describe() + " failed: " + error +
                        "; the changes are kept for the next save");
        return false;
    }
    s.pending = {};
    return true;
}

bool PlayerPrefs::HasPendingChanges() { return !State().pending.Empty(); }

std::vector<std::string> PlayerPrefs::Keys() {
    const PrefsState& s = Ready();
    std::vector<std::string> keys;
    keys.reserve(s.live.size());
    for (const auto& [key, value] : s.live) keys.push_back(key);
    return keys;
}

std::map<std::string, PrefsValue> PlayerPrefs::AllEntries() {
    const PrefsState& s = Ready();
    return {s.live.begin(), s.live.end()};
}

}  // namespace engine
