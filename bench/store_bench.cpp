// The cost of one committed settings write, against the least that SQLite
// itself needs for the same row under the same connection settings.
#include "platform/store/SqliteStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchDir.h"
#include "RatioReporter.h"

namespace {

void SqliteStoreSetInt(benchmark::State& state) {
    BenchDir dir;
    std::string message;
    auto store = cf::SqliteStore::open(dir.path(), message);
    if (!message.empty() || !store->isPersistent()) {
        state.SkipWithError(message.c_str());
        return;
    }
    int value = 0;
    for (auto _ : state) store->setInt("record", ++value);
}
BENCHMARK(SqliteStoreSetInt);

// The baseline: one prepared upsert into the store's own table, on a
// connection set up as the store sets up its own (WAL, synchronous=NORMAL).
void BareSqliteUpsert(benchmark::State& state) {
    BenchDir dir;
    std::string message;
    cf::SqliteStore::open(dir.path(), message).reset();
    const std::string file = (dir.path() / cf::SqliteStore::fileName).string();

    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_busy_timeout(db, 2000) != SQLITE_OK ||
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v3(db,
                           "INSERT INTO settings(key, int_value, text_value) VALUES(?1, ?2, NULL) "
                           "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, text_value = NULL",
                           -1, SQLITE_PREPARE_PERSISTENT, &insert, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    const std::string key = "record";
    int value = 0;
    for (auto _ : state) {
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 2, ++value);
        if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}
BENCHMARK(BareSqliteUpsert);

}  // namespace

int main(int argc, char** argv) {
    return runWithRatios(argc, argv, {{"SqliteStoreSetInt", "BareSqliteInsertOrReplace"}});
}
