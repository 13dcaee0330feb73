/*
 * Holds the star soft key for chosen times and checks what each length does. A release before the
 * hold ends toggles the star of the current channel, while a hold carried to its end changes the
 * whole favourites table. The path shows the phase, first SETSTERN, then SETSTERNPLAY, then empty.
 * The end of the second phase comes from the star beep or, without a sounding beep, from the
 * clock, so the tests set the beep's length and position by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "controller/support/radio_fixture.h"

namespace brelvan {
namespace {

constexpr int kFavouriteFunction = 10;

class Favourites : public RadioFixture {
  protected:
    void SetUp() override {
        RadioFixture::SetUp();
        h.state().channelNumber = 6;
        h.tick();
    }
    // Slots count from 1 and the array from 0, so channel 6 is element 5; a slot outside the table
    // would index out of range.
    bool star(int slot) const {
        return h.station.settings.favourite[static_cast<std::size_t>(slot - 1)];
    }
    int stars() const {
        const auto& f = h.station.settings.favourite;
        return static_cast<int>(std::count(f.begin(), f.end(), true));
    }
    // The star key held for the given time and let go.
    void hold_star(double seconds) {
        press_function(kFavouriteFunction);
        h.advance(seconds);
        release(PICTURE_SOFT1);
        // A pass with the key up, so that the controller has seen the release before the stars are
        // read.
        h.tick();
    }
};

TEST_F(Favourites, AShortPressTogglesTheStarOfTheCurrentChannel) {
    const bool before = star(6);
    hold_star(0.5);
    EXPECT_EQ(h.path(), "");
    EXPECT_EQ(star(6), !before);
    EXPECT_EQ(h.text_at(138, 1), before ? "" : "\xEA");
    hold_star(0.2);
    EXPECT_EQ(star(6), before);
    EXPECT_EQ(sternBeep->plays, 0);
}

TEST_F(Favourites, HeldWithTheSoundsOffFor6sClearsAllStarsThenSetsThemAll) {
    h.station.settings.otherBeeps = false;
    // Two stars out of the whole table: a single star is enough to make a full hold clear rather
    // than set.
    h.station.settings.favourite.fill(false);
    h.station.settings.favourite[15] = true;
    h.station.settings.favourite[38] = true;

    press_function(kFavouriteFunction);
    h.advance(4.9);
    EXPECT_EQ(h.path(), "SETSTERNPLAY");
    EXPECT_EQ(stars(), 2);
    h.advance(1.1);
    EXPECT_EQ(h.path(), "");
    EXPECT_EQ(stars(), 0);
    release(PICTURE_SOFT1);
    h.tick();
    EXPECT_EQ(stars(), 0);  // the release after the hold changes nothing more

    // The table is empty now, so the same hold goes the other way and fills it.
    hold_star(6.0);
    EXPECT_EQ(stars(), kItuSlots);
    EXPECT_EQ(sternBeep->plays, 0);
}

TEST_F(Favourites, ReleasedBeforeTheHoldEndsCountsAsAShortPress) {
    h.station.settings.otherBeeps = false;
    h.station.settings.favourite.fill(true);
    hold_star(3.0);
    EXPECT_EQ(stars(), kItuSlots - 1);
    EXPECT_FALSE(star(6));
}

TEST_F(Favourites, WithSoundsTheHoldEndsWithTheStarBeep) {
    sternBeep->lengthMs = 1200;
    h.station.settings.favourite.fill(false);
    press_function(kFavouriteFunction);
    h.advance(0.9);
    EXPECT_EQ(sternBeep->plays, 0);
    EXPECT_EQ(h.path(), "SETSTERN");
    h.advance(0.2);  // more than 1 s held
    EXPECT_EQ(sternBeep->plays, 1);
    EXPECT_GE(sternBeep->rewinds, 1);
    EXPECT_EQ(h.path(), "SETSTERNPLAY");
    h.advance(7.0);  // the beep has not ended: the 5 s do not count
    EXPECT_EQ(h.path(), "SETSTERNPLAY");
    // The beep counts as ended once its position reaches its length; until then the fake stood at
    // 0, however far the clock moved.
    sternBeep->positionMs = 1200;
    h.tick();
    EXPECT_EQ(h.path(), "");
    EXPECT_EQ(stars(), kItuSlots);
    release(PICTURE_SOFT1);
}

TEST_F(Favourites, ReleasedDuringTheStarBeepStopsItAndTogglesTheChannel) {
    sternBeep->lengthMs = 1200;
    h.station.settings.favourite.fill(true);
    hold_star(1.5);
    EXPECT_EQ(sternBeep->plays, 1);
    EXPECT_EQ(sternBeep->stops, 1);
    EXPECT_EQ(stars(), kItuSlots - 1);
    EXPECT_FALSE(star(6));
}

TEST_F(Favourites, AStarBeepThatCannotSoundFallsBackTo5s) {
    sternBeep->lengthMs = 0;  // no SternBeep.mp3 beside the program
    h.station.settings.favourite.fill(true);
    hold_star(6.0);
    EXPECT_EQ(stars(), 0);
}

TEST_F(Favourites, AnEarlierBeepDoesNotHoldALaterSilentHold) {
    sternBeep->lengthMs = 1200;
    hold_star(1.5);  // the beep started, then stopped by the release
    ASSERT_EQ(sternBeep->stops, 1);
    h.station.settings.otherBeeps = false;
    h.station.settings.favourite.fill(true);
    hold_star(6.0);
    EXPECT_EQ(stars(), 0);
}

TEST_F(Favourites, AChannelOutsideTheTableHasNoStarToToggle) {
    h.state().channelNumber = 99;
    // A copy of the whole table, so that a star changed in some other slot would show as well.
    const auto before = h.station.settings.favourite;
    hold_star(0.3);
    EXPECT_EQ(h.path(), "");
    EXPECT_EQ(h.station.settings.favourite, before);
}

}  // namespace
}  // namespace brelvan
