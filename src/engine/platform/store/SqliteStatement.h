#pragma once

#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace cf {

// One prepared statement, prepared once and reused. Values only ever reach
// SQL through bound parameters. Each use goes through a Run, which resets the
// statement when it ends: a statement left mid-step would hold a read
// snapshot open and keep the journal from being checkpointed.
class SqliteStatement {
public:
    class Run {
    public:
        ~Run();
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

        Run& bind(int index, const std::string& text);
        Run& bind(int index, std::int64_t value);
        // SQLITE_ROW, SQLITE_DONE or an error code.
        int step();
        // SQLITE_INTEGER, SQLITE_TEXT, SQLITE_NULL, ...
        int columnType(int column) const;
        std::int64_t columnInt(int column) const;
        std::string columnText(int column) const;

    private:
        friend class SqliteStatement;
        explicit Run(sqlite3_stmt* statement) : statement_(statement) {}
        sqlite3_stmt* statement_;
    };

    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Returns the SQLite result code; on failure the statement stays empty,
    // and running an empty statement steps to SQLITE_MISUSE.
    int prepare(sqlite3* db, const char* sql);
    Run run() const { return Run(statement_); }

private:
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace cf
