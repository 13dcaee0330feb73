// The distress key's alert: the countdown while the key is held, the record it sends, waiting
// with its repetition every 4 minutes, RESEND, PAUSE, the ring of functions, the cancel steps
// and the distress cancel call, and what ends the waiting.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "controller/distress/distress_call.h"
#include "controller/support/distress_fixture.h"
#include "station/code_tables.h"

namespace brelvan {
namespace {

using DistressAlert = DistressFixture;

// The fake clock moves in ticks of 10 ms, so a time is met on the tick that reaches it.
constexpr double kTick = 0.01;

// The held times lie on both sides of the 4 second limit. Let go at 3.9 s, the old path, title and
// knob mode come back and the tone is stopped; at 4.0 s the alert goes out and the tone is left
// playing.
TEST_F(DistressAlert, KeyLetGoBeforeFourSecondsSendsNothingAndLeavesTheScreenAsItWas) {
    struct Case {
        double held;
        bool sent;
    };
    for (const Case c : {Case{3.9, false}, Case{4.0, true}}) {
        SCOPED_TRACE(c.held);
        // A call's summary, whose title the countdown must not take over.
        h.controller.texts().screenTitle = "INDIVIDUAL CALL";
        h.controller.path().set("M0A1TSPR|CHSC");
        h.state().knobMode = 2;
        h.tick();
        // Both cases run on one host and one sound player, so the counts are compared with their
        // values before the key was pressed.
        const int transmissions = h.host.transmissions;
        const int stops = h.fake(SoundId::Distress)->stops;

        input.distress_pressed();
        h.advance(0.01);
        EXPECT_FALSE(h.has_text("INDIVIDUAL CALL"));
        EXPECT_EQ(centred_at(37), "Hold Down");
        // The seconds left are cut, not rounded: after 0.01 s 3.99 remain and show as 03.
        EXPECT_EQ(centred_at(53), "for 03");
        EXPECT_TRUE(h.has_text("!! DISTRESS !!"));
        // Stops half a second before the release. For 3.9 that is 3.4 s after the press with 0.6 s
        // left, for 4.0 it is 3.5 s with 0.5 s left; both show 00.
        h.advance(c.held - 0.01 - 0.5);
        EXPECT_EQ(centred_at(53), "for 00");
        h.advance(0.5);
        input.distress_released();
        h.tick();

        EXPECT_EQ(h.host.transmissions - transmissions, c.sent ? 1 : 0);
        if (c.sent) {
            EXPECT_EQ(h.path(), "DISTRESS|SEND");
            EXPECT_EQ(h.fake(SoundId::Distress)->stops, stops) << "the tone of the sent alert";
            // Lets the transmission run out before the test goes on.
            h.advance(kTransmittingSeconds);
        } else {
            EXPECT_EQ(h.path(), "M0A1TSPR|CHSC");
            EXPECT_TRUE(h.has_text("INDIVIDUAL CALL")) << h.dump();
            EXPECT_EQ(h.state().knobMode, 2);
            EXPECT_EQ(h.fake(SoundId::Distress)->stops, stops + 1);
        }
    }
}

// The alert must be built afresh. The outgoing call is filled with values an alert does not have,
// such as channel 72 and a destination, and each has to be back at its distress value: no
// destination, channel 16, and 0 for acknowledgement, comply and reason.
TEST_F(DistressAlert, SendsTheRememberedNatureAndTheOwnPositionToAllStations) {
    // What the call before it left in the outgoing call is not sent.
    EtherRecord& previous = h.station.outgoingCall;
    previous.destination = "211111110";
    previous.acknowledgement = 1;
    previous.comply = 1;
    previous.reason = 3;
    previous.channel = 72;
    PositionRecord& own = h.station.ownPosition;
    own.hour = 0;
    own.minute = 7;
    own.latitude = 5412;
    own.longitude = 735;
    h.state().distressNature = 6;
    // Forgets the paths passed before, so that the first entry is the one the distress key caused.
    h.host.pathsSeen.clear();

    send_alert();
    ASSERT_EQ(h.host.sentCalls.size(), 1u);
    const EtherRecord& alert = last_sent();
    EXPECT_EQ(alert.destination, "");
    EXPECT_EQ(alert.distressMmsi, h.station.ownMmsi);
    EXPECT_EQ(alert.sender, h.station.ownMmsi);
    EXPECT_EQ(alert.callType, CALL_DISTRESS);
    EXPECT_EQ(alert.category, CATEGORY_DISTRESS);
    EXPECT_EQ(alert.channel, 16);
    EXPECT_EQ(alert.acknowledgement, 0);
    EXPECT_EQ(alert.comply, 0);
    EXPECT_EQ(alert.reason, 0);
    EXPECT_EQ(alert.nature, 6);
    EXPECT_EQ(alert.position, own);
    EXPECT_EQ(h.station.txLog[0].call, alert);
    // Matches hour 0 and minute 7 of the own position, each padded to two digits.
    EXPECT_EQ(h.station.txLog[0].time, "0007");
    // The whole path was given up for the alert: the main screen's "|DISTRESS" too.
    EXPECT_EQ(paths()[0], "|DISTRESS");
    // By now the path has moved on from sending to waiting, so this step can be found only among
    // the paths recorded.
    EXPECT_NE(std::find(paths().begin(), paths().end(), "DISTRESS|SEND"), paths().end());
}

// The 4 minutes run from the moment the alert is sent, so the transmission uses up part of them:
// when waiting begins, 3 of the 240 seconds are gone and 03 min. 57 sec. are shown.
TEST_F(DistressAlert, RepeatsEveryFourMinutesCountedFromTheEndOfTheCountdown) {
    send_alert();
    EXPECT_EQ(time_left(), "03 min. 57 sec.") << h.dump();
    EXPECT_EQ(centred_at(37), "Waiting for ACK");
    EXPECT_EQ(centred_at(53), "Next TX after");
    EXPECT_TRUE(h.has_text("!! DISTRESS !!"));

    // Leaves half a second of the 237, so nothing may have gone out yet; the next step then waits
    // for the moment of sending itself.
    pass_time(236.5);
    EXPECT_EQ(h.host.transmissions, 1);
    h.advance_until([&] { return h.host.transmissions == 2; }, 1.0);
    ASSERT_EQ(h.host.transmissions, 2);
    // The tolerance is one tick, because a deadline is noticed on the first tick that reaches it.
    EXPECT_NEAR(seconds_between(0, 1), 240.0, kTick);
    EXPECT_EQ(h.host.sentCalls[1], h.host.sentCalls[0]) << "sent again unchanged";
    h.advance(kTransmittingSeconds);
    EXPECT_EQ(h.path(), "DISTRESS|WAITACK");
    EXPECT_EQ(time_left(), "03 min. 57 sec.");

    // A set kept from its passes for a long while (a stopped computer) sends once when it
    // comes back, and the next one 4 minutes after that.
    h.clock.advance_seconds(1000.0);
    // In 1000 seconds with 237 left, four repetitions fell due, after 237, 477, 717 and 957
    // seconds. One is sent, and the next deadline counts from this tick, not from the one missed.
    h.tick();
    EXPECT_EQ(h.host.transmissions, 3);
    h.advance(kTransmittingSeconds + 1.0);
    EXPECT_EQ(h.host.transmissions, 3);
    EXPECT_NEAR(seconds_until_deadline(), 240.0 - kTransmittingSeconds - 1.0, kTick);
}

TEST_F(DistressAlert, PauseHoldsTheRepetitionAndResumesWhereItStopped) {
    send_alert();
    // 237 seconds were left when waiting began; passing 107 of them leaves 130, shown as 02 min.
    // 10 sec.
    pass_time(237.0 - 130.0);
    EXPECT_EQ(time_left(), "02 min. 10 sec.");
    // Two steps to the right bring PAUSE to the left half, where soft key 1 works it.
    keys(kRight + kRight);
    EXPECT_EQ(left_key(), "PAUSE");
    keys(kExit);
    EXPECT_EQ(h.path(), "DISTRESS|WAITACK|PAUSE");
    EXPECT_EQ(centred_at(53), "Next TX is Paused");
    EXPECT_TRUE(h.has_text("RESUME COUNTDOWN"));

    // Longer than the time that was left: nothing goes out meanwhile.
    pass_time(200.0);
    EXPECT_EQ(h.host.transmissions, 1);
    keys(kEnt + kLeft + std::string(1, KEY_MENU));
    EXPECT_EQ(h.path(), "DISTRESS|WAITACK|PAUSE") << "only a soft key resumes";
    keys(kSoft3);
    EXPECT_EQ(h.path(), "DISTRESS|WAITACK");
    EXPECT_EQ(time_left(), "02 min. 10 sec.");
    // Again half a second short of the 130 that were kept, to show that the countdown resumed and
    // did not restart.
    pass_time(129.5);
    EXPECT_EQ(h.host.transmissions, 1);
    h.advance_until([&] { return h.host.transmissions == 2; }, 1.0);
    // The pause of 200 seconds is added in full to the usual 240.
    EXPECT_NEAR(seconds_between(0, 1), 240.0 + 200.0, kTick);
}

// A manual RESEND does not move the deadline. With 60 seconds left it sends at once, its
// transmission takes 3 of them, and the automatic one follows after the remaining 57, still 240
// seconds after the first alert.
TEST_F(DistressAlert, ResendSendsAtOnceAndKeepsTheNextAutomaticTransmission) {
    send_alert();
    pass_time(237.0 - 60.0);
    EXPECT_EQ(time_left(), "01 min. 00 sec.");
    keys(kSoft3);  // RESEND on the right half
    EXPECT_EQ(h.host.transmissions, 2);
    EXPECT_TRUE(h.has_text("TRANSMITTING"));
    h.advance(kTransmittingSeconds);
    EXPECT_EQ(time_left(), "00 min. 57 sec.");
    EXPECT_EQ(left_key(), "CANCEL");
    // Stops half a second before the old deadline; a RESEND that restarted the 4 minutes would
    // make the wait below run out without a third transmission.
    pass_time(56.5);
    EXPECT_EQ(h.host.transmissions, 2);
    h.advance_until([&] { return h.host.transmissions == 3; }, 1.0);
    EXPECT_NEAR(seconds_between(1, 2), 60.0, kTick);
    EXPECT_NEAR(seconds_between(0, 2), 240.0, kTick);
}

// One case of the ring: the arrows pressed first, the labels then shown on the two halves, and the
// path right after one soft key.
struct RingCase {
    const char* name;
    std::string turns;
    const char* left;
    const char* right;
    char softKey;
    const char* path;
};

// The ring runs CANCEL, RESEND, PAUSE, INFO and back to CANCEL. The left half shows the current
// function and the right half the next one; soft keys 1 and 2 work the left, 3 and 4 the right.
// Two LEFTs from CANCEL pass INFO and stop at PAUSE, with INFO beside it. INFO leaves the path as
// it is.
TEST_F(DistressAlert, RingOfFunctionsOnTheSoftKeys) {
    const std::string twoLeft = kLeft + kLeft;
    const std::string threeRight = kRight + kRight + kRight;
    for (const RingCase& c : {
             RingCase{"soft key 1", "", "CANCEL", "RESEND", KEY_SOFT1, "DISTRESS|WAITACK|CANCEL"},
             RingCase{"soft key 2", "", "CANCEL", "RESEND", KEY_SOFT2, "DISTRESS|WAITACK|CANCEL"},
             RingCase{"soft key 4", "", "CANCEL", "RESEND", KEY_SOFT4, "DISTRESS|WAITACK|SEND"},
             RingCase{"LEFT from 1", kLeft, "INFO", "CANCEL", KEY_SOFT3, "DISTRESS|WAITACK|CANCEL"},
             RingCase{"INFO does nothing", kLeft, "INFO", "CANCEL", KEY_SOFT1, "DISTRESS|WAITACK"},
             RingCase{"two to the left", twoLeft, "PAUSE", "INFO", KEY_SOFT2,
                      "DISTRESS|WAITACK|PAUSE"},
             RingCase{"INFO on the right", twoLeft, "PAUSE", "INFO", KEY_SOFT4, "DISTRESS|WAITACK"},
             RingCase{"RIGHT", kRight, "RESEND", "PAUSE", KEY_SOFT1, "DISTRESS|WAITACK|SEND"},
             RingCase{"PAUSE on the right", kRight, "RESEND", "PAUSE", KEY_SOFT3,
                      "DISTRESS|WAITACK|PAUSE"},
             RingCase{"three to the right", threeRight, "INFO", "CANCEL", KEY_SOFT4,
                      "DISTRESS|WAITACK|CANCEL"},
             RingCase{"once round", threeRight + kRight, "CANCEL", "RESEND", KEY_SOFT3,
                      "DISTRESS|WAITACK|SEND"},
         }) {
        SCOPED_TRACE(c.name);
        // The waiting path is set by hand, without a countdown before it, so the alert is composed
        // here.
        compose_distress_alert(h.station, 1);
        h.controller.path().set("DISTRESS|WAITACK");
        // The previous case may have turned the ring, so it is put back to CANCEL on the left.
        h.state().distress.ringPosition = 1;
        // The deadline is kept in days. 100 seconds are more than a case takes, so no automatic
        // repetition mixes in.
        h.state().distressDeadline = h.clock.now() + days_from_seconds(100.0);
        h.tick();
        keys(c.turns);
        EXPECT_EQ(left_key(), c.left) << h.dump();
        EXPECT_EQ(right_key(), c.right);
        h.press(c.softKey);
        EXPECT_EQ(h.path(), c.path);
        h.advance(kTransmittingSeconds);
        // After a RESEND the ring begins again with CANCEL.
        if (std::string(c.path).ends_with("SEND")) {
            EXPECT_EQ(left_key(), "CANCEL");
        }
    }
}

// The waiting goes on behind the cancel steps. Soft key 1 returns from the first step at once, and
// soft keys 3 and 4 both lead to the second step, from where it returns as well.
TEST_F(DistressAlert, BackingOutOfTheCancelStepsResumesWaiting) {
    send_alert();
    // Compared for equality later on, because backing out must restore the very same deadline and
    // not compute a new one.
    const double deadline = h.state().distressDeadline;
    for (const std::string& route : {kExit, kSoft3 + kExit, kSoft4 + kExit}) {
        keys(kExit);  // CANCEL
        ASSERT_EQ(h.path(), "DISTRESS|WAITACK|CANCEL");
        EXPECT_EQ(centred_at(37), "ARE YOU SURE?");
        EXPECT_TRUE(h.has_text("!! DISTRESS CANCEL !!"));
        EXPECT_EQ(right_key(), "CANCEL");
        keys(kBack + kRight + kEnt);
        EXPECT_EQ(h.path(), "DISTRESS|WAITACK|CANCEL") << "BACK is soft key 1";
        keys(route);
        EXPECT_EQ(h.path(), "DISTRESS|WAITACK");
        EXPECT_TRUE(h.has_text("!! DISTRESS !!")) << h.dump();
        EXPECT_EQ(h.state().distressDeadline, deadline);
    }
    EXPECT_EQ(h.host.transmissions, 1);
}

// The cancel takes two confirmations. What goes out then is the alert itself with two fields
// changed: acknowledgement is 1 and the nature goes from 4 to 1. Position, sender and the rest
// must stay equal, which is why the expected record starts as a copy.
TEST_F(DistressAlert, CancelCallEndsTheAlert) {
    h.station.ownPosition.hour = 12;
    h.station.ownPosition.latitude = 5430;
    h.station.ownPosition.longitude = 700;
    h.state().distressNature = 4;
    send_alert();
    keys(kExit + kSoft4);
    EXPECT_EQ(h.path(), "DISTRESS|WAITACK|CANCEL|CANCEL2");
    EXPECT_EQ(centred_at(37), "Report Your Situation");
    EXPECT_EQ(centred_at(53), "On CH 16.");
    EXPECT_EQ(right_key(), "FINISH");
    EXPECT_TRUE(h.has_text("EXIT"));

    keys(kSoft4);
    EXPECT_EQ(centred_at(53), "DISTRESS CANCEL") << h.dump();
    EXPECT_TRUE(h.has_text("!! DISTRESS CANCEL !!"));
    ASSERT_EQ(h.host.sentCalls.size(), 2u);
    EtherRecord expected = h.host.sentCalls[0];
    expected.acknowledgement = 1;
    expected.nature = 1;  // Undesignated
    EXPECT_EQ(last_sent(), expected);

    h.advance(kTransmittingSeconds);
    EXPECT_EQ(h.path(), "WFA");
    EXPECT_TRUE(h.has_text("!! DISTRESS CANCEL !!"));
    // 300 seconds are past the 240 at which the alert would have been repeated.
    h.clock.advance_seconds(300.0);
    h.tick();
    EXPECT_EQ(h.host.transmissions, 2) << "no repetition after the cancel";
}

// What ends the waiting, and the keys that do not.
TEST_F(DistressAlert, OnlyAReceptionOrTheGlobalKeysEndTheWaiting) {
    // The action gets the fixture as an argument, since a lambda without captures is what converts
    // to the plain function pointer.
    struct Case {
        const char* name;
        void (*act)(DistressFixture& f);
        const char* path;  // right after, and after a transmission that was running
        bool ended;
    };
    // A reception ends the alert in each state it can meet: waiting, paused, or in the middle of a
    // RESEND, where the transmission runs to its end before RECEIVE is checked. F12 ends it too;
    // MENU and the CH16 key leave it waiting.
    const Case cases[] = {
        {"a routine call while waiting",
         [](DistressFixture& f) { f.h.controller.present_received_call("ALPHA"); }, "RECEIVE",
         true},
        {"a call while paused",
         [](DistressFixture& f) {
             f.keys(kLeft + kLeft + kExit);
             f.h.controller.present_received_call("ALPHA");
         },
         "RECEIVE", true},
        {"a call during a RESEND",
         [](DistressFixture& f) {
             f.keys(kSoft3);
             f.h.advance(1.0);
             f.h.controller.present_received_call("ALPHA");
             f.h.advance(kTransmittingSeconds);
         },
         "RECEIVE", true},
        {"F12", [](DistressFixture& f) { f.input.key_down(PcKey::F12); }, "", true},
        {"MENU", [](DistressFixture& f) { f.keys(std::string(1, KEY_MENU)); }, "DISTRESS|WAITACK",
         false},
        {"CH16 key",
         [](DistressFixture& f) {
             f.input.picture_pressed(PICTURE_CH16);
             f.input.picture_released(PICTURE_CH16);
         },
         "DISTRESS|WAITACK", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins on the main screen with the counters at zero, because an earlier one
        // may have left its alert waiting.
        h.controller.path().clear();
        h.tick();
        sendTimes.clear();
        h.host.transmissions = 0;
        send_alert();
        c.act(*this);
        h.tick();
        EXPECT_EQ(h.path(), c.path);
        // Taken after the action, since a RESEND has already added a transmission of its own.
        const int sent = h.host.transmissions;
        h.clock.advance_seconds(240.0);  // past the next repetition
        h.tick();
        // A repetition within the 240 seconds is the proof that the alert is still alive; the path
        // alone would not show it.
        EXPECT_EQ(h.host.transmissions > sent, !c.ended);
    }
}

// A call that arrives while the key is held was received before the alert went out: let go
// early, the call is shown; held to the end, the alert waits for its acknowledgement and is
// repeated, and only a call received after it ends the waiting.
TEST_F(DistressAlert, CallArrivingDuringTheCountdownEndsNoWaitingForTheAlert) {
    struct Case {
        double letGoAfter;
        int sent;
        const char* pathAfterTransmission;
    };
    // Let go after 3 seconds, one short of the limit, nothing is sent and the call that waited is
    // shown. At 4 seconds the alert is sent and takes precedence.
    for (const Case c : {Case{3.0, 0, "RECEIVE"}, Case{4.0, 1, "DISTRESS|WAITACK"}}) {
        SCOPED_TRACE(c.letGoAfter);
        h.controller.path().clear();
        // The first case leaves ALPHA here, which would spoil the check for an empty name in the
        // second.
        h.state().callerName.clear();
        h.host.transmissions = 0;
        input.distress_pressed();
        h.advance(2.0);
        // A key still waiting in the buffer must be dropped by the reception, or it would act on a
        // screen the user had not seen when pressing it.
        h.state().keyBuffer += kEnt;
        h.controller.present_received_call("ALPHA");
        EXPECT_TRUE(h.state().keyBuffer.empty());
        h.tick();
        EXPECT_EQ(h.path(), "|DISTRESS") << "the countdown goes on";
        // Two seconds have passed since the press, so this brings the total to letGoAfter.
        h.advance(c.letGoAfter - 2.0);
        input.distress_released();
        h.advance(kTransmittingSeconds);
        EXPECT_EQ(h.host.transmissions, c.sent);
        EXPECT_EQ(h.path(), c.pathAfterTransmission);
        if (c.sent == 0) {
            EXPECT_EQ(h.state().callerName, "ALPHA");
            // Nothing was sent in this case, so there is no repetition to follow.
            continue;
        }
        EXPECT_EQ(h.state().callerName, "") << "the earlier call is not shown";
        // Waiting began with less than 240 seconds left, so this passes the deadline and one tick
        // is enough for the repetition.
        h.clock.advance_seconds(240.0);
        h.tick();
        EXPECT_EQ(h.host.transmissions, 2) << "the alert is repeated";
        h.advance(kTransmittingSeconds);
        EXPECT_EQ(h.path(), "DISTRESS|WAITACK");

        h.controller.present_received_call("BRAVO");
        h.tick();
        EXPECT_EQ(h.path(), "RECEIVE");
        EXPECT_EQ(h.state().callerName, "BRAVO");
        h.clock.advance_seconds(240.0);
        h.tick();
        EXPECT_EQ(h.host.transmissions, 2) << "the later reception ended the alert";
    }
}

// MENU ends a countdown, unlike the waiting after an alert. The tone has to stop at that moment,
// and the release that comes later must not stop it a second time.
TEST_F(DistressAlert, CountdownEndedByAnotherKeySilencesItsTone) {
    FakeSoundPlayer& tone = *h.fake(SoundId::Distress);
    input.distress_pressed();
    EXPECT_EQ(tone.plays, 1);
    h.advance(1.0);
    keys(std::string(1, KEY_MENU));
    EXPECT_EQ(h.path(), "");
    // With the second before it this makes 4.5 seconds, past the limit, although the key is still
    // held down.
    h.advance(3.5);
    EXPECT_EQ(h.host.transmissions, 0);
    input.distress_released();
    EXPECT_EQ(tone.stops, 1);
}

}  // namespace
}  // namespace brelvan
