// The ether's link to an MQTT broker: every call goes out as its 136-byte record on
// brelvan/<channel>/ether, and what the other copies publish there is queued for the
// reception poll. The network runs on the link's own thread (libmosquitto's loop); nothing
// here waits for it.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "ether/broker/broker_settings.h"
#include "station/records.h"

namespace brelvan {

enum class BrokerEvent {
    Connected,       // connected and subscribed to the channel
    ConnectionLost,  // a connection that stood was lost; the link reconnects
    LoginRefused,    // user or password refused, or the user not allowed on the broker
    TlsError,        // the broker's certificate was not accepted; the link tries again
    Unreachable,     // no connection to the broker could be made; the link tries again
    Refused,         // the broker refused the connection for another reason; tried again
    ChannelRefused,  // the broker did not allow the subscription to the channel
    SendRefused,     // the broker did not take a publication (no right to send on the channel)
};

class BrokerLink {
  public:
    // The wait between two connection attempts, on the link's own thread: returns when the
    // delay passed (true) or the stop token was set (false). Tests give one that counts the
    // delays asked for instead of waiting them.
    using RetryWait = std::function<bool(std::chrono::seconds delay, std::stop_token stop)>;

    // queueCapacity bounds the records waiting to be taken; at least 1. A full queue loses its
    // oldest record (counted as overflow): a flood from a misbehaving peer pushes out its own
    // records, and every call after it still gets in. Without retryWait the link waits the
    // delays itself.
    explicit BrokerLink(BrokerSettings settings, std::size_t queueCapacity = 4096,
                        RetryWait retryWait = {});
    ~BrokerLink();  // stops the network thread, never blocks long
    BrokerLink(const BrokerLink&) = delete;
    BrokerLink& operator=(const BrokerLink&) = delete;

    // Starts connecting on the network thread and returns at once. A link that cannot reach
    // its broker, is refused, fails its TLS handshake or loses its connection tries again
    // after the waits of ReconnectBackoff (1 s, doubling to 30 s; 1 s again after a connection
    // stood), until it is stopped.
    void start();
    void stop();
    bool connected() const;

    // Publishes one 136-byte record with QoS 1 on brelvan/<channel>/ether. Returns 0 when the
    // record was handed to the client while connected; otherwise an error number (ENOTCONN
    // while not connected: nothing is queued for later, so the caller reports the failed send
    // as the file ether reports a failed write). Never blocks on the network.
    int publish_record(const EtherBytes& record);
    // Publishes a result file (its name and its JSON text) on brelvan/<channel>/results; the
    // same return values, EINVAL for a name that is no plain file name (1..255 bytes, no '/',
    // '\\', control characters) and EMSGSIZE for a text over 256 KiB.
    int publish_result(std::string_view name, std::string_view json);

    // Records that arrived, oldest first; never blocks for longer than a copy. The copy's own
    // publications are not handed back.
    bool take_record(EtherBytes& out);
    bool take_result(std::string& name, std::string& json);

    // One line per change of the link's state, for the plain-text window (cp1252, without the
    // "** " prefix, never holding the user or the password).
    struct StatusChange {
        BrokerEvent event;
        std::string line;
    };
    std::vector<StatusChange> take_status_changes();
    std::vector<std::string> take_status_lines();  // the lines of take_status_changes()

    struct Counts {
        std::uint64_t received;         // records queued
        std::uint64_t wrongSize;        // publications on the ether topic not of 136 bytes, dropped
        std::uint64_t overflow;         // queued records pushed out by newer ones (queue full)
        std::uint64_t ownSkipped;       // own records the broker sent back, passed over
        std::uint64_t published;        // records and results handed to the client
        std::uint64_t acknowledged;     // publications the broker acknowledged (PUBACK)
        std::uint64_t failed;           // publications refused (not connected, client error)
        std::uint64_t resultsReceived;  // results queued
        std::uint64_t resultsRefused;   // results malformed or over the queue's room, dropped
        std::uint64_t refusedByBroker;  // publications the broker did not take (MQTT 5 only)
        std::uint64_t duplicates;       // second copies of a publication (sent again after a loss)
    };
    Counts counts() const;

    struct Shared;  // the state the network thread and the caller share

  private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace brelvan
