// The alarm of a received call ("RECEIVE"): its texts by the kind of call, the blink in the
// second half of every second, the alarm sound repeated while it stands, and the screen each
// kind of call leads to when a soft key silences it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/reception/alarm_screen.h"
#include "controller/support/reception_fixture.h"

namespace brelvan {
namespace {

// Every test except the last runs on this fixture: it raises an alarm with receive() or
// receive_lit(), moves the clock by hand and reads the drawn texts and the sound's counters back.
class ReceptionAlarm : public ReceptionFixture {
  protected:
    // Received on a whole second, then 3.5 s later: the texts are lit.
    void receive_lit(const CallFields& fields) {
        // The clock is set from the start time instead of advanced, so the half seconds of earlier
        // receptions do not add up: the first call arrives at 10 s, the second at 20 s. Ten
        // seconds exceed the 3.5 s spent per call, so time does not run backwards between the
        // cases of a loop.
        h.clock.set(headless_start_time() + days_from_seconds(10.0 * ++receptions_));
        receive(fields);
        h.clock.advance_seconds(3.5);
        h.tick();
    }
    // Incremented before use, so the first reception is number 1. GoogleTest builds a new fixture
    // for each test, which starts the count again.
    int receptions_ = 0;
};

// The four heights are collected into one vector and compared at once, so a failure prints the
// whole screen of that case and not just the first line that differs.
TEST_F(ReceptionAlarm, TextsByKindOfCall) {
    struct Case {
        const char* what;
        CallFields call;
        std::vector<std::string> centred;  // at heights 10, 30, 50 and 70; "" for none
    };
    // The 3.5 s that receive_lit() lets pass are cut to whole seconds, hence 3.
    const std::string elapsed = "ELAPSED: 00:00:03";
    const Case cases[] = {
        {"individual call", {}, {"RCVD INDIVIDUAL CALL", "FROM: ALPHA", "CH 72", elapsed}},
        {"unsupported channel",
         {.channel = 24},
         {"RCVD INDIVIDUAL CALL", "FROM: ALPHA", "Channel not supported", elapsed}},
        {"all ships, unknown sender",
         {.type = CALL_ALL_SHIPS, .from = kBravo, .channel = 16},
         {"RCVD All Ships", "FROM: 244556670", "CH 16", elapsed}},
        {"distress alert: its nature",
         {.type = CALL_DISTRESS, .nature = 1},
         {"RCVD Distress", "FROM: ALPHA", "Undesignated", elapsed}},
        {"headline of at most 25 characters",
         {.type = CALL_POSITION_REQUEST},
         {"RCVD Position request", "FROM: ALPHA", "CH 72", elapsed}},
        {"individual acknowledgement",
         {.channel = 6, .acknowledgement = 1, .comply = 1},
         {"RCVD INDIVIDUAL ACK", "FROM: ALPHA", "CH 06", elapsed}},
        {"distress acknowledged by another station",
         {.type = CALL_DISTRESS, .from = kBravo, .acknowledgement = 1, .distressMmsi = kAlpha},
         {"RCVD DISTRESS ACK", "FROM: 244556670", "?????", elapsed}},
        {"distress cancelled by its sender",
         {.type = CALL_DISTRESS, .acknowledgement = 1, .distressMmsi = kAlpha},
         {"RCVD DISTRESS ACK", "FROM: ALPHA", "CANCELLED", elapsed}},
        {"relay acknowledgement: under a title bar",
         {.type = CALL_DISTRESS_RELAY, .acknowledgement = 1, .comply = 1},
         {"", "Received ACK ", "FROM: ALPHA", elapsed}},
    };
    for (const Case& c : cases) {
        receive_lit(c.call);
        ASSERT_EQ(h.path(), "RECEIVE") << c.what;
        std::vector<std::string> shown;
        for (int y : {10, 30, 50, 70})
            shown.push_back(centred_at(y));
        EXPECT_EQ(shown, c.centred) << c.what << "\n" << h.dump();
        const DrawnText* off = h.find_text("ALARM OFF");
        // A fatal check, because the pointer is dereferenced in the lines that follow.
        ASSERT_NE(off, nullptr) << c.what;
        // The blanks belong to the drawn text: 13 + 9 + 13 = 35 characters. The search above
        // succeeds with the bare words, so the padding has to be compared here.
        EXPECT_EQ(off->text, std::string(13, ' ') + "ALARM OFF" + std::string(13, ' '));
        EXPECT_TRUE(off->inverse);
        EXPECT_EQ(off->x, 10);
        EXPECT_EQ(off->y, 90);
    }
    // The relay acknowledgement once more, for what the table cannot hold: its title is not among
    // the centred lines, and its text has a font size of its own.
    receive_lit({.type = CALL_DISTRESS_RELAY, .acknowledgement = 1, .comply = 1});
    EXPECT_TRUE(h.has_text("!! DISTRESS !!"));
    EXPECT_EQ(h.find_text("Received ACK")->font.pointSize, 10);
}

// These acknowledgements replace the four centred lines by one text at x 32, height 30. With
// comply 0 a group or all-ships acknowledgement reads as unable, while a test acknowledgement
// reads the same as one that complies.
TEST_F(ReceptionAlarm, AcknowledgementOfAnotherKindShowsOnlyWhetherItComplies) {
    struct Case {
        CallFields call;
        const char* text;
    };
    const Case cases[] = {
        {{.type = CALL_GROUP, .acknowledgement = 1, .comply = 1}, "Received ACK "},
        {{.type = CALL_GROUP, .acknowledgement = 1, .comply = 0}, "Received Unable ACK"},
        {{.type = CALL_ALL_SHIPS, .acknowledgement = 1, .comply = 0}, "Received Unable ACK"},
        {{.type = CALL_TEST, .acknowledgement = 1, .comply = 0}, "Received ACK "},
    };
    for (const Case& c : cases) {
        receive_lit(c.call);
        EXPECT_EQ(h.text_at(32, 30), c.text) << h.dump();
        std::vector<std::string> others;
        // Height 30 holds the answer and height 90 the ALARM OFF bar; a text at another height
        // would be left over from the ordinary alarm.
        for (const DrawnText& t : h.texts())
            if (t.y != 30 && t.y != 90) others.push_back(t.text);
        EXPECT_TRUE(others.empty()) << "nothing but the bottom bar\n" << h.dump();
    }
}

TEST_F(ReceptionAlarm, ElapsedTimeStartsAgainAfter24Hours) {
    receive({});
    // 86400 + 65.5 s: the full day drops out and 65 s remain, shown as 00:01:05. The extra half
    // second puts the tick into the lit half, without which no text could be read.
    h.clock.advance_seconds(24 * 3600 + 65.5);
    h.tick();
    EXPECT_EQ(centred_at(70), "ELAPSED: 00:01:05");
}

TEST_F(ReceptionAlarm, TextsBlinkInTheSecondHalfOfEverySecond) {
    receive({});  // 10:00:00.000
    struct Moment {
        double at;  // seconds after the reception
        bool lit;
    };
    // The moments count from the reception while the clock takes steps, so the time already spent
    // is subtracted: from 0.49 to 0.5 the clock moves by 0.01 s.
    double now = 0.0;
    // The pairs sit on both sides of the edges: 0.5 is already lit, and 1.0 is dark again.
    for (const Moment m : {Moment{0.49, false}, Moment{0.5, true}, Moment{0.99, true},
                           Moment{1.0, false}, Moment{1.25, false}, Moment{1.75, true}}) {
        h.clock.advance_seconds(m.at - now);
        now = m.at;
        h.tick();
        EXPECT_EQ(h.has_text("RCVD INDIVIDUAL CALL"), m.lit) << m.at;
        EXPECT_EQ(h.has_text("ALARM OFF"), m.lit) << m.at;
        EXPECT_EQ(h.surface.presents() > 0, true) << "the dark half is shown too";
    }
}

TEST_F(ReceptionAlarm, SoftKeysSilenceTheAlarmAlsoWhileItIsDark) {
    for (const char key : {KEY_SOFT1, KEY_SOFT2, KEY_SOFT3, KEY_SOFT4}) {
        receive({});
        // Guards the premise of the test: the key has to arrive in the dark half, otherwise the
        // pass would say nothing about a hidden ALARM OFF.
        ASSERT_LT(decode_date_time(h.clock.now()).millisecond, 500);
        // The same sound serves all four passes and its counter keeps growing, so the stop is
        // measured against the value before the key.
        const int stops = alarm()->stops;
        h.press(key);
        EXPECT_EQ(h.path(), "RECEIVE1");
        EXPECT_EQ(alarm()->stops, stops + 1);
        EXPECT_TRUE(h.has_text("RCVD INDIVIDUAL CALL")) << "the summary is drawn in the same tick";
    }
    receive({});
    for (const char key : {KEY_ENT, KEY_CLEAR, KEY_UP, KEY_DOWN, KEY_LEFT, KEY_5}) {
        h.press(key);
        EXPECT_EQ(h.path(), "RECEIVE") << "only a soft key silences the alarm";
    }
    EXPECT_EQ(h.state().knobMode, 1);
}

TEST_F(ReceptionAlarm, SoundRepeatsWhileTheAlarmStands) {
    receive({});
    EXPECT_EQ(alarm()->plays, 1) << "started by the reception";
    h.advance(1.0);
    EXPECT_EQ(alarm()->plays, 1) << "still playing";
    // The fake sound does not run out by itself; setting its position to its length stands for the
    // end of playing. The next tick finds it there and starts it again from 0.
    alarm()->positionMs = alarm()->lengthMs;  // played to its end
    h.tick();
    EXPECT_EQ(alarm()->plays, 2);
    EXPECT_EQ(alarm()->positionMs, 0);
    alarm()->positionMs = alarm()->lengthMs;
    h.tick();
    EXPECT_EQ(alarm()->plays, 3);

    h.press(KEY_SOFT1);
    EXPECT_EQ(alarm()->stops, 1);
    // The same state that caused a restart twice above, now with the alarm silenced, so an
    // unchanged count shows that the repetition depends on the alarm standing.
    alarm()->positionMs = alarm()->lengthMs;
    h.advance(0.5);
    EXPECT_EQ(alarm()->plays, 3) << "silenced: not started again";
}

TEST_F(ReceptionAlarm, GlobalKeysLeaveTheSoundToPlayItsEnd) {
    for (const char key : {KEY_CH16, KEY_MENU}) {
        receive({});
        // Each pass starts the sound anew, so the restart is judged against the count after the
        // reception. The count of stops can be compared with 0 because neither key adds to it.
        const int plays = alarm()->plays;
        h.press(key);
        EXPECT_NE(h.path(), "RECEIVE");
        EXPECT_EQ(alarm()->stops, 0) << "not stopped";
        alarm()->positionMs = alarm()->lengthMs;
        h.advance(0.5);
        EXPECT_EQ(alarm()->plays, plays) << "and not started again";
    }
}

TEST_F(ReceptionAlarm, WithoutOtherBeepsTheAlarmStaysSilent) {
    h.station.settings.otherBeeps = false;
    // Put at its end before the call arrives, the sound meets the condition for a repeat from the
    // first tick on. Zero plays therefore cover both the start at reception and the repetition.
    alarm()->positionMs = alarm()->lengthMs;  // a sound that once played to its end
    receive({});
    h.advance(1.0);
    EXPECT_EQ(alarm()->plays, 0);
}

// The function is called directly, without a controller. The table shows the precedence: a test
// call goes to its own screen with or without acknowledgement, individual and distress calls go to
// the summary even when acknowledged, and for the other kinds listed an acknowledgement is split
// by comply.
TEST(PathAfterAlarm, ByKindOfCallAndAcknowledgement) {
    struct Case {
        CallFields call;
        const char* path;
    };
    const Case cases[] = {
        {{.type = CALL_TEST}, "RECEIVE_TEST"},
        {{.type = CALL_TEST, .acknowledgement = 1}, "RECEIVE_TEST"},
        {{.type = CALL_INDIVIDUAL}, "RECEIVE1"},
        {{.type = CALL_INDIVIDUAL, .acknowledgement = 1, .comply = 0}, "RECEIVE1"},
        {{.type = CALL_DISTRESS, .acknowledgement = 1}, "RECEIVE1"},
        {{.type = CALL_GROUP}, "RECEIVE1"},
        {{.type = CALL_ALL_SHIPS}, "RECEIVE1"},
        {{.type = CALL_DISTRESS_RELAY}, "RECEIVE1"},
        {{.type = CALL_GROUP, .acknowledgement = 1, .comply = 1}, "RECEIVE_ACKABL"},
        {{.type = CALL_DISTRESS_RELAY, .acknowledgement = 1, .comply = 1}, "RECEIVE_ACKABL"},
        {{.type = CALL_ALL_SHIPS, .acknowledgement = 1, .comply = 0}, "RECEIVE_ACKUNABL"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(path_after_alarm(call_of(c.call)), c.path) << int(c.call.type);
}

}  // namespace
}  // namespace brelvan
