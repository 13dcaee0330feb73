// A broker of MQTT 3.1.1 only: it refuses the link's MQTT 5 CONNECT with the 3.1.1 answer
// "unacceptable protocol version", and the link connects again offering 3.1.1, subscribing
// without MQTT 5's subscription options. The broker here is a few lines of the test's own that
// speak just enough of 3.1.1 for that.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ether/broker/broker_link.h"
#include "ether/broker/support/broker_helpers.h"
#include "ether/broker/support/mosquitto_fixture.h"

namespace brelvan::test {
namespace {

// Drives a link against a small loopback server whose answers are fixed by the test. The server's
// own thread takes one connection at a time, notes the protocol level of its CONNECT and then
// refuses it, answers it with something that is not MQTT, or goes on to serve subscriptions and
// pings. The test thread reads what was noted as copies made under the shared mutex, so it can
// look while the server still runs. A port of 0 means the listener could not be set up, so each
// test checks the port before it starts a link.
bool read_exactly(int fd, std::uint8_t* out, std::size_t size) {
    while (size > 0) {
        const ssize_t got = ::recv(fd, out, size, 0);
        if (got <= 0) return false;
        out += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

struct Packet {
    std::uint8_t type = 0;
    std::vector<std::uint8_t> body;
};

// Reads the type byte, then the remaining length, seven bits a byte with the lowest first, then
// that many bytes of body. Length bytes 0xC1 0x02 give 65 + (2 << 7) = 321. A connection that ends
// anywhere in between gives nullopt.
std::optional<Packet> read_packet(int fd) {
    Packet packet;
    if (!read_exactly(fd, &packet.type, 1)) return std::nullopt;
    std::size_t length = 0;
    for (int shift = 0; shift < 28; shift += 7) {
        std::uint8_t byte = 0;
        if (!read_exactly(fd, &byte, 1)) return std::nullopt;
        length |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) break;
    }
    packet.body.resize(length);
    // With length 0 this succeeds without touching the socket, so a PINGREQ or DISCONNECT comes
    // back as a packet with an empty body.
    if (!read_exactly(fd, packet.body.data(), length)) return std::nullopt;
    return packet;
}

// MSG_NOSIGNAL keeps a send to a link that has already closed its end from raising SIGPIPE, which
// would end the whole test program.
void send_bytes(int fd, const std::vector<std::uint8_t>& bytes) {
    ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

class OldBroker {
  public:
    // With speakNoMqtt, every CONNECT is answered as a web server would answer it.
    explicit OldBroker(bool speakNoMqtt = false) : speakNoMqtt_(speakNoMqtt) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        // The port stays 0 from the initialisation, so the system picks a free one; getsockname
        // then puts it into the address.
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 4) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            // Leaves port_ at 0 and no thread running, which is why the destructor asks joinable()
            // before it joins.
            return;
        }
        port_ = ntohs(address.sin_port);
        // Started last: the thread uses the listener and the mutex, and members declared below
        // thread_ are already constructed when the constructor's body runs.
        thread_ = std::thread([this] { serve(); });
    }
    ~OldBroker() {
        // Set before the sockets are shut down, so that serve() finds it when a blocked accept or
        // recv returns, and leaves its loop.
        stop_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        {
            std::lock_guard lock(mutex_);
            // Only shut down here, to wake a blocked recv; serve() closes the descriptor itself.
            if (client_ >= 0) ::shutdown(client_, SHUT_RDWR);
        }
        if (thread_.joinable()) thread_.join();
    }
    int port() const { return port_; }
    std::vector<int> levels() {
        std::lock_guard lock(mutex_);
        return levels_;
    }
    std::vector<std::uint8_t> subscription_options() {
        std::lock_guard lock(mutex_);
        return options_;
    }

  private:
    void serve() {
        while (!stop_) {
            const int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) return;
            {
                std::lock_guard lock(mutex_);
                client_ = fd;
            }
            talk(fd);
            {
                std::lock_guard lock(mutex_);
                // Cleared before the close, so the destructor cannot shut down a descriptor number
                // that has since been given to something else.
                client_ = -1;
            }
            ::close(fd);
        }
    }

    void talk(int fd) {
        const auto connect = read_packet(fd);
        // CONNECT: protocol name "MQTT" (2 + 4 bytes), then the protocol level.
        if (!connect || (connect->type >> 4) != 1 || connect->body.size() < 7) return;
        const int level = connect->body[6];
        {
            std::lock_guard lock(mutex_);
            // Noted before any answer goes out, so a link that has seen the answer finds its level
            // already in the list.
            levels_.push_back(level);
        }
        if (speakNoMqtt_) {
            const std::string answer = "HTTP/1.1 400 Bad Request\r\n\r\n";
            send_bytes(fd, std::vector<std::uint8_t>(answer.begin(), answer.end()));
            return;
        }
        if (level != 4) {
            send_bytes(fd, {0x20, 0x02, 0x00, 0x01});  // unacceptable protocol version
            // Returning lets serve() close this connection and accept the next attempt.
            return;
        }
        send_bytes(fd, {0x20, 0x02, 0x00, 0x00});
        while (auto packet = read_packet(fd)) {
            const int type = packet->type >> 4;
            if (type == 8 && packet->body.size() >= 2) {  // SUBSCRIBE
                // The second byte is a placeholder for the length; the two after it repeat the
                // packet identifier, by which the client matches the answer to its SUBSCRIBE.
                std::vector<std::uint8_t> suback{0x90, 0x00, packet->body[0], packet->body[1]};
                std::size_t at = 2;
                // An entry is two length bytes, the topic and one options byte. For the topic
                // "a/b" starting at 2, the options byte is at 2 + 2 + 3 = 7 and the next entry
                // starts at 8.
                while (at + 2 <= packet->body.size()) {
                    const std::size_t topic = packet->body[at] << 8 | packet->body[at + 1];
                    at += 2 + topic;
                    if (at >= packet->body.size()) break;
                    {
                        std::lock_guard lock(mutex_);
                        options_.push_back(packet->body[at]);
                    }
                    // Grants QoS 1 for each topic, whatever was asked for.
                    suback.push_back(0x01);
                    ++at;
                }
                // Two topics make six bytes in all, so the length is 4: the identifier and two
                // return codes.
                suback[1] = static_cast<std::uint8_t>(suback.size() - 2);
                send_bytes(fd, suback);
            } else if (type == 12) {  // PINGREQ
                send_bytes(fd, {0xD0, 0x00});
            } else if (type == 14) {  // DISCONNECT
                return;
            }
        }
    }

    bool speakNoMqtt_ = false;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    int client_ = -1;
    std::vector<int> levels_;
    std::vector<std::uint8_t> options_;
};

TEST(BrokerProtocol, BrokerOfMqtt311OnlyIsOfferedMqtt311OnTheNextAttempt) {
    OldBroker broker;
    ASSERT_NE(broker.port(), 0);
    BrokerSettings settings;
    settings.host = "127.0.0.1";
    settings.port = broker.port();
    settings.channel = "kurs";
    settings.clientId = "copy-a";
    BrokerLink link(settings);
    StatusLog log(link);
    link.start();
    ASSERT_TRUE(log.wait_for(BrokerEvent::Connected, std::chrono::seconds(30))) << log.text();
    // The exact list also shows that one refusal was enough, with no second try at level 5.
    EXPECT_EQ(broker.levels(), (std::vector<int>{5, 4}));
    // Both topics subscribed with QoS 1 and nothing else in the options byte (3.1.1 has none).
    EXPECT_EQ(broker.subscription_options(), (std::vector<std::uint8_t>{0x01, 0x01}));
    // The refusal of MQTT 5 is no line of its own.
    EXPECT_EQ(log.changes().size(), 1u) << log.text();
}

// A server that speaks no MQTT: the link tries again and again, and tells it once.
TEST(BrokerProtocol, ServerSpeakingNoMqttIsTriedAgainAndToldOnce) {
    OldBroker broker(true);
    ASSERT_NE(broker.port(), 0);
    BrokerSettings settings;
    settings.host = "127.0.0.1";
    settings.port = broker.port();
    settings.channel = "kurs";
    BrokerLink link(settings);
    StatusLog log(link);
    link.start();
    ASSERT_TRUE(wait_until([&] { return broker.levels().size() >= 3; }, std::chrono::seconds(30)));
    EXPECT_FALSE(link.connected());
    // The third CONNECT has been read by now, so at least two attempts have already failed.
    ASSERT_EQ(log.changes().size(), 1u) << log.text();
    EXPECT_EQ(log.changes().front().event, BrokerEvent::Unreachable);
}

}  // namespace
}  // namespace brelvan::test
