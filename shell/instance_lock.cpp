#include "shell/instance_lock.h"

#include <system_error>
#include <utility>

#include "station/text.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace brelvan {
namespace {

#ifdef _WIN32
const InstanceLock::Handle kNoHandle = INVALID_HANDLE_VALUE;

// Opened without any sharing: no other handle may open the file while this one is open. A
// sharing violation is another copy's hold; any other failure is the folder's.
void* open_exclusively(const std::string& path, std::string& failure) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        if (code != ERROR_SHARING_VIOLATION && code != ERROR_LOCK_VIOLATION) {
            failure = std::system_category().message(static_cast<int>(code));
        }
    }
    return h;
}

void close_handle(void* handle) {
    CloseHandle(static_cast<HANDLE>(handle));
}
#else
constexpr int kNoHandle = -1;

// An exclusive advisory lock on the open file. flock locks belong to the open file, not to
// the process, so a second open of the same file in this process is refused as well. Only a
// lock that is held (EWOULDBLOCK) is another copy's; any other failure is the folder's.
int open_exclusively(const std::string& path, std::string& failure) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        failure = std::generic_category().message(errno);
        return kNoHandle;
    }
    int locked = -1;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int code = errno;
        ::close(fd);
        if (code != EWOULDBLOCK) failure = std::generic_category().message(code);
        return kNoHandle;
    }
    return fd;
}

void close_handle(int fd) {
    ::close(fd);
}
#endif

}  // namespace

std::string InstanceLock::lock_file_path(const std::string& dataFolder, int instance) {
    return join_path(dataFolder, "Tesmor.00" + std::to_string(instance));
}

std::optional<InstanceLock> InstanceLock::acquire(const std::string& dataFolder) {
    std::string failure;
    return acquire(dataFolder, failure);
}

std::optional<InstanceLock> InstanceLock::acquire(const std::string& dataFolder,
                                                  std::string& failure) {
    failure.clear();
    for (int instance = 1; instance <= kMaxInstances; ++instance) {
        const Handle handle = open_exclusively(lock_file_path(dataFolder, instance), failure);
        if (handle != kNoHandle) return InstanceLock(handle, std::to_string(instance));
        if (!failure.empty()) return std::nullopt;
    }
    return std::nullopt;
}

InstanceLock::InstanceLock(Handle handle, std::string instanceNumber)
    : handle_(handle), instanceNumber_(std::move(instanceNumber)) {}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : handle_(std::exchange(other.handle_, kNoHandle)),
      instanceNumber_(std::move(other.instanceNumber_)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        release();
        handle_ = std::exchange(other.handle_, kNoHandle);
        instanceNumber_ = std::move(other.instanceNumber_);
    }
    return *this;
}

InstanceLock::~InstanceLock() {
    release();
}

void InstanceLock::release() {
    if (handle_ != kNoHandle) close_handle(handle_);
    handle_ = kNoHandle;
}

}  // namespace brelvan
