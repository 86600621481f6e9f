#pragma once
// Saved key-value state in one SQLite file. Each Commit is a single transaction (WAL journal,
// synchronous=FULL), so a crash at any point leaves either the previous or the new save.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/store/PrefsBackend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePrefsBackend final : public PrefsBackend {
public:
    enum class OpenStatus {
        Ok,
        Corrupt,     // the file exists but is not a readable store; the caller may move it aside
        ReadOnly,    // readable but cannot be written
        CannotOpen,  // could not be opened or created at all
    };
    struct OpenResult {
        std::unique_ptr<SqlitePrefsBackend> backend;  // set for Ok and ReadOnly
        OpenStatus status = OpenStatus::CannotOpen;
        std::string error;
    };

    struct Salvaged {
        std::map<std::string, PrefsValue> values;
        int lost = -1;  // keys that could not be read; -1 when the file does not say how many it held
    };

    // Opens or creates the store file. Does not create folders and never touches a broken file.
    static constexpr int kBusyWaitMs = 2000;
    static OpenResult Open(const std::filesystem::path& file, int busyWaitMs = kBusyWaitMs);
    // Reads what it can of a broken store without changing it: rows from both ends of the table up
    // to the damage.
    static Salvaged Salvage(const std::filesystem::path& file);
    // Renames a broken store (and its journal) to "<file>.corrupt-<n>" with the first unused n.
    // Returns the new name, or nullopt (with `error`) when the rename failed.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error);

    ~SqlitePrefsBackend() override;
    SqlitePrefsBackend(const SqlitePrefsBackend&) = delete;
    SqlitePrefsBackend& operator=(const SqlitePrefsBackend&) = delete;

    std::map<std::string, PrefsValue> LoadAll() override;
    bool Commit(const PrefsChanges& changes, std::string& error) override;
    std::string Describe() const override { return file_.string(); }
    void SetBusyWait(int milliseconds) override;

    const std::filesystem::path& File() const { return file_; }

private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StmtFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Db = std::unique_ptr<sqlite3, DbCloser>;
    using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

    SqlitePrefsBackend(std::filesystem::path file, Db db);
    bool Prepare(std::string& error);
    bool Exec(sqlite3_stmt* stmt, std::string& error);

    std::filesystem::path file_;
    // Statements are declared after the connection so they are finalized before it closes.
    Db db_;
    Stmt begin_, commit_, rollback_, upsert_, erase_, clear_, selectAll_;
};

}  // namespace engine
