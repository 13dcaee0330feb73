// The journal's file as the operating system sees it: a new file made for appending only,
// written through whole (a write cut short or interrupted goes on with the rest), and cut
// back to its last whole line when a write fails; and a file read whole, if it is a regular
// file at all. POSIX only (journal_file_posix.cpp).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace brelvan {

// A folder for the journals: made with rights for its owner only (0700) when it is missing;
// one that is there keeps its rights. 0 or the system's error number.
int make_journal_folder(const std::filesystem::path& folder);

class JournalFile {
  public:
    JournalFile() = default;
    ~JournalFile() { close(); }
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;

    // Makes the file, which must not be there yet (a name taken, or a link put in its place,
    // is EEXIST), for appending, readable and writable by its owner only (0600).
    // 0 or the system's error number.
    int create(const std::filesystem::path& path);
    // Appends all the bytes. On a failure the bytes of this write that went down are cut off
    // again, so that the file ends after its last whole write. 0 or the system's error number.
    int append(std::string_view bytes);
    void close();
    bool is_open() const { return fd_ >= 0; }
    // The bytes the file holds (as this writer put them down).
    std::uint64_t size() const { return size_; }

  private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

// What reading a whole file gave: its bytes, or the system's error number (a folder, a pipe
// or a device is no journal: EINVAL; one larger than maxBytes: EFBIG).
struct FileBytes {
    int error = 0;
    std::string bytes;
};
FileBytes read_whole_file(const std::filesystem::path& path, std::uint64_t maxBytes);

}  // namespace brelvan
