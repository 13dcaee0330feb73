#include "station/replace_file.h"

#include <cstdio>
#include <system_error>

#if defined(_WIN32)
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace brelvan {

namespace {

// Pushes the written bytes from the operating system's cache to the disk.
bool sync_file(std::FILE* file) {
#if defined(_WIN32)
    return _commit(_fileno(file)) == 0;
#else
    return ::fsync(::fileno(file)) == 0;
#endif
}

// Makes the rename itself durable; a failure here does not undo the write.
void sync_folder(const std::filesystem::path& folder) {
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

bool write_whole(const std::filesystem::path& path, std::string_view bytes) {
#if defined(_WIN32)
    std::FILE* file = ::_wfopen(path.c_str(), L"wb");
#else
    std::FILE* file = std::fopen(path.c_str(), "wb");
#endif
    if (file == nullptr) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = ok && std::fflush(file) == 0 && sync_file(file);
    ok = (std::fclose(file) == 0) && ok;
    return ok;
}

}  // namespace

std::filesystem::path replacement_path(const std::filesystem::path& target) {
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    return temporary;
}

bool replace_file(const std::filesystem::path& target, std::string_view bytes) {
    if (target.empty()) return false;
    const std::filesystem::path temporary = replacement_path(target);
    std::error_code error;
    if (!write_whole(temporary, bytes)) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    sync_folder(target.parent_path());
    return true;
}

}  // namespace brelvan
