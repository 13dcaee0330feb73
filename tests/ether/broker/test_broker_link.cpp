// Links on a real mosquitto broker: records both ways, own records not seen back, sizes other
// than 136 bytes dropped, a flood bounded by the queue, result files.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <thread>

#include "ether/broker/broker_link.h"
#include "ether/broker/support/broker_helpers.h"
#include "ether/broker/support/mosquitto_fixture.h"

namespace brelvan::test {
namespace {

class BrokerLinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        BRELVAN_NEED_MOSQUITTO();
        const auto error = broker_.start();
        ASSERT_EQ(error, std::nullopt) << *error;
    }
    MosquittoBroker broker_;
};

// Both versions of MQTT: with MQTT 5 the broker keeps a link's own records from it (no-local);
// with 3.1.1 the broker sends them back and the link passes over exactly those.
class BrokerExchangeTest : public BrokerLinkTest,
                           public ::testing::WithParamInterface<MqttVersion> {};

TEST_P(BrokerExchangeTest, ThreeLinksExchangeRecordsAndNoneGetsItsOwnBack) {
    std::vector<std::unique_ptr<BrokerLink>> links;
    for (int i = 0; i < 3; ++i) {
        auto settings = link_settings(broker_, "kurs-1", "copy" + std::to_string(i));
        settings.protocol = GetParam();
        links.push_back(std::make_unique<BrokerLink>(settings));
        links.back()->start();
    }
    for (auto& link : links)
        ASSERT_TRUE(wait_until([&] { return link->connected(); }));

    // Each link sends two records; every other link gets them, in the order sent.
    for (std::uint32_t i = 0; i < 3; ++i) {
        ASSERT_EQ(links[i]->publish_record(numbered_record(100 * i + 1)), 0);
        ASSERT_EQ(links[i]->publish_record(numbered_record(100 * i + 2)), 0);
    }
    for (std::uint32_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(wait_until([&] { return links[i]->counts().received >= 4; }))
            << "link " << i << " got " << links[i]->counts().received;
        std::vector<std::uint32_t> numbers;
        EtherBytes record{};
        while (links[i]->take_record(record))
            numbers.push_back(number_of(record));
        std::vector<std::uint32_t> expected;
        for (std::uint32_t j = 0; j < 3; ++j) {
            if (j != i) expected.insert(expected.end(), {100 * j + 1, 100 * j + 2});
        }
        // The order among senders is the broker's; each sender's own order stays.
        std::vector<std::uint32_t> sorted = numbers;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, expected) << "link " << i;
        for (std::size_t k = 0; k + 1 < numbers.size(); ++k) {
            if (numbers[k] / 100 == numbers[k + 1] / 100) {
                EXPECT_LT(numbers[k], numbers[k + 1]);
            }
        }
        EXPECT_EQ(links[i]->counts().published, 2u);
    }
    // A record sent after the others arrived: had an own record come back, it would show now.
    ASSERT_EQ(links[1]->publish_record(numbered_record(999)), 0);
    ASSERT_TRUE(wait_until([&] { return links[0]->counts().received == 5; }));
    ASSERT_TRUE(wait_until([&] { return links[2]->counts().received == 5; }));
    EtherBytes record{};
    EXPECT_FALSE(links[1]->take_record(record));
    EXPECT_EQ(links[1]->counts().received, 4u);
    if (GetParam() == MqttVersion::V311) {
        // The broker sent each link's records back, and the link passed over them.
        for (std::uint32_t i = 0; i < 3; ++i) {
            EXPECT_TRUE(wait_until([&] {
                return links[i]->counts().ownSkipped == (i == 1 ? 3u : 2u);
            })) << "link "
                << i;
        }
    } else {
        for (auto& link : links)
            EXPECT_EQ(link->counts().ownSkipped, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, BrokerExchangeTest,
                         ::testing::Values(MqttVersion::V5, MqttVersion::V311),
                         [](const ::testing::TestParamInfo<MqttVersion>& version) {
                             return version.param == MqttVersion::V5 ? "Mqtt5" : "Mqtt311";
                         });

TEST_F(BrokerLinkTest, PublicationsNotOf136BytesAreDroppedAndCounted) {
    BrokerLink link(link_settings(broker_, "kurs", "copy-a"));
    link.start();
    ASSERT_TRUE(wait_until([&] { return link.connected(); }));
    RawClient raw(broker_);
    ASSERT_TRUE(raw.ok());
    const std::size_t sizes[] = {135, 137, 0, 1, 272, 136, 4096};
    std::vector<std::uint8_t> bytes(4096, 0x5A);
    for (std::size_t size : sizes) {
        ASSERT_TRUE(raw.publish(ether_topic("kurs"), bytes.data(), size)) << size;
    }
    // Another channel's record and a topic below the channel's are none of the link's.
    ASSERT_TRUE(raw.publish(ether_topic("kurs-2"), bytes.data(), 136));
    ASSERT_TRUE(raw.publish("brelvan/kurs/ether/x", bytes.data(), 136));
    ASSERT_TRUE(raw.publish(ether_topic("kurs"), numbered_record(77).data(), 136));
    ASSERT_TRUE(raw.wait_acknowledged());
    ASSERT_TRUE(wait_until([&] { return link.counts().received == 2; }));
    EXPECT_EQ(link.counts().wrongSize, 6u);
    EtherBytes record{};
    ASSERT_TRUE(link.take_record(record));
    EXPECT_EQ(record, [] {
        EtherBytes same;
        same.fill(0x5A);
        return same;
    }());
    ASSERT_TRUE(link.take_record(record));
    EXPECT_EQ(number_of(record), 77u);
    EXPECT_FALSE(link.take_record(record));
}

// A publication sent again after a lost acknowledgement carries the number it had; the second
// copy is passed over. The same bytes under another number are a call sent again, and arrive.
TEST_F(BrokerLinkTest, SecondCopyOfAPublicationIsPassedOverTheSameCallSentAgainIsNot) {
    BrokerLink link(link_settings(broker_, "kurs", "copy-a"));
    link.start();
    ASSERT_TRUE(wait_until([&] { return link.connected(); }));
    RawClient raw(broker_);
    ASSERT_TRUE(raw.ok());
    struct Sent {
        const char* key;
        std::uint32_t number;
        bool arrives;
    };
    const Sent sent[] = {
        {"peer/1", 1, true}, {"peer/1", 1, false}, {"peer/2", 1, true},  {"", 1, true},
        {"", 1, true},       {"other/1", 2, true}, {"peer/2", 3, false},
    };
    std::vector<std::uint32_t> expected;
    for (const auto& one : sent) {
        ASSERT_TRUE(raw.publish(ether_topic("kurs"), numbered_record(one.number).data(),
                                kEtherRecordSize, one.key));
        if (one.arrives) expected.push_back(one.number);
    }
    // A last one to know when all have been through.
    ASSERT_TRUE(raw.publish(ether_topic("kurs"), numbered_record(99).data(), kEtherRecordSize));
    expected.push_back(99);
    ASSERT_TRUE(raw.wait_acknowledged());
    ASSERT_TRUE(wait_until([&] { return link.counts().received == expected.size(); }));
    std::vector<std::uint32_t> numbers;
    EtherBytes record{};
    while (link.take_record(record))
        numbers.push_back(number_of(record));
    EXPECT_EQ(numbers, expected);
    EXPECT_EQ(link.counts().duplicates, 2u);
}

TEST_F(BrokerLinkTest, SameRecordSentTwiceByALinkArrivesTwice) {
    BrokerLink a(link_settings(broker_, "kurs", "copy-a"));
    BrokerLink b(link_settings(broker_, "kurs", "copy-b"));
    a.start();
    b.start();
    ASSERT_TRUE(wait_until([&] { return a.connected() && b.connected(); }));
    ASSERT_EQ(a.publish_record(numbered_record(5)), 0);
    ASSERT_EQ(a.publish_record(numbered_record(5)), 0);
    ASSERT_TRUE(wait_until([&] { return b.counts().received == 2; }));
    EXPECT_EQ(b.counts().duplicates, 0u);
}

constexpr std::uint32_t kFlood = 10000;

// A misbehaving peer sends 10 000 records as fast as it can. They carry their numbers as a
// link's do: a client that loses its connection under the load sends again what was not
// acknowledged, and those second copies are not part of the count.
void flood(const MosquittoBroker& broker) {
    RawClient raw(broker);
    ASSERT_TRUE(raw.ok());
    for (std::uint32_t i = 0; i < kFlood; ++i) {
        ASSERT_TRUE(raw.publish(ether_topic("kurs"), numbered_record(i).data(), kEtherRecordSize,
                                "flood/" + std::to_string(i)));
    }
    ASSERT_TRUE(raw.wait_acknowledged(std::chrono::seconds(60)));
}

TEST_F(BrokerLinkTest, FloodIsBoundedByTheQueueWhichKeepsTheNewest) {
    constexpr std::size_t kCapacity = 100;
    BrokerLink link(link_settings(broker_, "kurs", "copy-a"), kCapacity);
    link.start();
    ASSERT_TRUE(wait_until([&] { return link.connected(); }));
    flood(broker_);
    ASSERT_TRUE(
        wait_until([&] { return link.counts().received == kFlood; }, std::chrono::seconds(60)))
        << link.counts().received << " duplicates " << link.counts().duplicates;
    EXPECT_EQ(link.counts().overflow, kFlood - kCapacity);
    std::vector<std::uint32_t> left;
    EtherBytes record{};
    while (link.take_record(record))
        left.push_back(number_of(record));
    ASSERT_EQ(left.size(), kCapacity);
    for (std::size_t i = 0; i < kCapacity; ++i) {
        EXPECT_EQ(left[i], kFlood - kCapacity + i);
    }
    // After the flood, a call gets in at once.
    BrokerLink peer(link_settings(broker_, "kurs", "copy-b"));
    peer.start();
    ASSERT_TRUE(wait_until([&] { return peer.connected(); }));
    ASSERT_EQ(peer.publish_record(numbered_record(424242)), 0);
    ASSERT_TRUE(wait_until([&] { return link.take_record(record); }));
    EXPECT_EQ(number_of(record), 424242u);
}

TEST_F(BrokerLinkTest, FloodTakenWhileItArrivesLosesNothingUnaccounted) {
    constexpr std::size_t kCapacity = 256;
    BrokerLink link(link_settings(broker_, "kurs", "copy-a"), kCapacity);
    link.start();
    ASSERT_TRUE(wait_until([&] { return link.connected(); }));
    std::atomic<bool> done{false};
    std::vector<std::uint32_t> taken;
    std::thread taker([&] {
        EtherBytes record{};
        while (!done) {
            if (link.take_record(record)) taken.push_back(number_of(record));
        }
        while (link.take_record(record))
            taken.push_back(number_of(record));
    });
    flood(broker_);
    const bool all =
        wait_until([&] { return link.counts().received == kFlood; }, std::chrono::seconds(60));
    done = true;
    taker.join();
    ASSERT_TRUE(all) << link.counts().received << " duplicates " << link.counts().duplicates;
    EXPECT_EQ(taken.size() + link.counts().overflow, kFlood);
    EXPECT_TRUE(std::is_sorted(taken.begin(), taken.end()));
    EXPECT_EQ(std::adjacent_find(taken.begin(), taken.end()), taken.end());
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken.back(), kFlood - 1);
}

TEST_F(BrokerLinkTest, ResultFilesTravelOnTheResultsTopic) {
    BrokerLink trainee(link_settings(broker_, "kurs", "trainee"));
    BrokerLink instructor(link_settings(broker_, "kurs", "instructor"));
    trainee.start();
    instructor.start();
    ASSERT_TRUE(wait_until([&] { return trainee.connected() && instructor.connected(); }));
    const std::string json = "{\"passed\": true,\n \"mmsi\": \"211000001\"}";
    ASSERT_EQ(trainee.publish_result("20261221_0900_211000001_ruf.json", json), 0);
    std::string name, text;
    ASSERT_TRUE(wait_until([&] { return instructor.take_result(name, text); }));
    EXPECT_EQ(name, "20261221_0900_211000001_ruf.json");
    EXPECT_EQ(text, json);
    EtherBytes record{};
    EXPECT_FALSE(instructor.take_record(record));
    EXPECT_FALSE(trainee.take_result(name, text));

    // Names that are no plain file names, and a text too long, are not sent.
    for (const std::string& bad : std::initializer_list<std::string>{
             "", ".", "..", "a/b.json", "a\\b.json", "a\nb", std::string(256, 'x')}) {
        EXPECT_EQ(trainee.publish_result(bad, "{}"), EINVAL) << bad;
    }
    EXPECT_EQ(trainee.publish_result("big.json", std::string(256 * 1024 + 1, ' ')), EMSGSIZE);

    // What arrives malformed is dropped and counted.
    RawClient raw(broker_);
    ASSERT_TRUE(raw.ok());
    const std::string payloads[] = {"no newline", "../x.json\n{}", "\n{}", "ok.json\n{}"};
    for (const auto& payload : payloads) {
        ASSERT_TRUE(raw.publish(results_topic("kurs"), payload.data(), payload.size()));
    }
    ASSERT_TRUE(raw.wait_acknowledged());
    ASSERT_TRUE(wait_until([&] { return instructor.take_result(name, text); }));
    EXPECT_EQ(name, "ok.json");
    EXPECT_EQ(text, "{}");
    EXPECT_EQ(instructor.counts().resultsRefused, 3u);
}

}  // namespace
}  // namespace brelvan::test
