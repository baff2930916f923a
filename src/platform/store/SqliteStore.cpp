#include "platform/store/SqliteStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace cf {

namespace {

constexpr int schemaVersion = 1;
// Long enough to wait out another running copy of the game writing a value.
constexpr int busyTimeoutMs = 2000;

// Both tables are created in one transaction, so a store either has the
// version row or was never finished. A zero-byte or foreign file has no
// version row and is recognised by that.
std::string createSchemaSql() {
    return "BEGIN IMMEDIATE;"
           "CREATE TABLE IF NOT EXISTS meta("
           " name TEXT PRIMARY KEY NOT NULL,"
           " value INTEGER NOT NULL);"
           "INSERT OR IGNORE INTO meta(name, value) VALUES('schema_version', " +
           std::to_string(schemaVersion) +
           ");"
           // Exactly one of the two value columns is set: the kind of the key.
           "CREATE TABLE IF NOT EXISTS settings("
           " key TEXT PRIMARY KEY NOT NULL,"
           " int_value INTEGER,"
           " text_value TEXT,"
           " CHECK ((int_value IS NULL) <> (text_value IS NULL)));"
           "COMMIT;";
}

constexpr const char* memoryOnly = "settings are kept in memory only and will not be saved";

std::string quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

bool pathExists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

fs::path withSuffix(const fs::path& path, const std::string& suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

// Check reports span several lines and paths may hold anything; the
// message is shown as one line.
std::string singleLine(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    return text;
}

// A number that does not fit was not written by us: it reads as unset.
bool fitsInt(std::int64_t value) {
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

std::string localTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// The result of looking at a settings file that is already there.
struct Inspection {
    enum class Verdict {
        Good,        // ours and sound: `db` is ready to use
        Bad,         // damaged or not ours: move it aside
        Unavailable  // sound as far as we know, but held by someone else: leave it alone
    };
    Verdict verdict;
    sqlite3* db = nullptr;
    std::string reason;
};

std::string describeFailure(sqlite3* db, int rc) {
    switch (rc & 0xff) {
    case SQLITE_NOTADB: return "is not a database";
    case SQLITE_CORRUPT: return std::string("is corrupt (") + sqlite3_errmsg(db) + ")";
    default: return std::string("could not be read (") + sqlite3_errmsg(db) + ")";
    }
}

Inspection::Verdict verdictFor(int rc) {
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM: return Inspection::Verdict::Unavailable;
    default: return Inspection::Verdict::Bad;
    }
}

Inspection failed(sqlite3* db, int rc, std::string reason) {
    sqlite3_close_v2(db);
    return {verdictFor(rc), nullptr, std::move(reason)};
}

Inspection rejected(sqlite3* db, std::string reason) {
    sqlite3_close_v2(db);
    return {Inspection::Verdict::Bad, nullptr, std::move(reason)};
}

// Checks an existing file before anything writes to it, so that a bad file
// is moved aside exactly as it was found.
Inspection inspect(const fs::path& file) {
    std::error_code ec;
    if (fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0 && !ec)
        return {Inspection::Verdict::Bad, nullptr, "is an empty file (0 bytes)"};

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) return failed(db, rc, std::string("could not be opened (") + sqlite3_errstr(rc) + ")");
    // Closing the last connection would otherwise fold a journal into a file
    // that we may be about to keep aside as evidence.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    if (sqlite3_db_readonly(db, "main") == 1) return rejected(db, "could not be opened for writing");

    {
        SqliteStatement check;
        rc = check.prepare(db, "PRAGMA quick_check(1)");
        if (rc != SQLITE_OK) return failed(db, rc, describeFailure(db, rc));
        auto run = check.run();
        rc = run.step();
        if (rc != SQLITE_ROW) return failed(db, rc, describeFailure(db, rc));
        std::string result = run.columnText(0);
        if (result != "ok") return rejected(db, "is corrupt (" + result + ")");
    }
    {
        SqliteStatement version;
        rc = version.prepare(db, "SELECT value FROM meta WHERE name = 'schema_version'");
        if (rc != SQLITE_OK) {
            if ((rc & 0xff) == SQLITE_ERROR) return rejected(db, "is not a settings database (no version row)");
            return failed(db, rc, describeFailure(db, rc));
        }
        auto run = version.run();
        rc = run.step();
        if (rc == SQLITE_DONE) return rejected(db, "is not a settings database (no version row)");
        if (rc != SQLITE_ROW) return failed(db, rc, describeFailure(db, rc));
        std::int64_t found = run.columnInt(0);
        if (found != schemaVersion)
            return rejected(db, "has settings version " + std::to_string(found) + ", this game reads version " +
                                    std::to_string(schemaVersion));
    }
    return {Inspection::Verdict::Good, db, {}};
}

// Moves the bad file and its journal files to one timestamped name beside
// it, so that the set can still be opened together later. Either all of them
// move or none does: a journal left behind would be replayed into the new
// file, and a half-moved set would be hard to put back together.
std::optional<fs::path> moveAside(const fs::path& file, std::string& error) {
    const std::string base = ".bad-" + localTimestamp();
    const char* const suffixes[] = {"-wal", "-shm", ""};
    auto taken = [&](const fs::path& target) {
        for (const char* suffix : suffixes)
            if (pathExists(withSuffix(target, suffix))) return true;
        return false;
    };
    fs::path target = withSuffix(file, base);
    for (int n = 2; taken(target); ++n) target = withSuffix(file, base + "-" + std::to_string(n));

    std::vector<const char*> moved;
    for (const char* suffix : suffixes) {
        const fs::path from = withSuffix(file, suffix);
        if (*suffix && !pathExists(from)) continue;
        std::error_code ec;
        fs::rename(from, withSuffix(target, suffix), ec);
        if (ec) {
            error = quoted(from) + " could not be renamed: " + ec.message();
            for (const char* done : moved) fs::rename(withSuffix(target, done), withSuffix(file, done), ec);
            return std::nullopt;
        }
        moved.push_back(suffix);
    }
    return target;
}

int applyConnectionSettings(sqlite3* db) {
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // WAL keeps each commit to one append; NORMAL can lose the last commits
    // only on power loss, never on a crash of the game.
    int rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    return sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
}

int createSchema(sqlite3* db) {
    int rc = sqlite3_exec(db, createSchemaSql().c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

} // namespace

void SqliteStore::CloseConnection::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

SqliteStore::SqliteStore(Connection db, fs::path file)
    : db_(std::move(db)), file_(std::move(file)), persistent_(!file_.empty()) {}

int SqliteStore::prepareAll(SqliteStore& store) {
    sqlite3* db = store.db_.get();
    const std::pair<SqliteStatement*, const char*> statements[] = {
        {&store.selectInt_, "SELECT int_value FROM settings WHERE key = ?1 AND int_value IS NOT NULL"},
        {&store.selectString_, "SELECT text_value FROM settings WHERE key = ?1 AND text_value IS NOT NULL"},
        {&store.upsertInt_, "INSERT OR REPLACE INTO settings(key, int_value, text_value) VALUES(?1, ?2, NULL)"},
        {&store.upsertString_, "INSERT OR REPLACE INTO settings(key, int_value, text_value) VALUES(?1, NULL, ?2)"},
        {&store.selectKey_, "SELECT 1 FROM settings WHERE key = ?1"},
        {&store.deleteKey_, "DELETE FROM settings WHERE key = ?1"},
        {&store.selectAllInts_, "SELECT key, int_value FROM settings WHERE int_value IS NOT NULL"},
        {&store.selectAllStrings_, "SELECT key, text_value FROM settings WHERE text_value IS NOT NULL"},
    };
    for (const auto& [statement, sql] : statements) {
        int rc = statement->prepare(db, sql);
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

std::unique_ptr<SqliteStore> SqliteStore::make(Connection db, fs::path file) {
    std::unique_ptr<SqliteStore> store(new SqliteStore(std::move(db), std::move(file)));
    if (prepareAll(*store) != SQLITE_OK) return nullptr;
    return store;
}

std::unique_ptr<SqliteStore> SqliteStore::inMemory() {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection db(raw);
    if (rc == SQLITE_OK && createSchema(db.get()) == SQLITE_OK)
        if (auto store = make(std::move(db), {})) return store;
    // Out of memory even for a handful of rows: an empty store that keeps
    // nothing still lets the game run.
    return std::unique_ptr<SqliteStore>(new SqliteStore(Connection(), {}));
}

std::unique_ptr<SqliteStore> SqliteStore::open(const fs::path& dataDir, std::string& message) {
    message.clear();
    std::unique_ptr<SqliteStore> store = openOrFallBack(dataDir, message);
    message = singleLine(message);
    return store;
}

std::unique_ptr<SqliteStore> SqliteStore::openOrFallBack(const fs::path& dataDir, std::string& message) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        message = "Settings folder " + quoted(dataDir) + " could not be created (" + ec.message() + "): " +
                  memoryOnly + ".";
        return inMemory();
    }

    const fs::path file = dataDir / fileName;
    const std::string name = "Settings file " + quoted(file);
    std::string movedNote;  // what happened to a bad file, when one was found
    if (pathExists(file)) {
        Inspection found = inspect(file);
        if (found.verdict == Inspection::Verdict::Good) {
            // The tables are checked by preparing against them, still before
            // anything is written.
            if (auto store = make(Connection(found.db), file)) {
                sqlite3_db_config(store->db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
                // Should another copy hold the file just now, the journal mode
                // stays as it is; every mode keeps each commit atomic.
                applyConnectionSettings(store->db_.get());
                return store;
            }
            found.reason = "is not a settings database (unknown table layout)";
            found.verdict = Inspection::Verdict::Bad;
        }
        if (found.verdict == Inspection::Verdict::Unavailable) {
            message = name + " " + found.reason + "; it was left untouched, and " + memoryOnly + ".";
            return inMemory();
        }
        std::string error;
        std::optional<fs::path> movedTo = moveAside(file, error);
        if (!movedTo) {
            message = name + " " + found.reason + " and could not be moved aside (" + error +
                      "); it was left untouched, and " + memoryOnly + ".";
            return inMemory();
        }
        movedNote = name + " " + found.reason + "; it was moved to " + quoted(*movedTo);
    }

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection db(raw);
    if (rc == SQLITE_OK) rc = applyConnectionSettings(db.get());
    if (rc == SQLITE_OK) rc = createSchema(db.get());
    std::string why;
    if (rc != SQLITE_OK) {
        why = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc);
    } else if (auto store = make(std::move(db), file)) {
        if (!movedNote.empty()) message = movedNote + " and new empty settings were started.";
        return store;
    } else {
        why = "its tables could not be prepared";
    }
    if (movedNote.empty())
        message = name + " could not be created (" + why + "): " + memoryOnly + ".";
    else
        message = movedNote + ", but a new one could not be created (" + why + "): " + memoryOnly + ".";
    return inMemory();
}

int SqliteStore::getInt(const std::string& key) const {
    auto run = selectInt_.run();
    run.bind(1, key);
    if (run.step() != SQLITE_ROW) return 0;
    std::int64_t value = run.columnInt(0);
    return fitsInt(value) ? static_cast<int>(value) : 0;
}

std::string SqliteStore::getString(const std::string& key) const {
    auto run = selectString_.run();
    run.bind(1, key);
    if (run.step() != SQLITE_ROW) return {};
    return run.columnText(0);
}

bool SqliteStore::hasKey(const std::string& key) const {
    auto run = selectKey_.run();
    run.bind(1, key);
    return run.step() == SQLITE_ROW;
}

// Each change is one autocommit statement: when it returns, it is committed.
void SqliteStore::commit(SqliteStatement::Run& run, const char* action, const std::string& key) {
    if (run.step() == SQLITE_DONE) return;
    std::fprintf(stderr, "Settings: could not %s \"%s\" (%s)\n", action, key.c_str(),
                 db_ ? sqlite3_errmsg(db_.get()) : "no settings store");
}

void SqliteStore::setInt(const std::string& key, int value) {
    auto run = upsertInt_.run();
    run.bind(1, key).bind(2, std::int64_t{value});
    commit(run, "save", key);
}

void SqliteStore::setString(const std::string& key, const std::string& value) {
    auto run = upsertString_.run();
    run.bind(1, key).bind(2, value);
    commit(run, "save", key);
}

void SqliteStore::deleteKey(const std::string& key) {
    auto run = deleteKey_.run();
    run.bind(1, key);
    commit(run, "delete", key);
}

std::map<std::string, int> SqliteStore::allInts() const {
    std::map<std::string, int> result;
    auto run = selectAllInts_.run();
    while (run.step() == SQLITE_ROW) {
        std::int64_t value = run.columnInt(1);
        if (fitsInt(value)) result.emplace(run.columnText(0), static_cast<int>(value));
    }
    return result;
}

std::map<std::string, std::string> SqliteStore::allStrings() const {
    std::map<std::string, std::string> result;
    auto run = selectAllStrings_.run();
    while (run.step() == SQLITE_ROW) result.emplace(run.columnText(0), run.columnText(1));
    return result;
}

} // namespace cf
