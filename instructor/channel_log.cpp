#include "instructor/channel_log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "instructor/class_list.h"

namespace brelvan {
namespace {

constexpr std::uint64_t kRecord = kEtherRecordSize;

}  // namespace

ChannelLog::ChannelLog(RecordSource& source, const Clock& clock, const ClassList* classList)
    : source_(source), clock_(clock), classList_(classList) {}

int ChannelLog::open() {
    rows_.clear();
    heard_.clear();
    lastKnown_ = false;
    error_ = source_.refresh();
    if (error_ != 0) return error_;
    const std::uint64_t records = source_.size() / kRecord;
    const std::uint64_t from = records > kBlockRecords ? records - kBlockRecords : 0;
    std::vector<LogRow> block;
    if (!read_records(from, records, block, std::nullopt, true)) return error_ = EIO;
    first_ = from;
    position_ = records * kRecord;
    opened_ = true;
    for (LogRow& row : block) {
        note_heard(row);
        rows_.push_back(std::move(row));
    }
    return 0;
}

std::size_t ChannelLog::page_back() {
    if (first_ == 0) return 0;
    if (int e = source_.refresh(); e != 0) {
        error_ = e;
        return 0;
    }
    const std::uint64_t from = first_ > kBlockRecords ? first_ - kBlockRecords : 0;
    std::vector<LogRow> block;
    if (!read_records(from, first_, block, std::nullopt, false)) return 0;
    first_ = from;
    for (auto it = block.rbegin(); it != block.rend(); ++it) {
        // An older call tells a station's last call only when it has none yet.
        if (!it->damaged && !heard_.contains(it->from)) note_heard(*it);
        rows_.push_front(std::move(*it));
    }
    return block.size();
}

bool ChannelLog::content_replaced() {
    if (source_.size() < position_) return true;
    if (!lastKnown_ || position_ < kRecord) return false;
    EtherBytes bytes{};
    if (source_.read_at(position_ - kRecord, bytes) != kRecord) return true;
    return bytes != last_;
}

std::size_t ChannelLog::poll() {
    // A file that was not there at the open is opened at its end once it is: a file written
    // meanwhile is never read whole.
    if (!opened_) {
        if (open() != 0) return 0;
        return rows_.size();
    }
    error_ = source_.refresh();
    if (error_ != 0) return 0;
    if (content_replaced()) {
        ++restarts_;
        position_ = 0;
        first_ = 0;
        lastKnown_ = false;
    }
    const std::uint64_t records = source_.size() / kRecord;
    const std::uint64_t from = position_ / kRecord;
    if (records <= from) return 0;
    std::vector<LogRow> fresh;
    if (!read_records(from, records, fresh, clock_.now(), true)) return 0;
    position_ = records * kRecord;
    for (LogRow& row : fresh) {
        note_heard(row);
        rows_.push_back(std::move(row));
    }
    return fresh.size();
}

bool ChannelLog::read_records(std::uint64_t from, std::uint64_t to, std::vector<LogRow>& out,
                              std::optional<double> arrival, bool atEnd) {
    constexpr std::uint64_t kChunk = 4096;
    std::vector<std::uint8_t> buffer;
    for (std::uint64_t at = from; at < to;) {
        const std::uint64_t n = std::min(kChunk, to - at);
        buffer.resize(static_cast<std::size_t>(n * kRecord));
        const std::size_t got = source_.read_at(at * kRecord, buffer);
        const std::uint64_t whole = got / kRecord;
        for (std::uint64_t k = 0; k < whole; ++k) {
            EtherBytes bytes{};
            std::memcpy(bytes.data(), buffer.data() + k * kRecord, kRecord);
            LogRow row = decode_row(bytes, at + k, classList_);
            row.arrivalDays = arrival;
            out.push_back(std::move(row));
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

void ChannelLog::note_heard(const LogRow& row) {
    if (row.damaged) return;
    HeardStation& s = heard_[row.from];
    s.mmsi = row.from;
    if (classList_ != nullptr) s.name = classList_->name_of(row.from);
    s.lastIndex = row.index;
    s.lastCall = row.callType;
    s.lastDays = row.arrivalDays;
}

std::vector<const LogRow*> ChannelLog::filtered(const LogFilter& filter) const {
    std::vector<const LogRow*> out;
    for (const LogRow& row : rows_) {
        if (!filter.station.empty() && row.from != filter.station &&
            row.call.destination != filter.station) {
            continue;
        }
        if (filter.kind && row.kind != filter.kind) continue;
        out.push_back(&row);
    }
    return out;
}

}  // namespace brelvan
