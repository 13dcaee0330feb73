// A small disk of one's own: a tmpfs of a given size mounted in a mount namespace that only
// this process (and the processes it starts afterwards) sees, so that a full disk and a
// read-only one can be made without touching the machine's own. Made as root, or else as
// the root of a user namespace of one's own; where neither may mount, nothing is made.
#pragma once

#include <cstddef>
#include <filesystem>

namespace brelvan {

// Moves this process into a mount namespace of its own. Call it in a process that has no
// threads (a user namespace refuses others). False where the system does not allow it.
bool enter_own_mount_namespace();

// Mounts a tmpfs of the given size on the (existing, empty) folder. False where that fails.
bool mount_small_disk(const std::filesystem::path& folder, std::size_t bytes);

// Unmounts the disk (and a read-only view laid over it); false where nothing was mounted.
bool unmount_small_disk(const std::filesystem::path& folder);

// Makes the mounted disk read-only for every name opened from now on, or writable again.
// False where that fails.
bool set_disk_read_only(const std::filesystem::path& folder, bool readOnly);

// Fills the disk to its last byte with a file of that name; false when the disk still has
// room afterwards.
bool fill_disk(const std::filesystem::path& file);

}  // namespace brelvan
