// A thin hold on SQLite for the course database: prepared statements with bound parameters
// (the only way values from files reach the database) and fixed SQL run as it is.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace brelvan {

class Statement {
  public:
    Statement(sqlite3* db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    // Parameters count from 1, as in SQLite.
    Statement& bind(int index, std::string_view text);
    Statement& bind(int index, std::int64_t value);
    Statement& bind_null(int index);
    // SQLITE_ROW, SQLITE_DONE or the error code.
    int step();
    // Ready for the next use: reset and the parameters cleared.
    void reset();

    std::string text(int column) const;
    std::int64_t integer(int column) const;
    bool is_null(int column) const;

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Runs SQL written here in the code (never text made from file content); false and the
// database's message in `error` when it fails.
bool run_sql(sqlite3* db, const char* sql, std::string& error);

}  // namespace brelvan
