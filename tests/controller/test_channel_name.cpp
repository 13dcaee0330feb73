#include <gtest/gtest.h>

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
