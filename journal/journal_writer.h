// The journal of a session as a file: every event a line (journal_json.h), kept in memory
// when it happens and written at most once a second from the timer that calls flush_if_due,
// so that a tick never waits for the disk. The file is made on the first write, in the data
// folder's "Journal" folder (journal_folder.h). A disk that is full or a folder that cannot
// be written turns the journal off for the rest of the session, told once through the
// notice; the radio goes on as before.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "journal/journal_event.h"
#include "journal/journal_file.h"
#include "journal/journal_folder.h"
#include "station/clock.h"

namespace brelvan {

struct JournalOptions {
    std::filesystem::path dataFolder;  // the journals go into its folder "Journal"
    int instance = 1;                  // the copy's instance number, part of the file name
    std::uint64_t folderLimit = kJournalFolderLimit;
    // Lines waiting for their write at most; an event beyond is dropped (and counted). With
    // a write a second it is never reached.
    std::size_t bufferLimit = 4 * 1024 * 1024;
};

// One line for the plain-text window (cp1252), when the journal turns off.
using JournalNotice = std::function<void(const std::string& line)>;

// The line that tells why the journal turned off: the error number, what it means for the
// trainee and the file or folder.
std::string journal_off_line(int error, const std::filesystem::path& where);

class JournalWriter final : public SessionObserver {
  public:
    // The session starts now (the clock's now names the file and is the first "last write").
    JournalWriter(const Clock& clock, JournalOptions options, JournalNotice notice);
    ~JournalWriter() override;
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    // Appends the event's line to the buffer; nothing else.
    void on_event(const JournalEvent& event) override;
    // Writes what is buffered when a second or more has passed since the last write
    // (`now`: the clock's date-time in days).
    void flush_if_due(double now);
    // Writes what is buffered and closes the file; later events are not taken.
    void close();

    bool is_on() const { return on_; }
    // The file being written; empty before the first write.
    const std::filesystem::path& file() const { return file_; }
    std::size_t buffered_bytes() const { return buffer_.size(); }
    std::uint64_t dropped_events() const { return dropped_; }

  private:
    void write_buffer();
    bool open_file();
    void turn_off(int error, const std::filesystem::path& where);

    JournalOptions options_;
    JournalNotice notice_;
    double start_;
    double lastWrite_;
    std::string buffer_;
    std::filesystem::path file_;
    JournalFile handle_;
    std::uint64_t writtenSincePrune_ = 0;
    std::uint64_t dropped_ = 0;
    bool on_ = true;
    bool closed_ = false;
};

}  // namespace brelvan
