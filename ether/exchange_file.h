// The exchange file as the operating system sees it: the clearing attempt, the reader's own
// handle with its hold on the file, and the append of one record in one write. The file
// sharing differs between systems, so there is one implementation a platform:
// exchange_file_posix.cpp (open-file-description locks) and exchange_file_windows.cpp (share
// modes); the build compiles the one that fits.
//
// The rule both keep: a file is emptied only when no copy of the program holds it open for
// reading. On Windows every reader's handle has write access and a clearing open that lets
// others only read fails while one exists. Elsewhere every reader holds a shared lock for as
// long as its handle is open, and the clearing takes an exclusive lock without waiting and
// empties the file only when it got it. The locks belong to the open file description, not
// to the process, so a reader of this very copy (from an earlier activation) holds the file
// too, and closing some other handle on the file never drops a reader's lock.
//
// The files live in a folder other users may write to, so a name there is never followed to
// another file: a symbolic link, a name with more than one hard link (a second name of some
// other file, not ours to empty or write) or anything but a plain file is not opened.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace brelvan {

// Creates the file when it is missing and empties it, but only when no reader holds it.
// True when the file is there and empty afterwards; every failure is silent.
//
// The exchange files are shared by every user of the exchange folder: a file made here may be
// read and written by everyone who may write the folder (its owner, its group when the folder
// is group-writable, everyone when it is writable by all), whatever the user's umask. An
// existing file keeps the permissions it has.
bool clear_unheld_file(const std::string& path);

// The error numbers an append met, 0 for none. A failed open leaves the other two at 0.
struct AppendErrors {
    int open = 0;
    int write = 0;
    int close = 0;
    // Where the bytes landed in the file when they were written whole; below 0 when the
    // system does not tell.
    std::int64_t at = -1;
};

// Opens the existing file for appending (others may read and write), writes the bytes at its
// end in one write and closes it. A write that puts down fewer bytes than asked is an error
// too (short_write_error()); the part it put down is cut off again while nothing follows it,
// so that the file stays in whole records.
AppendErrors append_to_file(const std::string& path, std::span<const std::uint8_t> bytes);

// The error number reported for a write that put down only part of the record: the system
// gives none for the part missing, so the reason is found out afterwards — no space left on
// the disk, the file at its size limit — and is an input/output error otherwise.
int short_write_error();

// The error number of a folder that is not there.
int missing_folder_error();

// The reader's handle on the exchange file.
class ExchangeHandle {
  public:
    ExchangeHandle() = default;
    ~ExchangeHandle() { close(); }
    ExchangeHandle(const ExchangeHandle&) = delete;
    ExchangeHandle& operator=(const ExchangeHandle&) = delete;
    ExchangeHandle(ExchangeHandle&& other) noexcept;
    ExchangeHandle& operator=(ExchangeHandle&& other) noexcept;

    // Opens the existing file for reading and writing, others may read and write too, and
    // holds it against clearing. 0 or the system's error number.
    int open(const std::string& path);
    void close();
    bool is_open() const { return native_ != kClosed; }

    // Whether the hold on the file is taken. A hold that was refused because another copy
    // was clearing the file at that moment is tried again here; where the file system has
    // no locks at all nothing is held (and no copy can clear the file either).
    bool keep_hold();

    // The file's size in bytes; 0 or the system's error number.
    int size(std::uint64_t& bytes) const;

    // Whether the name now stands for a plain file other than the one this handle holds: the
    // folder was removed or replaced and made again, or the file was deleted and made anew,
    // while the handle kept the old one. False while the name stands for no file at all.
    bool replaced_at(const std::string& path) const;

    // Reads up to bytes.size() bytes from the offset; the number read, 0 at the end or on
    // an error.
    std::size_t read_at(std::uint64_t offset, std::span<std::uint8_t> bytes) const;

  private:
    static constexpr std::intptr_t kClosed = -1;
    enum class Hold { None, Held, Refused, Unsupported };

    std::intptr_t native_ = kClosed;  // file descriptor or HANDLE
    Hold hold_ = Hold::None;
};

}  // namespace brelvan
