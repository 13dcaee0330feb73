// The root menu "M" and the DSC CALLS menu "M0"/"M0A" run headless: the screens by the texts
// drawn and where, the keys by the masks they lead to.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "controller/controller.h"
#include "controller/main_screen.h"
#include "controller/menus/dsc_calls_menu.h"
#include "controller/menus/root_menu.h"
#include "controller/support/headless_controller.h"
#include "controller/support/menu_rows.h"
#include "panel/core/writers.h"
#include "station/code_tables.h"

namespace brelvan {
namespace {

// The masks below the menus have no blocks here, so a selected item leaves its mask on the
// path for the test to read.
constexpr StateBlock kMenuBlocks[] = {
    {"CH16 key", ch16_rule},
    {"call channel", call_channel_rule},
    {"main channel screen, MENU key", main_channel_screen},
    {"M", root_menu},
    {"M0", dsc_calls_prepare},
    {"M0A", dsc_calls_menu},
};
// A path with no block in this list is left standing after a selection, as with "M0A3"; "M0" and
// "M0A" are both present because the first hands over to the second. The channel screen opens the
// root menu only through the menuKey rule given here.
const Catalogue kMenuCatalogue{kMenuBlocks, MainScreenRules{.menuKey = open_root_menu}};

// The order matters, since tests use the position in the list as the number of DOWN presses. The
// three-item list is the tail of this one, so an item there sits two positions higher: MMSI/GPS
// Info is 4 here and 2 there.
const std::vector<std::string> kRootWithDsc{"DSC-Calls", "DSC Settings", "Radio Settings",
                                            "Configuration", "MMSI/GPS Info"};
const std::vector<std::string> kRootWithoutDsc{"Radio Settings", "Configuration", "MMSI/GPS Info"};

// The mask digit that belongs to each DSC CALLS item.
const std::map<std::string, int> kDscCallsDigits{
    {"Distress Relay", 0},    {"Individual Call", 1},      {"Individual ACK", 2},
    {"Group Call", 3},        {"All Ships Call", 4},       {"Distress Call", 5},
    {"Received Call Log", 6}, {"Transmitted Call Log", 7}, {"Test Call", 8},
    {"Test ACK", 9}};

// Each test gets a new fixture and so a new controller, but within one test the settings, logs and
// menu memories last from one opening of a menu to the next. Loops that reopen a menu therefore
// have to reset or undo what they changed.
class MenuScreens : public ::testing::Test {
  protected:
    void SetUp() override { h.activate(); }

    // MENU on the channel screen, then one keyless tick so that the records hold the menu only.
    void open_root() {
        // Emptying the path first brings back the channel screen from whatever mask the test had
        // reached, so the helper can be called repeatedly. The tick then runs that screen before
        // MENU is pressed.
        h.controller.path().clear();
        h.tick();
        h.press(KEY_MENU);
        h.tick();
    }
    // Root menu, DSC-Calls (the first item with DSC).
    void open_dsc_calls() {
        open_root();
        // The root cursor is remembered between openings, so it may stand on any row. From the
        // last of five rows four steps up reach the first, which five presses cover. The helper
        // needs the five-item variant, as the other has no DSC-Calls.
        for (int i = 0; i < 5; ++i)
            h.press(KEY_UP);
        h.press(KEY_ENT);
        h.tick();
    }
    // The closing tick redraws the menu without a key, so rows and cursor can be read afterwards.
    // With times at 0 only that tick runs, which the loops over item positions use for the first
    // item. Tests that read the path straight after a key call h.press instead.
    void press(char key, int times = 1) {
        for (int i = 0; i < times; ++i)
            h.press(key);
        h.tick();
    }

    // Rows are picked out by the x position of their text: 70 in the root menu and 5 in the DSC
    // menus.
    std::vector<std::string> rows(int textX) const { return menu_rows(h, textX); }
    std::string cursor_row(int textX) const { return menu_cursor_row(h, textX); }

    // A call for this station in the OTHER received log.
    void receive(int callType) {
        // Sender and destination both have to be filled in: an entry without a sender, or one for
        // another station, adds no acknowledgement item to the menu.
        CallLogEntry entry;
        entry.call.sender = "244123450";
        entry.call.destination = h.station.ownMmsi;
        entry.call.callType = static_cast<std::uint8_t>(callType);
        insert_log_entry(h.station.otherRxLog, entry);
    }

    HeadlessController h{kMenuCatalogue};
};

TEST_F(MenuScreens, RootMenuShowsFiveItemsWithDscAndThreeWithout) {
    struct Case {
        int group;
        bool intDsc;
        const std::vector<std::string>* items;
    };
    // The DSC items depend on two settings: GROUP_DSC shows them even with intDsc off, GROUP_INT
    // only with intDsc on, and GROUP_ATIS hides them even with intDsc on.
    const Case cases[] = {{GROUP_DSC, false, &kRootWithDsc},
                          {GROUP_INT, true, &kRootWithDsc},
                          {GROUP_INT, false, &kRootWithoutDsc},
                          {GROUP_ATIS, true, &kRootWithoutDsc}};
    for (const Case& c : cases) {
        h.station.settings.channelGroup = c.group;
        h.station.settings.intDsc = c.intDsc;
        // Set to something other than 1 in every round, so that the check below proves that
        // opening the menu changes it.
        h.state().knobMode = 2;
        open_root();
        EXPECT_EQ(h.path(), "M");
        EXPECT_EQ(rows(70), *c.items) << c.group << " " << c.intDsc;
        EXPECT_TRUE(h.has_text("MENU"));
        EXPECT_FALSE(h.has_text("EXIT"));  // no soft keys
        EXPECT_EQ(h.state().knobMode, 1);
        // Every root item opens a submenu.
        EXPECT_EQ(h.text_at(180, 18), "u");
        EXPECT_EQ(cursor_row(70), c.items->front());
    }
}

TEST_F(MenuScreens, RootItemsLeadToTheSameMasksInBothVariants) {
    struct Case {
        int group;
        const std::vector<std::string>* items;
        std::vector<std::string> paths;  // after ENT on each item
    };
    // DSC-Calls goes on to the DSC CALLS menu in the same tick.
    const Case cases[] = {{GROUP_DSC, &kRootWithDsc, {"M0A", "M1", "M2", "M3", "M4"}},
                          {GROUP_ATIS, &kRootWithoutDsc, {"M2", "M3", "M4"}}};
    for (const Case& c : cases) {
        h.station.settings.channelGroup = c.group;
        for (std::size_t index = 0; index < c.paths.size(); ++index) {
            // Without this the cursor would start where the previous round left it, and the DOWN
            // presses would count from the wrong row.
            h.state().menuMemories.root = {};
            open_root();
            press(KEY_DOWN, static_cast<int>(index));
            EXPECT_EQ(cursor_row(70), (*c.items)[index]);
            h.press(KEY_ENT);
            EXPECT_EQ(h.path(), c.paths[index]) << c.group << " " << index;
        }
        // DOWN stops at MMSI/GPS Info, which is "M4" in both variants.
        h.state().menuMemories.root = {};
        open_root();
        // Seven presses are more than the four or two steps to the last row, so a cursor that
        // wrapped round would show up here.
        press(KEY_DOWN, 7);
        EXPECT_EQ(cursor_row(70), "MMSI/GPS Info");
        h.press(KEY_ENT);
        EXPECT_EQ(h.path(), "M4");
    }
}

TEST_F(MenuScreens, DscSettingsIsDrawnInThePassThatSelectsIt) {
    open_root();
    press(KEY_DOWN);
    // No tick follows ENT, so the texts checked below were drawn by the press itself. The
    // catalogue has no block for "M1" that could draw them later.
    h.press(KEY_ENT);
    EXPECT_EQ(h.path(), "M1");
    EXPECT_TRUE(h.has_text("DSC SETTINGS"));
    // Rows are 16 apart, so the fourth item stands at 17 + 3 * 16 = 65.
    EXPECT_EQ(h.text_at(5, 17), "Position Input");
    EXPECT_EQ(h.text_at(5, 65), "Individual ACK:");
    const DrawnText* value = h.find_text("Manual");
    ASSERT_NE(value, nullptr);
    // Values are aligned by their right edge, so the check adds the width to x and does not depend
    // on how wide the word is.
    EXPECT_EQ(value->x + value->width, 175);
    EXPECT_EQ(h.state().menuView.style, MenuStyle::Standard);
    EXPECT_EQ(h.state().menuView.itemCount, 11);
    EXPECT_EQ(h.state().menuView.title, "DSC SETTINGS");
    // One string holds the whole list: '|' parts the items and '^' parts a label from its value.
    // "Individual ACK:^Manual>" thus appears as a label on the left and "Manual" on the right.
    EXPECT_EQ(h.state().menuView.items,
              "Position Input>|Individual ID>|Group ID>|Individual ACK:^Manual>|"
              "Position ACK:^Manual>|Test ACK:^Manual|CH 16 Switch^Auto|DSC Data Output:^OFF|"
              "Alarm|Ch 70 SQL Level:^3|DSC Loop Test");
}

TEST_F(MenuScreens, RootMemoryIsSharedByBothVariants) {
    open_root();
    press(KEY_DOWN, 4);
    EXPECT_EQ(cursor_row(70), "MMSI/GPS Info");
    press(KEY_CLEAR);
    EXPECT_EQ(h.path(), "");

    // The remembered cursor 4 lies beyond the three-item list, whose last index is 2. It is pulled
    // back to 2, and the stored memory changes with it.
    h.station.settings.channelGroup = GROUP_ATIS;
    open_root();
    EXPECT_EQ(cursor_row(70), "MMSI/GPS Info");
    EXPECT_EQ(h.state().menuMemories.root.cursor, 2);

    // UP moves the cursor from 2 to 1, which is Configuration in this variant, and MENU leaves
    // with 1 remembered.
    press(KEY_UP);
    press(KEY_MENU);
    // The pair is an index: the second item of the DSC variant.
    h.station.settings.channelGroup = GROUP_DSC;
    open_root();
    EXPECT_EQ(cursor_row(70), "DSC Settings");
}

TEST_F(MenuScreens, RootMenuLeavesWithClearOrMenuAndIgnoresSoftKeys) {
    for (const char key : {KEY_SOFT1, KEY_SOFT2, KEY_SOFT3, KEY_SOFT4, KEY_LEFT, KEY_RIGHT}) {
        open_root();
        // The cursor is moved off the first row so that a key which reset the menu would be
        // noticed, not just one that left it.
        press(KEY_DOWN);
        press(key);
        EXPECT_EQ(h.path(), "M") << int{key};
        EXPECT_EQ(cursor_row(70), "DSC Settings") << int{key};
        // Undoes the DOWN, because the next round opens the menu with the remembered cursor and
        // expects to reach the second row again.
        press(KEY_UP);
    }
    for (const char key : {KEY_CLEAR, KEY_MENU}) {
        open_root();
        press(key);
        EXPECT_EQ(h.path(), "") << int{key};
        EXPECT_TRUE(h.lcd.buffer().bigChannel) << "the channel screen is back";
    }
}

TEST_F(MenuScreens, DscCallsInVersion4WithoutPendingAcknowledgements) {
    h.station.settings.controllerVersion = 4;
    open_dsc_calls();
    EXPECT_EQ(h.path(), "M0A");
    EXPECT_TRUE(h.has_text("DSC CALLS"));
    EXPECT_TRUE(h.has_text("EXIT"));
    EXPECT_EQ(rows(5), (std::vector<std::string>{"Individual Call", "Group Call", "All Ships Call",
                                                 "Distress Call"}));
    // The window shows four rows at a time, so the three items below it can only be seen in the
    // count.
    EXPECT_EQ(h.state().menuView.itemCount, 7);

    press(KEY_DOWN);
    EXPECT_EQ(cursor_row(5), "Group Call");
    h.press(KEY_ENT);
    // The digit comes from the item's name: Group Call is at index 1 in this list and still leads
    // to 3.
    EXPECT_EQ(h.path(), "M0A3");

    h.controller.path().set("M0");
    // The menu opens again on Group Call, index 1, and five steps lead to Test Call at index 6.
    // All five are needed, so the first DOWN has to take effect although the path still says "M0"
    // when it is pressed.
    press(KEY_DOWN, 5);
    EXPECT_EQ(cursor_row(5), "Test Call");
    // The fourth soft key selects the item under the cursor just as ENT does.
    h.press(KEY_SOFT4);
    EXPECT_EQ(h.path(), "M0A8");
}

TEST_F(MenuScreens, DscCallsInVersion6WithBothAcknowledgementsPending) {
    h.station.settings.controllerVersion = 6;
    receive(CALL_INDIVIDUAL);
    receive(CALL_TEST);
    open_dsc_calls();
    // Seven basic items, Distress Relay for this version and two acknowledgements make ten.
    EXPECT_EQ(h.state().menuView.itemCount, 10);
    EXPECT_EQ(menu_item(h.state().menuView.items, 9), "Test ACK>");
    EXPECT_EQ(rows(5), (std::vector<std::string>{"Distress Relay", "Individual Call",
                                                 "Individual ACK", "Group Call"}));
    press(KEY_DOWN, 3);
    EXPECT_EQ(cursor_row(5), "Group Call");
    h.press(KEY_ENT);
    EXPECT_EQ(h.path(), "M0A3");
}

TEST_F(MenuScreens, OnlyCallsForThisStationFromASenderArePending) {
    h.station.settings.controllerVersion = 4;
    // The two entries each fail one condition: this one names a sender but is meant for another
    // station, the next is meant for this station but has no sender. Neither may lengthen the list
    // of seven.
    CallLogEntry other;
    other.call.sender = "244123450";
    other.call.destination = "211999990";
    other.call.callType = CALL_INDIVIDUAL;
    insert_log_entry(h.station.otherRxLog, other);
    CallLogEntry noSender;
    noSender.call.destination = h.station.ownMmsi;
    noSender.call.callType = CALL_TEST;
    insert_log_entry(h.station.otherRxLog, noSender);
    open_dsc_calls();
    EXPECT_EQ(h.state().menuView.itemCount, 7);

    receive(CALL_TEST);
    // Going through "M0" again prepares the list anew, so the call just received is taken into
    // account.
    h.controller.path().set("M0");
    h.tick();
    EXPECT_EQ(h.state().menuView.itemCount, 8);
    EXPECT_EQ(menu_item(h.state().menuView.items, 7), "Test ACK>");
    // Individual ACK would stand at index 1, right after Individual Call. Group Call there shows
    // that a test call does not bring in the other acknowledgement.
    EXPECT_EQ(menu_item(h.state().menuView.items, 1), "Group Call>");
}

TEST_F(MenuScreens, TenItemsScrollAndStopAtTheLast) {
    h.station.settings.controllerVersion = 3;
    receive(CALL_INDIVIDUAL);
    receive(CALL_TEST);
    open_dsc_calls();
    // Twelve presses overshoot the last index, 9. The cursor stays there with the window at its
    // lowest position, 9 - 3 = 6.
    press(KEY_DOWN, 12);
    EXPECT_EQ(h.state().menuView.cursor, 9);
    EXPECT_EQ(h.state().menuView.top, 6);
    EXPECT_EQ(rows(5), (std::vector<std::string>{"Received Call Log", "Transmitted Call Log",
                                                 "Test Call", "Test ACK"}));
    EXPECT_EQ(cursor_row(5), "Test ACK");
    // The cursor goes from 9 to 5. The window starts at 6 and moves only as far as needed to keep
    // the cursor visible, so its top becomes 5.
    press(KEY_UP, 4);
    EXPECT_EQ(h.state().menuView.top, 5);
    EXPECT_EQ(cursor_row(5), "Distress Call");
    h.press(KEY_ENT);
    EXPECT_EQ(h.path(), "M0A5");
}

// Every item of every list of all six versions leads to the mask of its name.
TEST_F(MenuScreens, EveryDscCallsItemLeadsToTheMaskOfItsName) {
    for (int version = 1; version <= 6; ++version) {
        for (const bool individualAck : {false, true}) {
            for (const bool testAck : {false, true}) {
                h.station.settings.controllerVersion = version;
                // Calls from earlier rounds would otherwise still be pending, and the combinations
                // without an acknowledgement could not be tested.
                h.station.otherRxLog = empty_call_log(true);
                if (individualAck) receive(CALL_INDIVIDUAL);
                if (testAck) receive(CALL_TEST);
                const std::string items = dsc_calls_items(version, individualAck, testAck);
                const int count = menu_item_count(items);
                for (int index = 0; index < count; ++index) {
                    std::string name = menu_item(items, index);
                    ASSERT_EQ(name.back(), '>');
                    name.pop_back();
                    // An unknown name has to stop the test here, because at() below would throw
                    // for it.
                    ASSERT_EQ(kDscCallsDigits.count(name), 1u) << name;
                    // Places the cursor on the item without DOWN presses. For an index beyond the
                    // first four rows the menu has to move the window itself before the row can be
                    // found on the screen.
                    h.state().menuMemories.dscCalls = {0, index};
                    h.controller.path().set("M0");
                    h.tick();
                    EXPECT_EQ(cursor_row(5), name);
                    h.press(KEY_ENT);
                    const std::string label = "version " + std::to_string(version) + " " +
                                              std::to_string(individualAck) +
                                              std::to_string(testAck) + " " + name;
                    EXPECT_EQ(h.path(), "M0A" + std::to_string(kDscCallsDigits.at(name))) << label;
                }
                const bool relay = version == 3 || version == 6;
                // For example, version 6 with both calls pending gives 7 + 1 + 2 = 10, and version
                // 4 with none gives 7.
                EXPECT_EQ(count, 7 + int{relay} + int{individualAck} + int{testAck});
            }
        }
    }
}

TEST_F(MenuScreens, DscCallsKeysLeaveOrGoBackToTheRootMenu) {
    struct Case {
        char key;
        const char* path;
    };
    // Two keys leave for the channel screen, two go back one level, and the last two stand for
    // keys that do nothing here.
    for (const Case c : {Case{KEY_SOFT1, ""}, Case{KEY_MENU, ""}, Case{KEY_SOFT2, "M"},
                         Case{KEY_CLEAR, "M"}, Case{KEY_SOFT3, "M0A"}, Case{KEY_LEFT, "M0A"}}) {
        open_dsc_calls();
        press(c.key);
        EXPECT_EQ(h.path(), c.path) << int{c.key};
    }
    // BACK shows the root menu where it was left.
    open_dsc_calls();
    press(KEY_SOFT2);
    EXPECT_TRUE(h.has_text("MENU"));
    EXPECT_EQ(cursor_row(70), "DSC-Calls");
}

TEST_F(MenuScreens, DscCallsComesBackWhereItWasLeft) {
    h.station.settings.controllerVersion = 4;
    open_dsc_calls();
    press(KEY_DOWN, 5);
    press(KEY_SOFT1);
    // The five UP presses in this helper act on the root menu, so they leave the DSC CALLS memory
    // alone. Cursor 5 in a window of four rows gives top 5 - 3 = 2.
    open_dsc_calls();
    EXPECT_EQ(cursor_row(5), "Transmitted Call Log");
    EXPECT_EQ(h.state().menuView.top, 2);
    press(KEY_SOFT2);
    press(KEY_ENT);
    EXPECT_EQ(cursor_row(5), "Transmitted Call Log");
}

TEST_F(MenuScreens, SelectingACallStartsTheStationListAtTheTop) {
    h.station.settings.controllerVersion = 4;
    open_dsc_calls();
    // Values other than zero, so that the zeros after ENT can only come from the selection.
    h.controller.texts().stationTop = 3;
    h.controller.texts().stationCursor = 5;
    h.press(KEY_ENT);
    EXPECT_EQ(h.path(), "M0A1");
    EXPECT_EQ(h.controller.texts().stationTop, 0);
    EXPECT_EQ(h.controller.texts().stationCursor, 0);
}

TEST_F(MenuScreens, RememberedCursorBeyondAShorterListSelectsTheLastItem) {
    h.station.settings.controllerVersion = 6;
    receive(CALL_INDIVIDUAL);
    receive(CALL_TEST);
    open_dsc_calls();
    press(KEY_DOWN, 9);
    EXPECT_EQ(cursor_row(5), "Test ACK");
    press(KEY_SOFT1);

    h.station.otherRxLog = empty_call_log(true);
    open_dsc_calls();
    // Without the two acknowledgements the list shrinks from ten to eight. The remembered cursor 9
    // becomes 7, Test Call, and the top becomes 7 - 3 = 4.
    EXPECT_EQ(h.state().menuView.itemCount, 8);
    EXPECT_EQ(cursor_row(5), "Test Call");
    EXPECT_EQ(h.state().menuView.top, 4);
    h.press(KEY_ENT);
    EXPECT_EQ(h.path(), "M0A8");
}

TEST(StandardCatalogue, MenuOnTheChannelScreenOpensTheRootMenu) {
    // Built without kMenuCatalogue, so this checks that the menus are also connected in the
    // catalogue the controller uses by default.
    HeadlessController h;
    h.activate();
    h.press(KEY_MENU);
    EXPECT_EQ(h.path(), "M");
    EXPECT_EQ(h.text_at(70, 17), "DSC-Calls");
    h.press(KEY_ENT);
    EXPECT_EQ(h.path(), "M0A");
    EXPECT_EQ(h.text_at(5, 17), "Distress Relay");  // the examination variant M423
}

}  // namespace
}  // namespace brelvan
