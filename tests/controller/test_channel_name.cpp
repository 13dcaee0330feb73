#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "controller/support/radio_fixture.h"

namespace brelvan {
namespace {

constexpr int kNameFunction = 11;

class ChannelName : public RadioFixture {
  protected:
    void SetUp() override {
        RadioFixture::SetUp();
        h.state().channelNumber = 6;
        h.tick();
    }
    std::string& name(int slot) {
        return h.station.settings.channelName[static_cast<std::size_t>(slot - 1)];
    }
    void open_editor() {
        press_function(kNameFunction);
        release(PICTURE_SOFT1);
    }
};

TEST_F(ChannelName, NameOpensTheKeyboardOnTheChannelsName) {
    open_editor();
    EXPECT_EQ(h.path(), "CHANNAME|INPUT");
    EXPECT_EQ(h.state().knobMode, 2);
    EXPECT_EQ(h.state().editor.value, "SAFETY      ");
    EXPECT_EQ(h.state().editor.charTemplate, std::string(10, 'C'));
    EXPECT_EQ(h.state().editor.mode, 14);
    EXPECT_EQ(h.state().editor.cursor, 1);
    EXPECT_EQ(h.text_at(0, 20), "NAME:");
    EXPECT_TRUE(h.has_text("CHANNEL NAME"));
}

// The name editor shows only the table label on its soft keys; SOFT4 walks letters, digits,
// symbols and back to letters, each time with the focus on the first cell.
TEST_F(ChannelName, SoftKey4CyclesTheTablesWithTheirLabels) {
    open_editor();
    const std::string opened = h.state().editor.value;
    struct Step {
        int mode;
        const char* label;      // names the table SOFT4 switches to
        const char* firstCell;  // row 1 column 1
        bool spaceAndDelete;
    };
    const Step steps[] = {
        {14, " 123 ", "A", true},
        {15, " !$? ", "0", false},
        {16, " ABC ", "!", false},
        {14, " 123 ", "A", true},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        if (i > 0) {
            tap(PICTURE_RIGHT);
            tap(PICTURE_DOWN);  // the focus away from the first cell
            tap(PICTURE_SOFT4);
        }
        EXPECT_EQ(h.path(), "CHANNAME|INPUT");
        EXPECT_EQ(h.state().editor.mode, step.mode);
        EXPECT_EQ(h.state().editor.focus, (GridFocus{1, 1}));
        EXPECT_EQ(h.text_at(155, 86), step.label);
        EXPECT_FALSE(h.has_text("EXIT"));
        EXPECT_FALSE(h.has_text("BACK"));
        const DrawnText* first = h.surface.text_at(4, 40);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->text, step.firstCell);
        EXPECT_TRUE(first->inverse);
        EXPECT_EQ(h.text_at(63, 71) == "SPACE", step.spaceAndDelete);
        EXPECT_EQ(h.has_text("DELETE"), step.spaceAndDelete);
        EXPECT_EQ(h.state().editor.value, opened) << "switching enters nothing";
    }
}

TEST_F(ChannelName, FinishStoresTheNameOfTheCurrentChannel) {
    open_editor();
    tap(PICTURE_ENT);    // "A" at position 1
    tap(PICTURE_RIGHT);  // focus on "B"
    tap(PICTURE_ENT);    // "B" at position 2
    tap(PICTURE_LEFT);
    tap(PICTURE_LEFT);  // from the first letter to FINISH
    tap(PICTURE_ENT);
    EXPECT_EQ(h.path(), "");
    EXPECT_EQ(name(6), "ABFETY      ");
    EXPECT_EQ(name(7), "INTL        ");
    h.tick();
    EXPECT_EQ(h.text_at(100, 72), "ABFETY      ");
    EXPECT_EQ(h.state().knobMode, 1);
}

// A name from the configuration file may be longer than twelve characters: the editor shows
// what fits into its value box, FINISH without a change keeps the whole name, and a change
// stores the twelve characters a name has.
TEST_F(ChannelName, ALongStoredNameIsKeptUnlessChangedAndShownWithinItsBox) {
    const std::string longName = "HARBOUR MASTER WEST";
    name(6) = longName;
    open_editor();
    for (const DrawnText& text : h.texts()) {
        if (text.y != 20 || text.x < 98) continue;
        EXPECT_LE(text.x + text.width, 196) << "\"" << text.text << "\" leaves the value box";
    }
    EXPECT_EQ(h.text_at(98 + 8 * 11, 20), "T") << "the twelfth character shows";
    EXPECT_EQ(h.text_at(98 + 8 * 12, 20), "");
    tap(PICTURE_LEFT);  // from the first letter to FINISH
    tap(PICTURE_ENT);
    EXPECT_EQ(h.path(), "");
    EXPECT_EQ(name(6), longName);

    open_editor();
    tap(PICTURE_ENT);   // "A" at position 1
    tap(PICTURE_LEFT);  // FINISH
    tap(PICTURE_ENT);
    EXPECT_EQ(name(6), "AARBOUR MAST");

    name(6) = "VTS";  // shorter than the keyboard's ten letters
    open_editor();
    tap(PICTURE_LEFT);
    tap(PICTURE_ENT);
    EXPECT_EQ(name(6), "VTS");
}

TEST_F(ChannelName, EveryWayOutWithoutFinishKeepsTheOldName) {
    for (const int key : {PICTURE_SOFT2, PICTURE_CLEAR, PICTURE_SOFT1, PICTURE_MENU}) {
        open_editor();
        tap(PICTURE_ENT);  // "A" typed, not finished
        tap(key);
        EXPECT_EQ(h.path(), "") << key;
        EXPECT_LT(h.passes(), kMaxPassesPerTick) << key;
        EXPECT_EQ(name(6), "SAFETY      ") << key;
        h.advance(0.05);
        EXPECT_EQ(h.path(), "") << key;
    }
}

}  // namespace
}  // namespace brelvan
