#pragma once

#include "platform/store/SettingsFile.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/SqliteStatement.h"
#include "platform/store/StoreWrite.h"

#include <chrono>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>

namespace cf {

// Settings in one SQLite file in the data folder. Every change is its own
// committed statement, so a crash right after it keeps the value. A change
// never stalls a frame: when another program holds the file's lock, the
// change waits in memory (reads already see it) and is written as soon as
// the lock is free, at the latest when the store closes.
class SqliteStore final : public SettingsStore {
public:
    static constexpr const char* fileName = settingsFileName;

    // Never returns null. `message` is left empty when the store opened as
    // expected; otherwise it holds one line saying what happened to the file.
    static std::unique_ptr<SqliteStore> open(const std::filesystem::path& dataDir, std::string& message);
    ~SqliteStore() override;

    void retryWaitingWrites() override;
    bool hasWaitingWrites() const override { return !waiting_.empty(); }

    // False when nothing written now outlives the launch (no file could be
    // had, or the file may not be written).
    bool isPersistent() const { return persistent_; }
    // The database file; empty when none was found or made.
    const std::filesystem::path& file() const { return file_; }
    // Changes still waiting for another program's lock.
    std::size_t waitingWrites() const { return waiting_.size(); }

protected:
    StoredValue read(const std::string& key) const override;
    std::map<std::string, StoredValue> readAll() const override;
    StoredValue apply(StoreWrite write) override;

private:
    explicit SqliteStore(OpenedSettings opened);
    int prepareAll();
    // Runs one change against the file; `after` gets what the key then holds.
    int execute(const StoreWrite& write, StoredValue& after);
    // Writes waiting changes in order until one meets the lock again.
    void writeWaiting(int busyTimeoutMs);
    void setBusyTimeout(int ms);
    void report(const char* what, const StoreWrite& write, int rc) const;

    // The connection is declared first so that the statements are finalized
    // before it closes.
    SqliteConnection db_;
    std::filesystem::path file_;
    bool persistent_;
    int busyTimeoutMs_ = -1;
    SqliteStatement selectValue_;
    SqliteStatement selectAll_;
    SqliteStatement setInt_;
    SqliteStatement setString_;
    SqliteStatement addInt_;
    SqliteStatement raiseInt_;
    SqliteStatement deleteKey_;

    std::deque<StoreWrite> waiting_;
    std::chrono::steady_clock::time_point waitingSince_;
    bool toldOfWaiting_ = false;
};

}  // namespace cf
