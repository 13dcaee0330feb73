// The ether on a channel of an MQTT broker: a call sent is published as its 136-byte record
// (the bytes AETER.DAT would hold) on brelvan/<channel>/ether, and what the other copies
// publish there waits in the link's queue for the reception poll. The link's network runs on
// its own thread: neither the poll nor a send waits for it. A send while the link is down is
// not queued for later; it is told as a failed send, as the folder tells a failed write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ether/broker/broker_link.h"
#include "ether/broker/broker_settings.h"
#include "ether/ether_carrier.h"

namespace brelvan {

// "** IO-Error Publish: " + the error number: the publication was refused.
std::string publish_error_line(int error);

class BrokerEther final : public EtherCarrier {
  public:
    explicit BrokerEther(BrokerSettings settings, std::size_t queueCapacity = 4096);

    // Starts the link the first time (it connects and reconnects on its own); the ether is open
    // from then on, whether or not the broker answers yet. Always 0.
    int open(Station& station) override;
    // At most one queue's worth of records is handed out between two has_record() calls, so a
    // peer that floods the channel cannot keep one poll busy for ever.
    bool has_record() override;
    bool next(EtherBytes& bytes) override;
    // Published, and, when that worked, also handed to this copy's own poll: the broker does
    // not send a copy its own publications, while a record appended to the exchange file is
    // heard by the copy that appended it (the simulated stations rely on it).
    int append_record(const Station& station, const EtherRecord& record) override;
    int transmit_call(Station& station, PlainTextOutput& out, const Clock& clock) override;
    bool carries_results() const override { return true; }
    int publish_result(std::string_view name, std::string_view json) override;
    std::vector<std::string> take_status_lines() override;
    // The same with the kind of each change.
    std::vector<BrokerLink::StatusChange> take_status_changes();

    // Records of other copies handed to the poll. (A publisher's second copy of a call, sent
    // again after a lost acknowledgement, is passed over by the link already.)
    std::uint64_t taken() const { return taken_; }

    // "host:port, Kanal <channel>" for the status bar (no user, no password).
    const std::string& where() const { return where_; }
    BrokerLink& link() { return link_; }

  private:
    void watch_link();
    bool take(EtherBytes& bytes);

    BrokerLink link_;
    std::string where_;
    std::size_t capacity_;
    std::size_t budget_ = 0;
    std::optional<EtherBytes> ahead_;
    std::deque<EtherBytes> own_;  // appended here, for the own poll
    bool started_ = false;
    std::vector<BrokerLink::StatusChange> changes_;
    std::uint64_t taken_ = 0;
};

}  // namespace brelvan
