// The ether on a real mosquitto: two stations exchange a call and its acknowledgement through
// the reception poll, a copy does not hear its own call but does hear what it appended, a send
// the broker cannot take is told as the folder tells a failed write, and a call sent again with
// the same bytes is heard again.
#include <gtest/gtest.h>

#include <cerrno>

#include "ether/broker/support/broker_helpers.h"
#include "ether/broker/support/mosquitto_fixture.h"
#include "ether/broker_carrier/broker_ether.h"
#include "ether/reception_poll.h"
#include "ether/simulated_stations.h"
#include "station/code_tables.h"
#include "station/random.h"

namespace brelvan::test {
namespace {

class Sink final : public ReceptionSink {
  public:
    void present_call(const std::string& callerName) override { presented.push_back(callerName); }
    void start_alarm() override {}
    void enable_calls_menu(bool) override {}
    std::vector<std::string> presented;
};

// One copy: its station, its ether on the broker channel and what its poll presented.
struct Copy {
    Copy(const MosquittoBroker& broker, const std::string& mmsi, const std::string& channel,
         std::size_t queue = 4096)
        : ether(link_settings(broker, channel, "copy-" + mmsi), queue) {
        station.ownMmsi = mmsi;
        station.settings.channelGroup = GROUP_DSC;
        station.acceptAllShips = true;
        ether.open(station);
    }
    bool connected() {
        return wait_until([this] { return ether.link().connected(); });
    }
    void poll() { poll_ether(station, ether, sink, clock); }
    // Polls until a call was presented (true) or the deadline passed.
    bool poll_until_presented(std::size_t count) {
        return wait_until([&] {
            poll();
            return sink.presented.size() >= count;
        });
    }
    int send(const EtherRecord& call) {
        station.outgoingCall = call;
        return ether.transmit_call(station, lines, clock);
    }

    Station station;
    BrokerEther ether;
    Sink sink;
    PlainTextLines lines;
    FakeClock clock{encode_date_time({2026, 3, 2, 9, 30, 0, 0})};
};

EtherRecord individual_call(const std::string& from, const std::string& to, int ack) {
    EtherRecord r;
    r.sender = from;
    r.destination = to;
    r.callType = CALL_INDIVIDUAL;
    r.category = CATEGORY_ROUTINE;
    r.acknowledgement = static_cast<std::uint8_t>(ack);
    r.channel = 172;  // channel 72 as the controller hands it over, with its hundred
    return r;
}

TEST(BrokerEther, TwoStationsExchangeAnIndividualCallAndItsAcknowledgement) {
    BRELVAN_NEED_MOSQUITTO();
    MosquittoBroker broker;
    const auto error = broker.start();
    ASSERT_EQ(error, std::nullopt) << *error;
    Copy a(broker, "211000010", "kurs");
    Copy b(broker, "211000020", "kurs");
    ASSERT_TRUE(a.connected());
    ASSERT_TRUE(b.connected());

    ASSERT_EQ(a.send(individual_call("211000010", "211000020", 0)), 0);
    ASSERT_FALSE(a.lines.lines.empty());
    EXPECT_FALSE(a.lines.lines.front().starts_with("** ")) << a.lines.lines.front();
    ASSERT_TRUE(b.poll_until_presented(1));
    EXPECT_EQ(b.sink.presented.front(), "211000010");
    EXPECT_EQ(b.station.incomingCall.channel, 72) << "sent in two digits";
    EXPECT_EQ(b.station.otherRxLog[0].call, b.station.incomingCall);

    ASSERT_EQ(b.send(individual_call("211000020", "211000010", 1)), 0);
    ASSERT_TRUE(a.poll_until_presented(1));
    EXPECT_EQ(a.sink.presented, std::vector<std::string>{"211000020"})
        << "A heard B's acknowledgement, and not its own call";
    EXPECT_EQ(a.station.incomingCall.acknowledgement, 1);
    EXPECT_EQ(b.sink.presented.size(), 1u) << "B does not hear its own acknowledgement";
    EXPECT_EQ(a.ether.link().counts().wrongSize, 0u);
}

TEST(BrokerEther, ARecordAppendedIsHeardByTheOwnPollAndByTheOthers) {
    BRELVAN_NEED_MOSQUITTO();
    MosquittoBroker broker;
    const auto error = broker.start();
    ASSERT_EQ(error, std::nullopt) << *error;
    Copy a(broker, "211000010", "kurs");
    Copy b(broker, "211000020", "kurs");
    ASSERT_TRUE(a.connected());
    ASSERT_TRUE(b.connected());

    // The simulated stations' individual call goes onto the ether, as into AETER.DAT.
    SeededRandom random(3);
    const SimulationResult made =
        simulate_call(SimulatedCall::IndividualRoutine, a.station, random, a.clock, a.ether);
    ASSERT_EQ(made.outcome, SimulationOutcome::Delivered);
    a.poll();
    ASSERT_EQ(a.sink.presented.size(), 1u) << "the own poll hears it at once";
    EXPECT_EQ(a.station.incomingCall, made.record);
    // The other copy has it on its channel too (it is not addressed to it).
    EtherBytes heard{};
    ASSERT_TRUE(wait_until([&] { return b.ether.has_record() && b.ether.next(heard); }));
    EXPECT_EQ(heard, encode_ether(made.record));
}

TEST(BrokerEther, ASendTheBrokerCannotTakeIsToldAboveTheCallAndSendsNothingLater) {
    BRELVAN_NEED_MOSQUITTO();
    // Nothing listens on the port: the link is never connected.
    BrokerSettings settings;
    ASSERT_EQ(parse_broker_url("mqtt://127.0.0.1:" + std::to_string(free_local_port()), settings),
              std::nullopt);
    settings.channel = "kurs";
    settings.clientId = "copy-alone";
    BrokerEther ether(settings);
    Station station;
    station.ownMmsi = "211000010";
    ether.open(station);
    EXPECT_TRUE(station.etherOpen) << "the radio works on while the broker is away";

    FakeClock clock{encode_date_time({2026, 3, 2, 9, 30, 0, 0})};
    station.outgoingCall = individual_call("211000010", "211000020", 0);
    PlainTextLines lines;
    lines.add_line("the call before");
    EXPECT_EQ(ether.transmit_call(station, lines, clock), ENOTCONN);
    PlainTextLines expected;
    expected.add_line("** IO-Error Publish: " + std::to_string(ENOTCONN));
    print_call(expected, station.outgoingCall, clock.now());
    EXPECT_EQ(lines.lines, expected.lines);
    EXPECT_EQ(station.outgoingCall.channel, 72);
    EXPECT_EQ(ether.append_record(station, station.outgoingCall), ENOTCONN);
    EXPECT_FALSE(ether.has_record()) << "a failed append is not heard by the own poll either";
    EXPECT_EQ(ether.link().counts().published, 0u);
}

TEST(BrokerEther, AFloodIsTakenAtMostOneQueueARun) {
    BRELVAN_NEED_MOSQUITTO();
    MosquittoBroker broker;
    const auto error = broker.start();
    ASSERT_EQ(error, std::nullopt) << *error;
    constexpr std::size_t kQueue = 64;
    Copy a(broker, "211000010", "kurs", kQueue);
    ASSERT_TRUE(a.connected());
    RawClient peer(broker);
    ASSERT_TRUE(peer.ok());
    for (int i = 0; i < 1000; ++i) {
        const EtherBytes bytes = encode_ether(individual_call("211000099", "211000077", 0));
        ASSERT_TRUE(peer.publish(ether_topic("kurs"), bytes.data(), bytes.size()));
    }
    ASSERT_TRUE(peer.wait_acknowledged());
    ASSERT_TRUE(wait_until([&] { return a.ether.link().counts().received >= 1000; }));
    a.poll();
    EXPECT_LE(a.ether.taken(), kQueue + 1) << "one run takes at most a queue's worth";
    EXPECT_TRUE(a.sink.presented.empty()) << "none of them is for this station";
}

// A call sent again with the very same bytes is a call of its own (a trainee repeating a call
// within the minute), on a link that stayed up and after the broker came back alike.
TEST(BrokerEther, TheSameBytesPublishedAgainAreHeardAgainAlsoAfterTheBrokersReturn) {
    BRELVAN_NEED_MOSQUITTO();
    MosquittoBroker broker;
    const auto error = broker.start();
    ASSERT_EQ(error, std::nullopt) << *error;
    Copy a(broker, "211000010", "kurs");
    ASSERT_TRUE(a.connected());
    Copy b(broker, "211000020", "kurs");
    ASSERT_TRUE(b.connected());
    const EtherRecord call = individual_call("211000020", "211000010", 0);

    ASSERT_EQ(b.send(call), 0);
    ASSERT_TRUE(a.poll_until_presented(1));
    ASSERT_EQ(b.send(call), 0);
    ASSERT_TRUE(a.poll_until_presented(2));

    broker.kill();
    ASSERT_TRUE(
        wait_until([&] { return !a.ether.link().connected() && !b.ether.link().connected(); }));
    const auto restarted = broker.start();
    ASSERT_EQ(restarted, std::nullopt) << *restarted;
    ASSERT_TRUE(a.connected());
    ASSERT_TRUE(b.connected());
    ASSERT_EQ(b.send(call), 0);
    ASSERT_TRUE(a.poll_until_presented(3));
    EXPECT_EQ(a.station.otherRxLog[0].call, a.station.otherRxLog[2].call);
    EXPECT_EQ(a.ether.link().counts().duplicates, 0u);
}

TEST(BrokerEther, TheLinksLinesComeThroughTheCarrierWithoutThePassword) {
    BRELVAN_NEED_MOSQUITTO();
    MosquittoBroker broker({.user = "anna", .password = "Richtig-1", .tls = false, .acl = ""});
    const auto error = broker.start();
    ASSERT_EQ(error, std::nullopt) << *error;
    BrokerSettings settings = link_settings(broker, "kurs", "copy-a");
    settings.user = "anna";
    settings.password = "Falsch-2";
    BrokerEther ether(settings);
    Station station;
    ether.open(station);
    std::vector<std::string> lines;
    ASSERT_TRUE(wait_until([&] {
        for (std::string& line : ether.take_status_lines())
            lines.push_back(line);
        return !lines.empty();
    }));
    EXPECT_EQ(lines.front(), "Broker: Anmeldung abgewiesen");
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("Falsch-2"), std::string::npos);
}

}  // namespace
}  // namespace brelvan::test
