/*
 * Opens or creates the course database, checks that it is one this program can use, and brings its
 * layout up to date before a CourseDb is handed out. The path runs from the plain file through the
 * SQLite handle to the version and table checks, and only then to the settings and the migration,
 * so the checks come before the first statement that could write. A failure on the way comes back
 * as a German sentence in Opened with no database beside it.
 */
#include "instructor/course_db.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "instructor/course_db_schema.h"
#include "instructor/course_db_sql.h"

namespace brelvan {
namespace {

// The file is made here, for its owner only, before SQLite opens it; a link or anything but
// a regular file in its place is refused.
std::string prepare_file(const std::filesystem::path& file) {
    struct stat info {};
    // lstat looks at the entry itself, not at what a link points to, so a link with no target is
    // noticed as well.
    if (::lstat(file.c_str(), &info) == 0) {
        if (S_ISLNK(info.st_mode)) return "ist eine Verknüpfung (wird nicht gefolgt)";
        if (!S_ISREG(info.st_mode)) return "ist keine gewöhnliche Datei";
        return {};
    }
    // Only a missing file leads on to creation; another failure, such as a folder that may not be
    // searched, is reported.
    if (errno != ENOENT) return std::string("nicht erreichbar: ") + std::strerror(errno);
    // O_EXCL makes the call fail if something has taken the name since the lstat above. The new
    // file is empty, which SQLite accepts as a database of version 0.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return std::string("kann nicht angelegt werden: ") + std::strerror(errno);
    ::close(fd);
    return {};
}

// Reads the error of the latest call on this connection, so it has to run before another call
// replaces it.
std::string database_error(sqlite3* db) {
    const int code = sqlite3_errcode(db);
    if (code == SQLITE_NOTADB) return "ist keine SQLite-Datenbank";
    if (code == SQLITE_CORRUPT) return "ist beschädigt";
    return std::string("nicht lesbar: ") + sqlite3_errmsg(db);
}

}  // namespace

CourseDb::Opened CourseDb::open(const std::filesystem::path& folder) {
    std::error_code code;
    if (!std::filesystem::is_directory(folder, code)) {
        return {nullptr, "Der Ordner " + folder.string() + " fehlt."};
    }
    return open_file(folder / kCourseDbFileName);
}

CourseDb::Opened CourseDb::open_file(const std::filesystem::path& file) {
    const std::string refusal = "Die Kursdatenbank " + file.string() + " ";
    if (const std::string problem = prepare_file(file); !problem.empty()) {
        return {nullptr, refusal + problem + "."};
    }
    sqlite3* raw = nullptr;
    // Without SQLITE_OPEN_CREATE SQLite never makes the file itself, so it cannot appear with
    // other permissions than those of prepare_file.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW;
    if (sqlite3_open_v2(file.c_str(), &raw, flags, nullptr) != SQLITE_OK) {
        std::string message = raw != nullptr ? database_error(raw) : "kann nicht geöffnet werden";
        // A failed open usually still yields a handle that must be closed; closing null does
        // nothing.
        sqlite3_close(raw);
        return {nullptr, refusal + message + "."};
    }
    // From here the early returns close the handle through its owner. The statements are declared
    // later and so are finalised first, which sqlite3_close needs to succeed.
    std::unique_ptr<CourseDb> db(new CourseDb(raw));
    // The first read of the file tells whether it is a database at all.
    Statement version(raw, "PRAGMA user_version");
    if (!version.ok() || version.step() != SQLITE_ROW) {
        return {nullptr, refusal + database_error(raw) + "."};
    }
    const int found = static_cast<int>(version.integer(0));
    // Ends the read, so that it holds no lock while the journal mode changes and the migration
    // writes.
    version.reset();
    if (found > kCourseDbVersion) {
        return {nullptr, refusal + "ist von einer neueren Programmversion (Version " +
                             std::to_string(found) + ", dieses Programm kennt bis " +
                             std::to_string(kCourseDbVersion) + ")."};
    }
    if (found < 0) return {nullptr, refusal + "hat keine gültige Version."};
    // Version 0 is reported by a new, empty file and also by a foreign database that never set the
    // number. The schema count tells them apart: 0 entries is new, 1 or more is foreign.
    if (found == 0) {
        Statement tables(raw, "SELECT count(*) FROM sqlite_schema");
        if (!tables.ok() || tables.step() != SQLITE_ROW) {
            return {nullptr, refusal + database_error(raw) + "."};
        }
        if (tables.integer(0) != 0) {
            return {nullptr, refusal +
                                 "ist eine SQLite-Datenbank anderen Inhalts, keine "
                                 "Kursdatenbank."};
        }
    }
    std::string error;
    // foreign_keys belongs to the connection, not the file, and has no effect inside a
    // transaction, so it is set on each opening and before the migration begins one.
    if (!run_sql(raw, "PRAGMA journal_mode = DELETE; PRAGMA foreign_keys = ON;", error)) {
        return {nullptr, refusal + database_error(raw) + "."};
    }
    if (!migrate_course_db(raw, found, error))
        return {nullptr, "Die Kursdatenbank " + file.string() + ": " + error};
    return {std::move(db), {}};
}

CourseDb::~CourseDb() {
    sqlite3_close(db_);
}

// Gives -1 when the version cannot be read.
int CourseDb::schema_version() const {
    Statement version(db_, "PRAGMA user_version");
    return version.step() == SQLITE_ROW ? static_cast<int>(version.integer(0)) : -1;
}

bool CourseDb::set_trainee(const std::string& mmsi, const std::string& name,
                           const std::string& seat, std::string& error) {
    // On a known MMSI the row is updated in place and keeps its id, so results already stored for
    // the trainee stay attached. A trainee first added by an import, with an empty name, gets name
    // and seat this way.
    Statement upsert(db_,
                     "INSERT INTO trainees (mmsi, name, seat) VALUES (?1, ?2, ?3) "
                     "ON CONFLICT (mmsi) DO UPDATE SET name = excluded.name, seat = excluded.seat");
    if (!upsert.ok() || upsert.bind(1, mmsi).bind(2, name).bind(3, seat).step() != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

}  // namespace brelvan
