/*
 * Keeps one compiled SQLite statement and lends it to short-lived Runs that bind, step and read
 * columns. A Run only borrows the handle, so it must end before its statement is prepared again or
 * destroyed.
 */
#include "platform/store/SqliteStatement.h"

#include <sqlite3.h>

namespace cf {

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

int SqliteStatement::prepare(sqlite3* db, const char* sql) {
    sqlite3_finalize(statement_);
    statement_ = nullptr;
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement_, nullptr);
}

SqliteStatement::Run::~Run() {
    if (!statement_) return;
    sqlite3_reset(statement_);
    // A reset keeps bound values, so without this a parameter left unbound next time would reuse
    // the old one.
    sqlite3_clear_bindings(statement_);
}

SqliteStatement::Run& SqliteStatement::Run::bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT has SQLite copy the bytes, so the string need not outlive this call.
    if (statement_) sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    return *this;
}

SqliteStatement::Run& SqliteStatement::Run::bind(int index, std::int64_t value) {
    if (statement_) sqlite3_bind_int64(statement_, index, value);
    return *this;
}

int SqliteStatement::Run::step() { return statement_ ? sqlite3_step(statement_) : SQLITE_MISUSE; }

int SqliteStatement::Run::columnType(int column) const {
    return statement_ ? sqlite3_column_type(statement_, column) : SQLITE_NULL;
}

std::int64_t SqliteStatement::Run::columnInt(int column) const {
    return statement_ ? sqlite3_column_int64(statement_, column) : 0;
}

std::string SqliteStatement::Run::columnText(int column) const {
    if (!statement_) return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    if (!text) return {};
    // The length is taken after the text conversion, and keeps embedded zero bytes.
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

}  // namespace cf
