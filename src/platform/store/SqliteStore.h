#pragma once

#include "platform/store/SettingsStore.h"
#include "platform/store/SqliteStatement.h"

#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;

namespace cf {

// Settings in one SQLite file in the data folder. Every set is its own
// committed transaction, so a crash right after a set keeps the value.
// A file that is damaged or not ours is moved aside (never deleted) and a
// fresh store starts; when no file can be written at all, the store lives in
// memory for this launch.
class SqliteStore final : public SettingsStore {
public:
    static constexpr const char* fileName = "settings.sqlite";

    // Never returns null. `message` is left empty when the store opened as
    // expected; otherwise it holds one line saying what happened to the file.
    static std::unique_ptr<SqliteStore> open(const std::filesystem::path& dataDir, std::string& message);

    int getInt(const std::string& key) const override;
    std::string getString(const std::string& key) const override;
    void setInt(const std::string& key, int value) override;
    void setString(const std::string& key, const std::string& value) override;
    bool hasKey(const std::string& key) const override;
    void deleteKey(const std::string& key) override;
    std::map<std::string, int> allInts() const override;
    std::map<std::string, std::string> allStrings() const override;

    // False for the in-memory fallback: nothing written now outlives the launch.
    bool isPersistent() const { return persistent_; }
    // The database file; empty for the in-memory fallback.
    const std::filesystem::path& file() const { return file_; }

private:
    struct CloseConnection {
        void operator()(sqlite3* db) const;
    };
    using Connection = std::unique_ptr<sqlite3, CloseConnection>;

    SqliteStore(Connection db, std::filesystem::path file);
    static std::unique_ptr<SqliteStore> openOrFallBack(const std::filesystem::path& dataDir, std::string& message);
    static int prepareAll(SqliteStore& store);
    static std::unique_ptr<SqliteStore> inMemory();
    static std::unique_ptr<SqliteStore> make(Connection db, std::filesystem::path file);
    void commit(SqliteStatement::Run& run, const char* action, const std::string& key);

    // The connection is declared first so that the statements are finalized
    // before it closes.
    Connection db_;
    std::filesystem::path file_;
    bool persistent_;
    SqliteStatement selectInt_;
    SqliteStatement selectString_;
    SqliteStatement upsertInt_;
    SqliteStatement upsertString_;
    SqliteStatement selectKey_;
    SqliteStatement deleteKey_;
    SqliteStatement selectAllInts_;
    SqliteStatement selectAllStrings_;
};

} // namespace cf
