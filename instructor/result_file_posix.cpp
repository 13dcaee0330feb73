#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "instructor/result_file.h"

namespace brelvan {

ResultBytes read_result_bytes(const std::filesystem::path& file) {
    ResultBytes out;
    // O_NOFOLLOW: a link is refused, never followed; O_NONBLOCK: a FIFO named *.json does
    // not hold the import up (it is refused below as no regular file).
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        out.error = errno == ELOOP ? "ist eine Verknüpfung (wird nicht gefolgt)"
                                   : std::string("nicht lesbar: ") + std::strerror(errno);
        return out;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        out.error = "ist keine gewöhnliche Datei";
        return out;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > kResultFileLimit) {
        ::close(fd);
        out.error = "ist zu groß (" + std::to_string(info.st_size) + " Bytes, höchstens " +
                    std::to_string(kResultFileLimit) + ")";
        return out;
    }
    // Read up to one byte beyond the limit: a file that grows meanwhile is still refused.
    std::string bytes(static_cast<std::size_t>(kResultFileLimit) + 1, '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.error = std::string("nicht lesbar: ") + std::strerror(errno);
            ::close(fd);
            return out;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got > kResultFileLimit) {
        out.error = "ist zu groß (höchstens " + std::to_string(kResultFileLimit) + " Bytes)";
        return out;
    }
    bytes.resize(got);
    out.bytes = std::move(bytes);
    out.ok = true;
    return out;
}

}  // namespace brelvan
