/*
 * Wraps prepared SQLite statements so that they are finalised with their scope, and runs fixed SQL
 * with its error message copied out. A statement is prepared, checked with ok(), bound, stepped
 * and read, then reset before its next use.
 */
#include "instructor/course_db_sql.h"

namespace brelvan {

Statement::Statement(sqlite3* db, const char* sql) {
    // The -1 lets SQLite read the text up to its terminating zero. A failure leaves stmt_ null,
    // which ok() reports.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

Statement& Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's string need not live until
    // step().
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::bind(int index, std::int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

Statement& Statement::bind_null(int index) {
    sqlite3_bind_null(stmt_, index);
    return *this;
}

int Statement::step() {
    // A statement that was never prepared gives an error code, so callers that compare with
    // SQLITE_ROW or SQLITE_DONE see a failure.
    return stmt_ == nullptr ? SQLITE_MISUSE : sqlite3_step(stmt_);
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    // sqlite3_reset keeps the bound values; clearing them makes a parameter that is not bound
    // again NULL instead of the previous row's value.
    sqlite3_clear_bindings(stmt_);
}

std::string Statement::text(int column) const {
    // The text is fetched before its size, because fetching can convert the value and change its
    // length. NULL becomes an empty string.
    const auto* bytes = sqlite3_column_text(stmt_, column);
    const int size = sqlite3_column_bytes(stmt_, column);
    return bytes == nullptr
               ? std::string()
               : std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

bool Statement::is_null(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

bool run_sql(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message != nullptr ? message : sqlite3_errmsg(db);
    // The message was allocated by SQLite and must go back to it, after the copy above.
    sqlite3_free(message);
    return false;
}

}  // namespace brelvan
