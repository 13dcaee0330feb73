/*
 * Puts the controller's main screen on a headless controller, runs a pass with a tick or a key
 * press, and compares what was drawn by exact position, font, picture or pixel colour. Most tests
 * share one fixture, whose settings, state and clock stay as they were left from one pass to the
 * next, so the loops over cases set again the inputs they vary. Two later groups build the
 * controller from a Catalogue of their own: one with a short block list ending in a probe, the
 * other with replaced rules that leave marks. They test what a key sets in motion, where the tests
 * before them mostly check the drawing.
 */
#include <gtest/gtest.h>

#include <QColor>

#include <algorithm>
#include <string>
#include <vector>

#include "common/channel_table_rows.h"
#include "controller/controller.h"
#include "controller/main_screen.h"
#include "controller/support/headless_controller.h"

namespace brelvan {
namespace {

// GoogleTest builds a new fixture for each test, so changed settings do not leak from one test
// into another; within a test they last from draw to draw.
class MainScreen : public ::testing::Test {
  protected:
    void SetUp() override { h.activate(); }

    // One keyless pass of the main screen with the current values.
    void draw() { h.tick(); }

    // The text at (x, y) of the last drawing; "" when none.
    std::string at(int x, int y) { return h.text_at(x, y); }

    // A position of 54°12.3456'N 7°35.0012'E taken at hour:minute, and its two rows.
    static constexpr const char* kKnownLatitude =
        "54\xB0"
        "12.3456N";
    // The literal is split behind \xB0 because a hex escape takes in all hex digits that follow:
    // "\xB035" would be read as one character code that is too large.
    static constexpr const char* kKnownLongitude =
        "007\xB0"
        "35.0012E";
    // A coordinate holds degrees times 100 plus whole minutes, and the fraction counts
    // ten-thousandths of a minute. So 735 with fraction 12 is 7° 35.0012', and the drawing has to
    // pad both the degrees (007) and the fraction (0012).
    static PositionRecord position_at(int hour, int minute) {
        PositionRecord p;
        p.hour = hour;
        p.minute = minute;
        p.latitude = 5412;
        p.latitudeFraction = 3456;
        p.latitudeHemisphere = "N";
        p.longitude = 735;
        p.longitudeFraction = 12;
        p.longitudeHemisphere = "E";
        return p;
    }

    // Keeps the clock's date and replaces only the time of day. Seconds are set to 0, so the
    // millisecond passed in alone gives the place within the second.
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
    // Channel 16 in INT follows ch16HighPower and not highPower: with highPower off and the CH16
    // flag on it shows 25W. On channel 15 both flags are on and the power is still 1W, because the
    // channel itself does not permit more.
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
    // The last case, channel 99, still draws a power text at (38, 1), so its font can be read from
    // that pass.
    const DrawnText* power = h.surface.text_at(38, 1);
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->font.face, FontFace::Fixedsys);
    EXPECT_TRUE(power->font.bold);
}

// Every selectable channel in every group, with HI/LO on and off: the status line's power and
// duplex mark, the name and the big number as the channel table gives them. (CH16's own
// high-power rule is left out here: ch16HighPower is off.)
TEST_F(MainScreen, EveryChannelShowsItsTableFlagsInEveryGroup) {
    h.station.settings.ch16HighPower = false;
    for (const test::ItuSlot& slot : test::itu_slots()) {
        // A slot with channel number 0 cannot be selected and gives no case.
        if (slot.channel == 0) continue;
        for (const int group : {GROUP_INT, GROUP_DSC, GROUP_ATIS}) {
            // INT and DSC share one pair of table flags, while ATIS has a pair of its own.
            const bool atis = group == GROUP_ATIS;
            const bool duplex = (atis ? slot.duplexAtis : slot.duplexIntDsc) == 1;
            // Compared with 1 and not merely tested for non-zero, because a flag may also be 2,
            // which does not give 25 W.
            const bool tableHighPower = (atis ? slot.highPowerAtis : slot.highPowerIntDsc) == 1;
            for (const bool highPower : {true, false}) {
                SCOPED_TRACE("channel " + std::to_string(slot.channel) + " group " +
                             std::to_string(group) + (highPower ? " HI" : " LO"));
                h.station.settings.channelGroup = group;
                h.station.settings.highPower = highPower;
                h.state().channelNumber = slot.channel;
                draw();
                // Both the HI setting and the table's flag are needed for 25W; either one alone
                // leaves 1W.
                EXPECT_EQ(at(38, 1), highPower && tableHighPower ? "25W" : "1W");
                EXPECT_EQ(at(110, 1), duplex ? "DUP" : "");
                EXPECT_EQ(at(100, 72), slot.name);
                // The big number has at least two digits: channel 6 is expected as "06", channel
                // 10 as "10".
                EXPECT_EQ(at(115, 16),
                          (slot.channel < 10 ? "0" : "") + std::to_string(slot.channel));
            }
        }
    }
}

// Each text of the main screen in its font: the status line in bold Fixedsys 4, the rows
// below in Fixedsys 12, the star in its glyph font at 11, the channel number in Arial 38,
// the band in Arial 10 and the band arrows in the glyph font at 8.
TEST_F(MainScreen, EveryTextInItsFont) {
    // These settings bring all the optional texts into one pass: Busy, CALL, the watch line, DUP,
    // the star and a position with its time and label.
    h.state().busyFlag = true;
    h.state().callChannel = true;
    h.state().channelNumber = 1;  // duplex, favourite
    h.state().mainBandPage = 1;
    h.station.settings.watchOn = true;
    h.station.ownPosition = position_at(9, 5);
    draw();
    struct Text {
        int x, y;
        FontFace face;
        int pointSize;
        bool bold;
    };
    const Text texts[] = {
        {1, 1, FontFace::Fixedsys, 4, true},        // Busy
        {38, 1, FontFace::Fixedsys, 4, true},       // 25W
        {72, 1, FontFace::Fixedsys, 4, true},       // DSC
        {110, 1, FontFace::Fixedsys, 4, true},      // DUP
        {138, 1, FontFace::Wingdings2, 11, false},  // star
        {0, 28, FontFace::Fixedsys, 12, false},     // DUAL 16
        {6, 40, FontFace::Fixedsys, 12, false},     // latitude
        {0, 52, FontFace::Fixedsys, 12, false},     // longitude
        {6, 64, FontFace::Fixedsys, 12, false},     // time
        {58, 64, FontFace::Fixedsys, 12, false},    // MNL
        {72, 14, FontFace::Fixedsys, 12, false},    // CALL
        {100, 72, FontFace::Fixedsys, 12, false},   // name
        {115, 16, FontFace::Arial, 38, true},       // channel number
        {1, 90, FontFace::Wingdings3, 8, false},    // band arrows
        {187, 90, FontFace::Wingdings3, 8, false},
    };
    // Looked up by position, so a text that moves by one pixel fails here with a dump of the
    // screen, before its font is compared.
    for (const Text& t : texts) {
        const DrawnText* drawn = h.surface.text_at(t.x, t.y);
        ASSERT_NE(drawn, nullptr) << t.x << "," << t.y << "\n" << h.dump();
        EXPECT_EQ(drawn->font.face, t.face) << drawn->text;
        EXPECT_EQ(drawn->font.pointSize, t.pointSize) << drawn->text;
        EXPECT_EQ(drawn->font.bold, t.bold) << drawn->text;
        // Inverse drawing belongs to the key labels of the band; the arrows at its two ends, at y
        // 90, are drawn normally.
        EXPECT_FALSE(drawn->inverse) << drawn->text;
    }
    // These are found by their text, because a centred label's x depends on how wide the text
    // turns out.
    for (const char* label : {"SCAN", "DW", "HI/LO", "CHAN"}) {
        const DrawnText* drawn = h.find_text(label);
        ASSERT_NE(drawn, nullptr) << label;
        EXPECT_EQ(drawn->font.face, FontFace::Arial) << label;
        EXPECT_EQ(drawn->font.pointSize, 10) << label;
    }
}

// The star of a favourite channel stays clear of the unread envelope beside it (x 148 on),
// and the band's star stands in the middle of its key.
TEST_F(MainScreen, TheStarsFitBesideTheEnvelopeAndIntoTheirKey) {
    h.state().channelNumber = 6;
    // With this log empty, no unread call in it puts an envelope on the picture, so that ink from
    // x 148 on counts against the star.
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
    // The lower bound keeps the test from passing on a missing star, which would have no ink
    // beyond x 148 either.
    EXPECT_GT(starInk, 20);
    EXPECT_EQ(beyond, 0) << "the star runs into the envelope";

    h.state().mainBandPage = 8;  // INCM, AQUA, star, NAME
    draw();
    picture = h.image();
    // The two ends start crossed over. If no yellow pixel is found, right stays at -1, below left,
    // and the ASSERT below stops the test before a middle is worked out.
    int left = kLcdWidth, right = -1;
    for (int y = 88; y < 104; ++y) {
        // The third key starts from x 88; columns 100 to 141 are 88 + 12 to 88 + 53, the same span
        // band_labels() searches for a label.
        for (int x = 100; x < 142; ++x) {
            if (picture.pixelColor(x, y) != QColor(255, 255, 0)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    ASSERT_GE(right, left) << "no star on its key";
    // The key's middle is 88 + 34 = 122. A star with ink from 117 to 128 has its middle at 122.5
    // and passes; the margin allows for the glyph's uneven edges.
    EXPECT_NEAR((left + right) / 2.0, 88 + 34, 1.5);
}

TEST_F(MainScreen, BusyAndStarFollowTheirFlags) {
    h.state().channelNumber = 6;
    // The favourite flags count from 0, so channel 6 has index 5.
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
    // The name is drawn with its trailing blanks, here filled up to twelve characters, so the
    // comparison has to contain them.
    EXPECT_EQ(at(100, 72), "CALLING     ");
    EXPECT_EQ(at(115, 16), "16");

    h.station.settings.watchOn = true;
    h.state().callChannel = true;
    // The mode chooses the word, 0 for DUAL and 1 for TRI, and the group chooses the number behind
    // it, 16 in DSC and 10 in ATIS. The two are independent, hence all four combinations.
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

    // While the scan runs, the name's place stays empty although channel 16 has a name.
    h.state().scanOn = true;
    draw();
    EXPECT_EQ(at(100, 72), "");
    h.state().scanOn = false;
    h.state().channelNumber = 117;  // intership channel 17: slot 69 has no name
    draw();
    EXPECT_EQ(at(100, 72), "");
    // The big number leaves out the hundred: 117 is shown as 17.
    EXPECT_EQ(at(115, 16), "17");
}

TEST_F(MainScreen, PositionAndTime) {
    draw();
    // The "NO POSITION" text starts at x 0 and a latitude at x 6, so the place that is filled
    // already tells which of the two was drawn.
    EXPECT_EQ(at(0, 40), "NO POSITION");
    EXPECT_EQ(at(0, 52), "NO TIME");
    EXPECT_EQ(at(6, 64), "");

    h.station.ownPosition = position_at(9, 5);
    // 130 means one hour and thirty minutes. Were it applied here, the time below would read 10:35
    // instead of 09:05.
    h.station.settings.utcOffset = 130;  // only with GPS
    draw();
    EXPECT_EQ(at(6, 40), kKnownLatitude);
    EXPECT_EQ(at(0, 52), kKnownLongitude);
    EXPECT_EQ(at(6, 64), "09:05");
    EXPECT_EQ(at(58, 64), "MNL");
    EXPECT_FALSE(h.has_text("NO POSITION"));

    // A time without latitude or longitude (below 0): no invented position, the time stays.
    PositionRecord& p = h.station.ownPosition;
    // One coordinate at a time is made invalid and then restored, so the second round shows that a
    // missing longitude alone is enough, with the latitude valid again.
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

// Only an hour below 0 means "no position": hour 0 is a position taken between 00:00 and
// 00:59 UTC. With a GPS the hour is the clock's UTC hour (here the local time is one hour
// ahead), so 01:07 on the clock gives hour 0 and 00:07 gives hour 23.
TEST_F(MainScreen, PositionIsKnownFromHourZeroToTwentyThreeWithAndWithoutGps) {
    struct Case {
        bool gps;
        int hour;
        int utcOffset;
        const char* time;  // nullptr: no position
        const char* label;
    };
    // The last case goes past midnight: 23:07 UTC plus 1 h 30 min is 00:37, labelled LOCAL. The
    // same offset without a GPS leaves the time as it was stamped and the label at MNL.
    const Case cases[] = {
        {false, -1, 0, nullptr, nullptr}, {false, 0, 0, "00:07", "MNL"},
        {false, 23, 0, "23:07", "MNL"},   {false, 0, 130, "00:07", "MNL"},
        {true, 0, 0, "00:07", ""},        {true, 23, 0, "23:07", ""},
        {true, 0, 130, "01:37", "LOCAL"}, {true, 23, 130, "00:37", "LOCAL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gps ? "GPS" : "no GPS") + " hour " + std::to_string(c.hour) +
                     " offset " + std::to_string(c.utcOffset));
        StationSettings& s = h.station.settings;
        s.gpsPresent = c.gps;
        // Sets the clock's local time one hour ahead of UTC, which is what the hour + 1 below
        // makes up for.
        h.clock.set_utc_offset_minutes(60);
        s.utcOffset = c.utcOffset;
        // Without a position yet the GPS draws one.
        h.station.ownPosition = c.gps ? PositionRecord{} : position_at(c.hour, 7);
        // The modulo brings hour 23 round to 0 on the local clock. For the case without a
        // position, -1 + 1 gives hour 0, which is also a valid time to set.
        set_time((c.hour + 1) % 24, 7, 0);
        draw();
        if (c.time == nullptr) {
            EXPECT_EQ(at(0, 40), "NO POSITION");
            EXPECT_EQ(at(0, 52), "NO TIME");
            EXPECT_EQ(at(6, 40), "");
            EXPECT_EQ(at(6, 64), "");
            continue;
        }
        // With a GPS the record began empty, so this hour can only have been stamped during the
        // pass.
        EXPECT_EQ(h.station.ownPosition.hour, c.hour);
        EXPECT_FALSE(h.has_text("NO POSITION"));
        EXPECT_FALSE(h.has_text("NO TIME"));
        if (c.gps) {
            // The GPS chooses its own position, so only the start of the text can be checked: 54
            // degrees with any minutes, or 55 degrees with 00 whole minutes.
            const std::string latitude = at(6, 40);  // inside the sea area
            EXPECT_TRUE(latitude.starts_with("54\xB0") || latitude.starts_with("55\xB0"
                                                                               "00."))
                << latitude;
        } else {
            EXPECT_EQ(at(6, 40), kKnownLatitude);
            EXPECT_EQ(at(0, 52), kKnownLongitude);
        }
        EXPECT_EQ(at(6, 64), c.time);
        EXPECT_EQ(at(58, 64), c.label);
    }
}

TEST_F(MainScreen, GpsTimeShowsLocalWithAnOffsetAndWithoutLabelOtherwise) {
    h.station.settings.gpsPresent = true;
    h.clock.set_utc_offset_minutes(60);
    set_time(0, 15, 0);  // the GPS stamps 23:15 UTC
    h.station.settings.utcOffset = 130;
    draw();
    // The record keeps the UTC hour. The offset is added only for display: 23:15 plus 1 h 30 min
    // gives the 00:45 below.
    EXPECT_EQ(h.station.ownPosition.hour, 23);
    EXPECT_EQ(at(6, 64), "00:45");
    EXPECT_EQ(at(58, 64), "LOCAL");
    EXPECT_NE(at(6, 40), "");  // the GPS has drawn a position

    // With offset 0 the same record is shown as UTC and the label goes away, so LOCAL must not
    // stay behind from the pass before.
    h.station.settings.utcOffset = 0;
    draw();
    EXPECT_EQ(at(6, 64), "23:15");
    EXPECT_EQ(at(58, 64), "");
}

// The offset is a signed number made of hours times 100 plus minutes, so -530 is 5 h 30 min back
// and takes 00:10 to 18:40 of the day before.
TEST(LocalTime, AddsTheOffsetAndWrapsRoundTheDay) {
    struct Case {
        int hour, minute, offset;
        const char* text;
    };
    // The result must stay within the day even for an absurd offset. -99999 is 999 h 99 min back,
    // or 60039 minutes; 06:07 is minute 367, and 367 - 60039 + 42 * 1440 = 808, which is 13:28.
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
    // One unbroken line: round the rectangle and back to its first corner, then down to the fold
    // at (156, 8) and up to the other top corner.
    const std::vector<Point> envelope{{148, 3}, {148, 12}, {162, 12}, {162, 3},
                                      {148, 3}, {156, 8},  {162, 3}};
    // Looks for a line with exactly these points in this order. Comparing the sizes first keeps
    // the index inside both lists.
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
    // The change lies between 499 and 500 ms. An unread call in either log is enough, and without
    // one the second half stays empty too.
    const Case cases[] = {
        {false, false, 700, false}, {true, false, 499, false}, {true, false, 500, true},
        {true, false, 999, true},   {false, true, 0, false},   {false, true, 650, true},
    };
    // An entry counts as unread when it has a sender and its read value is 0; the last part of
    // this test takes away one of the two at a time.
    auto unread_call = [] {
        CallLogEntry entry;
        entry.call.sender = "244000111";
        entry.read = 0;
        return entry;
    };
    for (const Case& c : cases) {
        // Both logs are emptied for each case, or an unread call from an earlier case would still
        // show the envelope.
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
    // 750 ms lies in the half where the envelope would show, so its absence comes from the
    // entries: number 5 has no sender, number 6 is already read.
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
            // Key i is searched from 44 * i + 12 up to, but not including, 44 * i + 54. The next
            // key's range begins at 44 * i + 56, so a label cannot be counted for two keys.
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
    // Page 12 in version 4 shows functions 12 and 13, then 1 and 2. Page 13 in version 2 lies
    // beyond its nine functions: 13 - 9 = 4, so it begins with CHAN.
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

// Every page of the band in every version: the M323 family shows its nine functions, the
// M423 family its thirteen, each wrapping round behind its last.
TEST_F(MainScreen, EveryPageOfTheBandInEveryVersion) {
    const std::string star = "\xEA";
    const std::vector<std::string> m323{"SCAN", "DW",   "HI/LO", "CHAN", "AQUA",
                                        star,   "NAME", "BKLT",  "LOG"};
    const std::vector<std::string> m423{"SCAN", "DW",   "HI/LO", "CHAN", "PA",   "RX", "HORN",
                                        "INCM", "AQUA", star,    "NAME", "BKLT", "LOG"};
    for (int version = 1; version <= 6; ++version) {
        const std::vector<std::string>& list = version <= 3 ? m323 : m423;
        const int count = static_cast<int>(list.size());
        // The pages run to 13 for the nine-function family as well, because LEFT and RIGHT count
        // through thirteen pages in both.
        for (int page = 1; page <= 13; ++page) {
            std::vector<std::string> expected;
            for (int i = 0; i < 4; ++i) {
                int n = page + i;
                // Taking the count off once is enough: the largest n is 13 + 3 = 16, which becomes
                // 7 in the list of nine and 3 in the list of thirteen.
                if (n > count) n -= count;
                expected.push_back(list[static_cast<std::size_t>(n - 1)]);
            }
            h.station.settings.controllerVersion = version;
            h.state().mainBandPage = page;
            draw();
            EXPECT_EQ(band_labels(h), expected) << "version " << version << " page " << page;
        }
    }
}

TEST_F(MainScreen, SoftKeyLabelsAreCentredAndRxCarriesTheSmallSpeaker) {
    h.state().mainBandPage = 3;  // HI/LO, CHAN, PA, RX
    draw();
    const DrawnText* pa = h.find_text("PA");
    ASSERT_NE(pa, nullptr);
    // The third key's middle is 122, and the label begins half its own width to the left, rounded
    // by integer division.
    EXPECT_EQ(pa->x, 88 + 34 - pa->width / 2);
    EXPECT_EQ(pa->font.face, FontFace::Arial);
    EXPECT_EQ(pa->font.pointSize, 10);
    // RX begins at x 150 on the fourth key, which leaves the columns from 170 on for the speaker.
    EXPECT_EQ(h.text_at(132 + 18, 88), "RX");
    bool speaker = false;
    for (const DrawnPicture& picture : h.surface.pictures()) {
        speaker = speaker || (picture.name == "Lautspecher_Menue_Image" &&
                              picture.rect == Rect{170, 88, 182, 102});
    }
    EXPECT_TRUE(speaker);
    // The speaker shows on the black key in the label's colour.
    QImage picture = h.image();
    // The drawing record above only shows that the picture was asked for; counting yellow pixels
    // shows that it can be seen on the key.
    int speakerInk = 0;
    for (int y = 88; y < 102; ++y) {
        for (int x = 170; x < 182; ++x)
            speakerInk += picture.pixelColor(x, y) == QColor(255, 255, 0);
    }
    EXPECT_GT(speakerInk, 12) << "the small speaker is not seen";
    // The band keys are black and the surface is back in normal colours afterwards.
    EXPECT_EQ(h.image().pixelColor(13, 103), QColor(0, 0, 0));
    // A brush or font colour left over from the inverse keys would carry on into whatever is drawn
    // next.
    EXPECT_EQ(h.surface.brush_colour(), h.lcd.background());
    EXPECT_EQ(h.surface.font().colour, kBlack);
}

TEST_F(MainScreen, LeftAndRightPageThroughThirteenFunctionsInEveryVersion) {
    // One version from each family. In version 2 pages 10 to 13 show the same labels as pages 1 to
    // 4, yet the page number still runs to 13.
    for (int version : {2, 6}) {
        h.station.settings.controllerVersion = version;
        h.state().mainBandPage = 1;
        h.press(KEY_LEFT);
        EXPECT_EQ(h.state().mainBandPage, 13) << version;
        h.press(KEY_RIGHT);
        EXPECT_EQ(h.state().mainBandPage, 1) << version;
        // Twelve single steps from page 1 end on 13, so a page that was skipped or counted twice
        // would show in the result.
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
    // The page and the key together choose the function, wrapping behind 13: page 13 with the
    // second key gives 14, so 1, SCAN; page 12 with the fourth gives 15, so 2, DW.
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
        // Both switches start off in each case, since a press has to be seen turning one of them
        // on.
        h.state().scanOn = false;
        h.station.settings.watchOn = false;
        h.press(c.key);
        EXPECT_EQ(h.state().scanOn, c.scan) << c.version << " page " << c.page;
        EXPECT_EQ(h.station.settings.watchOn, c.watch) << c.version << " page " << c.page;
        // None of these keys opens a mask, whether or not it switched something.
        EXPECT_EQ(h.path(), "");
    }
}

// The soft-key functions of the band, f = page + key - 1 (wrapping behind 13), run with the
// main screen's blocks alone; a probe right behind them notes the path the function set,
// off the display, before anything later in the tick could act on it.
constexpr int kProbeX = -500;
void note_path(Controller& c) {
    c.surface().text_out(kProbeX, kProbeX, "PATH " + c.path().text());
}
// The probe has to stay last. Ahead of the main channel screen it would note the path as it was
// before the key's function ran.
constexpr StateBlock kMainScreenBlocks[] = {
    {"CH16 key", ch16_rule},
    {"call channel", call_channel_rule},
    {"main channel screen, MENU key", main_channel_screen},
    {"probe", note_path},
};

TEST(MainScreenFunctions, EveryFunctionOfTheBandInEveryVersion) {
    // Only the block list is replaced; the rules behind the keys are the standard ones, so the
    // real functions run.
    const Catalogue catalogue{kMainScreenBlocks, standard_catalogue().mainScreen};
    HeadlessController h{catalogue};
    h.activate();
    struct Function {
        int f;
        const char* path;
        bool scan, watch, lowPower;
    };
    // The path is what the function leaves behind, "" when it opens nothing. Functions 8 and 12
    // change none of the values looked at here.
    const Function functions[] = {
        {1, "", true, false, false},           {2, "", false, true, false},
        {3, "", false, false, true},           {4, "CHAN", false, false, false},
        {5, "PA", false, false, false},        {6, "RX", false, false, false},
        {7, "HORN", false, false, false},      {8, "", false, false, false},
        {9, "AQUA", false, false, false},      {10, "SETSTERN", false, false, false},
        {11, "CHANNAME", false, false, false}, {12, "", false, false, false},
        {13, "RCVDLOG", false, false, false},
    };
    FakeSoundPlayer* aqua = h.fake(SoundId::Aqua);
    for (int version = 1; version <= 6; ++version) {
        const bool m423 = version >= 4;
        for (const Function& fn : functions) {
            for (int key = 1; key <= 4; ++key) {
                SCOPED_TRACE("version " + std::to_string(version) + " function " +
                             std::to_string(fn.f) + " on soft key " + std::to_string(key));
                // Turns f = page + key - 1 round to find the page. Adding 13 keeps the left side
                // of % from going negative: function 1 on key 4 gives 10 % 13 + 1 = page 11, and
                // 11 + 4 - 1 = 14 wraps to 1.
                const int page = (fn.f - key + 13) % 13 + 1;
                h.station.settings.controllerVersion = version;
                // Path, scan, watch and power are put back before each press, because the function
                // before may have changed them and its result would pass for this one's.
                h.controller.path().clear();
                h.state().mainBandPage = page;
                h.state().channelNumber = 6;
                h.state().scanOn = false;
                h.station.settings.watchOn = false;
                h.station.settings.highPower = true;
                // The player's count goes on rising through the whole test, so only the difference
                // made by this press is compared.
                const int aquaPlays = aqua->plays;
                // Relies on the four soft keys having consecutive codes, from KEY_SOFT1 on.
                h.press(static_cast<char>(KEY_SOFT1 + key - 1));
                // The first pass's probe: the path right after the function.
                const auto probes =
                    h.surface.texts_in_rect(Rect{kProbeX, kProbeX, kProbeX + 1, kProbeX + 1});
                ASSERT_FALSE(probes.empty());
                EXPECT_EQ(probes.front()->text, std::string("PATH ") + (m423 ? fn.path : ""));
                EXPECT_EQ(h.state().scanOn, m423 && fn.scan);
                EXPECT_EQ(h.station.settings.watchOn, m423 && fn.watch);
                // Power starts high, so HI/LO shows itself by turning it low, and any other
                // function must leave it high.
                EXPECT_EQ(h.station.settings.highPower, !(m423 && fn.lowPower));
                EXPECT_EQ(aqua->plays - aquaPlays, m423 && fn.f == 9 ? 1 : 0);
                EXPECT_EQ(h.state().mainBandPage, page);
            }
        }
    }
}

TEST_F(MainScreen, EveryPassSelectsTheKnobAndDropsTheLevelOverlay) {
    // All three values start as the opposite of what the pass must leave, so none of the checks
    // can pass without the pass having acted.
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
// Flips the flag instead of setting it, because a rule that runs on every pass would otherwise
// show a change only the first time.
void mark_scan(Controller& c) {
    c.state().busyFlag = !c.state().busyFlag;
}
void mark_chan(Controller& c) {
    c.state().channelNumber = 4;
}

// Starts from a copy of the standard rules, so whatever is not replaced below keeps working as
// usual.
MainScreenRules marked_rules() {
    MainScreenRules rules = standard_catalogue().mainScreen;
    rules.channelStepUp = mark_up;
    rules.channelStepDown = mark_down;
    rules.menuKey = mark_menu;
    rules.ch16HoldRules = mark_hold;
    rules.scanStep = mark_scan;
    // The list counts from 0, so index 3 is function 4, CHAN.
    rules.softKeyFunctions[3] = mark_chan;
    return rules;
}

class MainScreenRulesCalled : public ::testing::Test {
  protected:
    void SetUp() override { h.activate(); }
    // Must stay declared ahead of the controller: members are initialised in the order of their
    // declaration, and the controller is built from this catalogue.
    Catalogue catalogue{standard_catalogue().blocks, marked_rules()};
    HeadlessController h{catalogue};
};

TEST_F(MainScreenRulesCalled, KeysReachTheirRules) {
    const bool busy = h.state().busyFlag;
    h.tick();
    // The flag is compared after a single tick only; an even number of passes would flip it back
    // and hide the call.
    EXPECT_NE(h.state().busyFlag, busy);  // the scan step runs on every pass

    // UP, DOWN and CHAN leave different channel numbers, so the mark of an earlier key cannot pass
    // for a later one's.
    h.press(KEY_UP);
    EXPECT_EQ(h.state().channelNumber, 1);
    h.press(KEY_DOWN);
    EXPECT_EQ(h.state().channelNumber, 2);

    h.state().ch16KeyState = 1;
    h.tick();
    EXPECT_EQ(h.state().ch16KeyState, 2);

    // Page 2 with the third key is 2 + 3 - 1 = function 4.
    h.state().mainBandPage = 2;
    h.press(KEY_SOFT3);  // function 4, CHAN
    EXPECT_EQ(h.state().channelNumber, 4);

    // Starts from an empty path, so the M below has to come from this key press.
    h.controller.path().clear();
    h.press(KEY_MENU);
    EXPECT_EQ(h.path(), "M");
}

}  // namespace
}  // namespace brelvan
