/*
 * Checks the volume, squelch, receive speaker and channel selection screens that are laid over the
 * radio's main screen. Tests open a screen by setting maskPath or through the knob and function
 * keys, send PC keys, and compare the stored setting with the text drawn. The key helpers clear
 * the drawing records first, so the text read afterwards comes from that key or later. Time
 * matters to the order of calls: the overlay screens close about four seconds after the last fresh
 * press, so a test that sets a path by hand may need to set lastKeyTime too.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "controller/radio/level_screens.h"
#include "controller/support/radio_fixture.h"

namespace brelvan {
namespace {

class LevelScreens : public RadioFixture {
  protected:
    // The caption and the value of the level bar, as drawn.
    std::string caption() { return h.text_at(20, 20); }
    // The caption and the value share one line of the screen, at y 20, so the x position alone
    // tells them apart.
    std::string value() { return h.text_at(160, 20); }
    // A key held on the PC keyboard: the first press and the keyboard's own repeats.
    void hold_key(PcKey key) {
        h.surface.clear_records();
        keys.key_down(key);
    }
    // The second argument marks the event as the keyboard's own repeat: it still changes the level
    // but does not restart the time-out.
    void repeat_key(PcKey key) {
        h.surface.clear_records();
        keys.key_down(key, true);
    }
    void release_key(PcKey key) { keys.key_up(key); }
    void type(PcKey key) {
        hold_key(key);
        release_key(key);
    }
};

struct LevelCase {
    const char* path;
    const char* caption;
    // A pointer to a member lets one loop read and write a different setting for each row.
    int StationSettings::*value;
    bool speaker;
};

const LevelCase kLevels[] = {
    {"|VOLUME", "Volume:", &StationSettings::volume, true},
    {"|SQUELCH", "SQL:", &StationSettings::squelch, false},
    {"RX", "RX SP Volume:", &StationSettings::rxSpeakerVolume, true},
};

TEST_F(LevelScreens, ArrowsAndKnobChangeTheLevelWithin0And20) {
    for (const LevelCase& level : kLevels) {
        // A reference into the live settings, so v shows what the keys change and writing v sets
        // up the next step.
        int& v = h.station.settings.*level.value;
        v = 19;
        // On the squelch row this keeps the 19 just written through v. On the other rows 5 keeps
        // the squelch above 2, where the receiver noise stays closed.
        h.station.settings.squelch = level.value == &StationSettings::squelch ? 19 : 5;
        h.state().maskPath.set(level.path);
        // The path was set without a key press, so the time-out has to be started by hand or an
        // older mark could close the screen.
        h.state().lastKeyTime = h.clock.now();
        h.tick();
        EXPECT_EQ(caption(), level.caption) << level.path;
        EXPECT_EQ(value(), "19") << level.path;
        EXPECT_EQ(h.lcd.buffer().speakerIcon, level.speaker) << level.path;
        // In mode 2 the knob sends left and right keys, which is why those must change the level
        // just as up and down do. Leaving with C has to bring back mode 1.
        EXPECT_EQ(h.state().knobMode, 2) << level.path;
        // Three presses from 19 would reach 22 without the limit; the downward run from 1 tests
        // the other end in the same way.
        for (const PcKey up : {PcKey::Up, PcKey::Right, PcKey::Up})
            type(up);
        EXPECT_EQ(v, 20) << level.path;
        EXPECT_EQ(value(), "20") << level.path;
        v = 1;
        for (const PcKey down : {PcKey::Down, PcKey::Left, PcKey::Down})
            type(down);
        EXPECT_EQ(v, 0) << level.path;
        EXPECT_EQ(value(), "0") << level.path;
        // A level beyond the scale (an edited configuration file) comes back into it.
        v = 35;
        type(PcKey::Up);
        EXPECT_EQ(v, 20) << level.path;
        type(PcKey::C);
        EXPECT_EQ(h.path(), "") << level.path;
        EXPECT_EQ(h.state().knobMode, 1) << level.path;
        EXPECT_FALSE(h.lcd.buffer().levelOverlay) << level.path;
    }
}

TEST_F(LevelScreens, KnobChainRunsVolumeSquelchChannelAndBack) {
    h.station.settings.squelch = 5;
    click_knob();
    EXPECT_EQ(h.path(), "|VOLUME");
    // The first screen is drawn by this tick, while the later ones are drawn while their key is
    // handled.
    h.tick();
    EXPECT_EQ(caption(), "Volume:");
    EXPECT_FALSE(h.has_text("SQL:"));

    type(PcKey::Enter);
    EXPECT_EQ(h.path(), "|SQUELCH");
    EXPECT_EQ(caption(), "SQL:");
    EXPECT_EQ(h.station.settings.volume, 10);  // ENT changes no level

    type(PcKey::Enter);
    EXPECT_EQ(h.path(), "|MCHANNEL");
    EXPECT_FALSE(h.lcd.buffer().levelOverlay);
    EXPECT_EQ(h.text_at(10, 10), "CHAN:");
    EXPECT_EQ(h.text_at(90, 15), "1");
    EXPECT_EQ(h.text_at(130, 15), "6");
    // "CHAN:" in the bold Arial 10 the cleared surface has selected, the digits Arial 54 bold.
    for (const auto& [x, y, size] : {std::tuple{10, 10, 10}, {90, 15, 54}, {130, 15, 54}}) {
        const DrawnText* drawn = h.surface.text_at(x, y);
        // Stops the test before the pointer is used if nothing was drawn at that place.
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->font.face, FontFace::Arial) << drawn->text;
        EXPECT_EQ(drawn->font.pointSize, size) << drawn->text;
        EXPECT_TRUE(drawn->font.bold) << drawn->text;
    }

    type(PcKey::Enter);
    EXPECT_EQ(h.path(), "");
    EXPECT_EQ(h.text_at(115, 16), "16");
}

TEST_F(LevelScreens, TimeOutCountsFromTheFirstPressOfARepeatedKey) {
    // Starting from 0 makes the final volume equal the number of key events: one press and two
    // repeats give 3.
    h.station.settings.volume = 0;
    click_knob();
    // Makes the next key down count as a fresh press, the only kind that starts the time-out.
    h.state().keyReleased = true;
    hold_key(PcKey::Up);
    h.advance(2.0);
    repeat_key(PcKey::Up);
    h.advance(1.5);
    repeat_key(PcKey::Up);
    EXPECT_EQ(h.station.settings.volume, 3);
    // Had the repeat at 3.5 seconds renewed the time, the screen would stay open until 7.5 and the
    // last check would fail.
    h.advance(0.4);  // 3.9 s after the first press
    EXPECT_EQ(h.path(), "|VOLUME");
    h.advance(0.2);
    EXPECT_EQ(h.path(), "");
    release_key(PcKey::Up);
}

TEST_F(LevelScreens, EveryFreshPressRenewsTheTimeOut) {
    for (const char* path : {"|VOLUME", "|SQUELCH", "|MCHANNEL"}) {
        h.state().maskPath.set(path);
        h.state().keyReleased = true;
        type(PcKey::Up);
        h.advance(3.0);
        type(PcKey::Down);
        // Now 6.9 seconds after the first press but only 3.9 after the second, so the screen is
        // open only because the second press renewed the time.
        h.advance(3.9);
        EXPECT_EQ(h.path(), path);
        h.advance(0.2);
        EXPECT_EQ(h.path(), "") << path;
    }
}

TEST_F(LevelScreens, RxNeitherTimesOutNorTakesSoft1) {
    h.station.settings.rxSpeakerVolume = 7;
    press_function(6);
    release(PICTURE_SOFT1);
    EXPECT_EQ(h.path(), "RX");
    EXPECT_EQ(caption(), "RX SP Volume:");
    // Far beyond the four seconds after which the volume, squelch and channel screens close.
    h.advance(30.0);
    EXPECT_EQ(h.path(), "RX");
    tap(PICTURE_SOFT1);
    EXPECT_EQ(h.path(), "RX");
    EXPECT_EQ(h.station.settings.rxSpeakerVolume, 7);
    tap(PICTURE_ENT);
    EXPECT_EQ(h.path(), "RX");
    tap(PICTURE_MENU);
    EXPECT_EQ(h.path(), "");
}

TEST_F(LevelScreens, SquelchBelow2OpensTheNoiseAndAbove2ClosesIt) {
    h.station.settings.squelch = 3;
    h.state().maskPath.set("|SQUELCH");
    h.state().lastKeyTime = h.clock.now();
    struct Step {
        PcKey key;
        int squelch;
        bool busy;
        int plays, stops;  // noise counts so far
    };
    // The rows must run in order, since 2 keeps whatever state came before it: silent on the way
    // down from 3, noisy on the way up from 1. The play and stop counts run on through the table,
    // so starting the noise again at 0 would show as a second play.
    const Step steps[] = {
        {PcKey::Down, 2, false, 0, 0},  // at 2 nothing changes
        {PcKey::Down, 1, true, 1, 0},   // the noise at once
        {PcKey::Down, 0, true, 1, 0},  {PcKey::Up, 1, true, 1, 0},
        {PcKey::Up, 2, true, 1, 0},  // at 2 the noise stays
        {PcKey::Up, 3, false, 1, 1},   {PcKey::Up, 4, false, 1, 1},
    };
    for (const Step& step : steps) {
        type(step.key);
        EXPECT_EQ(h.station.settings.squelch, step.squelch);
        EXPECT_EQ(h.state().busyFlag, step.busy) << step.squelch;
        EXPECT_EQ(h.sounds.noise_mark(), step.busy ? 1 : 0) << step.squelch;
        EXPECT_EQ(h.noise->plays, step.plays) << step.squelch;
        EXPECT_EQ(h.noise->stops, step.stops) << step.squelch;
    }
    // Three steps down from the 4 left by the table reach 1, which opens the noise again before
    // the screen is left.
    type(PcKey::Down);
    type(PcKey::Down);
    type(PcKey::Down);
    ASSERT_EQ(h.station.settings.squelch, 1);
    type(PcKey::C);
    EXPECT_EQ(h.path(), "");
    EXPECT_EQ(h.text_at(1, 1), "Busy");
    // With the scan off a busy channel below squelch 2 never clears.
    h.advance(5.0);
    EXPECT_TRUE(h.state().busyFlag);
}

TEST_F(LevelScreens, ChannelSelectionStepsTheSelectableChannels) {
    struct Case {
        int from;
        PcKey key;
        int to;
    };
    // The steps follow the list of selectable channels, not plain numbers: 23 is followed by 60
    // and 83 by 87, and the ends join, so 88 goes up to 1 and 1 goes down to 88.
    const Case cases[] = {
        {23, PcKey::Up, 60}, {23, PcKey::Right, 60}, {60, PcKey::Down, 23},  {60, PcKey::Left, 23},
        {88, PcKey::Up, 1},  {1, PcKey::Down, 88},   {87, PcKey::Right, 88}, {83, PcKey::Up, 87},
    };
    for (const Case& c : cases) {
        h.state().maskPath.set("|MCHANNEL");
        h.state().channelNumber = c.from;
        type(c.key);
        EXPECT_EQ(h.state().channelNumber, c.to) << c.from;
        EXPECT_EQ(h.station.settings.lastChannelSlot, slot_of_channel(c.to)) << c.from;
        // Each digit is drawn at its own place, so channel 1 has to appear as 0 and 1.
        const std::string digits = (c.to < 10 ? "0" : "") + std::to_string(c.to);
        EXPECT_EQ(h.text_at(90, 15), digits.substr(0, 1)) << c.from;
        EXPECT_EQ(h.text_at(130, 15), digits.substr(1, 1)) << c.from;
        EXPECT_EQ(h.path(), "|MCHANNEL");
    }
    // The loop left the channel screen open, so one step up from 15 arrives at 16, and that
    // arrival must turn high power back on.
    h.station.settings.ch16HighPower = false;
    h.state().channelNumber = 15;
    type(PcKey::Up);
    EXPECT_TRUE(h.station.settings.ch16HighPower);
    type(PcKey::C);
    EXPECT_EQ(h.path(), "");
    EXPECT_EQ(h.text_at(115, 16), "16");
}

}  // namespace
}  // namespace brelvan
