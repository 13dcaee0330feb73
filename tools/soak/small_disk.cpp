#include "tools/soak/small_disk.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace brelvan {
namespace {

bool write_text(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool done = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return done;
}

// The folder's free bytes, or -1.
long long free_bytes(const std::filesystem::path& folder) {
    struct statvfs status {};
    if (::statvfs(folder.c_str(), &status) != 0) return -1;
    return static_cast<long long>(status.f_bavail) * static_cast<long long>(status.f_frsize);
}

}  // namespace

bool enter_own_mount_namespace() {
    if (::unshare(CLONE_NEWNS) != 0) {
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        write_text("/proc/self/setgroups", "deny");
        if (!write_text("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1\n") ||
            !write_text("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1\n"))
            return false;
    }
    // Nothing mounted here reaches the machine's own namespace.
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

bool mount_small_disk(const std::filesystem::path& folder, std::size_t bytes) {
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    return ::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

bool unmount_small_disk(const std::filesystem::path& folder) {
    bool any = false;
    while (::umount2(folder.c_str(), MNT_DETACH) == 0)
        any = true;
    return any;
}

// A disk with files open for writing cannot be remounted read-only; a read-only view of it is
// laid over the folder instead, through which every name is then opened, while the handles
// opened before keep what they had (as on a share whose rights were changed).
bool set_disk_read_only(const std::filesystem::path& folder, bool readOnly) {
    if (!readOnly) return ::umount2(folder.c_str(), MNT_DETACH) == 0;
    if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
    if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0)
        return true;
    ::umount2(folder.c_str(), 0);
    return false;
}

bool fill_disk(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const std::vector<char> block(4096, 'F');
    // Whole blocks first, then byte by byte into the last one.
    for (std::size_t size = block.size(); size > 0; size = size > 1 ? size / 2 : 0) {
        while (::write(fd, block.data(), size) > 0) {
        }
    }
    ::close(fd);
    return free_bytes(file.parent_path()) == 0;
}

}  // namespace brelvan
