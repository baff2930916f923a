// The game killed outright (kill -9) at random moments after it committed a
// record, many times over: the record is there every time, and the settings
// file is sound, never moved aside.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "../platform/store/TempDir.h"
#include "platform/store/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

// The record in the file as another program reads it, without making the
// file when it is not there yet.
std::optional<std::int64_t> storedRecord(const fs::path& file) {
    sqlite3* db = nullptr;
    std::optional<std::int64_t> record;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT int_value FROM settings WHERE key = 'record'", -1, &select, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(select) == SQLITE_ROW)
            record = sqlite3_column_int64(select, 0);
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return record;
}

std::string integrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        sqlite3_finalize(check);
    }
    sqlite3_close(db);
    return result;
}

pid_t launchGame(const fs::path& script, const fs::path& data) {
    const pid_t child = fork();
    if (child != 0) return child;
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, 1);
    dup2(quiet, 2);
    execl(CUBEFILL_BINARY, CUBEFILL_BINARY, "--headless", "--seed", "7", "--scene", "Game", "--script", script.c_str(),
          "--data-dir", data.c_str(), static_cast<char*>(nullptr));
    _exit(127);
}

}  // namespace

TEST(KillNine, ARecordOnceCommittedSurvivesTheGameBeingKilledAtAnyMoment) {
    cf::test::TempDir dir;
    // With this seed the first cube lacks cells 1, 3, 4, 5 and 7: one point,
    // so the run's end writes a record; then the results stay up for long.
    const fs::path script = dir.path() / "play.script";
    cf::test::writeBytes(script,
                         "at 0.6 key w\nat 0.7 key a\nat 0.8 key s\nat 0.9 key d\nat 1.0 key x\nat 100000 quit\n");
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> delayMs(0, 150);
    constexpr int kRounds = 30;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const fs::path data = dir.path() / ("data" + std::to_string(round));
        const fs::path file = data / cf::SqliteStore::fileName;
        const pid_t game = launchGame(script, data);
        ASSERT_GT(game, 0);

        std::optional<std::int64_t> committed;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!committed && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            committed = storedRecord(file);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        kill(game, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(game, &status, 0), game);
        ASSERT_TRUE(committed) << "the game never wrote its record";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game ended before it was killed";

        EXPECT_EQ(integrityCheck(file), "ok");
        std::string message;
        auto store = cf::SqliteStore::open(data, message);
        EXPECT_EQ(message, "");
        EXPECT_TRUE(store->isPersistent());
        EXPECT_EQ(store->getInt("record"), *committed);
        store.reset();
        for (const auto& entry : fs::directory_iterator(data))
            EXPECT_EQ(entry.path().filename().string().find(".bad-"), std::string::npos) << entry.path();
    }
}
