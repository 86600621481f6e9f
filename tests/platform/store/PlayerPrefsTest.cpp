/*
 * Drives the static PlayerPrefs store through typed reads and writes, saving, reopening, killed
 * processes, damaged files and files that refuse writes. Sets and deletes land in memory first;
 * Save or Close hands them to the backend, which is either an in-memory one or an SQLite file.
 * Persistence is therefore checked by closing the store and opening the same path again, so that
 * the values must come from the file. The store is shared by the whole process, so one test's open
 * store would be the next one's starting point unless it is closed in between. LogCapture objects
 * are scoped tightly so that a log check covers only the step under test.
 */
#include "platform/store/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <random>

#include "platform/engine/Debug.h"
#include "platform/store/MemoryPrefsBackend.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PlayerPrefsTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT_ has left the test body early, so a half-finished test doesn't hand
    // its open store to the next one.
    void TearDown() override { PlayerPrefs::Close(); }
};

TEST_F(PlayerPrefsTest, TypedValuesDefaultsAndKindMismatch) {
    PlayerPrefs::UseMemory();
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("missing", "dflt"), "dflt");
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));

    PlayerPrefs::SetInt("i", 7);
    PlayerPrefs::SetFloat("f", 0.25f);
    PlayerPrefs::SetString("s", "text");
    // Reading with another kind yields the caller's default, as on a phone.
    EXPECT_EQ(PlayerPrefs::GetFloat("i", -1.0f), -1.0f);
    // No conversion is tried between kinds: the integer 7 is not returned as "7", and the caller
    // can't tell a mismatch from a missing key by the value alone.
    EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("i"), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "text");

    // A set of another kind replaces the value and its kind.
    PlayerPrefs::SetString("i", "now text");
    EXPECT_EQ(PlayerPrefs::GetInt("i", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("i"), "now text");

    // The keys were set in the order i, f, s but are expected sorted by name.
    EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"f", "i", "s"}));
    const auto all = PlayerPrefs::AllEntries();
    ASSERT_EQ(all.size(), 3u);
    // std::get throws when the entry holds another kind, so this checks the stored kind along with
    // the number.
    EXPECT_EQ(std::get<float>(all.at("f")), 0.25f);
}

TEST_F(PlayerPrefsTest, WritesReachTheBackendOnlyOnSaveAndFailedSaveKeepsThem) {
    auto owned = std::make_unique<MemoryPrefsBackend>(std::map<std::string, PrefsValue>{{"old", 1}, {"gone", 2}});
    // Valid only while this backend stays installed, so nothing here may close or replace the
    // store before the last use of the pointer.
    MemoryPrefsBackend* backend = owned.get();  // observer; the store owns it
    PlayerPrefs::UseBackend(std::move(owned));

    PlayerPrefs::SetInt("new", 5);
    PlayerPrefs::DeleteKey("gone");
    EXPECT_EQ(PlayerPrefs::GetInt("new"), 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    // Reads already show the new state while the backend still has the old one: "new" is absent
    // there and "gone" is present.
    EXPECT_EQ(backend->Saved().count("new"), 0u);
    EXPECT_EQ(backend->Saved().count("gone"), 1u);

    backend->SetFailCommits(true);
    {
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_TRUE(log.Contains("saving to memory failed", LogLevel::Error));
    }
    // The failed batch has to stay pending. The next Save is called without setting anything
    // again, yet it must deliver both the set of "new" and the delete of "gone".
    EXPECT_TRUE(PlayerPrefs::HasPendingChanges());
    EXPECT_EQ(PlayerPrefs::GetInt("new"), 5);

    backend->SetFailCommits(false);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::HasPendingChanges());
    EXPECT_EQ(backend->Saved(), (std::map<std::string, PrefsValue>{{"new", 5}, {"old", 1}}));

    // Delete-all wipes the saved keys too, and later sets in the same batch survive it.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetFloat("after", 1.5f);
    EXPECT_FALSE(PlayerPrefs::HasKey("old"));
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(backend->Saved(), (std::map<std::string, PrefsValue>{{"after", 1.5f}}));
}

TEST_F(PlayerPrefsTest, FileKeepsEveryKindAcrossReopen) {
    gftest::TempDir dir;
    const fs::path file = dir / "nested/data/prefs.db";  // folders that don't exist yet
    ASSERT_TRUE(PlayerPrefs::OpenFile(file));
    EXPECT_EQ(PlayerPrefs::StorageName(), file.string());

    // Serves as both key and value. Its quote would end an SQL literal if the text were pasted
    // into a statement; it comes back unchanged only if it is handled as plain data.
    const std::string injection = "a'; DROP TABLE prefs;--";
    // The explicit length carries the string past its embedded nul; built from the bare literal it
    // would stop after 24 bytes. The two bytes before " nul" are one UTF-8 character.
    const std::string awkward = std::string("quote\" back\\slash \xc3\xa9 nul\0end", 27);
    PlayerPrefs::SetInt("min", std::numeric_limits<int32_t>::min());
    PlayerPrefs::SetInt("max", std::numeric_limits<int32_t>::max());
    PlayerPrefs::SetFloat("third", 1.0f / 3.0f);
    // SQLite turns a NaN bound as a real into NULL, so this value can't simply be bound and read
    // back like other floats.
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetFloat("whole", 3.0f);
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetString(injection, injection);
    PlayerPrefs::SetString(awkward, awkward);
    PlayerPrefs::SetInt("Level.007.StarsCount", 3);
    // No Save came before this, so the values read below also show that Close writes pending
    // changes.
    ASSERT_TRUE(PlayerPrefs::Close());

    ASSERT_TRUE(PlayerPrefs::OpenFile(file));
    EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(PlayerPrefs::GetInt("max"), std::numeric_limits<int32_t>::max());
    // Exact comparison is fine: a float widened to SQLite's 8-byte real and narrowed again is the
    // same float.
    EXPECT_EQ(PlayerPrefs::GetFloat("third"), 1.0f / 3.0f);
    // NaN is unequal even to itself, so EXPECT_EQ would fail on a correct round trip.
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(PlayerPrefs::GetFloat("whole"), 3.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("whole", -1), -1);  // still a float after the round trip
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("empty", "x"), "");
    EXPECT_EQ(PlayerPrefs::GetString(injection), injection);
    EXPECT_EQ(PlayerPrefs::GetString(awkward), awkward);
    EXPECT_EQ(PlayerPrefs::GetInt("Level.007.StarsCount"), 3);
    // Nine names were set above, the two awkward ones included; a key cut at its nul or split at
    // its quote would not pass the lookups before this.
    EXPECT_EQ(PlayerPrefs::Keys().size(), 9u);
}

TEST_F(PlayerPrefsTest, DeletesAndDeleteAllPersist) {
    gftest::TempDir dir;
    const fs::path file = dir / "prefs.db";
    ASSERT_TRUE(PlayerPrefs::OpenFile(file));
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetInt("c", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Left pending on purpose: a, b and c are already in the file, so b can disappear only if
    // Close writes the delete.
    PlayerPrefs::DeleteKey("b");
    ASSERT_TRUE(PlayerPrefs::Close());

    ASSERT_TRUE(PlayerPrefs::OpenFile(file));
    EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"a", "c"}));
    // The wipe and the set go out in one save, and the order counts: applied the other way round,
    // the new key would be wiped as well.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("Lauched", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    ASSERT_TRUE(PlayerPrefs::Close());

    ASSERT_TRUE(PlayerPrefs::OpenFile(file));
    EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"Lauched"}));
}

// A child process saves, keeps writing, and is killed; the parent must find exactly one whole save.
TEST_F(PlayerPrefsTest, KilledProcessLeavesTheLastWholeSave) {
    gftest::TempDir dir;
    const fs::path file = dir / "prefs.db";
    // Two hundred keys make a save long enough for a kill to have a fair chance of landing inside
    // it.
    constexpr int kKeys = 200;

    for (int attempt = 0; attempt < 4; ++attempt) {
        // Lets the child report that its first save is done; until that byte arrives the parent
        // must not kill it, or there might be no save to find.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        // The store is closed at this point in each attempt. An SQLite connection must not be
        // carried across a fork, so parent and child each open their own.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            PlayerPrefs::OpenFile(file);
            // Clears what the previous attempt left in the file, so that this attempt's rounds
            // start from 1 again.
            PlayerPrefs::DeleteAll();
            for (int k = 0; k < kKeys; ++k) PlayerPrefs::SetInt("k" + std::to_string(k), 1);
            PlayerPrefs::SetInt("round", 1);
            PlayerPrefs::Save();
            PlayerPrefs::SetInt("unsaved", 1);  // never saved: must not survive the kill
            const char byte = 1;
            // _exit ends the child at once, without returning into the test runner it inherited
            // from the parent.
            if (write(ready[1], &byte, 1) != 1) _exit(2);
            if (attempt == 0) pause();  // first attempt: killed between saves, with a write pending
            // Keep the file busy with large saves until the parent kills us somewhere inside one.
            for (int round = 2;; ++round) {
                // All keys get the same number in a round, so a save applied only in part would
                // show up as two different numbers in the file.
                for (int k = 0; k < kKeys; ++k) PlayerPrefs::SetInt("k" + std::to_string(k), round);
                PlayerPrefs::SetInt("round", round);
                // Removed before each save and set again after it, so this key belongs to no saved
                // state. Finding it later would mean that a write got out ahead of its save.
                PlayerPrefs::DeleteKey("unsaved");
                PlayerPrefs::Save();
                PlayerPrefs::SetInt("unsaved", round);
            }
        }
        // With the parent's copy of the write end closed, a child that dies early makes the read
        // below return 0 instead of blocking forever.
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        // Waits 0, 7, 14 and 21 ms over the four attempts, so the kills fall at different points
        // of the saving loop.
        usleep(static_cast<useconds_t>(attempt * 7000));
        // SIGKILL can't be caught, so no Close, destructor or flush runs in the child.
        kill(child, SIGKILL);
        int status = 0;
        // Waiting until the child is gone also means its file locks are released before the parent
        // opens the store.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        LogCapture log;
        ASSERT_TRUE(PlayerPrefs::OpenFile(file));
        // An interrupted save has to be recovered quietly; an error here would mean the store took
        // it for damage.
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        const int round = PlayerPrefs::GetInt("round");
        // Round 1 was saved before the byte was sent. The first attempt paused right there and so
        // must show exactly 1; later ones may have got further.
        ASSERT_GE(round, 1);
        if (attempt == 0) {
            EXPECT_EQ(round, 1);
        }
        EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
        for (int k = 0; k < kKeys; ++k) {
            ASSERT_EQ(PlayerPrefs::GetInt("k" + std::to_string(k)), round) << "key k" << k << " attempt " << attempt;
        }
        PlayerPrefs::Close();
    }
}

// A hundred kills at random moments of a run that keeps saving: every time the store opens whole,
// every key belongs to one save, and no save the run saw finish is lost or undone.
TEST_F(PlayerPrefsTest, HundredKillsWhileSavingNeverLoseOrUndoASave) {
    gftest::TempDir dir;
    const fs::path file = dir / "prefs.db";
    constexpr int kKills = 100, kKeys = 40;
    // The fixed seed repeats the same list of delays on each run of the test, though where a kill
    // lands still depends on scheduling.
    std::mt19937 random(1234);
    int lastSeen = 0;
    for (int run = 0; run < kKills; ++run) {
        int acks[2];
        ASSERT_EQ(pipe(acks), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(acks[0]);
            // The exit codes name the step that failed: 3 for opening, 4 for saving, 5 for
            // reporting. The parent prints the code if the child ended by itself.
            if (!PlayerPrefs::OpenFile(file)) _exit(3);
            // Each save moves every key to the next round: ints, floats, texts, and a key that
            // comes and goes.
            for (int round = PlayerPrefs::GetInt("round") + 1;; ++round) {
                // Rounds continue from the number found in the file, so they keep rising across
                // kills and a store that slipped back can be noticed.
                for (int k = 0; k < kKeys; ++k) {
                    PlayerPrefs::SetInt("i" + std::to_string(k), round);
                    PlayerPrefs::SetFloat("f" + std::to_string(k), static_cast<float>(round) + 0.5f);
                    PlayerPrefs::SetString("s" + std::to_string(k), "round " + std::to_string(round));
                }
                // Makes a save carry an insert or a delete besides the updates: round 7 must
                // contain "odd", round 8 must not.
                if (round % 2) PlayerPrefs::SetInt("odd", round);
                else PlayerPrefs::DeleteKey("odd");
                PlayerPrefs::SetInt("round", round);
                if (!PlayerPrefs::Save()) _exit(4);
                // Sent only after Save has returned true, so a received number stands for a
                // finished save. A write this small to a pipe is atomic, so the parent can't get
                // half a number.
                if (write(acks[1], &round, sizeof round) != sizeof round) _exit(5);
            }
        }
        close(acks[1]);
        int acked = 0;
        // Blocks until this run's first save, so each run moves the store on by at least one
        // round, whatever the delay.
        ASSERT_EQ(read(acks[0], &acked, sizeof acked), static_cast<ssize_t>(sizeof acked)) << "the child saved once";
        usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, 15000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << run << ": child ended with " << WEXITSTATUS(status);
        // Numbers written before the kill are still in the pipe. Reading until end of file leaves
        // the newest in acked; the end comes because the child is dead and the parent closed its
        // own write end.
        for (int r; read(acks[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r);) acked = r;
        close(acks[0]);

        LogCapture log;
        ASSERT_TRUE(PlayerPrefs::OpenFile(file)) << "kill " << run;
        ASSERT_EQ(log.Count(LogLevel::Error), 0u) << "kill " << run << ": the store was not whole";
        const int round = PlayerPrefs::GetInt("round");
        ASSERT_GE(round, acked) << "kill " << run << ": a finished save was lost";
        ASSERT_GE(round, lastSeen) << "kill " << run << ": the store went back";
        // The child may die after a save but before reporting it, so the file can be one round
        // ahead: with 41 acknowledged, 41 and 42 are both right, 43 is not.
        ASSERT_LE(round, acked + 1) << "kill " << run;
        for (int k = 0; k < kKeys; ++k) {
            ASSERT_EQ(PlayerPrefs::GetInt("i" + std::to_string(k)), round) << "kill " << run << " key " << k;
            ASSERT_EQ(PlayerPrefs::GetFloat("f" + std::to_string(k)), static_cast<float>(round) + 0.5f);
            ASSERT_EQ(PlayerPrefs::GetString("s" + std::to_string(k)), "round " + std::to_string(round));
        }
        ASSERT_EQ(PlayerPrefs::HasKey("odd"), round % 2 == 1);
        lastSeen = round;
        PlayerPrefs::Close();
    }
    // A hundred runs of at least one save each already reach 100, so a larger number needs some
    // run to have saved more than once.
    EXPECT_GT(lastSeen, kKills) << "the runs saved many times between kills";
}

TEST_F(PlayerPrefsTest, CorruptFileIsKeptAsideAndAFreshStoreWorks) {
    gftest::TempDir dir;
    const fs::path file = dir / "prefs.db";
    // Replaces the whole file with 4096 patterned bytes. They begin 7, 138, which is not how an
    // SQLite header starts, so the file can't pass as a database.
    auto writeGarbage = [&] {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        for (int i = 0; i < 4096; ++i) out.put(static_cast<char>((i * 131 + 7) & 0xff));
    };

    // The second pass finds the name ending in -1 taken and must move on to -2. It also throws
    // away the good store the first pass left behind.
    for (int n = 1; n <= 2; ++n) {
        writeGarbage();
        LogCapture log;
        // True although the old content was unusable: the result says that a working store is
        // open, not that the earlier data survived.
        EXPECT_TRUE(PlayerPrefs::OpenFile(file));
        EXPECT_TRUE(log.Contains(file.string(), LogLevel::Error));
        const fs::path aside = dir / ("prefs.db.corrupt-" + std::to_string(n));
        EXPECT_TRUE(log.Contains(aside.string(), LogLevel::Error));
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(fs::file_size(aside), 4096u);  // the earlier copy is never overwritten

        EXPECT_TRUE(PlayerPrefs::Keys().empty());
        // The value differs per pass, so reading 2 in the second one can't be a leftover of the
        // first.
        PlayerPrefs::SetInt("fresh", n);
        ASSERT_TRUE(PlayerPrefs::Close());
        ASSERT_TRUE(PlayerPrefs::OpenFile(file));
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), n);
        PlayerPrefs::Close();
    }
    EXPECT_TRUE(fs::exists(dir / "prefs.db.corrupt-1"));
}

// Other ways a file can be unusable: cut short by a full disk, or some other program's database.
TEST_F(PlayerPrefsTest, DamagedOrForeignDatabasesAreKeptAside) {
    gftest::TempDir dir;
    const fs::path truncated = dir / "truncated.db";
    ASSERT_TRUE(PlayerPrefs::OpenFile(truncated));
    // The values alone take 120,000 bytes, so the table spans many pages and halving the file
    // removes a good part of them.
    for (int k = 0; k < 3000; ++k) PlayerPrefs::SetString("key" + std::to_string(k), std::string(40, 'v'));
    ASSERT_TRUE(PlayerPrefs::Close());
    // The start of the file, header included, stays intact, so the damage can't be found by
    // looking at the header alone.
    fs::resize_file(truncated, fs::file_size(truncated) / 2);

    // A database written by something else: a prefs table of another layout.
    const fs::path foreign = dir / "foreign.db";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(foreign.c_str(), &db), SQLITE_OK);
        // A healthy database with the right table name but two columns; only a look at the layout
        // can tell that it isn't the store's own.
        EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(a, b)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    for (const fs::path& file : {truncated, foreign}) {
        LogCapture log;
        EXPECT_TRUE(PlayerPrefs::OpenFile(file)) << file;
        EXPECT_TRUE(log.Contains(file.string() + " is unreadable", LogLevel::Error)) << file;
        // += extends the file name, where / would have named something inside it.
        fs::path aside = file;
        aside += ".corrupt-1";
        EXPECT_TRUE(fs::exists(aside)) << file;
        PlayerPrefs::SetInt("works", 1);
        ASSERT_TRUE(PlayerPrefs::Close());
        ASSERT_TRUE(PlayerPrefs::OpenFile(file));
        // Both stores are expected to start empty: nothing is carried over from the halved file,
        // unlike the single damaged page tested further down.
        EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"works"})) << file;
        PlayerPrefs::Close();
    }
}

// Each way the file can refuse writes: the values stay in memory, every save says so, and once the
// cause is gone the next attempt writes everything to the file.
TEST_F(PlayerPrefsTest, UnwritableStoreKeepsRetryingAndSavesEverythingOnceItCan) {
    // One kind of refusal: breakIt sets it up before the store is opened, mend removes it, and
    // file is the store's path below the temporary folder.
    struct Case {
        const char* name;
        std::function<void(const fs::path& dir)> breakIt;
        std::function<void(const fs::path& dir)> mend;
        const char* file;
    };
    // Shared by the lock case's two functions, which capture it by reference, so it has to outlive
    // the list of cases.
    sqlite3* locker = nullptr;
    const std::vector<Case> cases = {
        {"a folder in its place", [](const fs::path& d) { fs::create_directories(d / "prefs.db/sub"); },
         [](const fs::path& d) { fs::remove_all(d / "prefs.db"); }, "prefs.db"},
        {"its folder is a file", [](const fs::path& d) { std::ofstream(d / "data") << "x"; },
         [](const fs::path& d) { fs::remove(d / "data"); }, "data/prefs.db"},
        {"locked by another process",
         [&](const fs::path& d) {
             // Creates a real store first, so the lock is the only thing wrong with the file.
             // SQLite locks belong to connections, so a second one in this process blocks the
             // store as another program would.
             ASSERT_TRUE(PlayerPrefs::OpenFile(d / "prefs.db"));
             PlayerPrefs::SetInt("before", 1);
             ASSERT_TRUE(PlayerPrefs::Close());
             ASSERT_EQ(sqlite3_open((d / "prefs.db").c_str(), &locker), SQLITE_OK);
             ASSERT_EQ(sqlite3_exec(locker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
         },
         [&](const fs::path&) {
             // Ends the exclusive transaction, which changed nothing, and with it the lock.
             sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
             sqlite3_close(locker);
         },
         "prefs.db"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gftest::TempDir dir;
        c.breakIt(dir.path());
        const fs::path file = dir / c.file;
        // The counter keeps running from case to case, so only the difference means anything.
        const int failuresBefore = PlayerPrefs::FailureCount();
        {
            LogCapture log;
            PlayerPrefs::OpenFile(file);
            PlayerPrefs::SetInt("Gems", 500);
            EXPECT_FALSE(PlayerPrefs::Save());
            EXPECT_TRUE(log.Contains(file.string(), LogLevel::Error));
        }
        EXPECT_FALSE(PlayerPrefs::SaveProblem().empty());
        EXPECT_FALSE(PlayerPrefs::AllSaved());
        // Both the open and the Save met the refusal, yet the count rises by one: repeated
        // failures of the same outage are counted once.
        EXPECT_EQ(PlayerPrefs::FailureCount(), failuresBefore + 1);
        EXPECT_EQ(PlayerPrefs::GetInt("Gems"), 500);
        PlayerPrefs::SetInt("Lifes", 3);  // written while the file still refuses
        EXPECT_FALSE(PlayerPrefs::Save());

        c.mend(dir.path());
        PlayerPrefs::SetString("later", "x");  // pending, not yet saved, when the file comes back
        // One successful attempt must write the values from before the open trouble was reported,
        // those set during it, and "later", which no Save has covered.
        EXPECT_TRUE(PlayerPrefs::Retry());
        EXPECT_TRUE(PlayerPrefs::AllSaved());
        EXPECT_TRUE(PlayerPrefs::SaveProblem().empty());
        ASSERT_TRUE(PlayerPrefs::Close());

        ASSERT_TRUE(PlayerPrefs::OpenFile(file));
        EXPECT_EQ(PlayerPrefs::GetInt("Gems"), 500);
        EXPECT_EQ(PlayerPrefs::GetInt("Lifes"), 3);
        EXPECT_EQ(PlayerPrefs::GetString("later"), "x");
        PlayerPrefs::Close();
    }
}

TEST_F(PlayerPrefsTest, RetryIntervalSparesTheFileBetweenAttempts) {
    gftest::TempDir dir;
    // A folder that isn't empty takes the file's place, so the first attempt to open it fails and
    // the waiting time starts.
    fs::create_directories(dir / "prefs.db/sub");
    PlayerPrefs::SetRetryInterval(3600);
    PlayerPrefs::OpenFile(dir / "prefs.db");
    // The obstacle goes away before Save is called, so a failure there can come only from the
    // interval. Retry then succeeds because it doesn't wait for it.
    fs::remove_all(dir / "prefs.db");
    PlayerPrefs::SetInt("a", 1);
    EXPECT_FALSE(PlayerPrefs::Save());  // not yet due
    EXPECT_TRUE(PlayerPrefs::Retry());
    // The interval is a setting of the shared store, so it is put back for later tests. The checks
    // above are EXPECT_, which carry on after a failure, so this line is still reached.
    PlayerPrefs::SetRetryInterval(0);
}

// A damaged page of a big store: every key the file still gives up goes into the fresh store, the
// damaged file stays beside it, and the log says how many were saved.
TEST_F(PlayerPrefsTest, DamagedPageIsSalvagedKeyByKey) {
    gftest::TempDir dir;
    const fs::path file = dir / "prefs.db";
    constexpr int kKeys = 400;
    // Zero padding makes name order equal number order, so key 0 and key 399 are the first and
    // last names.
    auto key = [](int k) {
        char name[32];
        std::snprintf(name, sizeof name, "Level.%03d.StarsCount", k);
        return std::string(name);
    };
    ASSERT_TRUE(PlayerPrefs::OpenFile(file));
    // Ties the value to the key number, so a salvaged key paired with another key's value can be
    // noticed.
    for (int k = 0; k < kKeys; ++k) PlayerPrefs::SetInt(key(k), k % 4);
    ASSERT_TRUE(PlayerPrefs::Close());
    const auto size = fs::file_size(file);
    // Five pages of 4096 bytes at least, so the fourth page, overwritten below, is neither the
    // first nor the last.
    ASSERT_GE(size, 4096u * 5);
    {
        // Garbage over one leaf page in the middle of the table.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        // Opening for both reading and writing keeps the other bytes. Only 12288 to 16383 change
        // and the size stays the same.
        f.seekp(static_cast<std::streamoff>(4096 * 3));
        for (int i = 0; i < 4096; ++i) f.put(static_cast<char>((i * 37 + 11) & 0xff));
    }

    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::OpenFile(file));
    EXPECT_TRUE(fs::exists(dir / "prefs.db.corrupt-1"));
    EXPECT_TRUE(log.Contains("saved " + std::to_string(PlayerPrefs::Keys().size()) + " keys", LogLevel::Error));
    const auto keys = PlayerPrefs::Keys();
    // The bounds are loose because the number of keys on a page isn't fixed: some must be lost,
    // but more than 200 of the 400 must come through.
    EXPECT_GT(keys.size(), kKeys / 2);
    EXPECT_LT(keys.size(), static_cast<std::size_t>(kKeys));
    for (int k = 0; k < kKeys; ++k) {
        // Which keys were on the damaged page isn't known here, so missing ones are skipped; those
        // present must have their own value.
        if (PlayerPrefs::HasKey(key(k))) {
            EXPECT_EQ(PlayerPrefs::GetInt(key(k)), k % 4) << key(k);
        }
    }
    // Both ends of the table survive.
    EXPECT_TRUE(PlayerPrefs::HasKey(key(0)));
    // The last key lies beyond the damage, so salvage must go on past the bad page instead of
    // stopping there.
    EXPECT_TRUE(PlayerPrefs::HasKey(key(kKeys - 1)));
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::OpenFile(file));
    // The same keys after a reopen show that the salvaged ones were written to the fresh file, not
    // just held in memory.
    EXPECT_EQ(PlayerPrefs::Keys(), keys);
}

// Numbers another tool wrote into the file are held to the 32-bit range, never wrapped.
TEST_F(PlayerPrefsTest, OutOfRangeIntegersInTheFileAreClamped) {
    gftest::TempDir dir;
    const fs::path file = dir / "prefs.db";
    ASSERT_TRUE(PlayerPrefs::OpenFile(file));
    // Makes the store create its table, which the raw INSERT below relies on.
    PlayerPrefs::SetInt("x", 1);
    ASSERT_TRUE(PlayerPrefs::Close());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES('Gems', 0, 5000000000), ('Low', 0, -5000000000), "
                           "('Real', 0, 5e9), ('Huge', 0, 1e300)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ASSERT_TRUE(PlayerPrefs::OpenFile(file));
    // Cut to its low 32 bits, 5000000000 would read as 705032704. The limit is expected instead,
    // also for 1e300, which doesn't fit a 64-bit integer either.
    EXPECT_EQ(PlayerPrefs::GetInt("Gems"), INT32_MAX);
    EXPECT_EQ(PlayerPrefs::GetInt("Low"), INT32_MIN);
    EXPECT_EQ(PlayerPrefs::GetInt("Real"), INT32_MAX);
    EXPECT_EQ(PlayerPrefs::GetInt("Huge"), INT32_MAX);
}

}  // namespace
}  // namespace engine
