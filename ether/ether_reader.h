// The ether reader: this copy's own handle on AETER.DAT with its own read position, kept
// between polls. It reads whole records only: a record that is still being written (or was
// cut short) stays unread until the file holds all of its 136 bytes. What is new is read in
// one read (up to a bounded buffer's worth) and handed out a record at a time.
//
// The file's content may change under the reader in three ways, and each is read as new
// content from its start: the name comes to stand for another file (the exchange folder was
// removed or replaced and made again, the file deleted and made anew); the file becomes
// shorter than the read position (emptied by hand, or by a copy whose lock a network share
// did not pass on); or the last record read is no longer where it was (the file was emptied
// and written again beyond the old position before the reader looked). A file cut by hand to
// a part of its records has those records read again: a call heard twice rather than one lost.
//
// The copy's own transmissions are not read back: the record it appended is passed over when
// the reader reaches it, and nothing else, so a call another copy appended just before or
// after it is read like any other.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "ether/exchange_file.h"
#include "station/records.h"

namespace brelvan {

class EtherReader {
  public:
    // A fresh handle on the existing file, holding it against clearing, with the read
    // position at the file's current end. 0 or the system's error number (then closed).
    int open(const std::string& path);
    void close();
    bool is_open() const { return handle_.is_open(); }

    // Whether a whole record other than the copy's own lies beyond the read position. Looks
    // at the file anew: moves over to a file that has taken the old one's name, and reads a
    // file whose content was replaced (see above) from its start. The position is always a
    // whole number of records from the file's start: the end of a record still being written
    // is not taken for the end of the file.
    bool has_record();
    // The next whole record as of the last has_record(), the position moved past it; false
    // when there is none. The copy's own records are passed over.
    bool next(EtherBytes& bytes);

    // The read position to the file's current end (of the file the name stands for now), in
    // whole records: a record only partly written yet is read once whole. 0 or the system's
    // error number.
    int seek_to_end();

    // The record this copy has just appended, at that offset of the file (below 0: the
    // system did not tell where; the first record with these bytes from the read position
    // on is taken for it). The reader passes over exactly that record when it reaches it.
    void skip_own_record(std::int64_t offset, const EtherBytes& bytes);

    std::uint64_t position() const { return position_; }
    // Puts the read position anywhere (tools that show a file's records again).
    void set_position(std::uint64_t position);

    // Whether the reader holds the file against clearing (see ExchangeHandle::keep_hold).
    bool holds_file() { return handle_.keep_hold(); }

  private:
    struct OwnRecord {
        std::uint64_t at = 0;  // its offset, or where the search for it starts
        bool exact = true;
        EtherBytes bytes{};
    };

    // Moves to the file the name stands for when that is no longer the one held; the read
    // position then starts at 0.
    void follow_replaced_file();
    // New content under the reader: read from the file's start.
    void restart();
    void drop_buffer();
    // Reads what is new into the buffer (see the .cpp); the buffer is empty on return when
    // nothing new could be read.
    void fill();
    // Passes over the copy's own records at the read position; whether a record is left.
    bool peek();
    // Whether the record at that offset is one of the copy's own (then no longer looked for).
    bool take_own_record(std::uint64_t at, const std::uint8_t* bytes);

    std::string path_;
    ExchangeHandle handle_;
    std::uint64_t position_ = 0;
    std::uint64_t size_ = 0;  // the file's size when last looked at
    // Records read but not yet handed out: buffer_[served_..] lies at the read position.
    std::vector<std::uint8_t> buffer_;
    std::size_t served_ = 0;
    EtherBytes last_{};  // the record just before the read position, when known
    bool lastKnown_ = false;
    std::deque<OwnRecord> own_;  // in the order of their offsets
};

}  // namespace brelvan
