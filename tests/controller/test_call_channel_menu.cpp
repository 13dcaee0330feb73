/*
 * Drives the call channel screen through key pictures, simulated time and the drawn text. A long
 * hold of CH16/C selects the stored call channel; a second, shorter hold while it is selected
 * enters SETCALLCHANNEL1, which waits for a sound or a timeout before SETCALLCHANNEL2 shows the
 * choice. The arrows there write the slot of the current channel group straight into the settings,
 * and a confirming key then selects that channel. Several tests set the mask path directly to skip
 * the wait.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>

#include "controller/support/radio_fixture.h"

namespace brelvan {
namespace {

class CallChannelMenu : public RadioFixture {
  protected:
    // The base fixture is set up first, then the values are put in place. The working channel 6
    // differs from call channel 23, so a later 23 proves that the long hold changed the channel.
    void SetUp() override {
        RadioFixture::SetUp();
        h.station.settings.callChannelSlot[GROUP_DSC] = 23;
        h.state().channelNumber = 6;
        h.tick();
    }
    // CH16/C held 2 s on the main screen: the call channel with "CALL".
    void select_call_channel() {
        press(PICTURE_CH16);
        h.advance(2.05);
        release(PICTURE_CH16);
        h.tick();
    }
    // CH16/C held 1 s while "CALL" shows, and let go.
    void start_new_call_channel() {
        // Needs select_call_channel() first. On return 1.05 s have passed since the press, which
        // the timing tests have to count in.
        press(PICTURE_CH16);
        h.advance(1.05);
        release(PICTURE_CH16);
    }
    std::string shown_channel() { return h.text_at(5, 20); }
};

// With no beep to wait for, time decides, counted from the press and not from the release: 1.05 +
// 8.8 = 9.85 s is still too early, 0.2 s more makes 10.05 s.
TEST_F(CallChannelMenu, WithTheSoundsOffTheScreenShows10sAfterThePress) {
    h.station.settings.otherBeeps = false;
    select_call_channel();
    ASSERT_TRUE(h.state().callChannel);
    ASSERT_EQ(h.state().channelNumber, 23);
    start_new_call_channel();
    EXPECT_EQ(h.path(), "SETCALLCHANNEL1");
    EXPECT_EQ(sternBeep->plays, 0);
    h.advance(8.8);  // 9.85 s after the press
    EXPECT_EQ(h.path(), "SETCALLCHANNEL1");
    EXPECT_FALSE(h.has_text("NEW CALL CHAN"));
    h.advance(0.2);
    EXPECT_EQ(h.path(), "SETCALLCHANNEL2");
    EXPECT_TRUE(h.has_text("NEW CALL CHAN"));
    EXPECT_EQ(shown_channel(), "CHAN:  23");
    EXPECT_EQ(h.text_at(15, 50), "Select a New Call CHAN");
    EXPECT_EQ(h.text_at(35, 70), "and then Push ENT");
    for (const auto& [x, y, size] : {std::tuple{5, 20, 18}, {15, 50, 10}, {35, 70, 10}}) {
        const DrawnText* drawn = h.surface.text_at(x, y);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->font.face, FontFace::Arial) << drawn->text;
        EXPECT_EQ(drawn->font.pointSize, size) << drawn->text;
    }
}

TEST_F(CallChannelMenu, WithSoundsTheScreenShowsWhenTheStarBeepHasEnded) {
    sternBeep->lengthMs = 800;
    select_call_channel();
    start_new_call_channel();
    EXPECT_EQ(h.path(), "SETCALLCHANNEL1");
    EXPECT_EQ(sternBeep->plays, 1);
    h.advance(0.5);
    EXPECT_EQ(h.path(), "SETCALLCHANNEL1");
    // Playback reaching the 800 ms length ends the wait, only about 1.55 s after the press, so the
    // 10 s limit plays no part here.
    sternBeep->positionMs = 800;
    h.tick();
    EXPECT_EQ(h.path(), "SETCALLCHANNEL2");
    EXPECT_TRUE(h.has_text("NEW CALL CHAN"));
}

TEST_F(CallChannelMenu, ArrowsStepTheCallChannelAndEntSelectsIt) {
    select_call_channel();
    start_new_call_channel();
    h.state().maskPath.set("SETCALLCHANNEL2");
    h.tick();
    tap(PICTURE_UP);
    EXPECT_EQ(shown_channel(), "CHAN:  60");
    EXPECT_EQ(h.station.settings.callChannelSlot[GROUP_DSC], 29);  // at once
    tap(PICTURE_ENT);
    EXPECT_EQ(h.path(), "");
    EXPECT_EQ(h.state().channelNumber, 60);
    EXPECT_EQ(h.station.settings.callChannelNumber, 60);
    EXPECT_TRUE(h.state().callChannel);
    EXPECT_EQ(h.text_at(72, 14), "CALL");
    EXPECT_EQ(h.text_at(115, 16), "60");
}

// Covers both ends of the channel range and the gap between 23 and 60: slot 1 DOWN gives 88, slot
// 57 UP gives 1, and slot 29 DOWN gives 23. ENT and CLEAR both confirm.
TEST_F(CallChannelMenu, StepsWrapRoundAndChangeOnlyTheCurrentGroup) {
    struct Case {
        int group;
        int slot;
        int picture;
        int confirm;
        int channel;
    };
    const Case cases[] = {
        {GROUP_DSC, 1, PICTURE_DOWN, PICTURE_ENT, 88},
        {GROUP_DSC, 57, PICTURE_UP, PICTURE_CLEAR, 1},
        {GROUP_INT, 29, PICTURE_DOWN, PICTURE_CLEAR, 23},
        {GROUP_ATIS, 52, PICTURE_UP, PICTURE_ENT, 87},
    };
    for (const Case& c : cases) {
        h.station.settings.channelGroup = c.group;
        // Resets all three groups on each pass, so a step that touched another group's slot would
        // fail the comparison with expected.
        h.station.settings.callChannelSlot = {16, 16, 10};
        h.station.settings.callChannelSlot[static_cast<std::size_t>(c.group)] = c.slot;
        auto expected = h.station.settings.callChannelSlot;
        expected[static_cast<std::size_t>(c.group)] = slot_of_channel(c.channel);
        h.state().maskPath.set("SETCALLCHANNEL2");
        tap(c.picture);
        EXPECT_EQ(h.station.settings.callChannelSlot, expected) << c.channel;
        tap(c.confirm);
        EXPECT_EQ(h.path(), "") << c.channel;
        EXPECT_EQ(h.state().channelNumber, c.channel);
        EXPECT_TRUE(h.state().callChannel) << c.channel;
    }
}

// The arrow has already stored slot 29, so MENU does not undo it; it only leaves channel 23 tuned
// and ends the call channel state.
TEST_F(CallChannelMenu, MenuLeavesWithTheNewCallChannelStoredButNotSelected) {
    select_call_channel();
    h.state().maskPath.set("SETCALLCHANNEL2");
    tap(PICTURE_UP);
    tap(PICTURE_MENU);
    EXPECT_EQ(h.path(), "");
    EXPECT_EQ(h.station.settings.callChannelSlot[GROUP_DSC], 29);
    EXPECT_EQ(h.state().channelNumber, 23);
    EXPECT_FALSE(h.state().callChannel);
    // The next long press selects the new call channel.
    select_call_channel();
    EXPECT_EQ(h.state().channelNumber, 60);
}

// Opening the screen is enough to move slot 25 up to slot 29, channel 60, before any arrow is
// pressed.
TEST_F(CallChannelMenu, AStoredCallChannelWithoutAChannelMovesOn) {
    h.station.settings.callChannelSlot[GROUP_DSC] = 25;  // slots 24..28 hold no channel
    h.state().maskPath.set("SETCALLCHANNEL2");
    h.tick();
    EXPECT_EQ(shown_channel(), "CHAN:  60");
    tap(PICTURE_ENT);
    EXPECT_EQ(h.state().channelNumber, 60);
}

}  // namespace
}  // namespace brelvan
