// The two-copy limit: each running copy holds its instance lock file ("Tesmor.001" or
// "Tesmor.002" in the data folder) exclusively until it ends. The system releases the lock
// when the process ends in any way, a crash included, so a stale file never blocks a start.
#pragma once

#include <optional>
#include <string>

namespace brelvan {

inline constexpr int kMaxInstances = 2;

class InstanceLock {
  public:
    // Tries instance 1, then 2: the first lock file that can be held exclusively fixes the
    // instance number. Nothing when both are held (or the folder cannot hold the files).
    static std::optional<InstanceLock> acquire(const std::string& dataFolder);
    // The same, telling why there is none: `failure` stays empty when both lock files are
    // held by other copies, and is the system's reason when a lock file could not be opened
    // or made at all (a folder this user may not write, a read-only disk, ...). Only a lock
    // held by another copy lets the next number be tried.
    static std::optional<InstanceLock> acquire(const std::string& dataFolder, std::string& failure);

    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

    // "1" or "2".
    const std::string& instance_number() const { return instanceNumber_; }

    // data folder + separator + "Tesmor.00" + instance number
    static std::string lock_file_path(const std::string& dataFolder, int instance);

  private:
#ifdef _WIN32
    using Handle = void*;
#else
    using Handle = int;
#endif
    InstanceLock(Handle handle, std::string instanceNumber);
    void release();

    Handle handle_;
    std::string instanceNumber_;
};

}  // namespace brelvan
