/*
 * Keeps one process-wide store state behind static calls. Reads come from `live`; writes go to
 * both `live` and `pending`, and Save commits `pending` through the backend. When the store file
 * can't be written at opening, a memory backend steps in and `retryFile` is set: Save then gathers
 * changes in `unsaved` until Reconnect gets them into the file. An empty `retryFile` therefore
 * means the current backend is the intended one. Nothing here locks, so calls must not overlap
 * between threads.
 */
#include "platform/store/PlayerPrefs.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "platform/engine/Debug.h"
#include "platform/store/MemoryPrefsBackend.h"
#include "platform/store/SqlitePrefsBackend.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct PrefsState {
    std::unique_ptr<PrefsBackend> backend;
    std::map<std::string, PrefsValue, std::less<>> live;  // saved state with pending writes applied
    PrefsChanges pending;
    // Set while the store file cannot be written: the file to try again, the changes only memory
    // holds, and why the last attempt failed.
    fs::path retryFile;
    PrefsChanges unsaved;
    // Doubles as the failing flag: empty means the last attempt worked, so Save and NoteFailure
    // can tell a new failure from a continuing one.
    std::string problem;
    int failures = 0;
    double retryInterval = 0.0;
    Clock::time_point nextRetry{};
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

// Replaces the backend and rebuilds `live` from it. Pending writes are dropped, so a caller that
// needs them must take them out first, as Reconnect does. The backend must not be null.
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
    // A key stored under another type also gives null, so reading a float key with GetInt returns
    // the default. The pointer is good only until the next write.
    const PrefsState& s = Ready();
    const auto it = s.live.find(key);
    return it == s.live.end() ? nullptr : std::get_if<T>(&it->second);
}

// Folds `later` into `into`, as if both had been applied in turn.
void Merge(PrefsChanges& into, const PrefsChanges& later) {
    // A later delete-all cancels what came before: {a=1} followed by a delete-all with b=2 leaves
    // the flag and b=2. Deleted keys are entries without a value, so they override earlier writes
    // too.
    if (later.deleteAll) {
        into.deleteAll = true;
        into.entries.clear();
    }
    for (const auto& [key, value] : later.entries) into.entries.insert_or_assign(key, value);
}

void NoteFailure(const std::string& why) {
    PrefsState& s = State();
    // Must run before `problem` is set: ten failures in a row count once, and the next count needs
    // a success in between.
    if (s.problem.empty()) ++s.failures;
    s.problem = why;
    s.nextRetry = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s.retryInterval));
}

bool RetryDue() { return Clock::now() >= State().nextRetry; }

struct Opened {
    std::unique_ptr<SqlitePrefsBackend> backend;  // set when the file can be written
    std::map<std::string, PrefsValue> readable;   // what could be read when it cannot
    std::string error;
};

// Everything that can be read of a broken file goes into a fresh store beside the kept copy.
Opened SalvageInto(const fs::path& file, const std::string& why) {
    Opened result;
    // The values are read before the file is moved, while it is still at this path.
    const SqlitePrefsBackend::Salvaged salvaged = SqlitePrefsBackend::Salvage(file);
    std::string moveError;
    const auto aside = SqlitePrefsBackend::MoveAside(file, moveError);
    if (!aside) {
        // On each failure below, the salvaged values go back to the caller, so they can still be
        // used from memory.
        result.readable = salvaged.values;
        result.error = "it is unreadable (" + why + ") and could not be moved aside (" + moveError + ")";
        return result;
    }
    auto fresh = SqlitePrefsBackend::Open(file);
    if (fresh.status != SqlitePrefsBackend::OpenStatus::Ok) {
        result.readable = salvaged.values;
        result.error = fresh.error;
        return result;
    }
    PrefsChanges keep;
    for (const auto& [key, value] : salvaged.values) keep.entries.emplace(key, value);
    std::string commitError;
    // The fresh store is handed over only after the salvaged keys are committed to it.
    if (!fresh.backend->Commit(keep, commitError)) {
        result.readable = salvaged.values;
        result.error = "cannot write the salvaged keys: " + commitError;
        return result;
    }
    // A negative count means the number of lost keys is not known.
    const std::string lost = salvaged.lost < 0 ? std::string("an unknown number") : std::to_string(salvaged.lost);
    Debug::LogError("PlayerPrefs: the store file " + file.string() + " is unreadable (" + why + "); kept it as " +
                    aside->string() + "; saved " + std::to_string(salvaged.values.size()) + " keys into a fresh store, " +
                    lost + " lost");
    result.backend = std::move(fresh.backend);
    return result;
}

// Serves both the first opening and each reconnect. A set `backend` means success; otherwise
// `error` says why, and `readable` holds whatever values could still be got.
Opened OpenWritable(const fs::path& file) {
    Opened result;
    std::error_code ec;
    // A bare file name has no folder to create.
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            result.error = "cannot create its folder (" + ec.message() + ")";
            return result;
        }
    }
    auto opened = SqlitePrefsBackend::Open(file);
    switch (opened.status) {
        case SqlitePrefsBackend::OpenStatus::Ok:
            result.backend = std::move(opened.backend);
            return result;
        case SqlitePrefsBackend::OpenStatus::Corrupt:
            return SalvageInto(file, opened.error);
        case SqlitePrefsBackend::OpenStatus::ReadOnly:
            // Keep what was saved; nothing new can reach the file.
            result.readable = opened.backend->LoadAll();
            result.error = opened.error;
            return result;
        case SqlitePrefsBackend::OpenStatus::CannotOpen:
            result.error = opened.error;
            return result;
    }
    return result;
}

void FallBackToMemory(const fs::path& file, const std::string& why, std::map<std::string, PrefsValue> keep) {
    Debug::LogError("PlayerPrefs: cannot write the store file " + file.string() + ": " + why +
                    "; progress is kept in memory and the file is tried again at every save");
    // Seeding the memory backend lets Attach load the readable values into `live` as if they had
    // come from a normal store.
    Attach(std::make_unique<MemoryPrefsBackend>(std::move(keep)));
    PrefsState& s = State();
    s.retryFile = file;
    s.unsaved = {};
    NoteFailure(why);
}

// Moves the values held in memory to the store file once it can be written again.
bool Reconnect() {
    PrefsState& s = State();
    Opened opened = OpenWritable(s.retryFile);
    if (!opened.backend) {
        NoteFailure(opened.error);
        return false;
    }
    std::string error;
    // The gathered changes must be in the file before anything is switched over; on failure the
    // memory backend and `unsaved` stay as they were for the next attempt.
    if (!opened.backend->Commit(s.unsaved, error)) {
        NoteFailure(error);
        return false;
    }
    // Taken out first because Attach empties `pending`.
    const PrefsChanges stillPending = std::move(s.pending);
    Attach(std::move(opened.backend));
    // Writes made since the last Save stay pending on the file, as they would have.
    Merge(s.pending, stillPending);
    for (const auto& [key, value] : stillPending.entries) {
        if (value) s.live.insert_or_assign(key, *value);
        else if (const auto it = s.live.find(key); it != s.live.end()) s.live.erase(it);
    }
    Debug::Log("PlayerPrefs: the store file " + s.retryFile.string() + " can be written again; saved " +
               std::to_string(s.unsaved.entries.size()) + " changes kept in memory");
    // Clearing the path ends the fallback, and Save goes straight to the file from here on. The
    // log line above still needs it.
    s.retryFile.clear();
    s.unsaved = {};
    s.problem.clear();
    return true;
}

// The failure count and the retry interval are left alone, so both carry over from one store to
// the next.
void ForgetRetry() {
    PrefsState& s = State();
    s.retryFile.clear();
    s.unsaved = {};
    s.problem.clear();
}

}  // namespace

bool PlayerPrefs::OpenFile(const fs::path& file) {
    // Gives the previous store a last save before it is replaced.
    if (State().backend) Close();
    // Must come before the fallback below, which sets these fields again.
    ForgetRetry();
    Opened opened = OpenWritable(file);
    if (!opened.backend) {
        FallBackToMemory(file, opened.error, std::move(opened.readable));
        return false;
    }
    Attach(std::move(opened.backend));
    return true;
}

// `retryFile` stays empty, so a Save into this store counts as fully saved.
void PlayerPrefs::UseMemory() { UseBackend(std::make_unique<MemoryPrefsBackend>()); }

void PlayerPrefs::UseBackend(std::unique_ptr<PrefsBackend> backend) {
    if (State().backend) Close();
    ForgetRetry();
    Attach(std::move(backend));
}

bool PlayerPrefs::Close() {
    PrefsState& s = State();
    if (!s.backend) return true;
    // Retry rather than Save, so a running wait can't block the last attempt.
    const bool saved = Retry();
    if (!saved) {
        // During the fallback the backend would call itself "memory", so the file that missed the
        // changes is named instead.
        const std::string name = s.retryFile.empty() ? s.backend->Describe() : s.retryFile.string();
        Debug::LogError("PlayerPrefs: closing " + name + " with unsaved changes");
    }
    // The store is dropped even when saving failed; the result is the caller's only sign that
    // changes were lost.
    s.backend.reset();
    s.live.clear();
    s.pending = {};
    ForgetRetry();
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
// The text is copied into an owned string, as the view may not outlive the call.
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

// True for a value of whatever type, so a typed getter can still return its default for this key.
bool PlayerPrefs::HasKey(std::string_view key) {
    const PrefsState& s = Ready();
    return s.live.find(key) != s.live.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    PrefsState& s = Ready();
    if (const auto it = s.live.find(key); it != s.live.end()) s.live.erase(it);
    // Recorded even when the key isn't in `live`; it also replaces a pending write of the same
    // key.
    s.pending.entries.insert_or_assign(std::string(key), std::nullopt);
}

void PlayerPrefs::DeleteAll() {
    PrefsState& s = Ready();
    s.live.clear();
    // Earlier pending writes are pointless once everything goes. Writes made after this collect in
    // `entries` again and are applied after the wipe.
    s.pending.entries.clear();
    s.pending.deleteAll = true;
}

bool PlayerPrefs::Save() {
    PrefsState& s = Ready();
    if (!s.retryFile.empty()) {
        // Memory holds everything until the file takes it.
        Merge(s.unsaved, s.pending);
        std::string ignored;
        // The memory backend is brought up to date as well, so it matches `live` while it stands
        // in.
        s.backend->Commit(s.pending, ignored);
        s.pending = {};
        // False while the wait is running or the file still refuses. This branch runs even with
        // nothing new pending, since `unsaved` may still be waiting.
        return RetryDue() && Reconnect();
    }
    if (s.pending.Empty()) return true;
    // During the wait after a failure, this fails at once without touching the backend.
    if (!s.problem.empty() && !RetryDue()) return false;
    std::string error;
    if (!s.backend->Commit(s.pending, error)) {
        // Only the first failure of a run is logged. The check has to come before NoteFailure,
        // which fills `problem`.
        if (s.problem.empty()) {
            Debug::LogError("PlayerPrefs: saving to " + s.backend->Describe() + " failed: " + error +
                            "; the changes are kept for the next save");
        }
        NoteFailure(error);
        return false;
    }
    if (!s.problem.empty()) Debug::Log("PlayerPrefs: saving to " + s.backend->Describe() + " works again");
    s.problem.clear();
    // Cleared only after a successful commit, so a failed one loses nothing.
    s.pending = {};
    return true;
}

bool PlayerPrefs::Retry() {
    // A time point at the clock's epoch is already past, so RetryDue lets the attempt through.
    State().nextRetry = {};
    return Save();
}

bool PlayerPrefs::AllSaved() {
    // Reads the state directly, so asking doesn't attach a memory store the way Ready would.
    const PrefsState& s = State();
    return s.retryFile.empty() && s.pending.Empty();
}

std::string PlayerPrefs::SaveProblem() { return State().problem; }
int PlayerPrefs::FailureCount() { return State().failures; }
void PlayerPrefs::SetRetryInterval(double seconds) {
    PrefsState& s = State();
    s.retryInterval = seconds;
    // A shorter interval cuts the wait in progress, but a longer one doesn't stretch it: with 30
    // seconds left, setting 5 leaves 5, and setting 60 leaves 30.
    s.nextRetry = std::min(s.nextRetry, Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
}

bool PlayerPrefs::HasPendingChanges() { return !State().pending.Empty(); }

// Includes unsaved writes and leaves out deleted keys; the order is sorted, as the map keeps it.
std::vector<std::string> PlayerPrefs::Keys() {
    const PrefsState& s = Ready();
    std::vector<std::string> keys;
    keys.reserve(s.live.size());
    for (const auto& [key, value] : s.live) keys.push_back(key);
    return keys;
}

std::map<std::string, PrefsValue> PlayerPrefs::AllEntries() {
    const PrefsState& s = Ready();
    // Copied by range because `live` uses a different comparator type, which makes it a different
    // map type.
    return {s.live.begin(), s.live.end()};
}

}  // namespace engine
