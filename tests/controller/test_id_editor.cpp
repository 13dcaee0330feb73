#include <gtest/gtest.h>

#include <string>

#include "controller/support/editor_fixture.h"

namespace brelvan {
namespace {

// Openers' next steps as the call composition has them: one takes every value and goes on,
// one refuses a value with a dash and keeps the editor open.
void take_value(Controller& c, std::string value) {
    c.path().set("TAKEN|" + value);
}
void refuse_dashes(Controller& c, std::string value) {
    if (value.find('-') == std::string::npos) c.path().extend("PR");
}

class IdEditor : public EditorFixture {
  protected:
    IdInputRequest request(int mode, const std::string& value, int cursor) {
        IdInputRequest r;
        r.mode = mode;
        r.value = value;
        r.cursor = cursor;
        r.lowestCursor = cursor;
        r.prompt = "IND ID:";
        r.screenTitle = "INDIVIDUAL CALL";
        r.savedValue = value;
        r.onFinish = take_value;
        return r;
    }
    // Walks the digit grid to a bottom field and presses ENT on it.
    void press_field(int field) {
        while (focus().row == 1 && focus().column > 1)
            keys(kLeft);
        if (focus().row == 1) keys(kDown);
        for (int guard = 0; focus().column != field && guard < 6; ++guard)
            keys(kRight);
        ASSERT_EQ(focus(), (GridFocus{kBottomRow, field}));
        keys(kEnt);
    }
};

TEST_F(IdEditor, NinthDigitFromThePcKeyboardMovesFocusToFinish) {
    open_id("M0A1TS", request(kModeDigits, "---------", 1));
    ASSERT_EQ(h.path(), "M0A1TSIM");
    EXPECT_EQ(h.state().knobMode, 2);
    EXPECT_EQ(h.text_at(0, 20), "IND ID:");
    EXPECT_TRUE(h.has_text("INDIVIDUAL CALL"));

    keys("21123456");
    EXPECT_EQ(editor().cursor, 9);
    EXPECT_EQ(focus(), (GridFocus{1, 1}));
    keys("7");
    EXPECT_EQ(editor().value, "211234567");
    EXPECT_EQ(editor().cursor, 9);
    EXPECT_EQ(focus(), (GridFocus{kBottomRow, kFieldFinish}));
    EXPECT_TRUE(inverse("FINISH"));
    keys("8");  // a further digit overwrites the ninth
    EXPECT_EQ(editor().value, "211234568");
    EXPECT_EQ(h.path(), "M0A1TSIM");
}

TEST_F(IdEditor, DigitsFromTheTableAndTheLowestCursor) {
    IdInputRequest r = request(kModeDigits, "0--------", 2);
    r.prompt = "GRP ID:";
    open_id("M0A3TS", r);
    keys(kRight + kRight + kEnt);  // "2" from the table
    EXPECT_EQ(editor().value, "02-------");
    EXPECT_EQ(editor().cursor, 3);

    press_field(kFieldLeftArrow);
    keys(kEnt + kEnt);
    EXPECT_EQ(editor().cursor, 2) << "the left arrow stops at the lowest cursor";
    keys(kRight + kEnt);  // the right arrow
    EXPECT_EQ(editor().cursor, 3);
    keys(repeat(kEnt, 10));
    EXPECT_EQ(editor().cursor, 9) << "and the right arrow at 9";
    EXPECT_EQ(editor().value, "02-------");
}

TEST_F(IdEditor, NoIdRestoresTheSavedValue) {
    IdInputRequest r = request(kModeDigitsNoId, "---------", 1);
    r.prompt = "DTRS ID:";
    open_id("M0A0A|1|DISTRESSLIST|DRDTRSID", r);
    EXPECT_EQ(h.text_at(102, 72), "NO ID");
    keys("2112");
    keys(kDown + kRight);  // from the left arrow: right arrow, then NO ID
    keys(kRight);
    ASSERT_EQ(focus(), (GridFocus{kBottomRow, kFieldFour}));
    EXPECT_TRUE(inverse("NO ID"));
    keys(kEnt);
    EXPECT_EQ(editor().value, "---------");
    EXPECT_EQ(editor().cursor, 1);

    // Without NO ID the fourth field is neither shown nor reached.
    open_id("M0A1TS", request(kModeDigits, "---------", 1));
    EXPECT_FALSE(h.has_text("NO ID"));
    keys(kDown + kRight + kRight);
    EXPECT_EQ(focus(), (GridFocus{kBottomRow, kFieldFinish}));
}

TEST_F(IdEditor, FinishHandsTheValueToTheOpener) {
    open_id("M0A8TS", request(kModeDigits, "---------", 1));
    keys("211234567");
    keys(kEnt);
    EXPECT_EQ(h.path(), "TAKEN|211234567");

    // A refused value keeps the editor open with its value.
    IdInputRequest r = request(kModeDigits, "---------", 1);
    r.onFinish = refuse_dashes;
    open_id("M0A1TS", r);
    keys("2112" + kLeft + kEnt);
    EXPECT_EQ(h.path(), "M0A1TSIM");
    EXPECT_EQ(editor().value, "2112-----");
    EXPECT_TRUE(inverse("FINISH")) << "the editor is drawn again";
    keys("34567" + kEnt);
    EXPECT_EQ(h.path(), "M0A1TSIMPR");
}

TEST_F(IdEditor, BackAndExit) {
    const struct {
        const char* opener;
        char key;
        const char* after;
    } cases[] = {
        {"M0A1TS", KEY_SOFT2, "M0A1TS"},
        {"M0A3TS", KEY_CLEAR, "M0A3TS"},
        {"M0A0A|0", KEY_SOFT2, "M0A0A"},
        {"M0A0A|1|DISTRESSLIST|DRDTRSID", KEY_CLEAR, "M0A0A|1|DISTRESSLIST"},
        {"M0A1TS", KEY_SOFT1, ""},
    };
    for (const auto& c : cases) {
        open_id(c.opener, request(kModeDigits, "---------", 1));
        keys("12");
        h.press(c.key);
        EXPECT_EQ(h.path(), c.after) << c.opener;
    }
}

TEST_F(IdEditor, BadOpenerValuesStayInsideTheId) {
    IdInputRequest r = request(kModeDigits, "12", 0);
    r.lowestCursor = 12;
    r.onFinish = nullptr;
    open_id("M0A1TS", r);
    EXPECT_EQ(editor().value, "12-------");
    EXPECT_EQ(editor().lowestCursor, 9);
    EXPECT_EQ(editor().cursor, 9);
    keys("5" + kEnt);  // FINISH without a next step does nothing
    EXPECT_EQ(editor().value, "12------5");
    EXPECT_EQ(h.path(), "M0A1TSIM");
}

}  // namespace
}  // namespace brelvan
