/*
 * Loads saved key-value pairs from one SQLite table and writes batches of changes back, each batch
 * in a single transaction. Open configures and checks the connection, creates the table if the
 * file is writable, then hands the connection to a backend whose Prepare compiles the statements
 * that LoadAll and Commit reuse. When Open reports Corrupt, the static Salvage and MoveAside work
 * on the file by path, without a backend. ReadRow decodes rows for both LoadAll and Salvage, so
 * the two agree on how stored kinds are interpreted.
 */
#include "platform/store/SqlitePrefsBackend.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/engine/Debug.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// These numbers are written to the kind column of existing files, so changing or reusing one would
// make older rows decode as the wrong type.
enum Kind : int { kInt = 0, kFloat = 1, kText = 2 };

// The value column has no declared type, so SQLite keeps each value in the storage class it was
// bound with. WITHOUT ROWID stores the table itself in key order, which is what lets Salvage walk
// it from either end.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value"
    ") WITHOUT ROWID";

bool IsCorruptCode(int rc) {
    // Extended codes carry the primary code in the low byte: 779 (SQLITE_CORRUPT_INDEX) & 0xff is
    // 11, SQLITE_CORRUPT. Without the mask such codes would not be recognised once Open turns
    // extended codes on.
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Combines the general text for the code with the connection's own detail, leaving the detail out
// when it says the same thing. A null connection gives the general text alone.
std::string Message(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    if (db) {
        const char* detail = sqlite3_errmsg(db);
        if (detail && text != detail) text += std::string(" (") + detail + ")";
    }
    return text;
}

// A whole number kept as a 32-bit integer: one written by something else is held to the range
// rather than wrapped.
int32_t ToInt32(sqlite3_int64 v) {
    // For example, 5000000000 becomes 2147483647, where keeping just the low 32 bits would give
    // 705032704.
    return static_cast<int32_t>(std::clamp<sqlite3_int64>(v, std::numeric_limits<int32_t>::min(),
                                                          std::numeric_limits<int32_t>::max()));
}

// Adds the row under the statement (key, kind, value) to `out`.
void ReadRow(sqlite3_stmt* s, const fs::path& file, std::map<std::string, PrefsValue>& out) {
    // The text is fetched before its byte count, because fetching it may convert the column and
    // the count has to describe the converted form.
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    switch (sqlite3_column_int(s, 1)) {
        case kInt: {
            // A real (5e9 typed into another tool) is read as the whole number it stands for.
            const sqlite3_int64 v = sqlite3_column_type(s, 2) == SQLITE_FLOAT
                                        ? static_cast<sqlite3_int64>(std::clamp(sqlite3_column_double(s, 2), -1e18, 1e18))
                                        : sqlite3_column_int64(s, 2);
            out.insert_or_assign(std::move(key), ToInt32(v));
            break;
        }
        case kFloat:
            // SQLite keeps NaN as NULL.
            out.insert_or_assign(std::move(key), sqlite3_column_type(s, 2) == SQLITE_NULL
                                                     ? std::numeric_limits<float>::quiet_NaN()
                                                     : static_cast<float>(sqlite3_column_double(s, 2)));
            break;
        case kText: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
            out.insert_or_assign(std::move(key),
                                 std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 2))));
            break;
        }
        default:
            // One unknown kind costs only its own row; the caller's scan carries on with the next.
            Debug::LogWarning("PlayerPrefs: " + file.string() + ": skipping key '" + key + "' with an unknown value kind");
    }
}

// Runs a statement that returns no rows we need.
int ExecSql(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

}  // namespace

// sqlite3_close_v2 puts off the real close while statements are still unfinalized, instead of
// refusing it.
void SqlitePrefsBackend::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqlitePrefsBackend::StmtFinalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

SqlitePrefsBackend::SqlitePrefsBackend(fs::path file, Db db) : file_(std::move(file)), db_(std::move(db)) {}

SqlitePrefsBackend::~SqlitePrefsBackend() {
    // Statements first, then the connection (member order handles it, this just states the intent).
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    upsert_.reset();
    erase_.reset();
    clear_.reset();
    selectAll_.reset();
}

// Replaces the wait given to Open for later statements on this connection; in Commit it mainly
// matters at BEGIN IMMEDIATE. Zero or less turns waiting off.
void SqlitePrefsBackend::SetBusyWait(int milliseconds) { sqlite3_busy_timeout(db_.get(), milliseconds); }

SqlitePrefsBackend::OpenResult SqlitePrefsBackend::Open(const fs::path& file, int busyWaitMs) {
    OpenResult result;
    sqlite3* raw = nullptr;
    const int openRc =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Owned before the result is checked, because SQLite usually returns a handle even when
    // opening fails, and that handle must be closed too.
    Db db(raw);
    if (openRc != SQLITE_OK) {
        result.status = IsCorruptCode(openRc) ? OpenStatus::Corrupt : OpenStatus::CannotOpen;
        result.error = Message(db.get(), openRc);
        return result;
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), busyWaitMs);

    // Only corruption codes become Corrupt. A busy or inaccessible file is reported as CannotOpen,
    // so a caller does not take a healthy but locked store for a broken one.
    auto fail = [&](int rc) {
        result.status = IsCorruptCode(rc) ? OpenStatus::Corrupt : OpenStatus::CannotOpen;
        result.error = Message(db.get(), rc);
        return std::move(result);
    };

    // The first statement reads the header, so a file of garbage shows up here.
    if (int rc = ExecSql(db.get(), "PRAGMA journal_mode=WAL"); rc != SQLITE_OK) return fail(rc);
    if (int rc = ExecSql(db.get(), "PRAGMA synchronous=FULL"); rc != SQLITE_OK) return fail(rc);

    // A damaged page deeper in the file is caught here rather than at some later read.
    {
        sqlite3_stmt* check = nullptr;
        int rc = sqlite3_prepare_v2(db.get(), "PRAGMA quick_check", -1, &check, nullptr);
        // Declared after db, so the check statement is finalized before the connection closes on
        // each return path.
        Stmt guard(check);
        if (rc != SQLITE_OK) return fail(rc);
        rc = sqlite3_step(check);
        if (rc != SQLITE_ROW) return fail(rc);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        // quick_check yields a single row "ok" for a sound file and descriptions of problems
        // otherwise, so the first row is enough to decide.
        if (!text || std::string(text) != "ok") {
            result.status = OpenStatus::Corrupt;
            result.error = std::string("integrity check failed: ") + (text ? text : "?");
            return result;
        }
    }

    // SQLite falls back to read-only access when the file is write-protected, even though
    // read-write was requested, so the actual mode has to be asked for.
    const bool readOnly = sqlite3_db_readonly(db.get(), "main") == 1;
    if (!readOnly) {
        if (int rc = ExecSql(db.get(), kSchema); rc != SQLITE_OK) return fail(rc);
    }

    // The constructor is private, so std::make_unique cannot reach it. From here the backend owns
    // the connection and db is empty, so the fail helper no longer has a connection to take
    // details from.
    std::unique_ptr<SqlitePrefsBackend> backend(new SqlitePrefsBackend(file, std::move(db)));
    std::string error;
    // CREATE TABLE IF NOT EXISTS leaves an existing prefs table alone whatever its columns, so a
    // foreign layout shows up only when these statements are compiled. A read-only file may simply
    // lack the table, which is why it gives CannotOpen rather than Corrupt.
    if (!backend->Prepare(error)) {
        // A SQLite file of some other layout: not ours to read, so it goes aside like a broken one.
        result.status = readOnly ? OpenStatus::CannotOpen : OpenStatus::Corrupt;
        result.error = "unexpected store layout: " + error;
        return result;
    }
    result.status = readOnly ? OpenStatus::ReadOnly : OpenStatus::Ok;
    if (readOnly) result.error = "the file is read-only";
    result.backend = std::move(backend);
    return result;
}

// Compiles the statements kept for the backend's lifetime, stopping at the first failure with its
// message in `error`. The prefs table must already exist, because SQLite resolves table and column
// names while compiling.
bool SqlitePrefsBackend::Prepare(std::string& error) {
    auto prepare = [&](Stmt& out, const char* sql) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        out.reset(raw);
        if (rc != SQLITE_OK) {
            error = Message(db_.get(), rc);
            return false;
        }
        return true;
    };
    return prepare(selectAll_, "SELECT key, kind, value FROM prefs") && prepare(begin_, "BEGIN IMMEDIATE") &&
           prepare(commit_, "COMMIT") && prepare(rollback_, "ROLLBACK") &&
           prepare(upsert_,
                   "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value") &&
           prepare(erase_, "DELETE FROM prefs WHERE key = ?1") && prepare(clear_, "DELETE FROM prefs");
}

bool SqlitePrefsBackend::Exec(sqlite3_stmt* stmt, std::string& error) {
    const int rc = sqlite3_step(stmt);
    // Reset and unbind on failure as well, so a shared statement is ready for its next use and
    // carries no key or value over from this one.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        error = Message(db_.get(), rc);
        return false;
    }
    return true;
}

// Steps through the whole table using the statement from Prepare. A read error is logged, and the
// rows decoded before it are still returned.
std::map<std::string, PrefsValue> SqlitePrefsBackend::LoadAll() {
    std::map<std::string, PrefsValue> out;
    sqlite3_stmt* s = selectAll_.get();
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) ReadRow(s, file_, out);
    if (rc != SQLITE_DONE) {
        Debug::LogError("PlayerPrefs: reading " + file_.string() + " failed: " + Message(db_.get(), rc));
    }
    sqlite3_reset(s);
    return out;
}

bool SqlitePrefsBackend::Commit(const PrefsChanges& changes, std::string& error) {
    if (changes.Empty()) return true;
    // BEGIN IMMEDIATE takes the write lock at once, so waiting for another process happens here,
    // before any change is made.
    if (!Exec(begin_.get(), error)) return false;
    auto bindKey = [](sqlite3_stmt* stmt, const std::string& key) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the binding does not depend on the
        // string's lifetime.
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    };
    // The wipe must precede the sets, or it would delete the values just written. The loop below
    // stops at the first failure.
    bool ok = !changes.deleteAll || Exec(clear_.get(), error);
    for (auto it = changes.entries.begin(); ok && it != changes.entries.end(); ++it) {
        const auto& [key, value] = *it;
        if (!value) {
            bindKey(erase_.get(), key);
            ok = Exec(erase_.get(), error);
            continue;
        }
        sqlite3_stmt* s = upsert_.get();
        bindKey(s, key);
        if (const auto* i = std::get_if<int32_t>(&*value)) {
            sqlite3_bind_int(s, 2, kInt);
            sqlite3_bind_int64(s, 3, *i);
        } else if (const auto* f = std::get_if<float>(&*value)) {
            sqlite3_bind_int(s, 2, kFloat);
            // Each finite float is exactly representable as a double, so casting back in ReadRow
            // restores the same value.
            sqlite3_bind_double(s, 3, static_cast<double>(*f));
        } else {
            const auto& text = std::get<std::string>(*value);
            sqlite3_bind_int(s, 2, kText);
            sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
        ok = Exec(s, error);
    }
    if (ok && Exec(commit_.get(), error)) return true;
    std::string ignored;
    // Some errors make SQLite roll back by itself; autocommit is then on again and a second
    // ROLLBACK would fail. The rollback's own message is dropped so `error` keeps the original
    // cause.
    if (!sqlite3_get_autocommit(db_.get())) Exec(rollback_.get(), ignored);
    return false;
}

// Both scans fill one map, so rows seen twice are stored once. With keys a to f and damage around
// c and d, the ascending scan gives a, b and the descending one f, e; if the count still reads 6,
// lost is 6 - 4 = 2.
SqlitePrefsBackend::Salvaged SqlitePrefsBackend::Salvage(const fs::path& file) {
    Salvaged result;
    sqlite3* raw = nullptr;
    const int openRc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    Db db(raw);
    if (openRc != SQLITE_OK) return result;
    sqlite3_busy_timeout(db.get(), 2000);
    // A scan stops at the first damaged page, so the table is read from both ends.
    int failed = 0;
    for (const char* sql : {"SELECT key, kind, value FROM prefs ORDER BY key ASC",
                            "SELECT key, kind, value FROM prefs ORDER BY key DESC"}) {
        sqlite3_stmt* rawStmt = nullptr;
        if (sqlite3_prepare_v2(db.get(), sql, -1, &rawStmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(rawStmt);
            // If the query cannot be compiled, lost stays -1, meaning unknown, rather than 0.
            return result;
        }
        Stmt stmt(rawStmt);
        int rc;
        while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) ReadRow(stmt.get(), file, result.values);
        failed += rc != SQLITE_DONE;
    }
    if (failed == 0) {
        result.lost = 0;
        return result;
    }
    // The count walks the same pages; it answers only when the damage lies elsewhere.
    sqlite3_stmt* rawCount = nullptr;
    if (sqlite3_prepare_v2(db.get(), "SELECT count(*) FROM prefs", -1, &rawCount, nullptr) == SQLITE_OK) {
        Stmt count(rawCount);
        if (sqlite3_step(count.get()) == SQLITE_ROW) {
            // Held at zero or above so that a difference can never be mistaken for the -1 that
            // means unknown.
            result.lost = std::max(0, sqlite3_column_int(count.get(), 0) - static_cast<int>(result.values.size()));
        }
    } else {
        sqlite3_finalize(rawCount);
    }
    return result;
}

std::optional<fs::path> SqlitePrefsBackend::MoveAside(const fs::path& file, std::string& error) {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        fs::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        fs::path asideWal = aside;
        asideWal += "-wal";
        // Both names must be free, otherwise the moved store could be paired with, or overwrite, a
        // journal left from an earlier copy.
        if (fs::exists(aside, ec) || fs::exists(asideWal, ec)) continue;
        fs::rename(file, aside, ec);
        if (ec) {
            error = ec.message();
            return std::nullopt;
        }
        // The journal belongs to the broken file; replaying it into a fresh one would do harm.
        fs::path wal = file;
        // SQLite finds a journal by appending "-wal" to the database name, so x.db moved to
        // x.db.corrupt-1 needs x.db.corrupt-1-wal for its journal to stay usable.
        wal += "-wal";
        if (fs::exists(wal, ec)) fs::rename(wal, asideWal, ec);
        fs::path shm = file;
        shm += "-shm";
        fs::remove(shm, ec);  // only an index of the journal, rebuilt on open
        return aside;
    }
    error = "too many kept-aside copies";
    return std::nullopt;
}

}  // namespace engine
