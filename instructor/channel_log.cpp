/*
 * Reads fixed-size records from a source that may grow, shrink or be replaced, and decodes them
 * into rows. Two marks bound what has been read: read_older moves first_ towards the start,
 * read_new moves position_ towards the end, and neither advances unless its whole range was read.
 * open, page_back and poll wrap the read methods and keep the rows in rows_. A copy of the newest
 * record read lets the next poll notice a replaced file.
 */
#include "instructor/channel_log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace brelvan {
namespace {

constexpr std::uint64_t kRecord = kEtherRecordSize;

}  // namespace

ChannelLog::ChannelLog(RecordSource& source, const Clock& clock, const ClassList* classList)
    : source_(source), clock_(clock), classList_(classList), rows_(classList) {}

int ChannelLog::open() {
    std::vector<LogRow> block;
    rows_.clear();
    const int error = read_open(block);
    if (error == 0) rows_.add_back(std::move(block));
    return error;
}

int ChannelLog::read_open(std::vector<LogRow>& out) {
    lastKnown_ = false;
    error_ = source_.refresh();
    if (error_ != 0) return error_;
    // The division drops a record still being written; position_ stops before it, so a later poll
    // takes it once it is whole.
    const std::uint64_t records = source_.size() / kRecord;
    // With 1000 records this starts at 744, with 100 at 0; the comparison keeps the unsigned
    // subtraction from wrapping.
    const std::uint64_t from = records > kBlockRecords ? records - kBlockRecords : 0;
    std::vector<LogRow> block;
    if (!read_records(from, records, block, std::nullopt, true)) return error_ = EIO;
    first_ = from;
    position_ = records * kRecord;
    opened_ = true;
    out = std::move(block);
    return 0;
}

std::size_t ChannelLog::page_back() {
    std::vector<LogRow> block;
    read_older(block);
    const std::size_t n = block.size();
    rows_.add_front(std::move(block));
    return n;
}

void ChannelLog::read_older(std::vector<LogRow>& out) {
    out.clear();
    if (first_ == 0) return;
    if (int e = source_.refresh(); e != 0) {
        error_ = e;
        return;
    }
    const std::uint64_t from = first_ > kBlockRecords ? first_ - kBlockRecords : 0;
    std::vector<LogRow> block;
    // atEnd is false because last_ must go on describing the record before position_, not one from
    // an older block.
    if (!read_records(from, first_, block, std::nullopt, false)) return;
    first_ = from;
    out = std::move(block);
}

bool ChannelLog::content_replaced() {
    // The size is tested first: a file shorter than position_ has been emptied or rewritten, and
    // there is no old place left to compare.
    if (source_.size() < position_) return true;
    if (!lastKnown_ || position_ < kRecord) return false;
    EtherBytes bytes{};
    if (source_.read_at(position_ - kRecord, bytes) != kRecord) return true;
    return bytes != last_;
}

std::size_t ChannelLog::poll() {
    std::vector<LogRow> fresh;
    bool opened = false;
    read_new(fresh, clock_.now(), opened);
    if (opened) rows_.clear();
    const std::size_t n = fresh.size();
    rows_.add_back(std::move(fresh));
    return n;
}

void ChannelLog::read_new(std::vector<LogRow>& out, double arrival, bool& opened) {
    out.clear();
    opened = false;
    // A file that was not there at the open is opened at its end once it is: a file written
    // meanwhile is never read whole.
    if (!opened_) {
        opened = read_open(out) == 0;
        return;
    }
    error_ = source_.refresh();
    if (error_ != 0) return;
    if (content_replaced()) {
        // With both marks at 0 the new file is read from its first record below, and page_back
        // finds nothing older.
        ++restarts_;
        position_ = 0;
        first_ = 0;
        lastKnown_ = false;
    }
    const std::uint64_t records = source_.size() / kRecord;
    const std::uint64_t from = position_ / kRecord;
    if (records <= from) return;
    std::vector<LogRow> fresh;
    if (!read_records(from, records, fresh, arrival, true)) return;
    position_ = records * kRecord;
    out = std::move(fresh);
}

bool ChannelLog::read_records(std::uint64_t from, std::uint64_t to, std::vector<LogRow>& out,
                              std::optional<double> arrival, bool atEnd) {
    constexpr std::uint64_t kChunk = 4096;
    std::vector<std::uint8_t> buffer;
    for (std::uint64_t at = from; at < to;) {
        const std::uint64_t n = std::min(kChunk, to - at);
        buffer.resize(static_cast<std::size_t>(n * kRecord));
        const std::size_t got = source_.read_at(at * kRecord, buffer);
        // On a short read the whole records are already in `out` when false is returned, so
        // callers pass a local vector and discard it.
        const std::uint64_t whole = got / kRecord;
        for (std::uint64_t k = 0; k < whole; ++k) {
            EtherBytes bytes{};
            std::memcpy(bytes.data(), buffer.data() + k * kRecord, kRecord);
            LogRow row = decode_row(bytes, at + k, classList_);
            row.arrivalDays = arrival;
            out.push_back(std::move(row));
            // Remembers the record content_replaced will compare; it is reached only when the
            // range was read to its end.
            if (atEnd && at + k + 1 == to) {
                last_ = bytes;
                lastKnown_ = true;
            }
        }
        if (whole < n) {
            error_ = EIO;
            return false;
        }
        at += n;
    }
    return true;
}

}  // namespace brelvan
