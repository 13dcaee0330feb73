// The ether reader: this copy's own handle on AETER.DAT with its own read position, kept
// between polls. It reads whole records only: a record that is still being written (or was
// cut short) stays unread until the file holds all of its 136 bytes. When the name comes to
// stand for another file (the exchange folder was removed or replaced and made again, the
// file deleted and made anew), the reader moves over to that file instead of waiting on the
// old one, which nobody writes any more.
#pragma once

#include <cstdint>
#include <string>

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

    // Whether a whole record lies beyond the read position. Looks at the file's size anew,
    // after moving over to a file that has taken the old one's name: it is read from its
    // start, as everything in it was put there after the old file went away.
    // A file that has become shorter than the read position (someone emptied it under the
    // reader) restarts the position at its new end, so that the records appended from then
    // on are read and no stale position is kept. The position is always a whole number of
    // records from the file's start: the end of a record still being written is not taken
    // for the end of the file.
    bool has_record();
    // The next whole record as of the last has_record(), the position moved past it; false
    // when there is none.
    bool next(EtherBytes& bytes);

    // The read position to the file's current end (of the file the name stands for now), in
    // whole records: a record only partly written yet is read once whole. 0 or the system's
    // error number.
    int seek_to_end();

    std::uint64_t position() const { return position_; }
    // Puts the read position anywhere (tools that show a file's records again).
    void set_position(std::uint64_t position) { position_ = position; }

    // Whether the reader holds the file against clearing (see ExchangeHandle::keep_hold).
    bool holds_file() { return handle_.keep_hold(); }

  private:
    // Moves to the file the name stands for when that is no longer the one held; the read
    // position then starts at 0.
    void follow_replaced_file();

    std::string path_;
    ExchangeHandle handle_;
    std::uint64_t position_ = 0;
    std::uint64_t size_ = 0;  // the file's size when last looked at
};

}  // namespace brelvan
