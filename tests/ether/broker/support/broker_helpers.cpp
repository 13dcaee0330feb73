/*
 * Supports tests whose links and clients work on background threads: results are polled through
 * wait_until or awaited on a condition variable. Records carry their number in the first bytes, so
 * a test can tell which ones arrived and in what order. RawClient counts accepted publications and
 * acknowledgements separately, and its wait compares the two.
 */
#include "ether/broker/support/broker_helpers.h"

#include <mosquitto.h>
#include <mqtt_protocol.h>

#include <algorithm>

#include "ether/broker/mosquitto_library.h"

namespace brelvan::test {

// A URL that does not parse fails the test but still returns settings, as EXPECT_EQ does not stop
// it. Links open together need different client ids: an MQTT broker closes the older connection
// when an id connects again.
BrokerSettings link_settings(const MosquittoBroker& broker, const std::string& channel,
                             const std::string& clientId, const std::string& host) {
    BrokerSettings settings;
    EXPECT_EQ(parse_broker_url(broker.url(host), settings), std::nullopt);
    settings.channel = channel;
    settings.clientId = clientId;
    return settings;
}

EtherBytes numbered_record(std::uint32_t number) {
    EtherBytes record{};
    for (std::size_t i = 0; i < record.size(); ++i) {
        // Number 260 (0x104) gives the bytes 04 01 00 00, then 0x80 at index 4, since 260 * 31 + 4
        // = 8064 and its low byte is 128.
        record[i] = i < 4 ? static_cast<std::uint8_t>(number >> (8 * i))
                          : static_cast<std::uint8_t>((number * 31 + i) & 0xFF);
    }
    return record;
}

std::uint32_t number_of(const EtherBytes& record) {
    return static_cast<std::uint32_t>(record[0]) | static_cast<std::uint32_t>(record[1]) << 8 |
           static_cast<std::uint32_t>(record[2]) << 16 |
           static_cast<std::uint32_t>(record[3]) << 24;
}

void StatusLog::take() {
    for (auto& change : link_.take_status_changes())
        changes_.push_back(std::move(change));
}

// Searches the whole history, so an event told before the call satisfies it at once. To await a
// repeat, compare count() instead.
bool StatusLog::wait_for(BrokerEvent event, std::chrono::milliseconds deadline) {
    return wait_until(
        [&] {
            take();
            return std::any_of(changes_.begin(), changes_.end(),
                               [&](const auto& change) { return change.event == event; });
        },
        deadline);
}

int StatusLog::count(BrokerEvent event) {
    take();
    return static_cast<int>(
        std::count_if(changes_.begin(), changes_.end(),
                      [&](const auto& change) { return change.event == event; }));
}

const std::vector<BrokerLink::StatusChange>& StatusLog::changes() {
    take();
    return changes_;
}

std::string StatusLog::text() {
    take();
    std::string all;
    for (const auto& change : changes_)
        all += change.line + "\n";
    return all;
}

bool wait_received(const BrokerLink& link, std::uint64_t count,
                   std::chrono::milliseconds deadline) {
    // Records received before this read belong to the baseline: with 7 received and a count of 3,
    // the wait ends at 10.
    const std::uint64_t before = link.counts().received;
    return wait_until([&] { return link.counts().received >= before + count; }, deadline);
}

BrokerLink::RetryWait CountedWaits::wait() {
    return [this](std::chrono::seconds delay, std::stop_token stop) {
        std::unique_lock lock(mutex_);
        // The delay is recorded and announced before blocking, so wait_asked() can see a link that
        // is still held here.
        delays_.push_back(delay);
        changed_.notify_all();
        // Permits add up, so allow(2) given early lets two later waits pass at once. A stop
        // request with no permit left ends the wait with false.
        if (!changed_.wait(lock, stop, [&] { return allowed_ > 0; })) return false;
        --allowed_;
        return true;
    };
}

void CountedWaits::allow(int attempts) {
    std::lock_guard lock(mutex_);
    allowed_ += attempts;
    changed_.notify_all();
}

std::vector<std::chrono::seconds> CountedWaits::delays() {
    std::lock_guard lock(mutex_);
    return delays_;
}

bool CountedWaits::wait_asked(std::size_t count, std::chrono::milliseconds deadline) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, deadline, [&] { return delays_.size() >= count; });
}

RawClient::RawClient(const MosquittoBroker& broker) {
    init_mosquitto_library();
    client_ = mosquitto_new(nullptr, true, &acknowledged_);
    if (client_ == nullptr) return;
    mosquitto_int_option(client_, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
    // Runs on the thread of mosquitto_loop_start, hence the atomic counter. With QoS 1 it fires
    // once the broker has acknowledged.
    mosquitto_publish_callback_set(client_, [](mosquitto*, void* acknowledged, int) {
        ++*static_cast<std::atomic<int>*>(acknowledged);
    });
    if (mosquitto_connect(client_, "127.0.0.1", broker.port(), 30) != MOSQ_ERR_SUCCESS ||
        mosquitto_loop_start(client_) != MOSQ_ERR_SUCCESS) {
        mosquitto_destroy(client_);
        client_ = nullptr;
    }
}

RawClient::~RawClient() {
    if (client_ == nullptr) return;
    mosquitto_disconnect(client_);
    // Without force this joins the network thread, which ends only after the disconnect;
    // destroying the client must come last.
    mosquitto_loop_stop(client_, false);
    mosquitto_destroy(client_);
}

bool RawClient::publish(const std::string& topic, const void* payload, std::size_t length,
                        const std::string& key) {
    if (client_ == nullptr) return false;
    mosquitto_property* properties = nullptr;
    if (!key.empty()) {
        mosquitto_property_add_string_pair(&properties, MQTT_PROP_USER_PROPERTY, "brelvan-seq",
                                           key.c_str());
    }
    const int rc = mosquitto_publish_v5(client_, nullptr, topic.c_str(), static_cast<int>(length),
                                        payload, 1, false, properties);
    mosquitto_property_free_all(&properties);
    // Refused publications are not counted, or wait_acknowledged() would wait for acknowledgements
    // that cannot come.
    if (rc == MOSQ_ERR_SUCCESS) ++sent_;
    return rc == MOSQ_ERR_SUCCESS;
}

bool RawClient::wait_acknowledged(std::chrono::milliseconds deadline) {
    return wait_until([&] { return acknowledged_ >= sent_; }, deadline);
}

}  // namespace brelvan::test
