// Where a copy finds its broker and which channel of it the ether uses.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brelvan {

// The MQTT version the link offers first. A broker that refuses MQTT 5 is offered 3.1.1 on the
// next attempt.
enum class MqttVersion { V5, V311 };

struct BrokerSettings {
    std::string host;
    int port = 1883;
    bool tls = false;  // from mqtt://host:port or mqtts://host:port
    // Topic part: brelvan/<channel>/ether, brelvan/<channel>/results.
    std::string channel;
    std::string user, password;  // password already read (from Password or PasswordFile)
    std::string caFile;          // TLS trust anchors; empty = the system's (/etc/ssl/certs)
    // Unique per copy and new at each start of the program (the caller makes one, e.g. from
    // MMSI + random): the broker lets only one client of an id in, and the receivers tell a
    // publication sent twice by the id and the publication's number.
    std::string clientId;
    MqttVersion protocol = MqttVersion::V5;
};

// Texts are cp1252, as everywhere in the program.

// Parses "mqtt://host:port" / "mqtts://host:port" (port optional: 1883 / 8883) into host, port
// and tls of out. Returns the error text, or nullopt when the address was taken. Another scheme,
// a port outside 1..65535, an empty host and user:password@ in the address are refused; the
// error text never repeats what stood before an '@'.
std::optional<std::string> parse_broker_url(std::string_view url, BrokerSettings& out);

// A channel name is 1..64 characters of [A-Za-z0-9_-], so it cannot change the topic (no '/',
// '+', '#'). Returns the error text, or nullopt for a good name.
std::optional<std::string> check_channel_name(std::string_view channel);

// The topics of a channel.
std::string ether_topic(std::string_view channel);
std::string results_topic(std::string_view channel);

}  // namespace brelvan
