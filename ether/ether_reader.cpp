#include "ether/ether_reader.h"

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

}  // namespace

int EtherReader::open(const std::string& path) {
    // The new handle is opened before the old one closes: the file stays held throughout.
    ExchangeHandle fresh;
    const int error = fresh.open(path);
    path_ = path;
    handle_ = std::move(fresh);
    position_ = 0;
    size_ = 0;
    if (error != 0) return error;
    const int seekError = seek_to_end();
    if (seekError != 0) close();
    return seekError;
}

void EtherReader::close() {
    handle_.close();
    position_ = 0;
    size_ = 0;
}

void EtherReader::follow_replaced_file() {
    if (!handle_.replaced_at(path_)) return;
    ExchangeHandle fresh;
    if (fresh.open(path_) != 0) return;  // tried again on the next look
    handle_ = std::move(fresh);
    position_ = 0;
    size_ = 0;
}

bool EtherReader::has_record() {
    if (!handle_.is_open()) return false;
    follow_replaced_file();
    handle_.keep_hold();
    std::uint64_t size = 0;
    if (handle_.size(size) != 0) return false;
    if (size < position_) position_ = whole_records(size);
    size_ = size;
    return size_ - position_ >= kEtherRecordSize;
}

bool EtherReader::next(EtherBytes& bytes) {
    if (size_ < position_ || size_ - position_ < kEtherRecordSize) return false;
    if (handle_.read_at(position_, bytes) != bytes.size()) return false;
    position_ += kEtherRecordSize;
    return true;
}

int EtherReader::seek_to_end() {
    follow_replaced_file();
    std::uint64_t size = 0;
    if (const int error = handle_.size(size); error != 0) return error;
    position_ = whole_records(size);
    size_ = size;
    return 0;
}

}  // namespace brelvan
