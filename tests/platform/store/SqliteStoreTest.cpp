/*
 * Runs the SQLite settings store on real files in a temporary folder, through reopening, damage,
 * locks and processes that are killed or start together. The fixture opens the store and also
 * reaches the same file through separate sqlite3 connections, to alter it, hold its write lock or
 * read what was really committed. The bad-file tests build a broken file from a table before the
 * store opens, then look for the moved file by its name pattern. Tests that fork get their results
 * through pipes or exit statuses, because a check that fails in a child is not recorded in the
 * parent.
 */
#include "TempDir.h"

#include "platform/Engine.h"
#include "platform/store/SqliteStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <functional>
#include <thread>
#include <vector>

namespace cf {
namespace {

namespace fs = std::filesystem;

class SqliteStoreTest : public ::testing::Test {
protected:
    fs::path file() const { return dir.path() / SqliteStore::fileName; }

    // Opens the store and expects no message and a real file behind it. Each call makes a separate
    // store, so a test can hold two on one file, and the caller's pointer decides when it closes.
    std::unique_ptr<SqliteStore> openQuietly() {
        std::string message;
        auto store = SqliteStore::open(dir.path(), message);
        EXPECT_EQ(message, "");
        EXPECT_TRUE(store->isPersistent());
        return store;
    }

    // settings.sqlite.bad-YYYYMMDD-HHMMSS, or with -N after it when that second was taken.
    static bool isBadFileName(const std::string& name) {
        const std::string prefix = "settings.sqlite.bad-";
        if (name.compare(0, prefix.size(), prefix) != 0) return false;
        const std::string rest = name.substr(prefix.size());
        // True if count digits start at from. The length is checked first, so a short name is
        // refused instead of read past its end.
        auto digits = [&](std::size_t from, std::size_t count) {
            if (rest.size() < from + count) return false;
            for (std::size_t i = from; i < from + count; ++i)
                if (!std::isdigit(static_cast<unsigned char>(rest[i]))) return false;
            return true;
        };
        if (!digits(0, 8) || rest.size() < 15 || rest[8] != '-' || !digits(9, 6)) return false;
        // The stamp takes 15 characters: eight digits, a dash and six digits. Anything longer
        // needs a dash and at least one digit, so a bare dash is refused, and so are "-wal" and
        // "-shm", which keeps journal files out of the count.
        return rest.size() == 15 || (rest[15] == '-' && rest.size() > 16 && digits(16, rest.size() - 16));
    }

    // Files that were moved aside, without their journal companions.
    std::vector<fs::path> badFiles() const { return badFilesIn(dir.path()); }
    static std::vector<fs::path> badFilesIn(const fs::path& folder) {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder))
            if (isBadFileName(entry.path().filename().string())) found.push_back(entry.path());
        // A directory is listed in no fixed order, so sorting makes the result repeatable.
        std::sort(found.begin(), found.end());
        return found;
    }

    // Runs SQL on the store file behind the store's back, as another program would.
    void runSql(const std::string& sql) const {
        sqlite3* db = nullptr;
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    // Another program holding the file's write lock, as a second copy of the
    // game does in the middle of a write.
    sqlite3* lockForWriting() const {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        // IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first
        // write. Readers can still get in, which intInFile relies on. The caller must hand the
        // connection to unlock. ASSERT cannot be used here because the function returns a value.
        EXPECT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        return db;
    }
    // Committing releases the lock. The connection is closed too, so the pointer must not be used
    // afterwards.
    static void unlock(sqlite3* db) {
        EXPECT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    // What the file holds under `key`, read behind the store's back.
    std::int64_t intInFile(const std::string& key) const {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT int_value FROM settings WHERE key = ?1", -1, &select, nullptr);
        sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // A missing key gives -1, and the 64-bit read keeps numbers too large for an int whole.
        // Changes that wait in a store's memory are not visible here.
        const std::int64_t value = sqlite3_step(select) == SQLITE_ROW ? sqlite3_column_int64(select, 0) : -1;
        sqlite3_finalize(select);
        sqlite3_close(db);
        return value;
    }

    test::TempDir dir;
};

TEST_F(SqliteStoreTest, ValuesSurviveCloseAndReopen) {
    {
        // The inner block closes this store, so the values below must come from the file and not
        // from its memory.
        auto store = openQuietly();
        store->setInt("record", 120);
        store->setString("Language", "1");
        store->setString("music", "no");
        store->deleteKey("music");
    }
    auto store = openQuietly();
    EXPECT_EQ(store->getInt("record"), 120);
    EXPECT_EQ(store->getString("Language"), "1");
    EXPECT_FALSE(store->hasKey("music"));
    EXPECT_EQ(store->file(), file());
}

TEST_F(SqliteStoreTest, CreatesTheDataFolder) {
    // Neither level exists yet, so the store has to create both.
    const fs::path nested = dir.path() / "a" / "b";
    std::string message;
    auto store = SqliteStore::open(nested, message);
    EXPECT_EQ(message, "");
    EXPECT_TRUE(fs::is_regular_file(nested / SqliteStore::fileName));
}

TEST_F(SqliteStoreTest, ASetSurvivesTheProcessBeingKilledRightAfterIt) {
    // The child reports through this pipe once its writes have returned, so the parent does not
    // kill it too early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        std::string message;
        auto store = SqliteStore::open(dir.path(), message);
        store->setInt("record", 4321);
        store->setString("Tutorial", "true");
        const char done = message.empty() ? 'y' : 'n';
        if (write(ready[1], &done, 1) != 1) _exit(1);
        // Staying here keeps the store open. Closing it would let SQLite fold the journal into the
        // main file, and the test would no longer cover a commit that lives in the journal.
        for (;;) pause();
    }
    // With the parent's write end closed, the read below gets an end of file if the child dies
    // early, instead of waiting forever.
    close(ready[1]);
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    close(ready[0]);
    ASSERT_EQ(done, 'y');
    // The commit still lives only in the journal, which is the case that matters.
    EXPECT_TRUE(fs::exists(file().string() + "-wal"));
    // SIGKILL cannot be caught, so no destructor runs and nothing more is flushed by the child.
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto store = openQuietly();
    EXPECT_EQ(store->getInt("record"), 4321);
    EXPECT_EQ(store->getString("Tutorial"), "true");
    EXPECT_TRUE(badFiles().empty());
}

// Ways a settings file can be found broken or foreign. Each writes the file
// into the folder before the store opens.
class SqliteStoreBadFile;
// One way to break the file. make gets the fixture so that it can use its folder and helpers, and
// the class is declared ahead for that reason.
struct BadFileCase {
    const char* name;
    std::function<void(SqliteStoreBadFile&)> make;
    const char* reason;  // part of the message
};

// Adds a parameter to the plain fixture. The helpers are public because the functions in the table
// below are not members and cannot reach the protected ones.
class SqliteStoreBadFile : public SqliteStoreTest, public ::testing::WithParamInterface<BadFileCase> {
public:
    void writeFile(const std::string& bytes) { test::writeBytes(file(), bytes); }
    std::string fileBytes() const { return test::readBytes(file()); }
    void makeRealStore(int rows) {
        // The store closes when this function ends. As the last connection, it folds the journal
        // into the main file, so fileBytes then sees all the rows.
        auto store = openQuietly();
        for (int i = 0; i < rows; ++i) store->setString("key" + std::to_string(i), std::string(40, 'v'));
    }
    void sql(const std::string& text) { runSql(text); }
};

void PrintTo(const BadFileCase& c, std::ostream* out) { *out << c.name; }

const BadFileCase badFileCases[] = {
    {"Garbage",
     [](SqliteStoreBadFile& t) {
         std::string bytes;
         for (int i = 0; i < 300; ++i) bytes += "not a settings file \x01\xfe\n";
         t.writeFile(bytes);
     },
     "not a database"},
    {"ZeroBytes", [](SqliteStoreBadFile& t) { t.writeFile(""); }, "empty file"},
    {"TruncatedMidPage",
     [](SqliteStoreBadFile& t) {
         t.makeRealStore(200);
         const std::string bytes = t.fileBytes();
         ASSERT_GT(bytes.size(), 8192u);
         // With 4096-byte pages, the cut leaves page one whole and 1904 bytes of page two.
         t.writeFile(bytes.substr(0, 6000));
     },
     ""},
    {"DamagedPage",
     [](SqliteStoreBadFile& t) {
         t.makeRealStore(200);
         std::string bytes = t.fileBytes();
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // Overwrites pages two and three. Page one, with the file header, stays intact, so the
         // file still passes for a database and the damage shows only when its content is read.
         for (std::size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
         t.writeFile(bytes);
     },
     "corrupt"},
    // Found by fuzzing: sound pages, but an index that misses a row, so that
    // a key read alone and the same key listed disagreed.
    {"DamagedIndex",
     [](SqliteStoreBadFile& t) { t.writeFile(test::readBytes(CUBEFILL_TEST_DATA "/store/damaged-index.sqlite")); },
     "missing from index"},
    {"ForeignDatabase",
     [](SqliteStoreBadFile& t) {
         // No store was made here, so opening the connection creates the file. The result is a
         // sound database with somebody else's table.
         t.sql(
             "CREATE TABLE scores(name TEXT, points INTEGER);"
             "INSERT INTO scores VALUES('someone', 10);");
     },
     "not a settings database"},
    {"NewerVersion",
     [](SqliteStoreBadFile& t) {
         t.makeRealStore(1);
         // Everything but the version number fits, so the version alone must be enough to refuse
         // the file.
         t.sql("UPDATE meta SET value = 2 WHERE name = 'schema_version'");
     },
     "version 2"},
    {"SettingsTableMissing",
     [](SqliteStoreBadFile& t) {
         t.makeRealStore(1);
         // The meta table and its version stay valid, so the missing table has to be noticed
         // separately.
         t.sql("DROP TABLE settings");
     },
     "unknown table layout"},
};

TEST_P(SqliteStoreBadFile, IsMovedAsideUnchangedAndAFreshStoreStarts) {
    GetParam().make(*this);
    // Taken after the damage is done and before the store opens, so it is what the moved file must
    // match byte for byte.
    const std::string original = test::readBytes(file());

    std::string message;
    auto store = SqliteStore::open(dir.path(), message);

    const auto moved = badFiles();
    ASSERT_EQ(moved.size(), 1u);
    // Compared inside EXPECT_TRUE so that a failure does not print whole binary files.
    EXPECT_TRUE(test::readBytes(moved[0]) == original) << "the moved file differs from the bad file";
    EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
    EXPECT_NE(message.find(moved[0].string()), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos);
    EXPECT_TRUE(store->isPersistent());
    EXPECT_TRUE(store->allInts().empty());
    EXPECT_TRUE(store->allStrings().empty());

    // Writing, closing and opening again shows that the fresh store is really on disk and is not
    // itself moved aside the next time.
    store->setInt("record", 9);
    store.reset();
    EXPECT_EQ(openQuietly()->getInt("record"), 9);
    EXPECT_EQ(badFiles().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SqliteStoreBadFile, ::testing::ValuesIn(badFileCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(SqliteStoreTest, JournalFilesMoveWithTheBadFile) {
    test::writeBytes(file(), std::string(5000, 'x'));
    test::writeBytes(file().string() + "-wal", "stale journal");
    test::writeBytes(file().string() + "-shm", "stale index");

    std::string message;
    auto store = SqliteStore::open(dir.path(), message);

    const auto moved = badFiles();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(test::readBytes(moved[0]) == std::string(5000, 'x'));
    EXPECT_EQ(test::readBytes(moved[0].string() + "-wal"), "stale journal");
    // The -shm file is only an index that SQLite rebuilds from the journal on
    // every open, so its bytes may change; it still has to go with the others.
    EXPECT_TRUE(fs::exists(moved[0].string() + "-shm"));
    // The new store may keep a journal of its own under this name, so the check is on the content
    // and not on whether the file exists.
    EXPECT_NE(test::readBytes(file().string() + "-wal"), "stale journal");
    store->setString("music", "yes");
    EXPECT_EQ(store->getString("music"), "yes");
}

TEST_F(SqliteStoreTest, ASecondBadFileDoesNotReplaceTheFirst) {
    // Both moves usually fall within one second, so the second file needs the numbered form of the
    // name to avoid replacing the first.
    test::writeBytes(file(), "first bad file");
    std::string message;
    SqliteStore::open(dir.path(), message).reset();
    // Removes the fresh store that the first open left here, to make room for the second bad file.
    fs::remove(file());
    test::writeBytes(file(), "second bad file");
    SqliteStore::open(dir.path(), message).reset();

    std::vector<std::string> contents;
    for (const fs::path& moved : badFiles()) contents.push_back(test::readBytes(moved));
    // Sorted by content, so it does not matter which file got which name.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first bad file", "second bad file"}));
}

TEST_F(SqliteStoreTest, AFolderInThePlaceOfTheFileIsMovedAside) {
    fs::create_directory(file());
    // This file shows that the folder was moved with its content, not emptied or deleted.
    test::writeBytes(file() / "inside", "kept");
    std::string message;
    auto store = SqliteStore::open(dir.path(), message);
    const auto moved = badFiles();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(test::readBytes(moved[0] / "inside"), "kept");
    EXPECT_TRUE(store->isPersistent());
    EXPECT_NE(message, "");
}

TEST_F(SqliteStoreTest, FallsBackToMemoryWhenNoFolderCanBeMade) {
    // A plain file in the middle of the path makes creating the folder fail for every user, even
    // the superuser, whom permissions would not stop.
    test::writeBytes(dir.path() / "plain-file", "");
    std::string message;
    auto store = SqliteStore::open(dir.path() / "plain-file" / "data", message);
    EXPECT_FALSE(store->isPersistent());
    EXPECT_NE(message.find("memory"), std::string::npos) << message;
    store->setInt("record", 5);
    // The memory fallback also keeps one kind per key: the string replaces the 5, so the int reads
    // as 0.
    store->setString("record", "five");
    EXPECT_EQ(store->getString("record"), "five");
    EXPECT_EQ(store->getInt("record"), 0);
}

TEST_F(SqliteStoreTest, AFileLockedByAnotherProgramIsLeftAlone) {
    openQuietly()->setInt("record", 77);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // In journal mode BEGIN EXCLUSIVE alone still lets readers in. The exclusive locking mode
    // shuts them out too, so the store cannot even read the file when it opens.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    const std::string before = test::readBytes(file());

    std::string message;
    auto store = SqliteStore::open(dir.path(), message);
    // A lock says nothing about damage, so the store runs from memory and the file must not be
    // moved aside.
    EXPECT_FALSE(store->isPersistent());
    EXPECT_NE(message.find("left untouched"), std::string::npos) << message;
    EXPECT_TRUE(badFiles().empty());

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store.reset();
    EXPECT_EQ(openQuietly()->getInt("record"), 77);
}

TEST_F(SqliteStoreTest, TwoOpenStoresSeeEachOthersWrites) {
    auto first = openQuietly();
    auto second = openQuietly();
    first->setInt("points", 10);
    // The second store must read the 10 just committed by the first to arrive at 15, and the first
    // must then see that 15 without being reopened.
    second->setInt("points", second->getInt("points") + 5);
    EXPECT_EQ(first->getInt("points"), 15);
}

TEST_F(SqliteStoreTest, AnOutOfRangeNumberReadsAsUnset) {
    openQuietly()->setInt("points", 1);
    // The number fits SQLite's 64-bit integers but not an int. Cut down to 32 bits it would read
    // as 705032704 instead of counting as unset.
    runSql("UPDATE settings SET int_value = 5000000000 WHERE key = 'points'");
    auto store = openQuietly();
    EXPECT_EQ(store->getInt("points"), 0);
    EXPECT_TRUE(store->allInts().empty());
}

TEST_F(SqliteStoreTest, ValuesWeNeverWriteCountAsNothing) {
    openQuietly()->setInt("points", 1);
    // Plants an int that is too large, a fraction in the int column, and a text whose first byte
    // opens a two-byte sequence that the second byte does not continue.
    runSql(
        "UPDATE settings SET int_value = 5000000000 WHERE key = 'points';"
        "INSERT INTO settings VALUES('ratio', 2.5, NULL);"
        "INSERT INTO settings VALUES('Language', NULL, CAST(X'C328' AS TEXT));");
    auto store = openQuietly();
    // The unusable number counts as 0, so the sum is 3. For "ratio" even -1 is stored, which shows
    // that the 2.5 is not compared as a number, nor taken as 0.
    EXPECT_EQ(store->addInt("points", 3), 3);
    EXPECT_EQ(store->setIntIfGreater("ratio", -1), -1);
    // A text that is not UTF-8 reads as missing; the dump still sees its bytes.
    EXPECT_EQ(store->getString("Language"), "");
    EXPECT_FALSE(store->hasKey("Language"));
    EXPECT_EQ(store->allStrings(), (std::map<std::string, std::string>{{"Language", "\xC3("}}));
}

// --- two running copies of the game on one data folder

TEST_F(SqliteStoreTest, TwoCopiesNeverLowerARecordNorLoseAnAddition) {
    auto a = openQuietly();
    auto b = openQuietly();
    EXPECT_EQ(b->setIntIfGreater("record", 2), 2);
    EXPECT_EQ(a->setIntIfGreater("record", 5), 5);
    // B ends its run after A, with its lower score.
    EXPECT_EQ(b->setIntIfGreater("record", 2), 5);
    EXPECT_EQ(a->addInt("points", 10), 10);
    // The 14 needs the 10 that the other copy just wrote, so an addition has to start from the
    // file and not from a value remembered earlier.
    EXPECT_EQ(b->addInt("points", 4), 14);
    a.reset();
    b.reset();
    auto again = openQuietly();
    EXPECT_EQ(again->getInt("record"), 5);
    EXPECT_EQ(again->getInt("points"), 14);
}

TEST_F(SqliteStoreTest, AWriteThatMeetsALockWaitsInMemoryUntilTheFileIsFree) {
    auto store = openQuietly();
    // Committed before the lock is taken, so the file has a known old value to compare with while
    // the new one waits.
    store->setInt("record", 3);
    sqlite3* other = lockForWriting();

    const auto started = std::chrono::steady_clock::now();
    store->setInt("record", 42);
    // An addition returns its result even when it cannot be written yet: nothing is stored under
    // "points", so 0 + 5 gives 5.
    EXPECT_EQ(store->addInt("points", 5), 5);
    store->setString("music", "no");
    // The old store sat out a 2 s busy wait here, in the middle of a frame.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    // One waiting write for each of the calls above. Until they reach the file, single reads and
    // the dump must both show the waiting values over the stored ones.
    EXPECT_EQ(store->waitingWrites(), 3u);
    EXPECT_EQ(store->getInt("record"), 42);
    EXPECT_EQ(store->allInts(), (std::map<std::string, int>{{"points", 5}, {"record", 42}}));

    store->retryWaitingWrites();  // still locked
    EXPECT_EQ(store->waitingWrites(), 3u);
    // Read through another connection, so the file itself still holds the old value after the
    // failed retry.
    EXPECT_EQ(intInFile("record"), 3);

    unlock(other);
    store->retryWaitingWrites();
    EXPECT_EQ(store->waitingWrites(), 0u);
    EXPECT_EQ(intInFile("record"), 42);
    EXPECT_EQ(intInFile("points"), 5);
    EXPECT_EQ(store->getString("music"), "no");
}

TEST_F(SqliteStoreTest, TheEngineWritesWaitingChangesInItsNextFrame) {
    Engine e;
    auto owned = openQuietly();
    // The engine takes over the pointer, so this reference is kept to count waiting writes. It is
    // good for as long as the engine keeps this store.
    SqliteStore& store = *owned;
    e.setStore(std::move(owned));
    sqlite3* other = lockForWriting();
    e.store().setIntIfGreater("record", 9);
    // This frame meets the lock and has to leave the change waiting. The frame after the unlock
    // writes it with no further call from the test.
    e.frame(1.0 / 60);
    EXPECT_EQ(store.waitingWrites(), 1u);
    unlock(other);
    e.frame(1.0 / 60);
    EXPECT_EQ(store.waitingWrites(), 0u);
    EXPECT_EQ(intInFile("record"), 9);
}

TEST_F(SqliteStoreTest, ChangesStillWaitingAtCloseAreWrittenOnceTheLockGoes) {
    auto store = openQuietly();
    sqlite3* other = lockForWriting();
    store->setInt("record", 8);
    store->addInt("points", 2);
    // Releases the lock after 200 ms, while the close below is already under way. Closing
    // therefore has to wait for the lock, unlike a write during play, which must return quickly.
    std::thread otherFinishes([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        unlock(other);
    });
    store.reset();
    // The file is read only after the other thread has committed and closed its connection. A
    // thread must also be joined before its object is destroyed.
    otherFinishes.join();
    EXPECT_EQ(intInFile("record"), 8);
    EXPECT_EQ(intInFile("points"), 2);
}

TEST_F(SqliteStoreTest, AReadOnlyFileIsUsedAndNeverChanged) {
    openQuietly()->setInt("record", 42);
    const std::string original = test::readBytes(file());
    // The folder matters as well as the file, because SQLite's journal files are created next to
    // the database.
    for (const bool folderWritable : {true, false}) {
        SCOPED_TRACE(folderWritable ? "in a writable folder" : "in a read-only folder");
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The superuser may write any file: take a plain user's rights first.
            close(report[0]);
            if (geteuid() == 0) {
                // Ownership is handed over first and the group is changed before the user, since a
                // plain user may do neither. Exit status 3 means that this preparation failed, 4
                // that the report could not be sent.
                if (chown(dir.path().c_str(), 65534, 65534) != 0 || chown(file().c_str(), 65534, 65534) != 0 ||
                    setgid(65534) != 0 || setuid(65534) != 0)
                    _exit(3);
            }
            if (chmod(file().c_str(), 0444) != 0 || chmod(dir.path().c_str(), folderWritable ? 0755 : 0555) != 0)
                _exit(3);
            std::string message;
            auto store = SqliteStore::open(dir.path(), message);
            const int before = store->getInt("record");
            store->setInt("record", 50);
            // Gives, for example, "42 50 unsaved" and then the message: 42 came from the file, and
            // 50 is the new value, kept in memory for this run.
            const std::string result = std::to_string(before) + " " + std::to_string(store->getInt("record")) + " " +
                                       (store->isPersistent() ? "saved" : "unsaved") + " " + message;
            if (write(report[1], result.data(), result.size()) < 0) _exit(4);
            _exit(0);
        }
        close(report[1]);
        std::string result;
        char buffer[512];
        // Reads until the child has ended and its end of the pipe is closed. The parent must have
        // closed its own write end above, or this loop would not finish.
        for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) result.append(buffer, std::size_t(n));
        close(report[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        // The child took away write permission, so usable modes are restored before the next pass
        // and the end of the test.
        chmod(dir.path().c_str(), 0700);
        chmod(file().c_str(), 0644);

        // Cutting at " cannot" leaves the two numbers, the state and the quoted path, so the exact
        // wording of the cause is not pinned.
        EXPECT_EQ(result.substr(0, result.find(" cannot")), "42 50 unsaved Settings file \"" + file().string() + "\"");
        EXPECT_NE(result.find("changes will not be saved"), std::string::npos) << result;
        EXPECT_TRUE(badFiles().empty());
        EXPECT_TRUE(test::readBytes(file()) == original);
    }
}

TEST_F(SqliteStoreTest, AFileLeftHalfMadeByACrashedCopyIsCleared) {
    // No process has a number that large; this test's own process is alive.
    const fs::path abandoned = file().string() + ".new-999999999-0";
    const fs::path abandonedJournal = abandoned.string() + "-wal";
    // The number after ".new-" is the process that is making the file. This one is alive, so its
    // file may still be in use and has to stay.
    const fs::path inTheMaking = file().string() + ".new-" + std::to_string(getpid()) + "-7";
    for (const fs::path& p : {abandoned, abandonedJournal, inTheMaking}) test::writeBytes(p, "partial");
    // Opening the store is what clears the leftovers, including the journal beside the abandoned
    // file.
    openQuietly()->setInt("record", 1);
    EXPECT_FALSE(fs::exists(abandoned));
    EXPECT_FALSE(fs::exists(abandonedJournal));
    EXPECT_TRUE(fs::exists(inTheMaking));
}

TEST_F(SqliteStoreTest, CopiesStartingTogetherOnANewFolderShareOneWholeFile) {
    constexpr int trials = 25;
    constexpr int copies = 4;
    for (int trial = 0; trial < trials; ++trial) {
        // The folder does not exist yet, so the copies also race to create it.
        const fs::path folder = dir.path() / ("trial" + std::to_string(trial));
        int start[2];
        ASSERT_EQ(pipe(start), 0);
        std::vector<pid_t> children;
        for (int copy = 0; copy < copies; ++copy) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // Each child must drop its own copy of the write end, or the read below would not
                // see the end of the pipe.
                close(start[1]);
                char go;
                if (read(start[0], &go, 1) < 0) _exit(3);  // the end of the pipe starts them all
                std::string message;
                auto store = SqliteStore::open(folder, message);
                // Each copy writes a key of its own, so a copy whose file was replaced by
                // another's would show up as a missing key.
                store->setInt("copy" + std::to_string(copy), copy + 1);
                const bool fine = message.empty() && store->isPersistent();
                // Closed by hand because _exit runs no destructors, and changes still waiting are
                // written at close.
                store.reset();
                _exit(fine ? 0 : 1);
            }
            children.push_back(child);
        }
        close(start[0]);
        // Once this and the children's copies are closed, the waiting reads return and the copies
        // go ahead nearly together.
        close(start[1]);
        for (pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "trial " << trial;
        }
        EXPECT_TRUE(badFilesIn(folder).empty()) << "trial " << trial;
        std::string message;
        auto store = SqliteStore::open(folder, message);
        EXPECT_EQ(message, "");
        // All four keys in one file show that no copy worked on a file that was then lost.
        EXPECT_EQ(store->allInts().size(), std::size_t(copies)) << "trial " << trial;
        // Files still in the making carry ".new-" in their names, and none may remain once the
        // copies have finished.
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_EQ(entry.path().filename().string().find(".new-"), std::string::npos) << entry.path();
    }
}

}  // namespace
}  // namespace cf
