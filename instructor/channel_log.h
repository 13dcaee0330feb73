// The instructor's view of the class's channel, without its window: the rows of the calls in
// the exchange file, the filters, and the stations heard.
//
// The log opens at the file's end and reads only the last block of records there, so opening a
// file of a million records costs what opening one of ten does; older records are read a block
// at a time on request (page_back). Each poll takes the whole records that are new. Like the
// program's own reader it reads whole records only (a record still being written is taken once
// it is whole), and reads a file that was emptied or written anew (shorter than the position, or
// the record before the position changed) from its start.
//
// The log does not use the program's EtherReader: that reader holds a lock on the file for as
// long as it is open, and the class's copies empty the file at their start only while no copy
// holds it. The instructor must never be the reason the file is never emptied, so the log takes
// no hold: it reads the file read-only, without a lock (RecordSource), and never empties it.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "instructor/log_row.h"
#include "instructor/log_rows.h"
#include "instructor/record_source.h"
#include "station/clock.h"

namespace brelvan {

class ChannelLog {
  public:
    static constexpr std::size_t kBlockRecords = 256;

    ChannelLog(RecordSource& source, const Clock& clock, const ClassList* classList = nullptr);

    // Opens at the file's end with its last block read. 0 or an error number (ENOENT: no
    // exchange file; the log never makes one).
    int open();
    // Reads the block before the oldest row read; the number of rows added in front.
    std::size_t page_back();
    bool at_file_start() const { return first_ == 0; }
    // Takes what is new; the number of rows added at the end. An error leaves the rows as they
    // are and is kept in last_error(). Before a successful open it tries the open again.
    std::size_t poll();
    int last_error() const { return error_; }
    // How often the file was found emptied or written anew under the log.
    int restarts() const { return restarts_; }

    // The same reads for a reader that keeps the rows elsewhere: the rows read are handed out
    // (oldest first) and not kept here. A poll's rows have `arrival` as their arrival time,
    // except those of an open inside the poll; `opened` tells such an open.
    int read_open(std::vector<LogRow>& out);
    void read_older(std::vector<LogRow>& out);
    void read_new(std::vector<LogRow>& out, double arrival, bool& opened);

    // The rows read, oldest first (after a restart the new file's rows follow the old ones).
    const std::deque<LogRow>& rows() const { return rows_.rows(); }
    // The rows the filter lets through, oldest first.
    std::vector<const LogRow*> filtered(const LogFilter& filter) const {
        return rows_.filtered(filter);
    }
    // The stations heard, by MMSI.
    const std::map<std::string, HeardStation>& heard() const { return rows_.heard(); }

  private:
    // Reads the whole records [from, to) of the file into rows (`atEnd`: `to` is the end of
    // what was read, so its last record is remembered); false when the read fell short.
    bool read_records(std::uint64_t from, std::uint64_t to, std::vector<LogRow>& out,
                      std::optional<double> arrival, bool atEnd);
    bool content_replaced();

    RecordSource& source_;
    const Clock& clock_;
    const ClassList* classList_;
    LogRows rows_;
    std::uint64_t first_ = 0;     // the index of the oldest record read (of the current file)
    std::uint64_t position_ = 0;  // bytes: the end of the newest record read
    EtherBytes last_{};           // the record just before position_
    bool lastKnown_ = false;
    bool opened_ = false;
    int error_ = 0;
    int restarts_ = 0;
};

}  // namespace brelvan
