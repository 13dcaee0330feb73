/*
 * Puts the journal's writer and its whole-file reader on plain POSIX calls, with failures handed
 * back as error numbers. A file must be created before it takes appends, and the writer keeps the
 * descriptor together with a count of whole bytes, which is the length a failed append cuts back
 * to. Reading shares nothing with the writer: it opens, checks and closes a descriptor of its own.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "journal/journal_file.h"

namespace brelvan {

int make_journal_folder(const std::filesystem::path& folder) {
    if (::mkdir(folder.c_str(), 0700) == 0) return 0;
    const int error = errno;
    // EEXIST says only that the name is taken, so stat decides: it follows links, so a link to a
    // folder passes, while a plain file gives ENOTDIR.
    if (error != EEXIST) return error;
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) return errno;
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

int JournalFile::create(const std::filesystem::path& path) {
    close();
    int fd = -1;
    do {
        // With O_APPEND each write lands at the file's current end, so after a cut-back the next
        // line needs no seek.
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC | O_NOFOLLOW,
                    0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return errno;
    fd_ = fd;
    size_ = 0;
    return 0;
}

int JournalFile::append(std::string_view bytes) {
    if (fd_ < 0) return EBADF;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            const int error = written < 0 ? errno : EIO;
            // Nothing follows this writer's lines in the file: what went down is taken back.
            if (done > 0) {
                int result = 0;
                do {
                    // With 100 bytes held and 25 of a 40-byte line down when the disk fills, the
                    // file is cut back to 100.
                    result = ::ftruncate(fd_, static_cast<off_t>(size_));
                } while (result != 0 && errno == EINTR);
            }
            return error;
        }
        done += static_cast<std::size_t>(written);
    }
    size_ += bytes.size();
    return 0;
}

void JournalFile::close() {
    if (fd_ < 0) return;
    // The descriptor is gone whatever close says; an interrupted close is not repeated.
    ::close(fd_);
    fd_ = -1;
}

FileBytes read_whole_file(const std::filesystem::path& path, std::uint64_t maxBytes) {
    FileBytes result;
    int fd = -1;
    do {
        // Not blocking: a pipe put in a journal's place must not hold the reader up.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        result.error = errno;
        return result;
    }
    struct stat info {};
    // Asked of the open descriptor, so the answer is about the very file that is read below.
    if (::fstat(fd, &info) != 0) {
        result.error = errno;
    } else if (!S_ISREG(info.st_mode)) {
        result.error = EINVAL;
    } else if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        result.error = EFBIG;
    }
    std::array<char, 64 * 1024> chunk{};
    while (result.error == 0) {
        const ssize_t got = ::read(fd, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            result.error = errno;
        } else if (got == 0) {
            break;
        } else if (result.bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
            result.error = EFBIG;  // it grew while being read
        } else {
            result.bytes.append(chunk.data(), static_cast<std::size_t>(got));
        }
    }
    ::close(fd);
    if (result.error != 0) result.bytes.clear();
    return result;
}

}  // namespace brelvan
