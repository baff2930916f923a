/*
 * Keeps one SQLite row per reported score, reads the rankings back, and shows them on a single
 * screen at a time. The database opens on first need through db(), which keeps the connection for
 * later calls. Scores are written at once, but the answers to authenticate() and reportScore()
 * wait in due_ until deliver() runs them. Failures to open the database or store a score go
 * through said(), which logs once per object.
 */
#include "platform/services/LocalLeaderboard.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>
#include <cstdlib>
#include <ctime>

#include "platform/Engine.h"
#include "platform/services/LeaderboardScreen.h"
#include "platform/store/SqliteStatement.h"

namespace cf {

namespace {

// Runs on every open, so it must be harmless on a file that already has the table. The index
// serves the lookup by leaderboard, highest score first, in best().
const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS scores ("
    " leaderboard TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL, date TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS best ON scores (leaderboard, score DESC);"
    "PRAGMA user_version = 1;";

std::string utcDate() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

// Only these two codes say that the file's contents are bad. Others, such as a lock held
// elsewhere, must not lead to the file being moved aside.
bool damaged(int rc) { return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT; }

}  // namespace

LocalLeaderboard::LocalLeaderboard(Engine& engine, std::filesystem::path file, TemplateRef screen, std::string player,
                                   bool offline)
    : engine_(engine),
      file_(std::move(file)),
      screen_(std::move(screen)),
      player_(std::move(player)),
      offline_(offline) {}

std::string LocalLeaderboard::accountName() {
    // The effective user's account entry comes first and USER second; an empty name in either
    // counts as missing.
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name) return pw->pw_name;
    if (const char* user = std::getenv("USER"); user && *user) return user;
    return "Player";
}

void LocalLeaderboard::authenticate(Done done) {
    // As a service that asks somebody would: the answer comes on the next frame.
    due_.push_back([this, done = std::move(done)] {
        // Worked out when the answer is delivered, not when it is asked for, so an activate() made
        // in between still counts.
        authenticated_ = active_ && !offline_ && !player_.empty();
        if (done) done(authenticated_);
    });
}

void LocalLeaderboard::deliver() {
    // The queue is taken out before it runs, so a callback that makes a new request adds to the
    // next delivery instead of changing the vector under the loop.
    auto due = std::move(due_);
    due_.clear();
    for (auto& answer : due) answer();
}

void LocalLeaderboard::said(const std::string& line) {
    // One flag covers all messages, so after a failed open a later failure to store is not logged.
    if (reported_) return;
    reported_ = true;
    engine_.log("leaderboard: " + line + " (said once)");
}

sqlite3* LocalLeaderboard::db(bool create) {
    if (db_) return db_.get();
    const bool inMemory = file_.empty();
    std::error_code ec;
    // Reading must not create the file; best() and playersBest() take the null as no records.
    if (!inMemory && !create && !std::filesystem::exists(file_, ec)) return nullptr;
    if (!inMemory) std::filesystem::create_directories(file_.parent_path(), ec);
    // The second pass is reached only after a damaged file has been moved aside.
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* raw = nullptr;
        const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
        int rc = sqlite3_open_v2(inMemory ? ":memory:" : file_.c_str(), &raw, flags, nullptr);
        // Takes ownership before the result is checked, because SQLite can hand back a handle even
        // when opening fails, and that handle must be closed too.
        SqliteConnection conn(raw);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(raw, 2000);
            // SQLite may open a file without reading it, so damage often shows only when this
            // first real statement runs.
            rc = sqlite3_exec(raw, kSchema, nullptr, nullptr, nullptr);
        }
        if (rc == SQLITE_OK) {
            db_ = std::move(conn);
            return db_.get();
        }
        // Copied into a string now, because the message belongs to the connection that the next
        // line closes.
        const std::string why = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        conn.reset();
        // Gives up for a database in memory, an error other than damage, or a second failure,
        // leaving a locked or unreadable file where it is.
        if (inMemory || !damaged(rc) || attempt > 0) {
            said("cannot open " + file_.string() + ": " + why);
            return nullptr;
        }
        // A damaged file is kept beside, never deleted, and the board starts anew.
        std::string error;
        auto moved = moveAside(file_, error);
        if (!moved) {
            said(file_.string() + " is damaged and " + error);
            return nullptr;
        }
        engine_.log("leaderboard: " + file_.string() + " was damaged; moved to " + moved->string());
    }
    return nullptr;
}

void LocalLeaderboard::reportScore(std::int64_t score, const std::string& id, Done done) {
    // Kept whether or not the player is signed in: the records are this computer's.
    bool stored = false;
    if (sqlite3* d = db(true)) {
        SqliteStatement insert;
        if (insert.prepare(d, "INSERT INTO scores (leaderboard, player, score, date) VALUES (?1, ?2, ?3, ?4)") ==
            SQLITE_OK) {
            auto run = insert.run();
            run.bind(1, id).bind(2, player_).bind(3, score).bind(4, utcDate());
            stored = run.step() == SQLITE_DONE;
        }
        if (!stored) said(std::string("cannot store a score: ") + sqlite3_errmsg(d));
    }
    // Captures only the outcome, since the insert is already finished when the callback runs.
    due_.push_back([done = std::move(done), stored] {
        if (done) done(stored);
    });
}

std::vector<LocalLeaderboard::Entry> LocalLeaderboard::best(const std::string& id, int count) {
    std::vector<Entry> out;
    sqlite3* d = db(false);
    if (!d) return out;
    SqliteStatement query;
    if (query.prepare(d,
                      "SELECT player, score, date FROM scores WHERE leaderboard = ?1"
                      " ORDER BY score DESC, rowid ASC LIMIT ?2") != SQLITE_OK)
        return out;
    auto run = query.run();
    run.bind(1, id).bind(2, std::int64_t(count));
    while (run.step() == SQLITE_ROW) out.push_back({run.columnText(0), run.columnInt(1), run.columnText(2)});
    return out;
}

std::int64_t LocalLeaderboard::playersBest(const std::string& id) {
    sqlite3* d = db(false);
    if (!d) return -1;
    SqliteStatement query;
    if (query.prepare(d, "SELECT MAX(score) FROM scores WHERE leaderboard = ?1 AND player = ?2") != SQLITE_OK)
        return -1;
    auto run = query.run();
    run.bind(1, id).bind(2, player_);
    // MAX over no rows still returns one row, holding NULL, so the type check is what tells "no
    // record" from a best score of 0.
    if (run.step() != SQLITE_ROW || run.columnType(0) == SQLITE_NULL) return -1;
    return run.columnInt(0);
}

void LocalLeaderboard::showLeaderboard(const std::string& id) {
    // A screen that is still up stays as it is and is not filled again; one already being
    // destroyed does not block a new one.
    if (GameObject* up = shown_.get(); up && !up->isDestroying()) return;
    if (!screen_) return engine_.log("leaderboard: there is no screen to show it in");
    GameObject* root = engine_.instantiate(screen_, nullptr);
    auto* screen = root ? root->getComponent<LeaderboardScreen>() : nullptr;
    if (!screen) {
        if (root) engine_.destroy(root);
        return engine_.log("leaderboard: the screen has no LeaderboardScreen");
    }
    engine_.dontDestroyOnLoad(root);
    shown_ = ObjectRef(root);
    // The screen's own row count is the query's limit, so a screen with ten rows asks for ten
    // records.
    screen->fill(best(id, int(screen->rows.size())), playersBest(id), player_);
}

}  // namespace cf
