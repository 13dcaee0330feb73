/*
 * Presses, holds and releases the CH16 picture key and checks which channel or screen results. On
 * the main screen the press only starts a timing, and the outcome depends on how long the key is
 * held and whether a call channel is shown; on the other screens tried it acts at once.
 * ch16KeyState links press and release: 0 at rest, 1 while a hold is timed, 2 once the press has
 * acted and the release has nothing left to do. The hold is ended by a tick during h.advance(), or
 * by the release when only the clock has moved.
 */
#include <gtest/gtest.h>

#include <string>

#include "controller/controller.h"
#include "controller/key_input.h"
#include "controller/radio/call_channel_key.h"
#include "controller/support/key_input_bench.h"
#include "station/channel_table.h"

namespace brelvan {
namespace {

class Ch16Key : public KeyInputBench {
  protected:
    Ch16Key() {
        // A different call channel in every group, so that the wrong group shows.
        h.station.settings.callChannelSlot = {slot_of_channel(9), slot_of_channel(72),
                                              slot_of_channel(13)};
        // Channel 6 is neither a call channel set above nor 10 or 16, so any change the key makes
        // can be seen.
        state().channelNumber = 6;
    }
    void press() { input.picture_pressed(PICTURE_CH16); }
    void release() { input.picture_released(PICTURE_CH16); }
    bool saw_ch16() { return keys().find(KEY_CH16) != std::string::npos; }
};

// Nothing may happen on the press, since it could still become a hold; the channel changes on the
// release. In the ATIS group the key gives channel 10 instead of 16.
TEST_F(Ch16Key, ShortClickOnTheMainScreenGivesChannel16OnRelease) {
    for (int group : {GROUP_DSC, GROUP_INT, GROUP_ATIS}) {
        SCOPED_TRACE("group " + std::to_string(group));
        h.station.settings.channelGroup = group;
        state().channelNumber = 6;
        press();
        EXPECT_TRUE(view.pressed(PICTURE_CH16));
        EXPECT_EQ(state().ch16KeyState, 1);
        h.advance(0.5);
        EXPECT_FALSE(saw_ch16());
        EXPECT_EQ(state().channelNumber, 6);

        release();
        EXPECT_TRUE(saw_ch16());
        EXPECT_EQ(state().channelNumber, group == GROUP_ATIS ? 10 : 16);
        EXPECT_EQ(state().ch16KeyState, 0);
        EXPECT_FALSE(view.pressed(PICTURE_CH16));
    }
}

// No hold is timed on these screens. The press sends the key and goes straight to state 2, so the
// release must not send it a second time.
TEST_F(Ch16Key, OnAnyOtherScreenActsAtOnce) {
    for (const char* path : {"XTEST", "M0A", "|VOLUME", "POWERON2"}) {
        SCOPED_TRACE(path);
        h.controller.path().set(path);
        press();
        EXPECT_EQ(keys(), std::string(1, KEY_CH16));
        EXPECT_EQ(state().ch16KeyState, 2);
        release();
        EXPECT_EQ(keys(), "");
        EXPECT_EQ(state().ch16KeyState, 0);
    }
}

// 3 s is longer than either hold time, so neither the click nor the hold gets through. The state
// stays 0: the press is not even noted.
TEST_F(Ch16Key, DoesNothingDuringAnAlertInProgress) {
    h.controller.path().set("DISTRESS|ALERT");
    press();
    h.advance(3.0);
    release();
    EXPECT_EQ(keys(), "");
    EXPECT_EQ(h.path(), "DISTRESS|ALERT");
    EXPECT_EQ(state().ch16KeyState, 0);
    EXPECT_EQ(state().channelNumber, 6);
}

// Checked at 1.9 s and 2.1 s, on either side of the 2 s limit and with the key still down. The
// release then finds state 2 and leaves the call channel alone, where a short click would have
// gone to 16.
TEST_F(Ch16Key, HeldTwoSecondsSelectsTheCallChannelOfTheGroupWhileStillDown) {
    struct Case {
        int group;
        int channel;
    };
    for (const Case c : {Case{GROUP_INT, 9}, Case{GROUP_DSC, 72}, Case{GROUP_ATIS, 13}}) {
        SCOPED_TRACE("group " + std::to_string(c.group));
        h.station.settings.channelGroup = c.group;
        state().channelNumber = 6;
        // The round before ended with the call channel shown, which would shorten the hold to one
        // second and start a new setting.
        state().callChannel = false;
        press();
        h.advance(1.9);
        EXPECT_FALSE(state().callChannel);
        EXPECT_EQ(state().channelNumber, 6);
        h.advance(0.2);
        EXPECT_TRUE(state().callChannel);
        EXPECT_EQ(state().channelNumber, c.channel);
        EXPECT_TRUE(h.has_text("CALL"));
        EXPECT_EQ(state().ch16KeyState, 2);

        release();
        EXPECT_FALSE(saw_ch16());
        EXPECT_EQ(state().channelNumber, c.channel);
        EXPECT_TRUE(state().callChannel);
        EXPECT_EQ(state().ch16KeyState, 0);
    }
}

// A call channel stored on a slot that holds no channel (24..28) moves on to the next
// channel, as the setting of a new call channel does, and is kept there.
TEST_F(Ch16Key, ACallChannelOnASlotWithoutAChannelMovesOnToTheNext) {
    h.station.settings.channelGroup = GROUP_DSC;
    // Slots 24 to 28 are skipped, so the search ends at channel 60. Its slot replaces 24 in the
    // settings, and the next hold need not search again.
    h.station.settings.callChannelSlot[GROUP_DSC] = 24;
    press();
    h.advance(2.1);
    release();
    EXPECT_TRUE(state().callChannel);
    EXPECT_EQ(state().channelNumber, 60);
    EXPECT_EQ(h.station.settings.callChannelSlot[GROUP_DSC], slot_of_channel(60));
    h.tick();
    EXPECT_EQ(h.text_at(115, 16), "60") << h.dump();
}

// With CALL shown the limit is 1 s, checked at 0.9 s and 1.1 s. With the beeps off the sound is
// still rewound but not played, so the rewinds count shows that this point was reached in both
// rounds.
TEST_F(Ch16Key, HeldOneSecondWithCallShownStartsANewCallChannel) {
    for (bool sounds : {true, false}) {
        SCOPED_TRACE(sounds ? "sounds on" : "sounds off");
        FakeSoundPlayer& beep = sound(SoundId::SternBeep);
        beep.plays = beep.rewinds = 0;
        h.station.settings.otherBeeps = sounds;
        h.controller.path().clear();
        select_call_channel(h.controller);
        press();
        h.advance(0.9);
        EXPECT_EQ(h.path(), "");
        EXPECT_EQ(beep.rewinds, 0);
        h.advance(0.2);
        EXPECT_TRUE(h.path().starts_with("SETCALLCHANNEL")) << h.path();
        EXPECT_EQ(beep.rewinds, 1);
        EXPECT_EQ(beep.plays, sounds ? 1 : 0);
        EXPECT_EQ(state().ch16KeyState, 2);
        release();
        EXPECT_FALSE(saw_ch16());
        EXPECT_EQ(state().ch16KeyState, 0);
    }
}

// The release decides alone when no tick timed the hold (the clock moved, the timer did
// not): whole seconds held, the fraction cut off.
TEST_F(Ch16Key, ReleaseDecidesByTheWholeSecondsHeld) {
    struct Case {
        bool callShown;
        // Whole seconds are compared with the limit, 2 without CALL and 1 with it. 1.999 becomes 1
        // and is a short press, 2.0 is a hold; with CALL shown 0.5 becomes 0 and is short. A
        // negative time counts as short.
        double seconds;
        bool otherBeeps;
        bool ch16;       // the short press: channel 16
        bool callAfter;  // the call channel shown afterwards
        int starBeeps;
    };
    const Case cases[] = {
        {false, 0.3, true, true, false, 0},  {false, 1.999, true, true, false, 0},
        {false, 2.0, true, false, true, 0},  {false, 7.5, true, false, true, 0},
        {false, -5.0, true, true, false, 0},  // the clock went back
        {true, 0.5, true, true, false, 0},   {true, 2.0, true, false, true, 1},
        {true, 3.0, false, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + (c.callShown ? " CALL" : ""));
        FakeSoundPlayer& beep = sound(SoundId::SternBeep);
        beep.plays = 0;
        h.station.settings.otherBeeps = c.otherBeeps;
        h.controller.path().clear();
        state().channelNumber = 6;
        state().callChannel = false;
        if (c.callShown) select_call_channel(h.controller);
        const int channelBefore = state().channelNumber;
        press();
        // Moves the clock but runs no tick, so the state is still 1 at the release, which has to
        // measure the hold by itself.
        h.clock.advance_seconds(c.seconds);
        release();
        EXPECT_EQ(saw_ch16(), c.ch16);
        EXPECT_EQ(state().callChannel, c.callAfter);
        if (c.ch16) {
            EXPECT_EQ(state().channelNumber, 16);
        } else if (!c.callShown) {
            EXPECT_EQ(state().channelNumber, 72);
        } else {
            // Starting a new call channel does not change the channel in use.
            EXPECT_EQ(state().channelNumber, channelBefore);
        }
        EXPECT_EQ(beep.plays, c.starBeeps);
        EXPECT_EQ(state().ch16KeyState, 0);
    }
}

// If the second press were taken, the hold would be counted from it and come out half a second too
// short.
TEST_F(Ch16Key, APressBeforeTheLastReleaseIsIgnored) {
    press();
    const double pressTime = state().ch16PressTime;
    h.clock.advance_seconds(0.5);
    press();
    EXPECT_DOUBLE_EQ(state().ch16PressTime, pressTime);
    EXPECT_EQ(keys(), "");
}

}  // namespace
}  // namespace brelvan
