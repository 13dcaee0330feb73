// The course database's layout, one step a schema version.
#pragma once

#include <sqlite3.h>

#include <string>

namespace brelvan {

// Brings a database of version `from` (0: empty) to kCourseDbVersion, one transaction a step,
// each step setting `PRAGMA user_version` in its own transaction.
bool migrate_course_db(sqlite3* db, int from, std::string& error);

}  // namespace brelvan
