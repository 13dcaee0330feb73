// The instructor's channel log on a broker: the records the link takes from the class's
// channel, laid end to end as the exchange file would hold them, so that ChannelLog reads them
// as it reads AETER.DAT. The instructor's own calls go out through send() and are laid there
// too (the broker does not hand a client its own publications back; in the folder the
// instructor's appended calls are in the file it reads).
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "ether/broker/broker_link.h"
#include "instructor/record_source.h"
#include "station/records.h"

namespace brelvan {

class BrokerRecordSource final : public RecordSource {
  public:
    // At most keepBytes are kept: beyond them the oldest half is let go (reading there falls
    // short, as on a file that was cut).
    explicit BrokerRecordSource(BrokerLink& link, std::size_t keepBytes = std::size_t{64} << 20);

    // Takes what the link has queued; always 0 (a link that is down has nothing new).
    int refresh() override;
    std::uint64_t size() const override;
    std::size_t read_at(std::uint64_t offset, std::span<std::uint8_t> bytes) override;

    // Publishes a call of the instructor's; when it went out it is the log's next record.
    // 0, or the link's error number.
    int send(const EtherRecord& record);

  private:
    void keep(const EtherBytes& record);

    // The log reads on a thread of its own while the instructor's calls are sent from another.
    mutable std::mutex mutex_;
    BrokerLink& link_;
    std::size_t keepBytes_;
    std::uint64_t base_ = 0;  // the offset of bytes_[0]
    std::vector<std::uint8_t> bytes_;
};

}  // namespace brelvan
