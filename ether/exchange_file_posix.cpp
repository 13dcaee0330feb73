// The exchange file on systems without mandatory share modes (Linux and the like): every
// reader holds a shared open-file-description lock on the whole file, and the clearing
// empties the file only when it gets the exclusive lock at once. Classic record locks would
// not do: they belong to the process, so closing the append handle would drop the reader's
// lock. flock alone would not do either: some network file systems the shared folder may
// live on ignore it, while they honour byte-range locks.
//
// An existing file is opened without O_CREAT: in a folder writable by all with the sticky bit
// (a /tmp of the class) the system refuses an O_CREAT open of another user's file
// (fs.protected_regular), even one every user may write.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>

#include "ether/exchange_file.h"

namespace brelvan {
namespace {

constexpr int kOpenFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;

int fd_of(std::intptr_t native) {
    return static_cast<int>(native);
}

// Opens the name as a plain file with no other name; -1 with errno set otherwise (EMLINK for
// a file that has a second name).
int open_plain_file(const std::string& path, int flags, mode_t mode = 0) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), flags | kOpenFlags, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    struct stat status {};
    int error = 0;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = EINVAL;
    } else if (status.st_nlink > 1) {
        error = EMLINK;
    }
    if (error != 0) {
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Read and write for the owner, and for the group and for all others as far as they may
// write the folder.
mode_t shared_mode(const std::string& path) {
    mode_t mode = S_IRUSR | S_IWUSR;
    struct stat folder {};
    if (::stat(folder_of(path).c_str(), &folder) == 0) {
        if ((folder.st_mode & S_IWGRP) != 0) mode |= S_IRGRP | S_IWGRP;
        if ((folder.st_mode & S_IWOTH) != 0) mode |= S_IROTH | S_IWOTH;
    }
    return mode;
}

// Opens the file for reading and writing, making it (shared, see shared_mode) when it is
// missing; -1 with errno set otherwise.
int open_or_make_shared_file(const std::string& path) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = open_plain_file(path, O_RDWR);
        if (fd >= 0 || errno != ENOENT) return fd;
        fd = open_plain_file(path, O_RDWR | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
        if (fd >= 0) {
            ::fchmod(fd, shared_mode(path));  // the mode of open() is narrowed by the umask
            return fd;
        }
        if (errno != EEXIST) return -1;  // else another copy made it just now
    }
    return -1;
}

// Why a write put down only part of the bytes, the rest missing: the file reached its size
// limit, or the disk has no room for the rest.
int short_write_reason(int fd, std::size_t missing) {
    struct stat status {};
    rlimit limit{};
    if (::fstat(fd, &status) == 0 && ::getrlimit(RLIMIT_FSIZE, &limit) == 0 &&
        limit.rlim_cur != RLIM_INFINITY &&
        static_cast<rlim_t>(status.st_size) + missing > limit.rlim_cur)
        return EFBIG;
    struct statvfs disk {};
    if (::fstatvfs(fd, &disk) == 0) {
        const unsigned long long blocks = ::geteuid() == 0 ? disk.f_bfree : disk.f_bavail;
        if (blocks * disk.f_frsize < missing) return ENOSPC;
    }
    return short_write_error();
}

// A lock on the whole file, without waiting. 0 or the error number.
int lock_whole_file(int fd, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;  // to the end, however long the file grows
    lock.l_pid = 0;  // required for open-file-description locks
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0 ? 0 : errno;
}

bool refused(int error) {
    return error == EAGAIN || error == EACCES;
}

// A write that fell short (the disk full, the file at its size limit) has left the start of a
// record at the file's end, which would put every later record out of step for every copy.
// It is cut off again, as long as nothing has been appended behind it.
bool cut_partial_record(int fd, std::size_t written) {
    const off_t end = ::lseek(fd, 0, SEEK_CUR);
    struct stat status {};
    if (end < 0 || ::fstat(fd, &status) != 0 || status.st_size != end) return false;
    return ::ftruncate(fd, end - static_cast<off_t>(written)) == 0;
}

}  // namespace

int short_write_error() {
    return EIO;
}

int missing_folder_error() {
    return ENOENT;
}

bool clear_unheld_file(const std::string& path) {
    const int fd = open_or_make_shared_file(path);
    if (fd < 0) return false;
    bool cleared = false;
    if (lock_whole_file(fd, F_WRLCK) == 0) cleared = ::ftruncate(fd, 0) == 0;
    ::close(fd);  // and with it the lock
    return cleared;
}

AppendErrors append_to_file(const std::string& path, std::span<const std::uint8_t> bytes) {
    AppendErrors errors;
    const int fd = open_plain_file(path, O_WRONLY | O_APPEND);
    if (fd < 0) {
        errors.open = errno;
        return errors;
    }
    // One write puts the whole record at the end; an interrupted write that wrote nothing
    // may be repeated, a part of a record must not be completed by a second write.
    ssize_t written = -1;
    do {
        written = ::write(fd, bytes.data(), bytes.size());
    } while (written < 0 && errno == EINTR);
    if (written < 0) {
        errors.write = errno;
    } else if (static_cast<std::size_t>(written) != bytes.size()) {
        errors.write = short_write_reason(fd, bytes.size() - static_cast<std::size_t>(written));
        if (written > 0) cut_partial_record(fd, static_cast<std::size_t>(written));
    } else if (const off_t end = ::lseek(fd, 0, SEEK_CUR); end >= written) {
        // Appending leaves the offset just past the bytes, wherever the end of the file was.
        errors.at = static_cast<std::int64_t>(end - written);
    }
    if (::close(fd) != 0) errors.close = errno;
    return errors;
}

int ExchangeHandle::open(const std::string& path) {
    close();
    const int fd = open_plain_file(path, O_RDWR);
    if (fd < 0) return errno;
    native_ = fd;
    hold_ = Hold::Refused;
    keep_hold();
    return 0;
}

void ExchangeHandle::close() {
    if (native_ != kClosed) ::close(fd_of(native_));
    native_ = kClosed;
    hold_ = Hold::None;
}

bool ExchangeHandle::keep_hold() {
    if (hold_ == Hold::Refused) {
        const int error = lock_whole_file(fd_of(native_), F_RDLCK);
        hold_ = error == 0 ? Hold::Held : refused(error) ? Hold::Refused : Hold::Unsupported;
    }
    return hold_ == Hold::Held;
}

int ExchangeHandle::size(std::uint64_t& bytes) const {
    if (native_ == kClosed) return EBADF;
    struct stat status {};
    if (::fstat(fd_of(native_), &status) != 0) return errno;
    bytes = status.st_size > 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
    return 0;
}

bool ExchangeHandle::replaced_at(const std::string& path) const {
    if (native_ == kClosed) return false;
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return false;
    struct stat held {};
    if (::fstat(fd_of(native_), &held) != 0) return true;  // the held file is gone for good
    return named.st_dev != held.st_dev || named.st_ino != held.st_ino;
}

std::size_t ExchangeHandle::read_at(std::uint64_t offset, std::span<std::uint8_t> bytes) const {
    if (native_ == kClosed) return 0;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(fd_of(native_), bytes.data() + done, bytes.size() - done,
                                    static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

}  // namespace brelvan
