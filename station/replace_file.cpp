#include "station/replace_file.h"

#include <cstdio>
#include <optional>
#include <system_error>

#if defined(_WIN32)
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace brelvan {

namespace {

namespace fs = std::filesystem;

// Links followed before a chain counts as a loop.
constexpr int kMaxLinks = 40;

constexpr fs::perms kAnyWrite =
    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

// Makes the rename itself durable; a failure here does not undo the write.
void sync_folder(const fs::path& folder) {
#if !defined(_WIN32)
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    (void)folder;
#endif
}

// The file a chain of symbolic links ends at (the path itself when it is no link); nothing
// for a loop.
std::optional<fs::path> linked_file(const fs::path& path) {
    fs::path current = path;
    for (int links = 0; links <= kMaxLinks; ++links) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(current, error))) return current;
        const fs::path target = fs::read_symlink(current, error);
        if (error) return std::nullopt;
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return std::nullopt;
}

// A file whose write permission has been taken away (no write bit at all), or that this user
// may not write, keeps its content.
bool write_protected(const fs::path& file, fs::perms permissions) {
    if ((permissions & kAnyWrite) == fs::perms::none) return true;
#if !defined(_WIN32)
    return ::access(file.c_str(), W_OK) != 0;
#else
    (void)file;
    return false;
#endif
}

#if defined(_WIN32)
bool write_whole(const fs::path& path, std::string_view bytes,
                 std::optional<fs::perms> permissions) {
    std::FILE* file = ::_wfopen(path.c_str(), L"wb");
    if (file == nullptr) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = ok && std::fflush(file) == 0 && _commit(_fileno(file)) == 0;
    ok = (std::fclose(file) == 0) && ok;
    if (ok && permissions) {
        std::error_code error;
        fs::permissions(path, *permissions, error);
    }
    return ok;
}
#else
constexpr mode_t kNewFileMode = 0600;

// The new file is made with the old file's permission bits (or, for a first save, readable
// and writable by its owner only), so that it is never readable by others for a moment; a
// leftover temporary file is given them as well.
bool write_whole(const fs::path& path, std::string_view bytes,
                 std::optional<fs::perms> permissions) {
    const auto mode =
        permissions ? static_cast<mode_t>(*permissions & fs::perms::all) : kNewFileMode;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return false;
    bool ok = true;
    struct stat info {};
    if (permissions && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        ok = ::fchmod(fd, mode) == 0;
    }
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (ok && left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            ok = false;
        } else {
            data += written;
            left -= static_cast<std::size_t>(written);
        }
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    return ok;
}
#endif

}  // namespace

std::filesystem::path replacement_path(const std::filesystem::path& target) {
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    return temporary;
}

bool locked_by_owner(const std::filesystem::path& target) {
    if (target.empty()) return false;
    const std::optional<fs::path> file = linked_file(target);
    if (!file) return false;
    std::error_code error;
    const fs::file_status status = fs::status(*file, error);
    return fs::is_regular_file(status) &&
           (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

bool replace_file(const std::filesystem::path& target, std::string_view bytes) {
    if (target.empty()) return false;
    const std::optional<fs::path> file = linked_file(target);
    if (!file) return false;
    std::error_code error;
    const fs::file_status old = fs::status(*file, error);
    std::optional<fs::perms> permissions;
    if (fs::exists(old)) {
        if (write_protected(*file, old.permissions())) return false;
        permissions = old.permissions() & fs::perms::all;
    }
    const fs::path temporary = replacement_path(*file);
    if (!write_whole(temporary, bytes, permissions)) {
        fs::remove(temporary, error);
        return false;
    }
    fs::rename(temporary, *file, error);
    if (error) {
        fs::remove(temporary, error);
        return false;
    }
    sync_folder(file->parent_path());
    return true;
}

}  // namespace brelvan
