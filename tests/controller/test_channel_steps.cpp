/*
 * Drives the radio through key presses and checks how the arrows, HI/LO and CHAN change the
 * channel, the slot remembered for it and the two power levels. Most tests write the channel
 * straight into the state, which leaves the remembered slot alone, while an arrow step updates
 * both. The status line is drawn on a tick, so a test that changes a channel or level ticks before
 * it reads the text.
 */
#include <gtest/gtest.h>

#include <string>

#include "controller/support/radio_fixture.h"

namespace brelvan {
namespace {

class ChannelSteps : public RadioFixture {
  protected:
    // The power level the status line shows.
    std::string power() { return h.text_at(38, 1); }
};

TEST_F(ChannelSteps, ArrowsStepOverTheSlotsWithoutAChannelAndWrapRound) {
    struct Case {
        int from;
        int picture;
        int to;
        int slot;  // the slot remembered as the last channel
    };
    // Slots 1 to 23 carry the channel of the same number, and from slot 29 on the channel is the
    // slot plus 31, so 60 is slot 29 and 88 is slot 57. Slots 24 to 28 and 53 to 55 are empty,
    // hence 23 to 60 and 83 to 87.
    const Case cases[] = {
        {23, PICTURE_UP, 60, 29},    {60, PICTURE_DOWN, 23, 23}, {88, PICTURE_UP, 1, 1},
        {1, PICTURE_DOWN, 88, 57},   {83, PICTURE_UP, 87, 56},   {87, PICTURE_DOWN, 83, 52},
        {106, PICTURE_UP, 7, 7},  // an intership channel steps from its ITU neighbour
        {117, PICTURE_DOWN, 16, 16},
    };
    for (const Case& c : cases) {
        h.state().channelNumber = c.from;
        // Set beforehand so that the step is seen to clear it.
        h.state().callChannel = true;
        tap(c.picture);
        const std::string label = std::to_string(c.from) + " key " + std::to_string(c.picture);
        EXPECT_EQ(h.state().channelNumber, c.to) << label;
        EXPECT_EQ(h.station.settings.lastChannelSlot, c.slot) << label;
        EXPECT_FALSE(h.state().callChannel) << label;
        EXPECT_FALSE(h.has_text("CALL")) << label;
    }
}

TEST_F(ChannelSteps, AWholeRoundUpAndDownVisitsEveryChannelOnce) {
    h.state().channelNumber = 1;
    int steps = 0;
    // The step comes before the check because the round starts on the channel that ends it; the
    // limit of 100 stops a round that misses channel 1.
    do {
        tap(PICTURE_UP);
        ++steps;
        EXPECT_NE(h.state().channelNumber, 0);
    } while (h.state().channelNumber != 1 && steps < 100);
    EXPECT_EQ(steps, 49);  // 57 slots, 8 of them without a channel
    do {
        tap(PICTURE_DOWN);
        // Counting back down from 49 gives 0 exactly when both directions make the same number of
        // stops.
        --steps;
    } while (h.state().channelNumber != 1 && steps > -100);
    EXPECT_EQ(steps, 0);
}

TEST_F(ChannelSteps, HiLoOnChannel16SwitchesItsOwnLevelAndCopiesIt) {
    h.state().channelNumber = 16;
    h.tick();
    ASSERT_EQ(power(), "25W");
    press_function(3);
    release(PICTURE_SOFT1);
    EXPECT_FALSE(h.station.settings.ch16HighPower);
    EXPECT_FALSE(h.station.settings.highPower);
    h.tick();
    EXPECT_EQ(power(), "1W");
    press_function(3);
    release(PICTURE_SOFT1);
    EXPECT_TRUE(h.station.settings.ch16HighPower);
    EXPECT_TRUE(h.station.settings.highPower);
    h.tick();
    EXPECT_EQ(power(), "25W");
}

TEST_F(ChannelSteps, HiLoOnChannel6SwitchesOnlyTheGeneralLevel) {
    h.state().channelNumber = 6;
    h.station.settings.ch16HighPower = true;
    press_function(3);
    release(PICTURE_SOFT1);
    EXPECT_FALSE(h.station.settings.highPower);
    EXPECT_TRUE(h.station.settings.ch16HighPower);
    h.tick();
    EXPECT_EQ(power(), "1W");
    // Channel 16 keeps its own high power.
    h.state().channelNumber = 16;
    h.tick();
    EXPECT_EQ(power(), "25W");
}

// Leaving channel 16 and coming back sets its own level high again, while the general level stays
// low.
TEST_F(ChannelSteps, SteppingOntoChannel16RestoresItsHighPower) {
    h.state().channelNumber = 16;
    press_function(3);  // HI/LO: 1 W on channel 16, and the general level low as well
    release(PICTURE_SOFT1);
    h.tick();
    ASSERT_EQ(power(), "1W");
    tap(PICTURE_UP);
    EXPECT_EQ(h.state().channelNumber, 17);
    tap(PICTURE_DOWN);
    EXPECT_EQ(h.state().channelNumber, 16);
    EXPECT_TRUE(h.station.settings.ch16HighPower);
    EXPECT_FALSE(h.station.settings.highPower);
    EXPECT_EQ(power(), "25W");
}

TEST_F(ChannelSteps, ChanReturnsToTheLastChannelChosen) {
    h.state().channelNumber = 20;
    tap(PICTURE_UP);  // 21 is the last channel chosen
    h.state().channelNumber = 16;
    h.tick();
    press_function(4);
    release(PICTURE_SOFT1);
    EXPECT_EQ(h.path(), "");
    EXPECT_EQ(h.state().channelNumber, 21);
    h.tick();  // the main screen shows it from the next tick on
    EXPECT_EQ(h.text_at(115, 16), "21");
}

TEST_F(ChannelSteps, ChanWithALastChannelWithoutAChannelKeepsTheChannel) {
    h.state().channelNumber = 16;
    // Slot 24 is an empty slot inside the range; 0, 69 and -3 lie outside 1 to 57.
    for (const int slot : {24, 0, 69, -3}) {
        h.station.settings.lastChannelSlot = slot;
        press_function(4);
        release(PICTURE_SOFT1);
        EXPECT_EQ(h.path(), "") << slot;
        EXPECT_EQ(h.state().channelNumber, 16) << slot;
    }
}

}  // namespace
}  // namespace brelvan
