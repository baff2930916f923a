#include "platform/store/SqliteStore.h"

#include <sqlite3.h>

#include "platform/EscapedText.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace cf {

namespace {

// How long a change waits for another program's lock before it is kept in
// memory to be written later: well inside one frame.
constexpr int writeBusyTimeoutMs = 4;
// On closing, waiting changes get one last, longer chance.
constexpr int closingBusyTimeoutMs = 2000;
// A lock held longer than this is worth telling the player about.
constexpr auto lockWorthTelling = std::chrono::seconds(1);

bool fitsInt(std::int64_t value) {
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

bool isLockedOut(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// A number that does not fit in an int, or a value of a type we never
// write, was not written by us: it reads as unset.
StoredValue decode(const SqliteStatement::Run& run, int intColumn) {
    if (run.columnType(intColumn) == SQLITE_INTEGER) {
        const std::int64_t value = run.columnInt(intColumn);
        if (fitsInt(value)) return static_cast<int>(value);
        return std::nullopt;
    }
    if (run.columnType(intColumn + 1) == SQLITE_TEXT) return run.columnText(intColumn + 1);
    return std::nullopt;
}

// The int column as the game reads it, in SQL: a value of another type or
// out of range holds no int.
const std::string holdsInt = "(typeof(int_value) = 'integer' AND int_value BETWEEN -2147483648 AND 2147483647)";
const std::string insertInt = "INSERT INTO settings(key, int_value, text_value) VALUES(?1, ?2, NULL) ";

}  // namespace

SqliteStore::SqliteStore(OpenedSettings opened)
    : db_(std::move(opened.db)), file_(std::move(opened.file)), persistent_(opened.persistent) {}

SqliteStore::~SqliteStore() {
    if (waiting_.empty()) return;
    writeWaiting(closingBusyTimeoutMs);
    if (!waiting_.empty())
        std::fprintf(stderr, "Settings: %zu change(s) could not be saved: the settings file stayed locked\n",
                     waiting_.size());
}

int SqliteStore::prepareAll() {
    sqlite3* db = db_.get();
    if (!db) return SQLITE_NOMEM;
    const std::string statementsSql[] = {
        "SELECT int_value, text_value FROM settings WHERE key = ?1",
        "SELECT key, int_value, text_value FROM settings",
        insertInt + "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, text_value = NULL",
        "INSERT INTO settings(key, int_value, text_value) VALUES(?1, NULL, ?2) "
        "ON CONFLICT(key) DO UPDATE SET int_value = NULL, text_value = excluded.text_value",
        // The sum is taken from what the file holds at that moment, so no
        // other copy's addition in between is lost.
        insertInt + "ON CONFLICT(key) DO UPDATE SET int_value = MIN(MAX(CASE WHEN " + holdsInt +
            " THEN int_value ELSE 0 END + excluded.int_value, -2147483648), 2147483647), text_value = NULL "
            "RETURNING int_value",
        insertInt + "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, text_value = NULL WHERE NOT (" +
            holdsInt + " AND int_value >= excluded.int_value) RETURNING int_value",
        "DELETE FROM settings WHERE key = ?1",
    };
    SqliteStatement* statements[] = {&selectValue_, &selectAll_, &setInt_,   &setString_,
                                     &addInt_,      &raiseInt_,  &deleteKey_};
    for (std::size_t i = 0; i < std::size(statements); ++i) {
        int rc = statements[i]->prepare(db, statementsSql[i].c_str());
        if (rc != SQLITE_OK) return rc;
    }
    setBusyTimeout(writeBusyTimeoutMs);
    return SQLITE_OK;
}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::filesystem::path& dataDir, std::string& message) {
    OpenedSettings opened = openSettingsFile(dataDir);
    message = opened.message;
    std::unique_ptr<SqliteStore> store(new SqliteStore(std::move(opened)));
    if (store->prepareAll() == SQLITE_OK) return store;
    message = "Settings file \"" + store->file_.string() +
              "\" could not be used (its statements could not be prepared): settings are kept in memory only "
              "and will not be saved.";
    store.reset(new SqliteStore({settingsInMemory(), {}, false, {}}));
    // Out of memory even for a handful of rows: the waiting changes alone
    // still keep what the game writes for this launch.
    store->prepareAll();
    return store;
}

void SqliteStore::setBusyTimeout(int ms) {
    if (ms == busyTimeoutMs_ || !db_) return;
    sqlite3_busy_timeout(db_.get(), ms);
    busyTimeoutMs_ = ms;
}

StoredValue SqliteStore::read(const std::string& key) const {
    StoredValue value;
    {
        auto run = selectValue_.run();
        run.bind(1, key);
        if (run.step() == SQLITE_ROW) value = decode(run, 0);
    }
    for (const StoreWrite& write : waiting_)
        if (write.key == key) value = applied(value, write);
    return value;
}

std::map<std::string, StoredValue> SqliteStore::readAll() const {
    std::map<std::string, StoredValue> values;
    {
        auto run = selectAll_.run();
        while (run.step() == SQLITE_ROW)
            if (StoredValue value = decode(run, 1)) values.emplace(run.columnText(0), std::move(value));
    }
    for (const StoreWrite& write : waiting_) {
        auto found = values.find(write.key);
        StoredValue after = applied(found == values.end() ? std::nullopt : found->second, write);
        if (after) values[write.key] = std::move(after);
        else values.erase(write.key);
    }
    return values;
}

int SqliteStore::execute(const StoreWrite& write, StoredValue& after) {
    using Kind = StoreWrite::Kind;
    const SqliteStatement* statement = nullptr;
    switch (write.kind) {
        case Kind::SetInt: statement = &setInt_; break;
        case Kind::SetString: statement = &setString_; break;
        case Kind::AddInt: statement = &addInt_; break;
        case Kind::RaiseInt: statement = &raiseInt_; break;
        case Kind::Delete: statement = &deleteKey_; break;
    }
    bool changed = true;
    int rc;
    {
        auto run = statement->run();
        run.bind(1, write.key);
        if (write.kind == Kind::SetString) run.bind(2, write.text);
        else if (write.kind != Kind::Delete) run.bind(2, std::int64_t{write.number});
        // Each change is one autocommit statement: once it is done, it is committed.
        rc = run.step();
        if (rc == SQLITE_ROW) {
            after = static_cast<int>(run.columnInt(0));
            rc = run.step();
        } else if (rc == SQLITE_DONE && write.kind == Kind::RaiseInt) {
            changed = false;  // the file holds a greater value
        } else if (rc == SQLITE_DONE) {
            after = applied(std::nullopt, write);
        }
    }
    if (rc == SQLITE_DONE && !changed) {
        auto run = selectValue_.run();
        run.bind(1, write.key);
        after = run.step() == SQLITE_ROW ? decode(run, 0) : std::nullopt;
    }
    return rc;
}

void SqliteStore::report(const char* what, const StoreWrite& write, int rc) const {
    std::fprintf(stderr, "Settings: %s \"%s\" (%s); the change is kept and will be tried again\n", what,
                 escapedForTerminal(write.key).c_str(), db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(rc));
}

StoredValue SqliteStore::apply(StoreWrite write) {
    using Kind = StoreWrite::Kind;
    if (waiting_.empty()) {
        StoredValue after;
        setBusyTimeout(writeBusyTimeoutMs);
        const int rc = execute(write, after);
        if (rc == SQLITE_DONE) return after;
        waitingSince_ = std::chrono::steady_clock::now();
        if (!isLockedOut(rc)) {
            report("could not save", write, rc);
            toldOfWaiting_ = true;
        }
    }
    StoredValue after = applied(read(write.key), write);
    // A plain set or a delete makes earlier waiting changes of its key moot;
    // additions and raises combine with what the file holds and stay.
    if (write.kind == Kind::SetInt || write.kind == Kind::SetString || write.kind == Kind::Delete)
        std::erase_if(waiting_, [&](const StoreWrite& w) { return w.key == write.key; });
    const bool wasWaiting = !waiting_.empty();
    waiting_.push_back(std::move(write));
    if (wasWaiting) writeWaiting(0);
    return after;
}

void SqliteStore::writeWaiting(int busyTimeoutMs) {
    setBusyTimeout(busyTimeoutMs);
    while (!waiting_.empty()) {
        StoredValue after;
        const int rc = execute(waiting_.front(), after);
        if (rc != SQLITE_DONE) break;
        waiting_.pop_front();
    }
    setBusyTimeout(writeBusyTimeoutMs);
    if (waiting_.empty()) {
        if (toldOfWaiting_) std::fprintf(stderr, "Settings: the waiting changes were saved\n");
        toldOfWaiting_ = false;
    } else if (!toldOfWaiting_ && std::chrono::steady_clock::now() - waitingSince_ >= lockWorthTelling) {
        std::fprintf(stderr,
                     "Settings: the settings file is locked by another program; %zu change(s) wait in memory and "
                     "will be saved when it is free\n",
                     waiting_.size());
        toldOfWaiting_ = true;
    }
}

void SqliteStore::retryWaitingWrites() {
    if (!waiting_.empty()) writeWaiting(0);
}

}  // namespace cf
