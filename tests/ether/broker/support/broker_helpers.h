// Pieces the broker ether's tests share: links on a test broker, the status lines a link told,
// numbered records, and a plain libmosquitto client that publishes whatever a test asks for.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "ether/broker/broker_link.h"
#include "ether/broker/support/mosquitto_fixture.h"
#include "station/records.h"

struct mosquitto;

namespace brelvan::test {

// The settings of a link to the broker on the channel, with its own client id.
BrokerSettings link_settings(const MosquittoBroker& broker, const std::string& channel,
                             const std::string& clientId, const std::string& host = "127.0.0.1");

// A record whose first four bytes hold the number (little endian), the rest a pattern of it.
EtherBytes numbered_record(std::uint32_t number);
std::uint32_t number_of(const EtherBytes& record);

// Every status change a link told, kept in order.
class StatusLog {
  public:
    explicit StatusLog(BrokerLink& link) : link_(link) {}
    // Waits until an event of the kind was told (true), or the deadline passed.
    bool wait_for(BrokerEvent event, std::chrono::milliseconds deadline = std::chrono::seconds(20));
    int count(BrokerEvent event);
    const std::vector<BrokerLink::StatusChange>& changes();
    std::string text();  // all lines, one a line

  private:
    void take();
    BrokerLink& link_;
    std::vector<BrokerLink::StatusChange> changes_;
};

// Waits until the link took `count` records more than it had (counts().received).
bool wait_received(const BrokerLink& link, std::uint64_t count,
                   std::chrono::milliseconds deadline = std::chrono::seconds(20));

// Stands in for a link's waits between connection attempts: keeps every delay asked for and
// lets the next attempt follow only when the test allowed one, so a test counts the delays
// instead of waiting them. Must outlive the link it is given to.
class CountedWaits {
  public:
    BrokerLink::RetryWait wait();  // to give to the link
    void allow(int attempts);
    std::vector<std::chrono::seconds> delays();
    // Waits until `count` delays were asked for in all (true), or the deadline passed.
    bool wait_asked(std::size_t count,
                    std::chrono::milliseconds deadline = std::chrono::seconds(20));

  private:
    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::vector<std::chrono::seconds> delays_;
    int allowed_ = 0;
};

// A client of the test's own: connects at once (blocking), publishes with QoS 1.
class RawClient {
  public:
    explicit RawClient(const MosquittoBroker& broker);
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;
    bool ok() const { return client_ != nullptr; }
    // With a key, the publication carries it as the link's publications carry their number.
    bool publish(const std::string& topic, const void* payload, std::size_t length,
                 const std::string& key = "");
    // Waits until the broker acknowledged every publication.
    bool wait_acknowledged(std::chrono::milliseconds deadline = std::chrono::seconds(30));

  private:
    mosquitto* client_ = nullptr;
    int sent_ = 0;
    std::atomic<int> acknowledged_{0};
};

}  // namespace brelvan::test
