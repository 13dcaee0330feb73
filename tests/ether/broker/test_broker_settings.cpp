// The broker's address and the channel name as the configuration gives them.
#include <gtest/gtest.h>

#include "ether/broker/broker_settings.h"

namespace brelvan {
namespace {

struct GoodUrl {
    const char* url;
    const char* host;
    int port;
    bool tls;
};

TEST(BrokerUrl, AddressesTakenWithTheirHostPortAndTls) {
    const GoodUrl cases[] = {
        {"mqtt://broker.example.org:1884", "broker.example.org", 1884, false},
        {"mqtt://broker.example.org", "broker.example.org", 1883, false},
        {"mqtts://broker.example.org", "broker.example.org", 8883, true},
        {"mqtts://10.0.0.7:443", "10.0.0.7", 443, true},
        {"mqtt://localhost:1/", "localhost", 1, false},
        {"mqtts://[::1]:65535", "::1", 65535, true},
        {"mqtt://[fe80::1]", "fe80::1", 1883, false},
    };
    for (const auto& c : cases) {
        BrokerSettings settings;
        settings.host = "old";
        EXPECT_EQ(parse_broker_url(c.url, settings), std::nullopt) << c.url;
        EXPECT_EQ(settings.host, c.host) << c.url;
        EXPECT_EQ(settings.port, c.port) << c.url;
        EXPECT_EQ(settings.tls, c.tls) << c.url;
    }
}

TEST(BrokerUrl, MalformedAddressesRefusedWithAMessageAndNothingTaken) {
    const char* cases[] = {
        "",
        "broker.example.org:1883",
        "http://broker.example.org",
        "MQTT://broker.example.org",
        "mqtt://",
        "mqtt://:1883",
        "mqtt://host:",
        "mqtt://host:0",
        "mqtt://host:65536",
        "mqtt://host:-1",
        "mqtt://host:18x3",
        "mqtt://host:99999999999999999999",
        "mqtt://host:1883/path",
        "mqtt://host?x=1",
        "mqtt://ho st",
        "mqtt://[::1",
        "mqtt://[::1]x",
        "mqtt://[zz::1]",
        "mqtt://[]:1883",
        "mqtts://user:secret@host:8883",
        "mqtt://@host",
    };
    for (const char* url : cases) {
        BrokerSettings settings;
        settings.host = "kept";
        settings.port = 4242;
        const auto error = parse_broker_url(url, settings);
        ASSERT_TRUE(error.has_value()) << url;
        EXPECT_FALSE(error->empty()) << url;
        EXPECT_EQ(settings.host, "kept") << url;
        EXPECT_EQ(settings.port, 4242) << url;
    }
}

TEST(BrokerUrl, CredentialsInTheAddressAreNotRepeatedInTheMessage) {
    BrokerSettings settings;
    const auto error = parse_broker_url("mqtts://trainee:Geheim-42@host:8883", settings);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->find("Geheim-42"), std::string::npos) << *error;
    EXPECT_EQ(error->find("trainee"), std::string::npos) << *error;
}

TEST(BrokerUrl, TooLongAHostIsRefused) {
    BrokerSettings settings;
    EXPECT_EQ(parse_broker_url("mqtt://" + std::string(253, 'a'), settings), std::nullopt);
    EXPECT_TRUE(parse_broker_url("mqtt://" + std::string(254, 'a'), settings).has_value());
}

TEST(ChannelName, LettersDigitsUnderscoreAndDashUpTo64) {
    const std::pair<std::string, bool> cases[] = {
        {"kurs-2026_A", true},
        {"a", true},
        {std::string(64, 'Z'), true},
        {std::string(65, 'Z'), false},
        {"", false},
        {"kurs/1", false},
        {"kurs+", false},
        {"#", false},
        {"kurs 1", false},
        {"kurs.1", false},
        {std::string("ku\0rs", 5), false},
        {"k\xFCrs", false},
    };
    for (const auto& [name, good] : cases) {
        const auto error = check_channel_name(name);
        EXPECT_EQ(!error.has_value(), good) << name;
        if (error) {
            EXPECT_FALSE(error->empty());
        }
    }
}

TEST(ChannelName, TopicsOfAChannel) {
    EXPECT_EQ(ether_topic("kurs-1"), "brelvan/kurs-1/ether");
    EXPECT_EQ(results_topic("kurs-1"), "brelvan/kurs-1/results");
}

}  // namespace
}  // namespace brelvan
