/*
 * Checks channel scanning at two levels: single calls of scan_step on a bare controller with
 * scripted random numbers and a clock moved by hand, then the running radio through its keys and
 * ticks. A step acts only after more than 1/15 s. It may draw a number to decide whether the
 * channel turns busy or clears; a busy channel holds the scan, while a free one lets the same step
 * move to the next favourite. The tests follow this through the busy flag, the channel number and
 * the noise mark, which have to agree.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "controller/controller.h"
#include "controller/radio/scan.h"
#include "controller/support/fake_sounds.h"
#include "controller/support/radio_fixture.h"
#include "panel/core/recording_surface.h"

namespace brelvan {
namespace {

// Hands out the values it was given and remembers every range asked for.
class ScriptedRandom final : public RandomSource {
  public:
    // The range is recorded before the script is consulted, so a draw the test did not expect
    // still shows up in the record. An empty script answers 0, which lies below the thresholds
    // tested here and so changes no busy state.
    int random(int n) override {
        ranges.push_back(n);
        if (values.empty()) return 0;
        const int v = values.front();
        values.pop_front();
        return v;
    }
    std::deque<int> values;
    std::vector<int> ranges;
};

// Favourites are stored by slot, not by channel number: the two agree for channel 16, but channel
// 70 has slot 39. Slots count from 1 and the array from 0, hence the "- 1" wherever they are used.
constexpr int kSlot16 = 16;
constexpr int kSlot70 = 39;

// One scan step at a time on a bare controller, with the chance under the test's control.
class ScanStep : public ::testing::Test {
  protected:
    ScanStep() {
        Sounds::Players players;
        auto player = std::make_unique<FakeSoundPlayer>();
        // The pointer is taken before ownership moves into the players. It stays valid because the
        // player then lives as long as sounds does.
        noise = player.get();
        players[static_cast<std::size_t>(SoundId::Noise)] = std::move(player);
        sounds = Sounds(std::move(players));
        station.settings.favourite.fill(false);
        station.settings.favourite[kSlot16 - 1] = true;
        station.settings.favourite[kSlot70 - 1] = true;
        c.state().channelNumber = 16;
        c.state().scanOn = true;
        clock.advance_seconds(1.0);
    }

    // Lets more than 1/15 s pass and runs one scan step.
    void step() {
        // 1/15 s is about 0.0667 s, so 0.07 s is just enough for one step.
        clock.advance_seconds(0.07);
        scan_step(c);
    }

    Station station;
    RecordingSurface surface;
    Lcd lcd{surface, station};
    FakeClock clock{100.0};
    ScriptedRandom random;
    FakeSoundPlayer* noise = nullptr;
    Sounds sounds;
    NullControllerHost host;
    // Declared last because it is built from the members above, which have to exist before it and
    // outlive it.
    Controller c{station, lcd, clock, random, sounds, host};
};

TEST_F(ScanStep, BusySimulationFollowsItsThresholds) {
    struct Case {
        const char* what;
        bool scanOn;
        int squelch;
        bool busyBefore;
        std::vector<int> draws;
        std::vector<int> ranges;  // what the step asked the random source for
        bool busyAfter;
        int channelAfter;
    };
    // The threshold for turning busy fits 56000 plus 500 per squelch level: 61000 at level 10 and
    // 64000 at level 16, which a draw of at most 63999 cannot exceed. A busy channel clears on 281
    // to 299 out of 300. Both comparisons are strict, so a draw equal to the threshold changes
    // nothing.
    const Case cases[] = {
        {"free, draw above 56000 at squelch 0", true, 0, false, {56001}, {64000}, true, 16},
        {"free, draw of exactly 56000", true, 0, false, {56000}, {64000}, false, 70},
        {"free, squelch 10 threshold 61000", true, 10, false, {61001}, {64000}, true, 16},
        {"free, squelch 10 below threshold", true, 10, false, {61000}, {64000}, false, 70},
        {"free, squelch 16 never busy", true, 16, false, {63999}, {64000}, false, 70},
        {"free, squelch 17 draws nothing", true, 17, false, {}, {}, false, 70},
        {"busy clears above 280 and moves on", true, 2, true, {281}, {300}, false, 70},
        {"busy stays at 280", true, 2, true, {280}, {300}, true, 16},
        {"busy below squelch 2 never clears", true, 1, true, {}, {}, true, 16},
        {"scan off: busy clears", false, 5, true, {299}, {300}, false, 16},
        {"scan off: busy stays", false, 5, true, {280}, {300}, true, 16},
        {"scan off: free channel draws nothing", false, 0, false, {}, {}, false, 16},
    };
    for (const Case& k : cases) {
        // All rows share one controller, so everything a step reads or changes is set again. The
        // noise mark has to match the busy flag, as it would after a real change.
        c.state().scanOn = k.scanOn;
        c.state().channelNumber = 16;
        c.state().busyFlag = k.busyBefore;
        sounds.set_noise_mark(k.busyBefore ? 1 : 0);
        station.settings.squelch = k.squelch;
        random.values.assign(k.draws.begin(), k.draws.end());
        random.ranges.clear();
        // The player's counters run on through the whole table, so each row compares differences.
        // Noise starts or stops only when the busy state changes, not while it lasts.
        const int playsBefore = noise->plays;
        const int stopsBefore = noise->stops;
        step();
        EXPECT_EQ(random.ranges, k.ranges) << k.what;
        EXPECT_EQ(c.state().busyFlag, k.busyAfter) << k.what;
        EXPECT_EQ(c.state().channelNumber, k.channelAfter) << k.what;
        EXPECT_EQ(sounds.noise_mark(), k.busyAfter ? 1 : 0) << k.what;
        const bool turnedBusy = !k.busyBefore && k.busyAfter;
        const bool cleared = k.busyBefore && !k.busyAfter;
        EXPECT_EQ(noise->plays - playsBefore, turnedBusy ? 1 : 0) << k.what;
        EXPECT_EQ(noise->stops - stopsBefore, cleared ? 1 : 0) << k.what;
    }
}

TEST_F(ScanStep, ABusyChannelPlaysNoNoiseWithTheSoundsOff) {
    station.settings.otherBeeps = false;
    station.settings.squelch = 0;
    random.values = {63999};
    step();
    EXPECT_TRUE(c.state().busyFlag);
    // The mark follows the busy state even when nothing is played.
    EXPECT_EQ(sounds.noise_mark(), 1);
    EXPECT_EQ(noise->plays, 0);
}

TEST_F(ScanStep, StepsOnlyWhenMoreThanAFifteenthOfASecondHasPassed) {
    station.settings.squelch = 20;
    scan_step(c);  // the first step: long after the start
    ASSERT_EQ(c.state().channelNumber, 70);
    // 0.06 s is too short, and the refused call must not restart the wait: only then do the next
    // 0.01 s bring the total to 0.07 s and allow the step.
    clock.advance_seconds(0.06);
    scan_step(c);
    EXPECT_EQ(c.state().channelNumber, 70);
    clock.advance_seconds(0.01);
    scan_step(c);
    EXPECT_EQ(c.state().channelNumber, 16);
}

TEST_F(ScanStep, AClockSetBackDoesNotHoldTheScan) {
    station.settings.squelch = 20;
    scan_step(c);
    ASSERT_EQ(c.state().channelNumber, 70);
    // The elapsed time is now negative. Waiting for it to exceed 1/15 s again would stop the scan
    // for an hour, so the step has to run at once.
    clock.advance_seconds(-3600.0);
    scan_step(c);
    EXPECT_EQ(c.state().channelNumber, 16);
}

TEST_F(ScanStep, WithoutFavouritesTheChannelStaysAndNothingIsDrawn) {
    station.settings.favourite.fill(false);
    station.settings.squelch = 0;
    c.state().channelNumber = 6;
    for (int i = 0; i < 5; ++i)
        step();
    EXPECT_EQ(c.state().channelNumber, 6);
    // A free channel at squelch 0 would normally cause a draw; with no favourites the step ends
    // before that. It still records its time, so the next attempt waits as usual.
    EXPECT_TRUE(random.ranges.empty());
    EXPECT_DOUBLE_EQ(c.state().scanStepTime, clock.now());
}

TEST_F(ScanStep, FavouritesOnlyOnSlotsWithoutAChannelEndTheSearch) {
    station.settings.favourite.fill(false);
    for (const int slot : {24, 25, 26, 27, 28, 53, 54, 55})
        station.settings.favourite[static_cast<std::size_t>(slot - 1)] = true;
    station.settings.squelch = 20;
    for (const int channel : {6, 23, 83, 88, 117}) {
        c.state().channelNumber = channel;
        step();
        EXPECT_EQ(c.state().channelNumber, channel);
        // Slots start at 1, so 0 can mean that none was found. The search has to give up after one
        // round, or it would never return with these favourites.
        EXPECT_EQ(next_favourite_slot(c, slot_of_channel(channel)), 0) << channel;
    }
}

TEST_F(ScanStep, TheOnlyFavouriteIsFoundFromItself) {
    station.settings.favourite.fill(false);
    station.settings.favourite[kSlot16 - 1] = true;
    station.settings.squelch = 20;
    // Starting from 16 itself, the search has to come round to its own starting slot and accept
    // it.
    for (const int channel : {16, 17, 1, 88}) {
        c.state().channelNumber = channel;
        step();
        EXPECT_EQ(c.state().channelNumber, 16) << channel;
    }
}

class Scan : public RadioFixture {
  protected:
    void SetUp() override {
        RadioFixture::SetUp();
        // Written after the base set-up, so that exactly these two favourites remain.
        h.station.settings.favourite.fill(false);
        h.station.settings.favourite[kSlot16 - 1] = true;
        h.station.settings.favourite[kSlot70 - 1] = true;
        h.state().channelNumber = 16;
    }
    // The same key starts and stops the scan, so a test calls this twice to end it.
    void toggle_scan() {
        press_function(1);
        release(PICTURE_SOFT1);
    }
};

TEST_F(Scan, AlternatesBetweenTheFavouritesEveryFifteenthOfASecond) {
    h.station.settings.squelch = 16;  // never busy
    toggle_scan();
    ASSERT_TRUE(h.state().scanOn);
    std::vector<int> channels{h.state().channelNumber};
    std::vector<int> ticksBetween;
    int ticks = 0;
    for (int i = 0; i < 100; ++i) {
        h.advance(0.01);
        ++ticks;
        if (h.state().channelNumber != channels.back()) {
            channels.push_back(h.state().channelNumber);
            ticksBetween.push_back(ticks);
            ticks = 0;
        }
        EXPECT_FALSE(h.state().busyFlag);
    }
    // One second has room for about fourteen steps of 0.07 s, so ten entries leave some margin
    // while ruling out a scan that stalls.
    ASSERT_GE(channels.size(), 10u);
    for (std::size_t i = 1; i < channels.size(); ++i)
        EXPECT_EQ(channels[i], channels[i - 1] == 16 ? 70 : 16) << i;
    // Every step after the first waits for the first tick beyond 1/15 s.
    for (std::size_t i = 1; i < ticksBetween.size(); ++i)
        EXPECT_EQ(ticksBetween[i], 7) << i;
    // While scanning the channel name is not shown.
    EXPECT_EQ(h.text_at(100, 72), "");
    toggle_scan();
    const int stopped = h.state().channelNumber;
    // Long enough for about seven steps if the scan were still running.
    h.advance(0.5);
    EXPECT_EQ(h.state().channelNumber, stopped);
}

TEST_F(Scan, ABusyChannelHoldsTheScanWithItsNoise) {
    h.station.settings.squelch = 0;  // a busy channel never clears below squelch 2
    toggle_scan();
    // At squelch 0 a draw from 56001 to 63999 makes the channel busy, about one in eight, so this
    // normally ends long before the limit. The assertion after it catches the case where the limit
    // was reached.
    h.advance_until([&] { return h.state().busyFlag; }, 120.0);
    ASSERT_TRUE(h.state().busyFlag);
    const int held = h.state().channelNumber;
    EXPECT_EQ(h.noise->plays, 1);
    EXPECT_EQ(h.sounds.noise_mark(), 1);
    h.advance(2.0);
    EXPECT_EQ(h.state().channelNumber, held);
    EXPECT_EQ(h.text_at(1, 1), "Busy");
    // With the squelch raised the busy channel clears in time and the scan goes on.
    h.station.settings.squelch = 16;
    h.advance_until([&] { return !h.state().busyFlag; }, 120.0);
    ASSERT_FALSE(h.state().busyFlag);
    EXPECT_EQ(h.sounds.noise_mark(), 0);
    EXPECT_GE(h.noise->stops, 1);
    // The step that clears the channel already moves to the other favourite. 0.2 s is three times
    // 1/15 s and every step needs more than that, so a third step, which would land on the held
    // channel, does not fit.
    h.advance(0.2);
    EXPECT_NE(h.state().channelNumber, held);
}

}  // namespace
}  // namespace brelvan
