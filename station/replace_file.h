// Replacing a file as a whole: the new contents go to a temporary file beside the target,
// are flushed to the disk and then renamed over the target, so that a crash or a full disk
// never leaves a half-written file and a failed write keeps the old one. What the user set on
// the file stays: a write-protected file is not replaced, a symbolic link keeps pointing at
// its file, which is the one replaced, and the new file has the old one's permission bits; a
// file made by the first save is for its owner only (0600), since the station's files are
// the user's own.
#pragma once

#include <filesystem>
#include <string_view>

namespace brelvan {

// The temporary file written before it replaces the target: the target's name + ".tmp" (for a
// link, beside the file the link points at).
std::filesystem::path replacement_path(const std::filesystem::path& target);

// Returns false, leaving the target as it was, when any step fails or the target is write
// protected (it has no write permission bit, or this user may not write it).
bool replace_file(const std::filesystem::path& target, std::string_view bytes);

// The file (for a link, the file it points at) is there and its owner has taken the write
// permission away (on Windows: it is read-only): the user locked it on purpose, and a save
// that leaves it alone has not failed.
bool locked_by_owner(const std::filesystem::path& target);

}  // namespace brelvan
