#include "ether/ether_reader.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace brelvan {
namespace {

// The read position always lies a whole number of records from the file's start: while
// another copy's record is being written the file may hold only its first part, and a
// position in the middle of it would put every later record out of step. Such a record is
// read once it is whole.
std::uint64_t whole_records(std::uint64_t size) {
    return size / kEtherRecordSize * kEtherRecordSize;
}

// What one read takes at most: a busy channel of a thousand calls a second is read in three.
constexpr std::size_t kReadRecords = 480;

// The own records looked for at once. A copy that is far behind on a busy channel (it takes
// one call for itself a run) may have sent many calls since the read position; only beyond
// this many is the oldest given up.
constexpr std::size_t kMostOwnRecords = 4096;

}  // namespace

int EtherReader::open(const std::string& path) {
    // The new handle is opened before the old one closes: the file stays held throughout.
    ExchangeHandle fresh;
    const int error = fresh.open(path);
    path_ = path;
    handle_ = std::move(fresh);
    position_ = 0;
    size_ = 0;
    lastKnown_ = false;
    drop_buffer();
    own_.clear();
    if (error != 0) return error;
    const int seekError = seek_to_end();
    if (seekError != 0) close();
    return seekError;
}

void EtherReader::close() {
    handle_.close();
    position_ = 0;
    size_ = 0;
    lastKnown_ = false;
    drop_buffer();
    own_.clear();
}

void EtherReader::set_position(std::uint64_t position) {
    position_ = position;
    lastKnown_ = false;
    drop_buffer();
}

void EtherReader::drop_buffer() {
    buffer_.clear();
    served_ = 0;
}

void EtherReader::restart() {
    position_ = 0;
    lastKnown_ = false;
    drop_buffer();
}

void EtherReader::follow_replaced_file() {
    if (!handle_.replaced_at(path_)) return;
    ExchangeHandle fresh;
    if (fresh.open(path_) != 0) return;  // tried again on the next look
    handle_ = std::move(fresh);
    size_ = 0;
    restart();
}

// One read from the read position to the end of the whole records (at most kReadRecords).
// When the record before the position is known, the read starts with it, and it must still be
// there: otherwise the file was emptied and written again, and it is read from its start.
void EtherReader::fill() {
    drop_buffer();
    for (int look = 0; look < 2; ++look) {
        const bool check = lastKnown_ && position_ >= kEtherRecordSize;
        const std::uint64_t from = check ? position_ - kEtherRecordSize : position_;
        if (size_ < from) return;
        const std::uint64_t most = (kReadRecords + (check ? 1 : 0)) * kEtherRecordSize;
        const std::uint64_t want = std::min(whole_records(size_ - from), most);
        if (want == 0) return;
        buffer_.resize(static_cast<std::size_t>(want));
        buffer_.resize(static_cast<std::size_t>(whole_records(handle_.read_at(from, buffer_))));
        if (!check) return;
        if (buffer_.size() < kEtherRecordSize) {
            drop_buffer();  // a read error: tried again on the next look
            return;
        }
        if (std::equal(last_.begin(), last_.end(), buffer_.begin())) {
            served_ = kEtherRecordSize;
            return;
        }
        restart();
    }
}

bool EtherReader::take_own_record(std::uint64_t at, const std::uint8_t* bytes) {
    // Exact ones in the order of their offsets: those before the position were passed (the
    // file changed under them).
    while (!own_.empty() && own_.front().exact && own_.front().at < at)
        own_.pop_front();
    for (auto own = own_.begin(); own != own_.end(); ++own) {
        if (own->exact && own->at > at) break;
        if ((own->exact ? own->at == at : own->at <= at) &&
            std::equal(own->bytes.begin(), own->bytes.end(), bytes)) {
            own_.erase(own);
            return true;
        }
    }
    return false;
}

bool EtherReader::peek() {
    while (true) {
        if (served_ == buffer_.size()) {
            if (size_ < position_ + kEtherRecordSize) return false;
            fill();
            if (served_ == buffer_.size()) return false;
        }
        const std::uint8_t* head = buffer_.data() + served_;
        if (own_.empty() || !take_own_record(position_, head)) return true;
        std::copy_n(head, kEtherRecordSize, last_.begin());
        lastKnown_ = true;
        served_ += kEtherRecordSize;
        position_ += kEtherRecordSize;
    }
}

bool EtherReader::has_record() {
    if (!handle_.is_open()) return false;
    follow_replaced_file();
    handle_.keep_hold();
    std::uint64_t size = 0;
    if (handle_.size(size) != 0) return false;
    size_ = size;
    if (size_ < position_) restart();
    // The record before the position is looked at even when there is nothing new: a file
    // emptied and written again up to the old position shows only there (the size is the
    // same, and the file's times are too coarse to tell).
    if (served_ == buffer_.size()) fill();
    return peek();
}

bool EtherReader::next(EtherBytes& bytes) {
    if (!handle_.is_open() || !peek()) return false;
    std::copy_n(buffer_.data() + served_, kEtherRecordSize, bytes.begin());
    last_ = bytes;
    lastKnown_ = true;
    served_ += kEtherRecordSize;
    position_ += kEtherRecordSize;
    return true;
}

int EtherReader::seek_to_end() {
    follow_replaced_file();
    std::uint64_t size = 0;
    if (const int error = handle_.size(size); error != 0) return error;
    position_ = whole_records(size);
    size_ = size;
    drop_buffer();
    // The record before the end, so that a file emptied and written again is told.
    lastKnown_ = position_ >= kEtherRecordSize &&
                 handle_.read_at(position_ - kEtherRecordSize, last_) == kEtherRecordSize;
    std::erase_if(own_, [&](const OwnRecord& own) { return own.exact && own.at < position_; });
    return 0;
}

void EtherReader::skip_own_record(std::int64_t offset, const EtherBytes& bytes) {
    if (own_.size() == kMostOwnRecords) own_.pop_front();
    OwnRecord own;
    own.exact = offset >= 0;
    own.at = own.exact ? static_cast<std::uint64_t>(offset) : position_;
    own.bytes = bytes;
    // In the order of their offsets; the search for one of unknown place starts at the read
    // position, before every exact one still ahead.
    auto place = own_.end();
    while (place != own_.begin() && std::prev(place)->at > own.at)
        --place;
    own_.insert(place, own);
}

}  // namespace brelvan
