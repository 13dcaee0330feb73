/*
 * Checks the entry of a position in three steps, latitude, longitude and time, from single key
 * presses to the stored record. Keys move a focus over a grid of fields, and Enter acts on the
 * field in focus. Finishing a step checks the typed value; a good one is stored in the position of
 * the station or of the outgoing call and opens the next step, while a bad one leaves path and
 * record alone. The tests follow this through the menu path, the editor's value and cursor, and
 * the record. The focus walk and the text shown for a stored value are also tested as plain
 * functions, without a controller.
 */
#include <gtest/gtest.h>

#include <string>

#include "controller/editor/grid_walk.h"
#include "controller/editor/position_value.h"
#include "controller/support/editor_fixture.h"

namespace brelvan {
namespace {

TEST(PositionWalk, RowsColumnsAndBottomRow) {
    // Row 1 has columns 1 to 10, row 2 has 1 and 2, and the bottom row has 1, 2, 4 and 5, with no
    // column 3. Left and right run through the rows as one ring: {3, 5} is followed by {1, 1}. Up
    // and down are not inverses of each other: down from {1, 2} gives {2, 2}, but up from there
    // gives {1, 1}.
    const struct {
        GridFocus from;
        char key;
        GridFocus to;
    } walks[] = {
        {{1, 1}, KEY_RIGHT, {1, 2}}, {{1, 10}, KEY_RIGHT, {2, 1}}, {{2, 1}, KEY_RIGHT, {2, 2}},
        {{2, 2}, KEY_RIGHT, {3, 1}}, {{3, 1}, KEY_RIGHT, {3, 2}},  {{3, 2}, KEY_RIGHT, {3, 4}},
        {{3, 4}, KEY_RIGHT, {3, 5}}, {{3, 5}, KEY_RIGHT, {1, 1}},  {{1, 1}, KEY_LEFT, {3, 5}},
        {{1, 6}, KEY_LEFT, {1, 5}},  {{2, 1}, KEY_LEFT, {1, 10}},  {{2, 2}, KEY_LEFT, {2, 1}},
        {{3, 5}, KEY_LEFT, {3, 4}},  {{3, 4}, KEY_LEFT, {3, 2}},   {{3, 2}, KEY_LEFT, {3, 1}},
        {{3, 1}, KEY_LEFT, {2, 2}},  {{1, 2}, KEY_DOWN, {2, 2}},   {{1, 3}, KEY_DOWN, {3, 2}},
        {{1, 5}, KEY_DOWN, {3, 4}},  {{2, 1}, KEY_DOWN, {3, 1}},   {{2, 2}, KEY_DOWN, {3, 1}},
        {{3, 1}, KEY_DOWN, {1, 1}},  {{3, 2}, KEY_DOWN, {1, 3}},   {{3, 5}, KEY_DOWN, {1, 8}},
        {{3, 1}, KEY_UP, {2, 1}},    {{3, 2}, KEY_UP, {1, 3}},     {{3, 4}, KEY_UP, {1, 8}},
        {{1, 1}, KEY_UP, {3, 1}},    {{1, 4}, KEY_UP, {3, 2}},     {{1, 9}, KEY_UP, {3, 4}},
        {{2, 2}, KEY_UP, {1, 1}},
    };
    for (const auto& w : walks) {
        EXPECT_EQ(position_walk(w.from, w.key), w.to)
            << "from " << w.from.row << "," << w.from.column << " key " << int{w.key};
    }
}

// The degree sign as a single byte, so that it takes one cursor position. It is joined to the
// digits with '+' because inside one literal the hex escape would swallow the digits that follow
// it.
const std::string kDeg = "\xB0";

// Drives the editor with keys, as a user would. A failed ASSERT in one of these helpers ends that
// helper and not the test that called it.
class PositionInput : public EditorFixture {
  protected:
    // The station's input at its latitude step.
    void open_latitude() {
        open_position("M1", PositionTarget::Station);
        ASSERT_EQ(h.path(), "M1|POSINPUTLAT2");
    }
    // A later step opened the way the step before it opens it.
    void open_step(const char* path) {
        // The step is named without its final "2"; the tick opens it and the path then ends in
        // "2", as in "LON" becoming "LON2". This reaches a later step without entering the ones
        // before it.
        h.controller.path().set(path);
        h.tick();
    }
    void press_finish() {
        // From the first digit field one step to the left wraps around to the finish field. From
        // elsewhere the focus walks right; the ring has 10 + 2 + 4 = 16 fields, so the limit of 20
        // is enough for a full round and still ends the loop if the focus gets stuck.
        if (focus() == GridFocus{1, 1}) keys(kLeft);
        for (int guard = 0; focus() != GridFocus{kBottomRow, kFieldFinish} && guard < 20; ++guard)
            keys(kRight);
        ASSERT_EQ(focus(), (GridFocus{kBottomRow, kFieldFinish}));
        keys(kEnt);
    }
    void press_no_data() {
        // Needs the focus on {1, 1}: four steps right lead to {1, 5}, and down from there is {3,
        // 4}, the NO DATA field.
        keys(repeat(kRight, 4) + kDown);
        ASSERT_EQ(focus(), (GridFocus{kBottomRow, kFieldFour}));
        keys(kEnt);
    }
    PositionRecord& own() { return h.station.ownPosition; }
};

TEST_F(PositionInput, LatitudeLimits) {
    // Eight digits are two of degrees, two of minutes and four decimals: "89599999" is stored as
    // 8959 and 9999. The pole itself is accepted, anything beyond it is not, and 60 minutes are
    // refused at any degree. Decimals left as dashes are stored as 0 for "5412", but at 90 degrees
    // they must be typed.
    const struct {
        const char* digits;
        bool accepted;
        int latitude, fraction;
    } cases[] = {
        {"90000000", true, 9000, 0}, {"90000001", false, 0, 0}, {"89599999", true, 8959, 9999},
        {"45600000", false, 0, 0},   {"00600000", false, 0, 0}, {"91000000", false, 0, 0},
        {"9000", false, 0, 0},  // the dashes of the decimals are not "0000"
        {"5412", true, 5412, 0},
    };
    for (const auto& c : cases) {
        // A fresh record holds -1, which makes the step open blank and shows afterwards whether
        // anything was stored.
        own() = PositionRecord{};
        open_latitude();
        keys(c.digits);
        const std::string typed = editor().value;
        press_finish();
        if (c.accepted) {
            EXPECT_EQ(h.path(), "M1|POSINPUTLAT2|LON2") << c.digits;
            EXPECT_EQ(own().latitude, c.latitude) << c.digits;
            EXPECT_EQ(own().latitudeFraction, c.fraction) << c.digits;
            EXPECT_EQ(own().latitudeHemisphere, "N") << c.digits;
        } else {
            EXPECT_EQ(h.path(), "M1|POSINPUTLAT2") << c.digits;
            // A refused value stays in the editor just as it was typed, and the record is not
            // touched.
            EXPECT_EQ(editor().value, typed) << c.digits;
            EXPECT_EQ(own().latitude, -1) << c.digits;
        }
    }
}

TEST_F(PositionInput, LongitudeLimits) {
    // Nine digits here, with three of degrees: "007030000" is 7 degrees and 3 minutes, stored as 7
    // * 100 + 3 = 703. The limits follow the same pattern as for the latitude, with 180 as the
    // highest degree.
    const struct {
        const char* digits;
        bool accepted;
        int longitude, fraction;
    } cases[] = {
        {"180000000", true, 18000, 0}, {"180000001", false, 0, 0}, {"179599999", true, 17959, 9999},
        {"010600000", false, 0, 0},    {"181000000", false, 0, 0}, {"007030000", true, 703, 0},
    };
    for (const auto& c : cases) {
        own() = PositionRecord{};
        open_step("M1|POSINPUTLAT2|LON");
        ASSERT_EQ(h.path(), "M1|POSINPUTLAT2|LON2");
        keys(c.digits);
        press_finish();
        if (c.accepted) {
            EXPECT_EQ(h.path(), "M1|POSINPUTLAT2|LON2|PTIME2") << c.digits;
            EXPECT_EQ(own().longitude, c.longitude) << c.digits;
            EXPECT_EQ(own().longitudeFraction, c.fraction) << c.digits;
            EXPECT_EQ(own().longitudeHemisphere, "W") << c.digits;
        } else {
            EXPECT_EQ(h.path(), "M1|POSINPUTLAT2|LON2") << c.digits;
            EXPECT_EQ(own().longitude, -1) << c.digits;
        }
    }
}

TEST_F(PositionInput, TimeLimits) {
    const struct {
        const char* digits;
        bool accepted;
    } cases[] = {{"2400", false}, {"2359", true}, {"1260", false}, {"0000", true}};
    // The hour may go up to 23 and the minute up to 59. Midnight is a value of its own, stored as
    // 0, while -1 stands for no time.
    for (const auto& c : cases) {
        own() = PositionRecord{};
        open_step("M1|POSINPUTLAT2|LON2|PTIME");
        keys(c.digits);
        ASSERT_EQ(focus(), (GridFocus{kBottomRow, kFieldFinish}))
            << "the last digit of the time moves the focus";
        // The cursor rests on the fifth and last character of "hh:mm". Since the focus is already
        // on the finish field, Enter alone ends the step.
        EXPECT_EQ(editor().cursor, 5);
        keys(kEnt);
        if (c.accepted) {
            // The time is the last step: finishing it removes all three steps from the path at
            // once.
            EXPECT_EQ(h.path(), "M1") << c.digits;
            EXPECT_EQ(own().hour * 100 + own().minute, std::stoi(c.digits)) << c.digits;
        } else {
            EXPECT_EQ(h.path(), "M1|POSINPUTLAT2|LON2|PTIME2") << c.digits;
            EXPECT_EQ(own().hour, -1) << c.digits;
        }
    }
}

TEST_F(PositionInput, DigitsSkipTheFixedCharacters) {
    open_latitude();
    keys("12");
    // Cursor positions count from 1. After digits in 1 and 2 the cursor passes the degree sign at
    // 3 and stands on 4; after two more it passes the point at 6 and stands on 7.
    EXPECT_EQ(editor().cursor, 4);
    keys("34");
    EXPECT_EQ(editor().cursor, 7);
    keys("5678");
    EXPECT_EQ(editor().value, "12" + kDeg + "34.5678N");
    EXPECT_EQ(editor().cursor, 11) << "the cursor rests on the hemisphere letter";
    EXPECT_EQ(focus(), (GridFocus{1, 1}));

    keys(kDown + kDown + kRight);  // the right arrow
    keys(kEnt);
    EXPECT_EQ(editor().cursor, 11) << "the letter is the last position";
    // Left moves the focus to the left arrow. Five presses then take the cursor through 10, 9, 8
    // and 7 to 5, passing over the point at 6.
    keys(kLeft + kEnt + kEnt + kEnt + kEnt + kEnt);
    EXPECT_EQ(editor().cursor, 5) << "the left arrow skips '.'";
    keys(kEnt + kEnt);
    EXPECT_EQ(editor().cursor, 2) << "and the degree sign";
}

TEST_F(PositionInput, HemisphereOnlyFromRowTwo) {
    open_latitude();
    // The letter keys of row 2 work when the cursor is on the letter, position 11. On a digit they
    // must leave the pattern as it is.
    keys(kDown + kRight + kEnt);  // "S" while the cursor is on a digit
    EXPECT_EQ(editor().value, blank_pattern(PositionStep::Latitude));
    keys(kUp);
    keys("54120000");
    ASSERT_EQ(editor().cursor, 11);
    keys("7");  // a digit on the letter position
    EXPECT_EQ(editor().value, "54" + kDeg + "12.0000N");
    keys(kDown + kRight + kEnt);
    EXPECT_EQ(editor().value, "54" + kDeg + "12.0000S");
    press_finish();
    EXPECT_EQ(own().latitudeHemisphere, "S");

    // The longitude step has just opened with its cursor on the first digit, so this "E" has no
    // effect. It takes hold on the next line, after nine digits have brought the cursor to the
    // letter.
    keys(kDown + kEnt);  // longitude: "E"
    keys(kUp + "007030000" + kDown + kEnt);
    EXPECT_EQ(editor().value, "007" + kDeg + "03.0000E");

    open_step("M1|POSINPUTLAT2|LON2|PTIME");
    keys(kDown + kEnt + kRight + kEnt);
    EXPECT_EQ(editor().value, "--:--") << "the time has no letters";
}

TEST_F(PositionInput, NoDataThenFinishStoresZeroAndTheBlankLetter) {
    // Values different from 0 and from the blank pattern's letters, so that the zeros, "N" and "W"
    // found later must come from finishing a blank step.
    own().latitude = 5412;
    own().latitudeFraction = 3456;
    own().latitudeHemisphere = "S";
    own().longitude = 703;
    own().longitudeFraction = 0;
    own().longitudeHemisphere = "E";
    own().hour = 10;
    own().minute = 30;

    open_latitude();
    EXPECT_EQ(editor().value, "54" + kDeg + "12.3456S");
    EXPECT_EQ(h.text_at(0, 20), "LAT:");
    EXPECT_TRUE(h.has_text("POSITION INPUT"));
    EXPECT_EQ(h.text_at(102, 72), "NO DATA");
    keys("9");
    press_no_data();
    // NO DATA drops the stored digits, the typed 9 and the letter "S", and puts the cursor back on
    // 1. Nothing is stored until the step is finished.
    EXPECT_EQ(editor().value, blank_pattern(PositionStep::Latitude));
    EXPECT_EQ(editor().cursor, 1);
    press_finish();
    // A blank pattern is accepted and stored as 0, not as the -1 of a record that was never
    // filled.
    EXPECT_EQ(own().latitude, 0);
    EXPECT_EQ(own().latitudeFraction, 0);
    EXPECT_EQ(own().latitudeHemisphere, "N");

    ASSERT_EQ(h.path(), "M1|POSINPUTLAT2|LON2");
    EXPECT_EQ(editor().value, "007" + kDeg + "03.0000E");
    EXPECT_EQ(h.text_at(0, 20), "LON:");
    press_no_data();
    press_finish();
    EXPECT_EQ(own().longitude, 0);
    EXPECT_EQ(own().longitudeHemisphere, "W");

    ASSERT_EQ(h.path(), "M1|POSINPUTLAT2|LON2|PTIME2");
    EXPECT_EQ(editor().value, "10:30");
    press_no_data();
    EXPECT_EQ(editor().value, "--:--");
    // After NO DATA the focus is still on that field, and the finish field is one step to its
    // right.
    keys(kRight + kEnt);
    EXPECT_EQ(h.path(), "M1");
    EXPECT_EQ(own().hour, 0);
    EXPECT_EQ(own().minute, 0);
}

TEST_F(PositionInput, BackOpensTheStepBeforeWithTheStoredValues) {
    open_latitude();
    // There is no step before the latitude, so going back leaves the input altogether.
    keys(kBack);
    EXPECT_EQ(h.path(), "M1");

    open_latitude();
    keys("53300000");
    press_finish();
    // These digits are never finished. Going back discards them, which is why the longitude is
    // blank when it is opened again further down.
    keys("12");
    keys(kBack);
    EXPECT_EQ(h.path(), "M1|POSINPUTLAT2");
    EXPECT_EQ(editor().value, "53" + kDeg + "30.0000N");
    EXPECT_EQ(editor().cursor, 1);

    open_step("M1|POSINPUTLAT2|LON2|PTIME");
    // The clear key goes back one step too, here from the time to the longitude.
    h.press(KEY_CLEAR);
    EXPECT_EQ(h.path(), "M1|POSINPUTLAT2|LON2");
    EXPECT_EQ(editor().value, blank_pattern(PositionStep::Longitude));

    // Exit empties the whole path instead of going back one step.
    keys(kExit);
    EXPECT_EQ(h.path(), "");
}

TEST_F(PositionInput, DistressCallPositionGoesToTheOutgoingCall) {
    // The two titles differ, so the text on the screen shows which one is used: the selection's
    // title, not the screen's.
    h.controller.texts().selectionTitle = "DISTRESS ALERT";
    h.controller.texts().screenTitle = "SOMETHING ELSE";
    open_position("M0A5A|SHOWPOSITION", PositionTarget::OutgoingCall);
    ASSERT_EQ(h.path(), "M0A5A|SHOWPOSITION|CSPOSINPUTLAT2");
    EXPECT_TRUE(h.has_text("DISTRESS ALERT")) << h.dump();
    EXPECT_EQ(editor().value, blank_pattern(PositionStep::Latitude));

    keys("54100000");
    press_finish();
    ASSERT_EQ(h.path(), "M0A5A|SHOWPOSITION|CSPOSINPUTLAT2|LON2");
    keys("006450000");
    press_finish();
    keys("1345");
    keys(kEnt);
    EXPECT_EQ(h.path(), "M0A5A|SHOWPOSITION");
    const PositionRecord& call = h.station.outgoingCall.position;
    EXPECT_EQ(call.latitude, 5410);
    EXPECT_EQ(call.longitude, 645);
    EXPECT_EQ(call.hour, 13);
    EXPECT_EQ(call.minute, 45);
    // The finished steps wrote to the outgoing call alone, so the station's record must still
    // equal a fresh one.
    EXPECT_EQ(own(), PositionRecord{}) << "the station's own position stays";
}

// A step opens on the stored value when there is one: a latitude or longitude above 0, an
// hour of 0 or more; otherwise on its blank pattern.
TEST(PositionValue, StoredValuesShowFromTheirBoundaries) {
    struct Case {
        PositionStep step;
        int value;  // latitude, longitude or hour
        std::string shown;
    };
    const Case cases[] = {
        {PositionStep::Latitude, -1, "--" + kDeg + "--.----N"},
        {PositionStep::Latitude, 0, "--" + kDeg + "--.----N"},
        {PositionStep::Latitude, 1, "00" + kDeg + "01.0012S"},
        {PositionStep::Longitude, -1, "---" + kDeg + "--.----W"},
        {PositionStep::Longitude, 0, "---" + kDeg + "--.----W"},
        {PositionStep::Longitude, 1, "000" + kDeg + "01.0034E"},
        {PositionStep::Time, -1, "--:--"},
        {PositionStep::Time, 0, "00:07"},
        {PositionStep::Time, 23, "23:07"},
    };
    for (const Case& c : cases) {
        // The fraction, letter and minute fields are filled in each case. A blank pattern must
        // ignore them: latitude 0 shows "N" although "S" is stored. A latitude of 1 is one minute,
        // shown as "00" and "01", and the fraction 12 is padded to "0012".
        PositionRecord p;
        p.latitudeFraction = 12;
        p.latitudeHemisphere = "S";
        p.longitudeFraction = 34;
        p.longitudeHemisphere = "E";
        p.minute = 7;
        if (c.step == PositionStep::Latitude) p.latitude = c.value;
        if (c.step == PositionStep::Longitude) p.longitude = c.value;
        if (c.step == PositionStep::Time) p.hour = c.value;
        EXPECT_EQ(position_step_value(c.step, p), c.shown)
            << static_cast<int>(c.step) << " " << c.value;
    }
}

TEST(PositionValue, StoredValuesShowFixedWidths) {
    PositionRecord p;
    EXPECT_EQ(position_step_value(PositionStep::Latitude, p), "--" + kDeg + "--.----N");
    EXPECT_EQ(position_step_value(PositionStep::Time, p), "--:--");
    p.latitude = 123456;  // a damaged configuration value keeps its last digits
    p.latitudeFraction = -5;
    p.latitudeHemisphere = "";
    p.longitude = 703;
    p.longitudeHemisphere = "East";
    p.hour = 7;
    p.minute = 5;
    // Each part is forced to its width: 123456 is cut to 3456, the negative fraction shows as
    // "0000" and an empty letter becomes "N". For the longitude, "East" is cut to its first
    // letter.
    EXPECT_EQ(position_step_value(PositionStep::Latitude, p), "34" + kDeg + "56.0000N");
    EXPECT_EQ(position_step_value(PositionStep::Longitude, p), "007" + kDeg + "03.0000E");
    EXPECT_EQ(position_step_value(PositionStep::Time, p), "07:05");
}

}  // namespace
}  // namespace brelvan
