/*
 * Keeps the channel's records as one run of bytes that is read by offset, like a file. refresh()
 * empties the link's queue into it, and send() adds a call once the link has published it. bytes_
 * is the part still held and base_ counts the bytes dropped before it, so an offset keeps its
 * meaning after a drop. Both are guarded by mutex_, which keep() expects its caller to hold.
 */
#include "instructor/broker/broker_record_source.h"

#include <algorithm>

namespace brelvan {

// Room for two records at least: a full buffer then holds two or more, and dropping half frees at
// least one.
BrokerRecordSource::BrokerRecordSource(BrokerLink& link, std::size_t keepBytes)
    : link_(link), keepBytes_(std::max(keepBytes, 2 * kEtherRecordSize)) {}

void BrokerRecordSource::keep(const EtherBytes& record) {
    if (bytes_.size() + record.size() > keepBytes_) {
        // Whole records only, so the offsets stay on the records' grid.
        const std::size_t drop = (bytes_.size() / 2) / kEtherRecordSize * kEtherRecordSize;
        // Of five records held, two go, and base_ grows by their length.
        bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(drop));
        base_ += drop;
    }
    bytes_.insert(bytes_.end(), record.begin(), record.end());
}

std::uint64_t BrokerRecordSource::size() const {
    const std::lock_guard lock(mutex_);
    return base_ + bytes_.size();
}

int BrokerRecordSource::refresh() {
    const std::lock_guard lock(mutex_);
    EtherBytes record{};
    while (link_.take_record(record))
        keep(record);
    return 0;
}

std::size_t BrokerRecordSource::read_at(std::uint64_t offset, std::span<std::uint8_t> bytes) {
    const std::lock_guard lock(mutex_);
    if (offset < base_ || offset >= base_ + bytes_.size()) return 0;
    const std::size_t from = static_cast<std::size_t>(offset - base_);
    const std::size_t n = std::min(bytes.size(), bytes_.size() - from);
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(from), n, bytes.begin());
    return n;
}

int BrokerRecordSource::send(const EtherRecord& record) {
    const EtherBytes bytes = encode_ether(record);
    // Published before the lock is taken, so that readers do not wait for it.
    const int error = link_.publish_record(bytes);
    if (error == 0) {
        const std::lock_guard lock(mutex_);
        keep(bytes);
    }
    return error;
}

}  // namespace brelvan
