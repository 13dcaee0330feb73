// What the controller reports into a session: the keys its passes take, each new mask path,
// power on and off, channel and channel group, the calls it sends (as they go on the ether)
// and receives; nothing without an observer, and nothing it does differs with one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/support/calls_fixture.h"
#include "journal/journal_event.h"
#include "station/code_tables.h"

namespace brelvan {
namespace {

using Kind = JournalEventKind;

struct RecordingObserver final : SessionObserver {
    void on_event(const JournalEvent& event) override { events.push_back(event); }
    std::vector<JournalEvent> of(Kind kind) const {
        std::vector<JournalEvent> found;
        for (const JournalEvent& e : events)
            if (e.kind == kind) found.push_back(e);
        return found;
    }
    std::vector<std::string> paths() const {
        std::vector<std::string> found;
        for (const JournalEvent& e : of(Kind::Path))
            found.push_back(e.text);
        return found;
    }
    std::vector<JournalEvent> events;
};

class Reports : public CallsFixture {
  protected:
    void SetUp() override {
        CallsFixture::SetUp();
        h.controller.set_observer(&observer);
    }
    RecordingObserver observer;
};

TEST_F(Reports, NothingIsReportedBeforeAnythingChanges) {
    h.advance(2.0);
    EXPECT_TRUE(observer.events.empty());
}

TEST_F(Reports, KeysTakenByAPassWithTheSessionTime) {
    h.advance(1.5);
    h.press(KEY_MENU);
    h.advance(0.25);
    h.press(KEY_DOWN);
    const std::vector<JournalEvent> keys = observer.of(Kind::Key);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].key, KEY_MENU);
    EXPECT_EQ(keys[0].tMs, 1500);
    EXPECT_EQ(keys[1].key, KEY_DOWN);
    EXPECT_EQ(keys[1].tMs, 1750);
}

TEST_F(Reports, KeysQueuedBehindEachOtherAreEachReportedAndKeylessPassesAreNot) {
    h.queue(kExit + kExit + kExit);
    h.tick();
    h.tick();
    h.tick();
    h.advance(0.5);
    EXPECT_EQ(observer.of(Kind::Key).size(), 3u);
}

TEST_F(Reports, EveryNewPathOnceAfterItsPass) {
    h.press(KEY_MENU);
    h.press(KEY_CLEAR);  // back to the main channel screen
    h.advance(0.5);
    EXPECT_EQ(observer.paths(), (std::vector<std::string>{"M", ""}));
    // The path set between passes (the knob, the distress key) is found by the next pass.
    h.controller.path().set("M");
    EXPECT_EQ(observer.paths().size(), 2u);
    h.tick();
    EXPECT_EQ(observer.paths().back(), "M");
    EXPECT_EQ(observer.paths().size(), 3u);
}

TEST_F(Reports, PowerOffAndOnFromTheKnobCentre) {
    h.hold_knob_centre();
    h.advance(2.0);
    h.release_knob_centre();
    ASSERT_FALSE(h.state().powered);
    h.hold_knob_centre();
    h.advance(2.0);
    h.release_knob_centre();
    ASSERT_TRUE(h.state().powered);
    const std::vector<JournalEvent> power = observer.of(Kind::Power);
    ASSERT_EQ(power.size(), 2u);
    EXPECT_FALSE(power[0].on);
    EXPECT_TRUE(power[1].on);
    EXPECT_GT(power[1].tMs, power[0].tMs);
    // Switched off, the path is the empty one; switched on, power-on's first screen.
    ASSERT_FALSE(observer.paths().empty());
    EXPECT_EQ(observer.paths().front().substr(0, 7), "POWERON");
}

TEST_F(Reports, ChannelAndChannelGroupChanges) {
    h.state().channelNumber = 16;
    h.controller.set_observer(&observer);
    h.press(KEY_UP);
    const int stepped = h.state().channelNumber;
    ASSERT_NE(stepped, 16);
    h.station.settings.channelGroup = GROUP_INT;  // as the RADIO SETTINGS choice sets it
    h.tick();
    h.tick();
    const std::vector<JournalEvent> channels = observer.of(Kind::Channel);
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[0].channel, stepped);
    EXPECT_EQ(channels[0].channelGroup, GROUP_DSC);
    EXPECT_EQ(channels[1].channel, stepped);
    EXPECT_EQ(channels[1].channelGroup, GROUP_INT);
}

TEST_F(Reports, ACallSentAsItGoesOnTheEtherWithItsIntershipChannelInTwoDigits) {
    use_version(4);
    start("M0A1");
    keys(choose_alpha() + kEnt);
    ASSERT_EQ(h.path(), "M0A1TS|CHSC");
    keys(kSoft4);
    ASSERT_EQ(h.host.transmissions, 1);
    ASSERT_EQ(last_sent().channel, 108) << "the call as composed";

    const std::vector<JournalEvent> sent = observer.of(Kind::CallSent);
    ASSERT_EQ(sent.size(), 1u);
    const EtherRecord reported = decode_ether(sent[0].record);
    EXPECT_EQ(reported.channel, 8);
    EXPECT_EQ(reported.destination, kAlpha);
    EXPECT_EQ(reported.callType, CALL_INDIVIDUAL);
    EXPECT_EQ(sent[0].record, encode_ether(outgoing())) << "the record of the ether";
    EXPECT_TRUE(observer.of(Kind::CallReceived).empty());
}

EtherRecord call_from_bravo() {
    EtherRecord call;
    call.destination = "211234560";
    call.sender = kBravo;
    call.callType = CALL_INDIVIDUAL;
    call.category = 1;
    call.channel = 6;
    return call;
}

TEST_F(Reports, AReceivedCallWhenItIsHandedOver) {
    h.advance(0.3);
    h.station.incomingCall = call_from_bravo();
    h.controller.present_received_call("BRAVO");
    const std::vector<JournalEvent> received = observer.of(Kind::CallReceived);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].record, encode_ether(call_from_bravo()));
    EXPECT_EQ(received[0].tMs, 300);
    h.tick();
    EXPECT_EQ(observer.paths().back(), "RECEIVE");
}

// A call that waits for the TRANSMITTING screen or the distress countdown is received once,
// when it comes, not again when it is shown.
TEST_F(Reports, AHeldCallIsReceivedOnce) {
    // A call held while transmitting is shown afterwards; one that came during the distress
    // countdown stays logged behind the envelope while the alert waits for its answer.
    struct Case {
        const char* name;
        std::string path;
        double seconds;
        std::string shownAs;
    };
    const Case cases[] = {
        {"while transmitting", "", 0.0, "RECEIVE"},
        {"during the distress countdown", "DISTRESS", 6.0, "DISTRESS|WAITACK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        observer.events.clear();
        if (c.path.empty()) {
            use_version(4);
            start("M0A1");
            keys(choose_alpha() + kEnt + kSoft4);
            ASSERT_TRUE(h.controller.waiting());
        } else {
            h.controller.path().set(c.path);
            h.state().distressDeadline = h.clock.now() + days_from_seconds(4.0);
            h.tick();
        }
        h.station.incomingCall = call_from_bravo();
        h.controller.present_received_call("BRAVO");
        ASSERT_NE(h.path(), "RECEIVE") << "held";
        h.advance(c.path.empty() ? 3.5 : c.seconds);
        h.advance_until([&] { return h.path() == c.shownAs; }, 10.0);
        ASSERT_EQ(h.path(), c.shownAs) << "after the wait";
        EXPECT_EQ(observer.of(Kind::CallReceived).size(), 1u);
        h.controller.path().clear();
        h.tick();
    }
    // The next call is one of its own again.
    observer.events.clear();
    h.station.incomingCall = call_from_bravo();
    h.controller.present_received_call("BRAVO");
    EXPECT_EQ(observer.of(Kind::CallReceived).size(), 1u);
}

TEST_F(Reports, ACallHeldUntilTheDistressKeyIsLetGoEarlyIsReceivedOnce) {
    h.controller.path().set("DISTRESS");
    h.state().distressDeadline = h.clock.now() + days_from_seconds(4.0);
    h.tick();
    h.station.incomingCall = call_from_bravo();
    h.controller.present_received_call("BRAVO");
    ASSERT_NE(h.path(), "RECEIVE") << "held";
    h.controller.path().clear();  // the key let go before the alert went out
    h.tick();
    ASSERT_EQ(h.path(), "RECEIVE");
    EXPECT_EQ(observer.of(Kind::CallReceived).size(), 1u);
}

TEST_F(Reports, TheSessionStartsWhenTheObserverIsSet) {
    h.advance(5.0);
    h.controller.set_observer(&observer);
    h.advance(0.5);
    h.controller.report_session_start("Brelvan-Sim test");
    ASSERT_EQ(observer.events.size(), 1u);
    const JournalEvent& start = observer.events[0];
    EXPECT_EQ(start.kind, Kind::SessionStart);
    EXPECT_EQ(start.tMs, 500);
    EXPECT_EQ(start.text, "Brelvan-Sim test");
    EXPECT_TRUE(start.on);
    EXPECT_EQ(start.channel, h.state().channelNumber);
    EXPECT_EQ(start.channelGroup, h.station.settings.channelGroup);
    h.controller.set_observer(nullptr);
    h.press(KEY_MENU);
    EXPECT_EQ(observer.events.size(), 1u) << "nothing reported without an observer";
}

// The same keys with and without an observer: the same screens, the same calls.
TEST(ReportsChangeNothing, TheSameRouteWithAndWithoutAnObserver) {
    struct Run {
        std::vector<std::string> paths;
        std::vector<EtherRecord> sent;
        std::string finalPath;
        int channel;
    };
    auto run = [](bool observed) {
        HeadlessController h{path_recording_catalogue()};
        h.station.settings.individualBook[0] = {kAlpha, "ALPHA"};
        h.station.settings.controllerVersion = 4;
        RecordingObserver observer;
        if (observed) h.controller.set_observer(&observer);
        h.activate();
        const std::string keys =
            std::string(1, KEY_UP) + "M" + kEnt + kEnt + choose_alpha() + kEnt + kSoft4;
        for (const char key : keys)
            h.press(key);
        h.advance(4.0);
        h.station.incomingCall = call_from_bravo();
        h.controller.present_received_call("BRAVO");
        h.advance(1.0);
        if (observed) {
            EXPECT_FALSE(observer.events.empty());
        }
        return Run{h.host.pathsSeen, h.host.sentCalls, h.path(), h.state().channelNumber};
    };
    const Run plain = run(false);
    const Run observed = run(true);
    EXPECT_EQ(plain.paths, observed.paths);
    EXPECT_EQ(plain.sent, observed.sent);
    EXPECT_EQ(plain.finalPath, observed.finalPath);
    EXPECT_EQ(plain.channel, observed.channel);
    EXPECT_FALSE(plain.sent.empty()) << "the route sends a call";
}

}  // namespace
}  // namespace brelvan
