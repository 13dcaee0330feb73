/*
 * Joins the broker link to the station's poll and send calls. Outgoing records go straight to the
 * link; incoming ones are pulled from its queue by has_record() and next(), which share ahead_,
 * the record has_record() had to take out to know there is one. A poll must call has_record()
 * first, since it refills the budget next() spends on the queue. Status changes gather in changes_
 * until they are taken.
 */
#include "ether/broker_carrier/broker_ether.h"

#include <utility>

namespace brelvan {

std::string publish_error_line(int error) {
    return io_error_line("Publish", error);
}

BrokerEther::BrokerEther(BrokerSettings settings, std::size_t queueCapacity)
    : link_(settings, queueCapacity),
      where_(settings.host + ":" + std::to_string(settings.port) + ", Kanal " + settings.channel),
      capacity_(queueCapacity == 0 ? 1 : queueCapacity) {}

int BrokerEther::open(Station& station) {
    if (!started_) {
        link_.start();
        started_ = true;
    }
    station.etherOpen = true;
    return 0;
}

void BrokerEther::watch_link() {
    for (BrokerLink::StatusChange& change : link_.take_status_changes())
        changes_.push_back(std::move(change));
}

std::vector<BrokerLink::StatusChange> BrokerEther::take_status_changes() {
    watch_link();
    return std::exchange(changes_, {});
}

std::vector<std::string> BrokerEther::take_status_lines() {
    std::vector<std::string> lines;
    for (BrokerLink::StatusChange& change : take_status_changes())
        lines.push_back(std::move(change.line));
    return lines;
}

bool BrokerEther::take(EtherBytes& bytes) {
    if (!link_.take_record(bytes)) return false;
    ++taken_;
    return true;
}

bool BrokerEther::has_record() {
    watch_link();
    budget_ = capacity_;
    if (ahead_ || !own_.empty()) return true;
    EtherBytes bytes{};
    if (!take(bytes)) return false;
    ahead_ = bytes;
    return true;
}

// ahead_ goes before the queue because it was taken from there earlier, which keeps the link's
// records in order. Only records pulled from the queue here cost budget.
bool BrokerEther::next(EtherBytes& bytes) {
    if (!own_.empty()) {
        bytes = own_.front();
        own_.pop_front();
        return true;
    }
    if (ahead_) {
        bytes = *ahead_;
        ahead_.reset();
        return true;
    }
    if (budget_ == 0) return false;
    --budget_;
    return take(bytes);
}

int BrokerEther::append_record(const Station&, const EtherRecord& record) {
    const EtherBytes bytes = encode_ether(record);
    const int error = link_.publish_record(bytes);
    // The bound keeps own_ from growing without end when nobody polls. Past it the record is still
    // published and 0 returned, but this copy does not hear it.
    if (error == 0 && own_.size() < capacity_) own_.push_back(bytes);
    return error;
}

// As the folder's transmit_call: the channel in two digits, the output emptied, the call sent,
// a refusal above the call, the call printed. The broker does not hand the copy its own
// publication back, so there is nothing to pass over.
int BrokerEther::transmit_call(Station& station, PlainTextOutput& out, const Clock& clock) {
    // Reduced in the station itself and before encoding, so the published record and the printed
    // call carry the same channel: 116 becomes 16.
    station.outgoingCall.channel = static_cast<std::uint8_t>(station.outgoingCall.channel % 100);
    out.clear_output();
    const int error = link_.publish_record(encode_ether(station.outgoingCall));
    if (error != 0) out.add_line(publish_error_line(error));
    print_call(out, station.outgoingCall, clock.now());
    return error;
}

int BrokerEther::publish_result(std::string_view name, std::string_view json) {
    return link_.publish_result(name, json);
}

}  // namespace brelvan
