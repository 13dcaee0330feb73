#include <gtest/gtest.h>

#include <QColor>

#include <algorithm>
#include <string>
#include <vector>

#include "controller/controller.h"
#include "controller/main_screen.h"
#include "controller/support/headless_controller.h"

namespace brelvan {
namespace {

class MainScreen : public ::testing::Test {
  protected:
    void SetUp() override { h.activate(); }

    // One keyless pass of the main screen with the current values.
    void draw() { h.tick(); }

    // The text at (x, y) of the last drawing; "" when none.
    std::string at(int x, int y) { return h.text_at(x, y); }

    void set_time(int hour, int minute, int millisecond) {
        DateTimeParts parts = decode_date_time(h.clock.now());
        parts.hour = hour;
        parts.minute = minute;
        parts.second = 0;
        parts.millisecond = millisecond;
        h.clock.set(encode_date_time(parts));
    }

    HeadlessController h;
};

TEST_F(MainScreen, StatusLineShowsPowerGroupDuplexAndStar) {
    struct Case {
        int group;
        int channel;
        bool highPower, ch16HighPower;
        const char *power, *group_name;
        bool dup, star;
    };
    const Case cases[] = {
        {GROUP_DSC, 6, true, false, "25W", "DSC", false, true},
        {GROUP_DSC, 6, false, true, "1W", "DSC", false, true},
        {GROUP_DSC, 15, true, true, "1W", "DSC", false, true},    // a low-power channel
        {GROUP_INT, 16, false, true, "25W", "INT", false, true},  // CH16 high power
        {GROUP_INT, 16, false, false, "1W", "INT", false, true},
        {GROUP_DSC, 1, true, true, "25W", "DSC", true, true},
        {GROUP_ATIS, 9, true, false, "25W", "ATIS", false, true},
        {GROUP_ATIS, 16, false, true, "1W", "ATIS", false, true},  // no CH16 rule in ATIS
        {GROUP_ATIS, 16, true, true, "1W", "ATIS", false, true},   // flag 2 is never 25 W
        {GROUP_ATIS, 1, true, true, "25W", "ATIS", true, true},
        {GROUP_DSC, 99, true, true, "1W", "DSC", false, false},  // no slot: nothing of it
    };
    for (const Case& c : cases) {
        h.station.settings.channelGroup = c.group;
        h.station.settings.highPower = c.highPower;
        h.station.settings.ch16HighPower = c.ch16HighPower;
        h.state().channelNumber = c.channel;
        draw();
        const std::string label = std::string(c.group_name) + " " + std::to_string(c.channel);
        EXPECT_EQ(at(38, 1), c.power) << label;
        EXPECT_EQ(at(72, 1), c.group_name) << label;
        EXPECT_EQ(at(110, 1), c.dup ? "DUP" : "") << label;
        EXPECT_EQ(at(138, 1), c.star ? "\xEA" : "") << label;
    }
    const DrawnText* power = h.surface.text_at(38, 1);
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->font.face, FontFace::Fixedsys);
    EXPECT_TRUE(power->font.bold);
}

// The star of a favourite channel stays clear of the unread envelope beside it (x 148 on),
// and the band's star stands in the middle of its key.
TEST_F(MainScreen, TheStarsFitBesideTheEnvelopeAndIntoTheirKey) {
    h.state().channelNumber = 6;
    h.station.otherRxLog = empty_call_log(true);
    draw();
    QImage picture = h.image();
    int starInk = 0, beyond = 0;
    for (int y = 1; y < 16; ++y) {
        for (int x = 130; x < kLcdWidth; ++x) {
            const bool ink = picture.pixelColor(x, y) == QColor(0, 0, 0);
            starInk += ink;
            beyond += ink && x >= 148;
        }
    }
    EXPECT_GT(starInk, 20);
    EXPECT_EQ(beyond, 0) << "the star runs into the envelope";

    h.state().mainBandPage = 8;  // INCM, AQUA, star, NAME
    draw();
    picture = h.image();
    int left = kLcdWidth, right = -1;
    for (int y = 88; y < 104; ++y) {
        for (int x = 100; x < 142; ++x) {
            if (picture.pixelColor(x, y) != QColor(255, 255, 0)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    ASSERT_GE(right, left) << "no star on its key";
    EXPECT_NEAR((left + right) / 2.0, 88 + 34, 1.5);
}

TEST_F(MainScreen, BusyAndStarFollowTheirFlags) {
    h.state().channelNumber = 6;
    h.station.settings.favourite[5] = false;
    draw();
    EXPECT_EQ(at(1, 1), "");
    EXPECT_EQ(at(138, 1), "");
    h.state().busyFlag = true;
    h.station.settings.favourite[5] = true;
    draw();
    EXPECT_EQ(at(1, 1), "Busy");
    const DrawnText* star = h.surface.text_at(138, 1);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->font.pointSize, 11);
    EXPECT_FALSE(star->font.bold);
}

TEST_F(MainScreen, WatchCallAndChannelName) {
    h.state().channelNumber = 16;
    draw();
    EXPECT_EQ(at(0, 28), "");
    EXPECT_EQ(at(72, 14), "");
    EXPECT_EQ(at(100, 72), "CALLING     ");
    EXPECT_EQ(at(115, 16), "16");

    h.station.settings.watchOn = true;
    h.state().callChannel = true;
    for (int mode : {0, 1}) {
        h.station.settings.watchMode = mode;
        h.station.settings.channelGroup = GROUP_DSC;
        draw();
        EXPECT_EQ(at(0, 28), mode == 1 ? "TRI 16" : "DUAL 16");
        h.station.settings.channelGroup = GROUP_ATIS;
        draw();
        EXPECT_EQ(at(0, 28), mode == 1 ? "TRI 10" : "DUAL 10");
    }
    EXPECT_EQ(at(72, 14), "CALL");

    h.state().scanOn = true;
    draw();
    EXPECT_EQ(at(100, 72), "");
    h.state().scanOn = false;
    h.state().channelNumber = 117;  // intership channel 17: slot 69 has no name
    draw();
    EXPECT_EQ(at(100, 72), "");
    EXPECT_EQ(at(115, 16), "17");
}

TEST_F(MainScreen, PositionAndTime) {
    draw();
    EXPECT_EQ(at(0, 40), "NO POSITION");
    EXPECT_EQ(at(0, 52), "NO TIME");
    EXPECT_EQ(at(6, 64), "");

    PositionRecord& p = h.station.ownPosition;
    p.hour = 9;
    p.minute = 5;
    p.latitude = 5412;
    p.latitudeFraction = 3456;
    p.latitudeHemisphere = "N";
    p.longitude = 735;
    p.longitudeFraction = 12;
    p.longitudeHemisphere = "E";
    h.station.settings.utcOffset = 130;  // only with GPS
    draw();
    EXPECT_EQ(at(6, 40),
              "54\xB0"
              "12.3456N");
    EXPECT_EQ(at(0, 52),
              "007\xB0"
              "35.0012E");
    EXPECT_EQ(at(6, 64), "09:05");
    EXPECT_EQ(at(58, 64), "MNL");
    EXPECT_FALSE(h.has_text("NO POSITION"));

    // A time without latitude or longitude (below 0): no invented position, the time stays.
    for (int* coordinate : {&p.latitude, &p.longitude}) {
        const int kept = *coordinate;
        *coordinate = -1;
        draw();
        EXPECT_EQ(at(0, 40), "NO POSITION");
        EXPECT_EQ(at(6, 40), "");
        EXPECT_EQ(at(0, 52), "");
        EXPECT_EQ(at(6, 64), "09:05");
        *coordinate = kept;
    }
}

TEST_F(MainScreen, GpsTimeShowsLocalWithAnOffsetAndWithoutLabelOtherwise) {
    h.station.settings.gpsPresent = true;
    h.station.settings.utcDifference = -1;
    set_time(0, 15, 0);  // the GPS stamps 23:15 UTC
    h.station.settings.utcOffset = 130;
    draw();
    EXPECT_EQ(h.station.ownPosition.hour, 23);
    EXPECT_EQ(at(6, 64), "00:45");
    EXPECT_EQ(at(58, 64), "LOCAL");
    EXPECT_NE(at(6, 40), "");  // the GPS has drawn a position

    h.station.settings.utcOffset = 0;
    draw();
    EXPECT_EQ(at(6, 64), "23:15");
    EXPECT_EQ(at(58, 64), "");
}

TEST(LocalTime, AddsTheOffsetAndWrapsRoundTheDay) {
    struct Case {
        int hour, minute, offset;
        const char* text;
    };
    const Case cases[] = {
        {23, 15, 130, "00:45"}, {9, 5, 200, "11:05"},    {0, 10, -530, "18:40"},
        {23, 45, 30, "00:15"},  {5, 0, -30, "04:30"},    {12, 0, -1200, "00:00"},
        {0, 0, 1400, "14:00"},  {23, 59, 2359, "23:58"}, {6, 7, -99999, "13:28"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(local_time_text(c.hour, c.minute, c.offset), c.text)
            << c.hour << ":" << c.minute << " " << c.offset;
    }
}

TEST_F(MainScreen, UnreadEnvelopeBlinksInTheSecondHalfOfEverySecond) {
    const std::vector<Point> envelope{{148, 3}, {148, 12}, {162, 12}, {162, 3},
                                      {148, 3}, {156, 8},  {162, 3}};
    auto envelope_drawn = [&] {
        for (const DrawnLine& line : h.surface.lines()) {
            if (line.points.size() != envelope.size()) continue;
            bool same = true;
            for (std::size_t i = 0; i < envelope.size(); ++i) {
                same =
                    same && line.points[i].x == envelope[i].x && line.points[i].y == envelope[i].y;
            }
            if (same) return true;
        }
        return false;
    };
    struct Case {
        bool otherUnread, distressUnread;
        int millisecond;
        bool shown;
    };
    const Case cases[] = {
        {false, false, 700, false}, {true, false, 499, false}, {true, false, 500, true},
        {true, false, 999, true},   {false, true, 0, false},   {false, true, 650, true},
    };
    auto unread_call = [] {
        CallLogEntry entry;
        entry.call.sender = "244000111";
        entry.read = 0;
        return entry;
    };
    for (const Case& c : cases) {
        h.station.otherRxLog = empty_call_log(true);
        h.station.distressRxLog = empty_call_log(true);
        if (c.otherUnread) h.station.otherRxLog[49] = unread_call();
        if (c.distressUnread) h.station.distressRxLog[0] = unread_call();
        set_time(10, 0, c.millisecond);
        draw();
        EXPECT_EQ(envelope_drawn(), c.shown)
            << c.otherUnread << c.distressUnread << " at ms " << c.millisecond;
    }

    // An unused entry whose read byte is 0 (a damaged log file) is no unread call.
    h.station.otherRxLog = empty_call_log(true);
    h.station.distressRxLog = empty_call_log(true);
    h.station.otherRxLog[5].read = 0;
    h.station.otherRxLog[6].call.sender = "244000111";
    h.station.otherRxLog[6].read = 1;
    set_time(10, 0, 750);
    draw();
    EXPECT_FALSE(envelope_drawn());
}

// Labels of the soft-key band: each centred in its key, drawn inverse.
std::vector<std::string> band_labels(const HeadlessController& h) {
    std::vector<std::string> labels;
    for (int i = 0; i < 4; ++i) {
        const int x0 = 44 * i;
        std::string label;
        for (const DrawnText& t : h.texts()) {
            if (t.y == 88 && t.x >= x0 + 12 && t.x < x0 + 54) {
                EXPECT_TRUE(t.inverse) << t.text;
                label = t.text;
            }
        }
        labels.push_back(label);
    }
    return labels;
}

TEST_F(MainScreen, SoftKeyBandShowsFourFunctionsFromThePage) {
    struct Case {
        int version, page;
        std::vector<std::string> labels;
    };
    const std::string star = "\xEA";
    const Case cases[] = {
        {6, 1, {"SCAN", "DW", "HI/LO", "CHAN"}}, {6, 3, {"HI/LO", "CHAN", "PA", "RX"}},
        {5, 8, {"INCM", "AQUA", star, "NAME"}},  {4, 12, {"BKLT", "LOG", "SCAN", "DW"}},
        {2, 1, {"SCAN", "DW", "HI/LO", "CHAN"}}, {1, 7, {"NAME", "BKLT", "LOG", "SCAN"}},
        {3, 9, {"LOG", "SCAN", "DW", "HI/LO"}},  {2, 13, {"CHAN", "AQUA", star, "NAME"}},
    };
    for (const Case& c : cases) {
        h.station.settings.controllerVersion = c.version;
        h.state().mainBandPage = c.page;
        draw();
        EXPECT_EQ(band_labels(h), c.labels) << "version " << c.version << " page " << c.page << "\n"
                                            << h.dump();
    }
}

TEST_F(MainScreen, SoftKeyLabelsAreCentredAndRxCarriesTheSmallSpeaker) {
    h.state().mainBandPage = 3;  // HI/LO, CHAN, PA, RX
    draw();
    const DrawnText* pa = h.find_text("PA");
    ASSERT_NE(pa, nullptr);
    EXPECT_EQ(pa->x, 88 + 34 - pa->width / 2);
    EXPECT_EQ(pa->font.face, FontFace::Arial);
    EXPECT_EQ(pa->font.pointSize, 10);
    EXPECT_EQ(h.text_at(132 + 18, 88), "RX");
    bool speaker = false;
    for (const DrawnPicture& picture : h.surface.pictures()) {
        speaker = speaker || (picture.name == "Lautspecher_Menue_Image" &&
                              picture.rect == Rect{170, 88, 182, 102});
    }
    EXPECT_TRUE(speaker);
    // The speaker shows on the black key in the label's colour.
    QImage picture = h.image();
    int speakerInk = 0;
    for (int y = 88; y < 102; ++y) {
        for (int x = 170; x < 182; ++x)
            speakerInk += picture.pixelColor(x, y) == QColor(255, 255, 0);
    }
    EXPECT_GT(speakerInk, 12) << "the small speaker is not seen";
    // The band keys are black and the surface is back in normal colours afterwards.
    EXPECT_EQ(h.image().pixelColor(13, 103), QColor(0, 0, 0));
    EXPECT_EQ(h.surface.brush_colour(), h.lcd.background());
    EXPECT_EQ(h.surface.font().colour, kBlack);
}

TEST_F(MainScreen, LeftAndRightPageThroughThirteenFunctionsInEveryVersion) {
    for (int version : {2, 6}) {
        h.station.settings.controllerVersion = version;
        h.state().mainBandPage = 1;
        h.press(KEY_LEFT);
        EXPECT_EQ(h.state().mainBandPage, 13) << version;
        h.press(KEY_RIGHT);
        EXPECT_EQ(h.state().mainBandPage, 1) << version;
        for (int i = 0; i < 12; ++i)
            h.press(KEY_RIGHT);
        EXPECT_EQ(h.state().mainBandPage, 13) << version;
        h.press(KEY_RIGHT);
        EXPECT_EQ(h.state().mainBandPage, 1) << version;
    }
}

TEST_F(MainScreen, SoftKeysSwitchScanAndWatchOnlyInTheM423Family) {
    struct Case {
        int version, page;
        char key;
        bool scan, watch;
    };
    const Case cases[] = {
        {6, 1, KEY_SOFT1, true, false},   {6, 1, KEY_SOFT2, false, true},
        {4, 13, KEY_SOFT2, true, false},  {5, 12, KEY_SOFT4, false, true},
        {6, 3, KEY_SOFT1, false, false},  // HI/LO
        {1, 1, KEY_SOFT1, false, false},  {2, 1, KEY_SOFT2, false, false},
        {3, 13, KEY_SOFT2, false, false},
    };
    for (const Case& c : cases) {
        h.station.settings.controllerVersion = c.version;
        h.state().mainBandPage = c.page;
        h.state().scanOn = false;
        h.station.settings.watchOn = false;
        h.press(c.key);
        EXPECT_EQ(h.state().scanOn, c.scan) << c.version << " page " << c.page;
        EXPECT_EQ(h.station.settings.watchOn, c.watch) << c.version << " page " << c.page;
        EXPECT_EQ(h.path(), "");
    }
}

TEST_F(MainScreen, EveryPassSelectsTheKnobAndDropsTheLevelOverlay) {
    h.state().knobMode = 2;
    h.lcd.buffer().levelOverlay = true;
    h.lcd.buffer().bigChannel = false;
    draw();
    EXPECT_EQ(h.state().knobMode, 1);
    EXPECT_FALSE(h.lcd.buffer().levelOverlay);
    EXPECT_TRUE(h.lcd.buffer().bigChannel);
}

// The radio rules behind the keys are called at their places.
void mark_up(Controller& c) {
    c.state().channelNumber = 1;
}
void mark_down(Controller& c) {
    c.state().channelNumber = 2;
}
void mark_menu(Controller& c) {
    c.path().set("M");
}
void mark_hold(Controller& c) {
    c.state().ch16KeyState = 2;
}
void mark_scan(Controller& c) {
    c.state().busyFlag = !c.state().busyFlag;
}
void mark_chan(Controller& c) {
    c.state().channelNumber = 4;
}

MainScreenRules marked_rules() {
    MainScreenRules rules = standard_catalogue().mainScreen;
    rules.channelStepUp = mark_up;
    rules.channelStepDown = mark_down;
    rules.menuKey = mark_menu;
    rules.ch16HoldRules = mark_hold;
    rules.scanStep = mark_scan;
    rules.softKeyFunctions[3] = mark_chan;
    return rules;
}

class MainScreenRulesCalled : public ::testing::Test {
  protected:
    void SetUp() override { h.activate(); }
    Catalogue catalogue{standard_catalogue().blocks, marked_rules()};
    HeadlessController h{catalogue};
};

TEST_F(MainScreenRulesCalled, KeysReachTheirRules) {
    const bool busy = h.state().busyFlag;
    h.tick();
    EXPECT_NE(h.state().busyFlag, busy);  // the scan step runs on every pass

    h.press(KEY_UP);
    EXPECT_EQ(h.state().channelNumber, 1);
    h.press(KEY_DOWN);
    EXPECT_EQ(h.state().channelNumber, 2);

    h.state().ch16KeyState = 1;
    h.tick();
    EXPECT_EQ(h.state().ch16KeyState, 2);

    h.state().mainBandPage = 2;
    h.press(KEY_SOFT3);  // function 4, CHAN
    EXPECT_EQ(h.state().channelNumber, 4);

    h.controller.path().clear();
    h.press(KEY_MENU);
    EXPECT_EQ(h.path(), "M");
}

}  // namespace
}  // namespace brelvan
