// The designated distress alert from DSC CALLS: the nature list (shared with the relay), the
// position step with its change through the position input, the summary with the request to
// hold the key, and the alert that the key then sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/menus/dsc_calls_menu.h"
#include "controller/support/distress_fixture.h"
#include "station/code_tables.h"

namespace brelvan {
namespace {

// A string of its own, because in one literal the hex escape would swallow the digits that follow
// it, as in "\xB012".
const std::string kDeg = "\xB0";
// One-character strings, so that keys can be joined with + into a sequence for keys().
const std::string kMenu(1, KEY_MENU);
const std::string kClear(1, KEY_CLEAR);

// Adds to the distress fixture the way through the menu, a reader for the visible part of the
// nature list and a setter for the station's position.
class DesignatedAlert : public DistressFixture {
  public:
    // DSC CALLS > Distress Call> of the version set: the nature list.
    void open_from_menu() {
        // Starts from the main screen, so the helper can be called again within one test whatever
        // screen was left open.
        h.controller.path().clear();
        h.tick();
        // The nine UPs put the cursor on the first item, so the DOWNs below can be counted from
        // there.
        keys(kMenu + kEnt + repeat(kUp, 9));
        ASSERT_EQ(h.path(), "M0A");
        // The items differ with the controller version, so the place of the call is looked up
        // instead of being fixed.
        const std::string items =
            dsc_calls_items(h.station.settings.controllerVersion, false, false);
        int item = 0;
        // Each separator before the label is one item to step over: with two of them in front,
        // item becomes 2 and two DOWNs reach the label.
        for (std::size_t at = 0; at < items.find("Distress Call>"); ++at)
            item += items[at] == '|' ? 1 : 0;
        keys(repeat(kDown, item) + kEnt);
    }
    // The nature names on the four rows, the inverse one in brackets.
    std::string rows() const {
        // The rows are read at y 17, 33, 49 and 65. A missing row adds nothing, and the comma
        // follows rows 1 to 3. "Fire,Explosion" is one nature on one row, so an expected text with
        // four commas still stands for four rows.
        std::string shown;
        for (int k = 1; k <= 4; ++k) {
            const DrawnText* row = h.surface.text_at(4, 16 * k + 1);
            if (row == nullptr) continue;
            shown += row->inverse ? "[" + row->text + "]" : row->text;
            if (k < 4) shown += ",";
        }
        return shown;
    }
    PositionRecord& own() { return h.station.ownPosition; }
    // Degrees and minutes share one number: 5412 is 54 degrees 12 minutes and 735 is 7 degrees 35
    // minutes. The hemisphere of the latitude is left as the fixture has it, and the expected
    // texts count on N.
    void set_own_position(int hour, int minute) {
        own().hour = hour;
        own().minute = minute;
        own().latitude = 5412;
        own().longitude = 735;
        own().longitudeHemisphere = "E";
    }
};

TEST_F(DesignatedAlert, DistressCallOfDscCallsOpensTheNatureListInEveryVersion) {
    // The helper finds the item anew for each version, so the test holds as long as the item leads
    // to the same list, wherever it stands in the menu.
    for (int version = 1; version <= 6; ++version) {
        SCOPED_TRACE("version " + std::to_string(version));
        h.station.settings.controllerVersion = version;
        open_from_menu();
        EXPECT_EQ(h.path(), "M0A5A");
        EXPECT_TRUE(h.has_text("DISTRESS CALL")) << h.dump();
        EXPECT_EQ(rows(), "[Undesignated],Fire,Explosion,Flooding,Collision");
        EXPECT_TRUE(h.has_text("ENT"));
    }
}

// The list shows four of the eleven natures and moves its window only when the cursor would leave
// it. From nature 11 three UPs reach Adrift, the top row of the same window; a fourth scrolls by
// one to Sinking. The cursor stops at both ends instead of wrapping.
TEST_F(DesignatedAlert, NatureListOpensOnTheRememberedNatureAndScrolls) {
    struct Case {
        int remembered;
        std::string keys;
        const char* rows;
    };
    for (const Case& c : {
             // Nature 4 still fits the first window and is marked on the last row; nature 5 moves
             // the window down by one, so Undesignated is gone.
             Case{1, "", "[Undesignated],Fire,Explosion,Flooding,Collision"},
             Case{1, kUp, "[Undesignated],Fire,Explosion,Flooding,Collision"},
             Case{1, repeat(kDown, 4), "Fire,Explosion,Flooding,Collision,[Grounding]"},
             Case{1, repeat(kDown, 12), "Adrift,Abandoning,Piracy,[Man Overboard]"},
             Case{4, "", "Undesignated,Fire,Explosion,Flooding,[Collision]"},
             Case{5, "", "Fire,Explosion,Flooding,Collision,[Grounding]"},
             Case{11, "", "Adrift,Abandoning,Piracy,[Man Overboard]"},
             Case{11, kDown, "Adrift,Abandoning,Piracy,[Man Overboard]"},
             Case{11, repeat(kUp, 3), "[Adrift],Abandoning,Piracy,Man Overboard"},
             Case{11, repeat(kUp, 4), "[Sinking],Adrift,Abandoning,Piracy"},
             Case{11, repeat(kDown, 20) + repeat(kUp, 20),
                  "[Undesignated],Fire,Explosion,Flooding,Collision"},
         }) {
        SCOPED_TRACE(std::to_string(c.remembered) + " and " + std::to_string(c.keys.size()) +
                     " keys");
        h.state().distressNature = c.remembered;
        // Entering through M0A5 places the cursor from the remembered nature. The step then
        // continues as M0A5A, the path the other tests see.
        h.controller.path().set("M0A5");
        h.tick();
        keys(c.keys);
        EXPECT_EQ(rows(), c.rows) << h.dump();
    }
}

// The same list serves both routes, so each key is tried on both. The paths differ in where BACK
// and ENT lead, and on the menu route ENT also depends on GPS: with it the position step is
// skipped and the summary follows at once.
TEST_F(DesignatedAlert, NatureListKeysOnTheMenuRouteAndOnTheRelay) {
    struct Case {
        const char* name;
        const char* path;
        bool gps;
        std::string key;
        const char* after;
        const char* selectionTitle;
    };
    for (const Case& c : {
             Case{"EXIT", "M0A5A", false, kExit, "", "DISTRESS CALL"},
             Case{"BACK", "M0A5A", false, kBack, "M0A", "DISTRESS CALL"},
             Case{"CLEAR", "M0A5A", false, kClear, "M0A", "DISTRESS CALL"},
             Case{"ENT without GPS", "M0A5A", false, kEnt, "M0A5A|SHOWPOSITION", "DISTRESS CALL"},
             Case{"ENT with GPS", "M0A5A", true, kSoft4, "M0A5A|WAITFORDISTRESS2", "DISTRESS CALL"},
             Case{"relay EXIT", "M0A0A|1|DISTRESSLISTA|DRREASONA", false, kExit, "",
                  "DISTRESS CALL"},
             Case{"relay BACK", "M0A0A|1|DISTRESSLISTA|DRREASONA", false, kBack,
                  "M0A0A|1|DISTRESSLISTA", "DISTRESS CALL"},
             Case{"relay ENT", "M0A0A|1|DISTRESSLISTA|DRREASONA", true, kEnt,
                  "M0A0A|1|DISTRESSLISTA|DRREASONA|DRPOSITION", "DISTRESS RELAY"},
         }) {
        SCOPED_TRACE(c.name);
        h.station.settings.gpsPresent = c.gps;
        h.controller.texts().selectionTitle = "DISTRESS CALL";
        // These paths open the list directly, so its window and cursor are set by hand; otherwise
        // the place left by the previous case would carry over.
        h.controller.texts().natureTop = 0;
        h.controller.texts().natureCursor = 1;
        // Natures count from 1, so a 0 that is still there afterwards shows that nothing was
        // chosen.
        h.station.outgoingCall.nature = 0;
        h.controller.path().set(c.path);
        h.tick();
        // From row 1 with nothing scrolled away, two DOWNs reach row 3, which is nature 3.
        keys(kDown + kDown + c.key);  // Flooding
        EXPECT_EQ(h.path(), c.after);
        EXPECT_EQ(h.controller.texts().selectionTitle, c.selectionTitle);
        // ENT and soft key 4 both confirm. The ways out must leave the nature of the call
        // untouched, although the cursor has moved.
        const bool chosen = c.key == kEnt || c.key == kSoft4;
        EXPECT_EQ(h.station.outgoingCall.nature, chosen ? 3 : 0);
    }
}

// Latitude degrees are padded to two places and longitude degrees to three, so 512 reads " 5" and
// 735 reads "  7" before the degree sign. An hour of -1 or a latitude of -1 is enough to replace
// both position and time by the "No ... Data" lines, even when the other value is present.
TEST_F(DesignatedAlert, PositionStepShowsThePositionOfTheCall) {
    struct Case {
        const char* name;
        int hour, minute, latitude;
        std::vector<std::string> lines;  // at (5, 20), (5, 40), (5, 60), or (5, 20), (5, 34)
    };
    for (const Case& c : {
             Case{"at 00:05 UTC",
                  0,
                  5,
                  5412,
                  {"54" + kDeg + "12'N", "  7" + kDeg + "35'E", "00:05 UTC"}},
             Case{"one-digit degrees",
                  23,
                  59,
                  512,
                  {" 5" + kDeg + "12'N", "  7" + kDeg + "35'E", "23:59 UTC"}},
             Case{"no time", -1, 0, 5412, {"No Position Data", "No Time Data"}},
             Case{"a time without a position", 8, 0, -1, {"No Position Data", "No Time Data"}},
         }) {
        SCOPED_TRACE(c.name);
        set_own_position(c.hour, c.minute);
        // Must follow the setter, which writes 5412 for the latitude.
        own().latitude = c.latitude;
        h.controller.path().set("M0A5");
        h.tick();
        keys(kEnt);
        ASSERT_EQ(h.path(), "M0A5A|SHOWPOSITION");
        // The number of expected lines tells the layouts apart: three lines stand at y 20, 40 and
        // 60, two at y 20 and 34.
        const bool position = c.lines.size() == 3;
        EXPECT_EQ(h.text_at(5, 20), c.lines[0]) << h.dump();
        EXPECT_EQ(h.text_at(5, position ? 40 : 34), c.lines[1]);
        if (position) {
            EXPECT_EQ(h.text_at(5, 60), c.lines[2]);
        }
        ASSERT_NE(h.find_text(c.lines[0]), nullptr);
        EXPECT_EQ(h.find_text(c.lines[0])->font.pointSize, 10);
        for (const char* label : {"EXIT", "BACK", "CHG", "ENT"})
            EXPECT_TRUE(h.has_text(label)) << label;
    }
}

// The designated call and the relay share this step. CHG opens the same input from either one, and
// BACK drops the last part of the path; ENT goes to the distress summary on one route and to the
// relay's own screen on the other.
TEST_F(DesignatedAlert, PositionStepKeys) {
    struct Case {
        const char* path;
        std::string key;
        const char* after;
    };
    for (const Case& c : {
             Case{"M0A5A|SHOWPOSITION", kExit, ""},
             Case{"M0A5A|SHOWPOSITION", kBack, "M0A5A"},
             Case{"M0A5A|SHOWPOSITION", kSoft3, "M0A5A|SHOWPOSITION|CSPOSINPUTLAT2"},
             Case{"M0A5A|SHOWPOSITION", kEnt, "M0A5A|SHOWPOSITION|WAITFORDISTRESS2"},
             Case{"M0A0A|1|DRREASONA|DRPOSITION", kBack, "M0A0A|1|DRREASONA"},
             Case{"M0A0A|1|DRREASONA|DRPOSITION", kSoft3,
                  "M0A0A|1|DRREASONA|DRPOSITION|CSPOSINPUTLAT2"},
             Case{"M0A0A|1|DRREASONA|DRPOSITION", kSoft4,
                  "M0A0A|1|DRREASONA|DRPOSITION|SHOWDRCALLA"},
         }) {
        SCOPED_TRACE(std::string(c.path) + " key " + std::to_string(int{c.key[0]}));
        h.controller.path().set(c.path);
        h.tick();
        keys(c.key);
        EXPECT_EQ(h.path(), c.after);
    }
}

// Three lines are visible at a time, so six lines have four scroll positions and five lines have
// three. The thumb height is rounded: 84 / 6 gives 14, and 84 / 5 = 16.8 gives 17.
TEST_F(DesignatedAlert, SummaryLinesScrollUnderTheRequestToPushTheKey) {
    struct Case {
        const char* name;
        int hour;
        std::vector<std::string> lines;
        int thumb;              // 84 / line count pixels
        std::vector<int> tops;  // of the thumb, for the first line shown 1, 2, ...
    };
    for (const Case& c : {
             Case{"with a position at 00:30",
                  0,
                  {"MMSI: 211234560", "Grounding", "54" + kDeg + "12'N", "  7" + kDeg + "35'E",
                   "00:30 UTC", "Telephony"},
                  14,
                  {38, 49, 59, 70}},
             Case{"without a position",
                  -1,
                  {"MMSI: 211234560", "Grounding", "No Position Data", "No Time Data", "Telephony"},
                  17,
                  {38, 50, 62}},
         }) {
        SCOPED_TRACE(c.name);
        set_own_position(c.hour, 30);
        // The path is set by hand and the steps that fill the call are skipped, so its position
        // and nature are put in here.
        h.station.outgoingCall.position = own();
        h.station.outgoingCall.nature = 5;
        h.controller.path().set("M0A5A|SHOWPOSITION");
        h.tick();
        keys(kEnt);
        ASSERT_EQ(h.path(), "M0A5A|SHOWPOSITION|WAITFORDISTRESS2");
        EXPECT_TRUE(h.has_text("DISTRESS CALL"));
        // The gap in this text leaves room for the inverse " Distress " drawn over it at x 35.
        EXPECT_EQ(h.text_at(5, 20), "Push                   for 3 sec");
        const DrawnText* key = h.surface.text_at(35, 20);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->text, " Distress ");
        EXPECT_TRUE(key->inverse);

        const int count = static_cast<int>(c.lines.size());
        // The last three lines are reached at first = count - 2, which is 4 for six lines. The
        // DOWN at the end of that round has nothing left to scroll, which the check after the loop
        // relies on.
        for (int first = 1; first <= count - 2; ++first) {
            for (int r = 0; r < 3; ++r)
                EXPECT_EQ(h.text_at(8, 37 + 15 * r), c.lines[first - 1 + r]) << first;
            const int top = c.tops[static_cast<std::size_t>(first - 1)];
            bool drawn = false;
            // The thumb is recognised by its colour, its left edge and its exact top and bottom;
            // for six lines on the first position that is y 38 to 52.
            for (const DrawnFill& f : h.surface.fills())
                drawn = drawn || (f.colour == kBlack && f.rect.y1 == top &&
                                  f.rect.y2 == top + c.thumb && f.rect.x1 == kLcdWidth - 11);
            EXPECT_TRUE(drawn) << first << "\n" << h.dump();
            keys(kDown);
        }
        EXPECT_EQ(h.text_at(8, 67), "Telephony") << "DOWN stops at the last line";
        // Nine UPs are more than the three steps possible, so this also checks that UP stops at
        // the first line.
        keys(repeat(kUp, 9));
        EXPECT_EQ(h.text_at(8, 37), "MMSI: 211234560");
        keys(kBack);
        EXPECT_EQ(h.path(), "M0A5A|SHOWPOSITION");
    }
}

// Follows one alert from the menu to the transmission. The edited position first belongs to the
// call alone; opening the summary copies it into the station's position and remembers the nature,
// and the distress key then sends those values.
TEST_F(DesignatedAlert, ChosenNatureAndChangedPositionGoOutWithTheKeyAndStay) {
    set_own_position(9, 0);
    h.station.settings.controllerVersion = 5;
    open_from_menu();
    keys(kDown + kDown + kEnt);  // Flooding
    ASSERT_EQ(h.path(), "M0A5A|SHOWPOSITION");
    EXPECT_EQ(h.text_at(5, 60), "09:00 UTC");
    keys(kSoft3);  // CHG: latitude, longitude and time of the call
    ASSERT_EQ(h.path(), "M0A5A|SHOWPOSITION|CSPOSINPUTLAT2");
    // Latitude and longitude are typed in full and closed with LEFT and ENT, the time with ENT
    // alone. 5430 in front becomes 54 degrees 30 minutes, and 1015 becomes 10:15.
    keys("54300000" + kLeft + kEnt + "007000000" + kLeft + kEnt + "1015" + kEnt);
    ASSERT_EQ(h.path(), "M0A5A|SHOWPOSITION");
    EXPECT_EQ(h.text_at(5, 20), "54" + kDeg + "30'N") << h.dump();
    EXPECT_EQ(h.text_at(5, 60), "10:15 UTC");
    EXPECT_EQ(own().hour, 9) << "the station's position changes only with the summary";

    // The step to the summary is where the station takes over the position, so the checks on own()
    // have to come after this key.
    keys(kEnt);
    EXPECT_EQ(h.text_at(8, 52), "Flooding");
    EXPECT_EQ(own().latitude, 5430);
    EXPECT_EQ(own().hour, 10);
    EXPECT_EQ(h.state().distressNature, 3);

    send_alert();
    EXPECT_EQ(last_sent().nature, 3);
    EXPECT_EQ(last_sent().position, own());
    EXPECT_EQ(last_sent().sender, h.station.ownMmsi);

    // A later alert from the main screen sends the same nature and position.
    input.key_down(PcKey::F12);
    h.tick();
    send_alert();
    EXPECT_EQ(h.host.sentCalls.size(), 2u);
    // Comparing the whole records also catches a field that the first alert might have left
    // changed.
    EXPECT_EQ(last_sent(), h.host.sentCalls[0]);
}

}  // namespace
}  // namespace brelvan
