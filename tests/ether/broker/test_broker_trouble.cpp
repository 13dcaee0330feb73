// A link when the broker makes trouble: a refused login, no broker at all, a broker killed and
// started again, TLS with the right and a wrong CA and a host name its certificate is not for.
#include <gtest/gtest.h>

#include <cerrno>

#include "ether/broker/broker_link.h"
#include "ether/broker/support/broker_helpers.h"
#include "ether/broker/support/mosquitto_fixture.h"

namespace brelvan::test {
namespace {

constexpr const char* kPassword = "Seewetter-7391";

// No status line ever holds the password or the user.
void expect_no_credentials(StatusLog& log, const std::string& user) {
    const std::string text = log.text();
    EXPECT_EQ(text.find(kPassword), std::string::npos) << text;
    if (!user.empty()) {
        EXPECT_EQ(text.find(user), std::string::npos) << text;
    }
}

struct LoginCase {
    const char* name;
    const char* user;
    const char* password;
};

class BrokerLoginTest : public ::testing::TestWithParam<LoginCase> {};

TEST_P(BrokerLoginTest, RefusedLoginToldOnceAndSendingRefused) {
    BRELVAN_NEED_MOSQUITTO();
    MosquittoBroker broker({.user = "trainee-07", .password = kPassword, .tls = false, .acl = ""});
    const auto error = broker.start();
    ASSERT_EQ(error, std::nullopt) << *error;

    auto settings = link_settings(broker, "kurs", "copy-a");
    settings.user = GetParam().user;
    settings.password = GetParam().password;
    BrokerLink link(settings);
    StatusLog log(link);
    link.start();
    ASSERT_TRUE(log.wait_for(BrokerEvent::LoginRefused)) << log.text();
    EXPECT_FALSE(link.connected());
    EXPECT_EQ(link.publish_record(numbered_record(1)), ENOTCONN);
    EXPECT_EQ(link.publish_result("a.json", "{}"), ENOTCONN);
    EXPECT_EQ(link.counts().failed, 2u);
    EXPECT_EQ(link.counts().published, 0u);
    EXPECT_EQ(log.count(BrokerEvent::LoginRefused), 1) << log.text();
    EXPECT_EQ(log.count(BrokerEvent::Connected), 0) << log.text();
    for (const auto& change : log.changes()) {
        if (change.event == BrokerEvent::LoginRefused) {
            EXPECT_EQ(change.line, "Broker: Anmeldung abgewiesen");
        }
    }
    expect_no_credentials(log, "trainee-07");
}

INSTANTIATE_TEST_SUITE_P(
    Logins, BrokerLoginTest,
    ::testing::Values(LoginCase{"WrongPassword", "trainee-07", "Seewetter-7390"},
                      LoginCase{"UnknownUser", "trainee-99", kPassword},
                      LoginCase{"NoUser", "", ""}),
    [](const ::testing::TestParamInfo<LoginCase>& login) { return std::string(login.param.name); });

TEST(BrokerTrouble, RightPasswordConnectsAndTheLineNamesNoCredentials) {
    BRELVAN_NEED_MOSQUITTO();
    MosquittoBroker broker({.user = "trainee-07", .password = kPassword, .tls = false, .acl = ""});
    const auto error = broker.start();
    ASSERT_EQ(error, std::nullopt) << *error;
    auto settings = link_settings(broker, "kurs", "copy-a");
    settings.user = "trainee-07";
    settings.password = kPassword;
    BrokerLink link(settings);
    StatusLog log(link);
    link.start();
    ASSERT_TRUE(log.wait_for(BrokerEvent::Connected)) << log.text();
    EXPECT_EQ(log.changes().back().line,
              "Broker: verbunden mit 127.0.0.1:" + std::to_string(broker.port()));
    EXPECT_EQ(link.publish_record(numbered_record(1)), 0);
    expect_no_credentials(log, "trainee-07");
}

TEST(BrokerTrouble, NoBrokerOnThePortIsToldUnreachableAndSendingRefused) {
    BrokerSettings settings;
    settings.host = "127.0.0.1";
    settings.port = free_local_port();
    settings.channel = "kurs";
    BrokerLink link(settings);
    StatusLog log(link);
    link.start();
    ASSERT_TRUE(log.wait_for(BrokerEvent::Unreachable)) << log.text();
    EXPECT_EQ(log.changes().front().line.rfind("Broker: nicht erreichbar: ", 0), 0u) << log.text();
    EXPECT_FALSE(link.connected());
    EXPECT_EQ(link.publish_record(numbered_record(1)), ENOTCONN);
    EXPECT_EQ(link.counts().failed, 1u);
}

TEST(BrokerTrouble, UnreachableAtFirstThenTheBrokerComesTheLinkConnects) {
    BRELVAN_NEED_MOSQUITTO();
    MosquittoBroker broker;
    ASSERT_EQ(broker.start(), std::nullopt);
    const auto settings = link_settings(broker, "kurs", "late");
    broker.kill();
    BrokerLink link(settings);
    StatusLog log(link);
    link.start();
    ASSERT_TRUE(log.wait_for(BrokerEvent::Unreachable)) << log.text();
    const auto error = broker.start();
    ASSERT_EQ(error, std::nullopt) << *error;
    ASSERT_TRUE(log.wait_for(BrokerEvent::Connected, std::chrono::seconds(60))) << log.text();
    EXPECT_TRUE(link.connected());
}

TEST(BrokerTrouble, BrokerKilledAndStartedAgainTheLinksReconnectAndLaterRecordsArrive) {
    BRELVAN_NEED_MOSQUITTO();
    MosquittoBroker broker;
    const auto error = broker.start();
    ASSERT_EQ(error, std::nullopt) << *error;
    BrokerLink a(link_settings(broker, "kurs", "copy-a"));
    BrokerLink b(link_settings(broker, "kurs", "copy-b"));
    StatusLog logA(a), logB(b);
    a.start();
    b.start();
    ASSERT_TRUE(logA.wait_for(BrokerEvent::Connected));
    ASSERT_TRUE(logB.wait_for(BrokerEvent::Connected));
    ASSERT_EQ(a.publish_record(numbered_record(1)), 0);
    ASSERT_TRUE(wait_until([&] { return b.counts().received == 1; }));

    broker.kill();
    ASSERT_TRUE(logA.wait_for(BrokerEvent::ConnectionLost)) << logA.text();
    ASSERT_TRUE(logB.wait_for(BrokerEvent::ConnectionLost)) << logB.text();
    EXPECT_FALSE(a.connected());
    // A call sent while the broker is away is refused, not silently lost.
    EXPECT_EQ(a.publish_record(numbered_record(2)), ENOTCONN);

    const auto again = broker.start();
    ASSERT_EQ(again, std::nullopt) << *again;
    ASSERT_TRUE(
        wait_until([&] { return a.connected() && b.connected(); }, std::chrono::seconds(60)))
        << logA.text() << logB.text();
    ASSERT_EQ(a.publish_record(numbered_record(3)), 0);
    ASSERT_EQ(b.publish_record(numbered_record(4)), 0);
    ASSERT_TRUE(wait_until([&] { return b.counts().received == 2 && a.counts().received == 1; }));
    EtherBytes record{};
    std::vector<std::uint32_t> atB;
    while (b.take_record(record))
        atB.push_back(number_of(record));
    EXPECT_EQ(atB, (std::vector<std::uint32_t>{1, 3}));
    ASSERT_TRUE(a.take_record(record));
    EXPECT_EQ(number_of(record), 4u);
    // One line each: connected, lost, connected again.
    for (StatusLog* log : {&logA, &logB}) {
        EXPECT_EQ(log->count(BrokerEvent::Connected), 2) << log->text();
        EXPECT_EQ(log->count(BrokerEvent::ConnectionLost), 1) << log->text();
        EXPECT_EQ(log->count(BrokerEvent::Unreachable), 0) << log->text();
    }
}

TEST(BrokerTrouble, StopWhileWaitingToReconnectReturns) {
    BRELVAN_NEED_MOSQUITTO();
    MosquittoBroker broker;
    ASSERT_EQ(broker.start(), std::nullopt);
    BrokerLink link(link_settings(broker, "kurs", "copy-a"));
    StatusLog log(link);
    link.start();
    ASSERT_TRUE(log.wait_for(BrokerEvent::Connected));
    broker.kill();
    ASSERT_TRUE(log.wait_for(BrokerEvent::ConnectionLost));
    link.stop();
    EXPECT_FALSE(link.connected());
    // Started again, it connects as a new link would.
    ASSERT_EQ(broker.start(), std::nullopt);
    link.start();
    EXPECT_TRUE(log.wait_for(BrokerEvent::Connected));
}

struct AccessCase {
    const char* name;
    const char* rights;  // the trainee's line of the access list
    BrokerEvent told;
};

class BrokerAccessTest : public ::testing::TestWithParam<AccessCase> {};

// The course's access list decides what a trainee account may do on the channel. Mosquitto
// grants the subscription whatever the list says (it checks reading when it delivers) and
// refuses a publication it forbids.
TEST_P(BrokerAccessTest, WhatTheAccessListForbidsIsTold) {
    BRELVAN_NEED_MOSQUITTO();
    const AccessCase& c = GetParam();
    MosquittoBroker broker({.user = "trainee-07",
                            .password = kPassword,
                            .tls = false,
                            .acl = std::string("user trainee-07\n") + c.rights + "\n"});
    const auto error = broker.start();
    ASSERT_EQ(error, std::nullopt) << *error;
    auto settings = link_settings(broker, "kurs", "copy-a");
    settings.user = "trainee-07";
    settings.password = kPassword;
    BrokerLink link(settings);
    StatusLog log(link);
    link.start();
    ASSERT_TRUE(log.wait_for(BrokerEvent::Connected)) << log.text();
    auto peerSettings = settings;
    peerSettings.clientId = "copy-b";
    BrokerLink peer(peerSettings);
    peer.start();
    ASSERT_TRUE(wait_until([&] { return peer.connected(); }));
    ASSERT_EQ(link.publish_record(numbered_record(1)), 0);
    ASSERT_EQ(link.publish_record(numbered_record(2)), 0);
    if (c.told == BrokerEvent::SendRefused) {
        ASSERT_TRUE(wait_until([&] { return link.counts().refusedByBroker == 2; }));
        EXPECT_EQ(log.count(BrokerEvent::SendRefused), 1) << log.text();
        EXPECT_EQ(peer.counts().received, 0u);
    } else {
        ASSERT_TRUE(wait_until([&] { return peer.counts().received == 2; }));
        EXPECT_EQ(link.counts().refusedByBroker, 0u);
        EXPECT_EQ(log.count(BrokerEvent::SendRefused), 0) << log.text();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Access, BrokerAccessTest,
    ::testing::Values(AccessCase{"ReadWrite", "topic readwrite brelvan/kurs/#",
                                 BrokerEvent::Connected},
                      AccessCase{"ReadOnly", "topic read brelvan/kurs/#", BrokerEvent::SendRefused},
                      AccessCase{"OtherCourse", "topic readwrite brelvan/anderer-kurs/#",
                                 BrokerEvent::SendRefused}),
    [](const ::testing::TestParamInfo<AccessCase>& access) {
        return std::string(access.param.name);
    });

struct TlsCase {
    const char* name;
    const char* host;
    bool rightCa;
    bool connects;
};

class BrokerTlsTest : public ::testing::TestWithParam<TlsCase> {};

TEST_P(BrokerTlsTest, CertificateAndHostNameChecked) {
    BRELVAN_NEED_MOSQUITTO();
    MosquittoBroker broker({.user = "trainee-07", .password = kPassword, .tls = true, .acl = ""});
    const auto error = broker.start();
    ASSERT_EQ(error, std::nullopt) << *error;
    const TlsCase& c = GetParam();
    auto settings = link_settings(broker, "kurs", "copy-a", c.host);
    ASSERT_TRUE(settings.tls);
    settings.user = "trainee-07";
    settings.password = kPassword;
    settings.caFile = (c.rightCa ? broker.ca_file() : broker.other_ca_file()).string();
    BrokerLink link(settings);
    StatusLog log(link);
    link.start();
    if (c.connects) {
        ASSERT_TRUE(log.wait_for(BrokerEvent::Connected)) << log.text();
        // The other side of the channel, over TLS too.
        auto other = settings;
        other.clientId = "copy-b";
        BrokerLink peer(other);
        peer.start();
        ASSERT_TRUE(wait_until([&] { return peer.connected(); }));
        ASSERT_EQ(link.publish_record(numbered_record(7)), 0);
        ASSERT_TRUE(wait_until([&] { return peer.counts().received == 1; }));
    } else {
        ASSERT_TRUE(log.wait_for(BrokerEvent::TlsError)) << log.text();
        EXPECT_EQ(log.count(BrokerEvent::Connected), 0);
        EXPECT_FALSE(link.connected());
        EXPECT_EQ(link.publish_record(numbered_record(7)), ENOTCONN);
        for (const auto& change : log.changes()) {
            if (change.event == BrokerEvent::TlsError) {
                EXPECT_EQ(change.line.rfind("Broker: TLS-Fehler: ", 0), 0u) << change.line;
                EXPECT_GT(change.line.size(), std::string("Broker: TLS-Fehler: ").size());
            }
        }
    }
    expect_no_credentials(log, "trainee-07");
}

INSTANTIATE_TEST_SUITE_P(
    Tls, BrokerTlsTest,
    ::testing::Values(TlsCase{"RightCa", "localhost", true, true},
                      TlsCase{"WrongCa", "localhost", false, false},
                      TlsCase{"HostNotInCertificate", "127.0.0.1", true, false}),
    [](const ::testing::TestParamInfo<TlsCase>& tls) { return std::string(tls.param.name); });

TEST(BrokerTrouble, UnreadableCaFileIsATlsError) {
    BRELVAN_NEED_MOSQUITTO();
    MosquittoBroker broker({.user = "", .password = "", .tls = true, .acl = ""});
    ASSERT_EQ(broker.start(), std::nullopt);
    auto settings = link_settings(broker, "kurs", "copy-a", "localhost");
    settings.caFile = (broker.folder() / "missing.crt").string();
    BrokerLink link(settings);
    StatusLog log(link);
    link.start();
    ASSERT_TRUE(log.wait_for(BrokerEvent::TlsError)) << log.text();
    EXPECT_FALSE(link.connected());
}

TEST(BrokerTrouble, PlainLinkToATlsListenerIsNotConnected) {
    BRELVAN_NEED_MOSQUITTO();
    MosquittoBroker broker({.user = "", .password = "", .tls = true, .acl = ""});
    ASSERT_EQ(broker.start(), std::nullopt);
    auto settings = link_settings(broker, "kurs", "copy-a");
    settings.tls = false;
    BrokerLink link(settings);
    StatusLog log(link);
    link.start();
    ASSERT_TRUE(wait_until([&] { return !log.changes().empty(); })) << log.text();
    EXPECT_EQ(log.count(BrokerEvent::Connected), 0) << log.text();
    EXPECT_FALSE(link.connected());
}

}  // namespace
}  // namespace brelvan::test

namespace brelvan::test {
namespace {

// On 3.1.1 the link passes over the copies of what it sent; a record it could not send never
// comes back, so the same record from another copy later is a call of that copy's.
TEST(BrokerTrouble, RecordRefusedWhileAwayIsNotTakenForAnOwnCopyLater) {
    BRELVAN_NEED_MOSQUITTO();
    MosquittoBroker broker;
    ASSERT_EQ(broker.start(), std::nullopt);
    auto settings = link_settings(broker, "kurs", "copy-a");
    settings.protocol = MqttVersion::V311;
    BrokerLink a(settings);
    StatusLog log(a);
    a.start();
    ASSERT_TRUE(log.wait_for(BrokerEvent::Connected));
    broker.kill();
    ASSERT_TRUE(log.wait_for(BrokerEvent::ConnectionLost));
    ASSERT_EQ(a.publish_record(numbered_record(8)), ENOTCONN);
    ASSERT_EQ(broker.start(), std::nullopt);
    ASSERT_TRUE(wait_until([&] { return a.connected(); }, std::chrono::seconds(60)));
    BrokerLink b(link_settings(broker, "kurs", "copy-b"));
    b.start();
    ASSERT_TRUE(wait_until([&] { return b.connected(); }));
    ASSERT_EQ(b.publish_record(numbered_record(8)), 0);
    ASSERT_TRUE(wait_until([&] { return a.counts().received == 1; }));
    EXPECT_EQ(a.counts().ownSkipped, 0u);
}

}  // namespace
}  // namespace brelvan::test

namespace brelvan::test {
namespace {

std::vector<long> seconds_of(const std::vector<std::chrono::seconds>& delays) {
    std::vector<long> seconds;
    for (const auto delay : delays)
        seconds.push_back(static_cast<long>(delay.count()));
    return seconds;
}

// The delays the link asks for between its attempts, counted instead of waited: 1 s, doubling
// to 30 s while the broker is away, one line for all those attempts, and 1 s again after a
// connection stood.
TEST(BrokerTrouble, AttemptsFollowTheBackoffWhichStartsAgainAfterAConnection) {
    BRELVAN_NEED_MOSQUITTO();
    MosquittoBroker broker;
    ASSERT_EQ(broker.start(), std::nullopt);
    const auto settings = link_settings(broker, "kurs", "copy-a");
    broker.kill();
    CountedWaits waits;
    BrokerLink link(settings, 16, waits.wait());
    StatusLog log(link);
    link.start();
    for (std::size_t attempt = 1; attempt <= 7; ++attempt) {
        ASSERT_TRUE(waits.wait_asked(attempt)) << log.text();
        if (attempt < 7) waits.allow(1);
    }
    EXPECT_EQ(seconds_of(waits.delays()), (std::vector<long>{1, 2, 4, 8, 16, 30, 30}));
    EXPECT_EQ(log.count(BrokerEvent::Unreachable), 1) << log.text();

    ASSERT_EQ(broker.start(), std::nullopt);
    waits.allow(1);
    ASSERT_TRUE(log.wait_for(BrokerEvent::Connected)) << log.text();
    broker.kill();
    ASSERT_TRUE(log.wait_for(BrokerEvent::ConnectionLost)) << log.text();
    ASSERT_TRUE(waits.wait_asked(8));
    waits.allow(1);
    ASSERT_TRUE(waits.wait_asked(9));
    EXPECT_EQ(seconds_of(waits.delays()), (std::vector<long>{1, 2, 4, 8, 16, 30, 30, 1, 2}));
    // After the lost connection, the failed attempts are no lines of their own.
    EXPECT_EQ(log.count(BrokerEvent::Unreachable), 1) << log.text();

    ASSERT_EQ(broker.start(), std::nullopt);
    waits.allow(1);
    ASSERT_TRUE(wait_until([&] { return log.count(BrokerEvent::Connected) == 2; })) << log.text();
    EXPECT_TRUE(link.connected());
}

struct TlsMendCase {
    const char* name;
    const char* host;
    bool trustOtherCa;  // the link trusts the other CA: the broker's first certificate fails
    bool byOtherCa;     // the mended certificate
    bool forLoopbackAddress;
};

class BrokerTlsMendTest : public ::testing::TestWithParam<TlsMendCase> {};

// A TLS error is told once, however many attempts fail on it, and the link keeps trying: when
// the broker's certificate is mended, the link connects without being started again.
TEST_P(BrokerTlsMendTest, TlsErrorToldOnceAndTheMendedBrokerIsReached) {
    BRELVAN_NEED_MOSQUITTO();
    const TlsMendCase& c = GetParam();
    MosquittoBroker broker({.tls = true});
    ASSERT_EQ(broker.start(), std::nullopt);
    auto settings = link_settings(broker, "kurs", "copy-a", c.host);
    settings.caFile = (c.trustOtherCa ? broker.other_ca_file() : broker.ca_file()).string();
    CountedWaits waits;
    BrokerLink link(settings, 16, waits.wait());
    StatusLog log(link);
    link.start();
    for (std::size_t attempt = 1; attempt <= 4; ++attempt) {
        ASSERT_TRUE(waits.wait_asked(attempt)) << log.text();
        if (attempt < 4) waits.allow(1);
    }
    EXPECT_EQ(log.count(BrokerEvent::TlsError), 1) << log.text();
    EXPECT_EQ(log.changes().size(), 1u) << log.text();
    EXPECT_FALSE(link.connected());

    broker.kill();
    ASSERT_TRUE(broker.reissue_certificate(c.byOtherCa, c.forLoopbackAddress));
    ASSERT_EQ(broker.start(), std::nullopt);
    waits.allow(1);
    ASSERT_TRUE(log.wait_for(BrokerEvent::Connected)) << log.text();
    EXPECT_EQ(log.count(BrokerEvent::TlsError), 1) << log.text();
    EXPECT_EQ(link.publish_record(numbered_record(3)), 0);
}

// The certificate mended half (the right CA, still not for the address): the new reason is a
// line of its own, told once too; mended whole, the link connects.
TEST(BrokerTrouble, AChangedTlsReasonIsANewLineTheSameReasonIsNot) {
    BRELVAN_NEED_MOSQUITTO();
    MosquittoBroker broker({.tls = true});
    ASSERT_EQ(broker.start(), std::nullopt);
    auto settings = link_settings(broker, "kurs", "copy-a", "127.0.0.1");
    settings.caFile = broker.other_ca_file().string();
    CountedWaits waits;
    BrokerLink link(settings, 16, waits.wait());
    StatusLog log(link);
    link.start();
    ASSERT_TRUE(waits.wait_asked(1)) << log.text();
    waits.allow(1);
    ASSERT_TRUE(waits.wait_asked(2)) << log.text();
    ASSERT_EQ(log.count(BrokerEvent::TlsError), 1) << log.text();

    broker.kill();
    ASSERT_TRUE(broker.reissue_certificate(true, false));
    ASSERT_EQ(broker.start(), std::nullopt);
    waits.allow(2);
    ASSERT_TRUE(waits.wait_asked(4)) << log.text();
    ASSERT_EQ(log.count(BrokerEvent::TlsError), 2) << log.text();
    const auto& changes = log.changes();
    EXPECT_NE(changes[0].line, changes[1].line);

    broker.kill();
    ASSERT_TRUE(broker.reissue_certificate(true, true));
    ASSERT_EQ(broker.start(), std::nullopt);
    waits.allow(1);
    ASSERT_TRUE(log.wait_for(BrokerEvent::Connected)) << log.text();
    EXPECT_EQ(log.changes().size(), 3u) << log.text();
}

INSTANTIATE_TEST_SUITE_P(
    Mends, BrokerTlsMendTest,
    ::testing::Values(TlsMendCase{"WrongCa", "localhost", true, true, false},
                      TlsMendCase{"HostNotInCertificate", "127.0.0.1", false, false, true}),
    [](const ::testing::TestParamInfo<TlsMendCase>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace brelvan::test
