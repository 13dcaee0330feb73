/*
 * Turns a typed broker address into host, port and TLS flag, and checks and builds the channel
 * part of the topics. The address is taken apart in order: scheme, closing slash, host, port, and
 * the first rule broken ends the parse with its text. The caller's settings are written only after
 * the last check, so a refused address leaves them as they were.
 */
#include "ether/broker/broker_settings.h"

#include <charconv>

namespace brelvan {

namespace {

constexpr std::size_t kMaxChannelLength = 64;
constexpr std::size_t kMaxHostLength = 253;

bool is_host_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_';
}

// An address in brackets ("[::1]") holds hex digits, ':' and '.' only.
bool is_ipv6_char(char c) {
    return (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f') || (c >= '0' && c <= '9') || c == ':' ||
           c == '.';
}

}  // namespace

std::optional<std::string> parse_broker_url(std::string_view url, BrokerSettings& out) {
    // Comes first because later texts quote the whole address: one with user:password@ must be
    // turned away before any of them can repeat it.
    if (url.find('@') != std::string_view::npos) {
        return "Die Broker-Adresse darf keinen Benutzer und kein Passwort enthalten "
               "(daf\xFCr gibt es User und Password).";
    }
    bool tls = false;
    std::string_view rest;
    if (url.starts_with("mqtt://")) {
        rest = url.substr(7);
    } else if (url.starts_with("mqtts://")) {
        rest = url.substr(8);
        tls = true;
    } else {
        return "Die Broker-Adresse muss mit mqtt:// oder mqtts:// beginnen: \"" + std::string(url) +
               "\"";
    }
    if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    if (rest.find('/') != std::string_view::npos || rest.find('?') != std::string_view::npos) {
        return "Die Broker-Adresse hat die Form mqtt://host:port, ohne Pfad: \"" +
               std::string(url) + "\"";
    }
    std::string_view host;
    std::string_view portText;
    // Brackets keep the colons of an IPv6 address apart from the one before the port: "[::1]:1884"
    // has its ']' at index 4, so host becomes "::1" and after ":1884".
    if (rest.starts_with('[')) {
        const auto close = rest.find(']');
        if (close == std::string_view::npos) {
            return "Die Broker-Adresse hat eine unvollst\xE4ndige IPv6-Adresse: \"" +
                   std::string(url) + "\"";
        }
        host = rest.substr(1, close - 1);
        for (char c : host) {
            if (!is_ipv6_char(c)) {
                return "Die Broker-Adresse hat eine ung\xFCltige IPv6-Adresse: \"" +
                       std::string(url) + "\"";
            }
        }
        std::string_view after = rest.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') {
                return "Die Broker-Adresse hat die Form mqtt://host:port: \"" + std::string(url) +
                       "\"";
            }
            portText = after.substr(1);
            if (portText.empty()) return "Die Broker-Adresse hat keinen Port nach dem ':'.";
        }
    } else {
        // The first colon ends the host; without one, substr(0, npos) takes all of rest. A bare
        // "::1" therefore gives an empty host and is refused further down.
        const auto colon = rest.find(':');
        host = rest.substr(0, colon);
        if (colon != std::string_view::npos) {
            portText = rest.substr(colon + 1);
            if (portText.empty()) return "Die Broker-Adresse hat keinen Port nach dem ':'.";
        }
        for (char c : host) {
            if (!is_host_char(c)) {
                return "Die Broker-Adresse hat einen ung\xFCltigen Rechnernamen: \"" +
                       std::string(url) + "\"";
            }
        }
    }
    if (host.empty())
        return "Die Broker-Adresse nennt keinen Rechner: \"" + std::string(url) + "\"";
    if (host.size() > kMaxHostLength)
        return std::string("Der Rechnername des Brokers ist zu lang.");
    int port = tls ? 8883 : 1883;
    if (!portText.empty()) {
        int value = 0;
        const auto* end = portText.data() + portText.size();
        const auto [ptr, ec] = std::from_chars(portText.data(), end, value);
        // ptr must reach the end because from_chars stops at the first character that is no digit:
        // "1883x" yields 1883 with the 'x' left over. A number too big for int is reported through
        // ec.
        if (ec != std::errc() || ptr != end || value < 1 || value > 65535) {
            return "Der Port der Broker-Adresse muss eine Zahl von 1 bis 65535 sein: \"" +
                   std::string(portText) + "\"";
        }
        port = value;
    }
    out.host = std::string(host);
    out.port = port;
    out.tls = tls;
    return std::nullopt;
}

std::optional<std::string> check_channel_name(std::string_view channel) {
    if (channel.empty()) return std::string("Der Kanalname des Brokers ist leer.");
    if (channel.size() > kMaxChannelLength) {
        return "Der Kanalname des Brokers ist l\xE4nger als 64 Zeichen.";
    }
    for (char c : channel) {
        const bool good = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!good) {
            return "Der Kanalname des Brokers darf nur Buchstaben A-Z, Ziffern, '_' und '-' "
                   "enthalten: \"" +
                   std::string(channel) + "\"";
        }
    }
    return std::nullopt;
}

// The channel must have passed check_channel_name: it is pasted in as it stands, and "a/b" would
// give brelvan/a/b/ether, a topic one level deeper.
std::string ether_topic(std::string_view channel) {
    return "brelvan/" + std::string(channel) + "/ether";
}

std::string results_topic(std::string_view channel) {
    return "brelvan/" + std::string(channel) + "/results";
}

}  // namespace brelvan
