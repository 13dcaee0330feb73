// The settings menus DSC SETTINGS, RADIO SETTINGS and CONFIGURATION, their choice lists, level
// screens, UTC offset editor and display test, and MMSI/GPS INFO, run headless on the
// controller's own catalogue: the screens by the texts drawn, the keys by the paths they leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/controller.h"
#include "controller/main_screen.h"
#include "controller/menus/dsc_calls_menu.h"
#include "controller/menus/root_menu.h"
#include "controller/settings/settings_menus.h"
#include "controller/settings/utc_offset.h"
#include "controller/support/headless_controller.h"
#include "controller/support/menu_rows.h"
#include "panel/core/writers.h"

namespace brelvan {
namespace {

// Labels are looked up by the x they are drawn at: 5 in the plain settings menus. In a choice list
// the tick takes x 5 and the label moves to 20, so a test that passes the wrong constant finds no
// rows.
constexpr int kStandardTextX = 5;
constexpr int kChoiceTextX = 20;
// Cursor indexes in the root menu as it stands with DSC, where item 0 is the calls menu. They no
// longer hold once a test switches the channel group to ATIS, because the root menu then shrinks
// to three items.
constexpr int kRootDscSettings = 1;
constexpr int kRootRadioSettings = 2;
constexpr int kRootConfiguration = 3;
constexpr int kRootMmsiGpsInfo = 4;

// GoogleTest builds a new fixture for each test, so a changed setting does not reach the next
// test. Within one test it does: cases in a loop share the station, the path and the menu
// memories, and each case has to set again what it depends on.
class SettingsScreens : public ::testing::Test {
  protected:
    void SetUp() override { h.activate(); }

    // The root menu item (with DSC) chosen with ENT, then a keyless tick.
    void open_from_root(int item) {
        // The remembered place is written before the tick because the menu takes its cursor from
        // there when it opens; its second number is the cursor. ENT then acts on that item as if
        // the user had moved to it.
        h.controller.path().set("M");
        h.state().menuMemories.root = {0, item};
        h.tick();
        h.press(KEY_ENT);
        h.tick();
    }
    // Sends the key the given number of times and ends with one keyless tick, so that the texts
    // read afterwards belong to the state after the last key. Tests that look at the direct result
    // of a key call h.press themselves.
    void press(char key, int times = 1) {
        for (int i = 0; i < times; ++i)
            h.press(key);
        h.tick();
    }
    // CONFIGURATION with the cursor on an item, then ENT.
    void choose_configuration_item(int index) {
        // Opens the menu directly, without passing through the root menu, so it also works after
        // the channel group has changed. For an item that has no screen of its own the path is
        // left at "M3A", the menu's path once it is open.
        h.state().menuMemories.configuration = {0, index};
        h.controller.path().set("M3");
        h.tick();
        press(KEY_ENT);
    }

    std::vector<std::string> rows(int textX) const { return menu_rows(h, textX); }
    std::string cursor_row(int textX) const { return menu_cursor_row(h, textX); }
    // The label of the ticked row of a choice list; "" when none.
    std::string ticked_row() const {
        // The five rows of a choice list lie 16 apart, at y 17, 33, 49, 65 and 81. The tick is a
        // character of its own at x 5, and the label belonging to it is on the same y at x 20. The
        // first ticked row wins.
        for (int y = 17; y <= 81; y += 16) {
            if (h.text_at(5, y) == "\xFC") return h.text_at(kChoiceTextX, y);
        }
        return "";
    }
    // The value drawn right-aligned on the row of a label.
    std::string value_of(const std::string& label, int textX = kStandardTextX) const {
        // The label must lie in the expected column, so the same text drawn elsewhere, such as in
        // a title, gives "" and not a value from the wrong row.
        const DrawnText* row = h.find_text(label);
        if (row == nullptr || row->x != textX) return "";
        for (const DrawnText& t : h.texts()) {
            // A value has no fixed x, since it is right-aligned: what identifies it is the label's
            // y and a right edge, x plus width, of exactly 175.
            if (t.y == row->y && t.x > textX && t.x + t.width == 175) return t.text;
        }
        return "";
    }
    // Collects the inverse texts at y 88 in the order h.texts() holds them, each followed by a
    // bar, so "EXIT|BACK|" checks the labels and their order together. Labels drawn on another
    // row, such as y 86, are left out.
    std::string soft_labels() const {
        std::string labels;
        for (const DrawnText& t : h.texts()) {
            if (t.y == 88 && t.inverse) labels += t.text + "|";
        }
        return labels;
    }

    HeadlessController h;
};

// ---- DSC SETTINGS ----

TEST_F(SettingsScreens, WithGpsPositionInputStaysHiddenAlsoAfterUp) {
    struct Case {
        bool gps;
        std::string first;
    };
    // Without GPS the list starts at Position Input; with GPS that item is hidden and Individual
    // ID becomes the first row. The same key sequence runs for both, so the hidden item must not
    // come back by scrolling.
    for (const Case& c : {Case{false, "Position Input"}, Case{true, "Individual ID"}}) {
        h.station.settings.gpsPresent = c.gps;
        // Clears the place remembered from the previous case; otherwise the second round would
        // start where the first one left the cursor.
        h.state().menuMemories.dscSettings = {};
        open_from_root(kRootDscSettings);
        EXPECT_EQ(h.path(), "M1");
        EXPECT_TRUE(h.has_text("DSC SETTINGS"));
        EXPECT_EQ(rows(kStandardTextX).front(), c.first) << c.gps;
        EXPECT_EQ(cursor_row(kStandardTextX), c.first) << c.gps;
        // UP on the first visible row must neither move the cursor nor scroll the hidden item into
        // view.
        press(KEY_UP);
        EXPECT_EQ(rows(kStandardTextX).front(), c.first) << c.gps;
        EXPECT_EQ(cursor_row(kStandardTextX), c.first) << c.gps;
        press(KEY_DOWN);
        // One DOWN followed by three UP gives two more UP than there are rows above, so the upper
        // stop is also tried after real movement.
        press(KEY_UP, 3);
        EXPECT_EQ(cursor_row(kStandardTextX), c.first) << c.gps;
        EXPECT_EQ(h.path(), "M1");
    }
}

TEST_F(SettingsScreens, DscSettingsShowsItsFixedValuesAndRemembersItsPlace) {
    open_from_root(kRootDscSettings);
    // Three steps from Position Input, item 0, reach item 3, Individual ACK. The six further steps
    // below reach item 9, Ch 70 SQL Level, which has to scroll into view before its value can be
    // read.
    press(KEY_DOWN, 3);
    EXPECT_EQ(cursor_row(kStandardTextX), "Individual ACK:");
    EXPECT_EQ(value_of("Individual ACK:"), "Manual");
    h.press(KEY_ENT);  // a fixed value: nothing happens
    EXPECT_EQ(h.path(), "M1");
    press(KEY_DOWN, 6);
    EXPECT_EQ(value_of("Ch 70 SQL Level:"), "3");
    // BACK leaves the root menu's cursor on DSC SETTINGS, so a plain ENT opens the same menu
    // again. It must then stand on the row where it was left and not on the first one.
    press(KEY_SOFT2);
    EXPECT_EQ(h.path(), "M");
    press(KEY_ENT);
    EXPECT_EQ(h.path(), "M1");
    EXPECT_EQ(cursor_row(kStandardTextX), "Ch 70 SQL Level:");
}

TEST_F(SettingsScreens, PositionInputOpensTheEditorForTheStation) {
    open_from_root(kRootDscSettings);
    // Soft key 4 does the same as ENT on the current row, here the first one, Position Input.
    h.press(KEY_SOFT4);
    EXPECT_EQ(h.path(), "M1|POSINPUTLAT2");
    EXPECT_EQ(h.controller.texts().screenTitle, "POSITION INPUT");
    // The path names the editor step, while the target says whose position is edited. Both have to
    // be set by the time the editor opens.
    EXPECT_EQ(h.state().editor.positionTarget, PositionTarget::Station);
    EXPECT_TRUE(h.has_text("POSITION INPUT"));
}

// The address books have no blocks here, so the mask that opens them stays on the path.
TEST_F(SettingsScreens, IndividualAndGroupIdOpenTheAddressBooks) {
    // A small catalogue with just the main screen, the root menu and the DSC menu. With no block
    // to take up "M1|IID" or "M1|GID", the path stays as the menu wrote it and can be compared.
    constexpr StateBlock kBlocks[] = {
        {"main channel screen, MENU key", main_channel_screen},
        {"M", root_menu},
        {"M1", dsc_settings_menu},
    };
    // A second controller beside the fixture's own, since the catalogue is handed over on
    // construction. It needs its own activate().
    HeadlessController books{Catalogue{kBlocks, MainScreenRules{}}};
    books.activate();
    // Cursor 1 leads to the individual book and cursor 2 to the group book. Cursor 4, Position
    // ACK, has nothing to open, so ENT there must leave the path at "M1".
    for (const auto& [cursor, path] :
         {std::pair{1, "M1|IID"}, std::pair{2, "M1|GID"}, std::pair{4, "M1"}}) {
        books.state().menuMemories.dscSettings = {0, cursor};
        books.controller.path().set("M1");
        books.tick();
        books.press(KEY_ENT);
        EXPECT_EQ(books.path(), path) << cursor;
    }
}

TEST_F(SettingsScreens, SettingsMenusLeaveWithExitAndSoftKey3AndGoBackWithBackOrClear) {
    struct Case {
        int rootItem;
        const char* menu;
    };
    // Every menu is tried with every key. DSC SETTINGS keeps the plain path "M1", while the other
    // two carry a trailing "A" once they are open.
    for (const Case& menu : {Case{kRootDscSettings, "M1"}, Case{kRootRadioSettings, "M2A"},
                             Case{kRootConfiguration, "M3A"}}) {
        // An empty path is the main channel screen. Soft key 1, soft key 3 and MENU go straight
        // there, while soft key 2 and CLEAR go up one level to the root menu.
        for (const auto& [key, path] :
             {std::pair{KEY_SOFT1, ""}, std::pair{KEY_SOFT3, ""}, std::pair{KEY_MENU, ""},
              std::pair{KEY_SOFT2, "M"}, std::pair{KEY_CLEAR, "M"}}) {
            // The menu is opened anew for each key because the key before has left it. The ASSERT
            // below stops the test if it did not open, as the path after the key would then say
            // nothing about the menu.
            open_from_root(menu.rootItem);
            ASSERT_EQ(h.path(), menu.menu);
            h.press(key);
            // The key is a char, so it is widened to int to print as a number in the failure text.
            EXPECT_EQ(h.path(), path) << menu.menu << " key " << int{key};
        }
    }
}

// ---- RADIO SETTINGS and its choice lists ----

TEST_F(SettingsScreens, ChoosingTriWatchMovesTheTickAndBackShowsTri) {
    open_from_root(kRootRadioSettings);
    EXPECT_EQ(h.path(), "M2A");
    EXPECT_TRUE(h.has_text("RADIO SETTINGS"));
    EXPECT_EQ(value_of("Scan Type:"), "Priority");
    EXPECT_EQ(value_of("Dual/Tri-Watch"), "DUAL");
    EXPECT_EQ(value_of("CHAN Group:"), "DSC");
    h.press(KEY_ENT);  // Scan Type only shows its value
    EXPECT_EQ(h.path(), "M2A");

    // Two steps from Scan Type, past Scan Timer, to Dual/Tri-Watch. The trailing "A" in the path
    // below marks the list as open, as it does for the menus.
    press(KEY_DOWN, 2);
    press(KEY_ENT);
    EXPECT_EQ(h.path(), "M2|DUALTRIWATCHA");
    EXPECT_TRUE(h.has_text("DUAL/TRI-WATCH"));
    // On opening, the tick stands on the stored setting. After that, tick and cursor are separate:
    // DOWN moves the cursor alone, and ENT brings the tick to it.
    EXPECT_EQ(ticked_row(), "Dualwatch");
    EXPECT_EQ(soft_labels(), "EXIT|BACK|ENT|");
    EXPECT_EQ(h.text_at(155, 86), "") << "the Choice layout has no soft-key row of its own";

    press(KEY_DOWN);
    h.press(KEY_ENT);
    // ENT stores the row's index, 0 for Dualwatch and 1 for Tri-watch, and stays in the list.
    // Leaving takes a separate key.
    EXPECT_EQ(h.station.settings.watchMode, 1);
    EXPECT_EQ(h.path(), "M2|DUALTRIWATCHA");
    EXPECT_EQ(ticked_row(), "Tri-watch");
    EXPECT_EQ(cursor_row(kChoiceTextX), "Tri-watch");

    h.press(KEY_SOFT2);
    EXPECT_EQ(h.path(), "M2A");
    // The menu shows the short form of the setting, "TRI" for "Tri-watch", so the value must be
    // read from the station again when the menu returns and not kept from its first opening.
    EXPECT_EQ(value_of("Dual/Tri-Watch"), "TRI");
    EXPECT_EQ(cursor_row(kStandardTextX), "Dual/Tri-Watch");
}

TEST_F(SettingsScreens, ChannelGroupChoiceAndItsEffectOnTheRootMenu) {
    open_from_root(kRootRadioSettings);
    press(KEY_DOWN, 3);
    h.press(KEY_SOFT4);
    EXPECT_EQ(h.path(), "M2|CHANGROUPA");
    EXPECT_TRUE(h.has_text("RADIO SETTINGS"));
    // The row order is also the order of the stored numbers: INT 0, DSC 1, ATIS 2. Moving a row
    // would change what the setting means.
    EXPECT_EQ(rows(kChoiceTextX), (std::vector<std::string>{"INT", "DSC", "ATIS"}));
    EXPECT_EQ(ticked_row(), "DSC");
    // The cursor starts on the ticked row, DSC. The first DOWN reaches ATIS, and the other two
    // must neither run past the end nor wrap to INT.
    press(KEY_DOWN, 3);  // the cursor stops at ATIS
    h.press(KEY_ENT);
    EXPECT_EQ(h.station.settings.channelGroup, GROUP_ATIS);
    EXPECT_EQ(ticked_row(), "ATIS");

    // CLEAR in a choice list goes back one level to the menu, the same as BACK.
    h.press(KEY_CLEAR);
    EXPECT_EQ(value_of("CHAN Group:"), "ATIS");
    h.press(KEY_SOFT2);
    EXPECT_EQ(h.path(), "M");
    // The root menu draws its labels at x 70. Changing the group in a submenu must already have
    // its effect here, on the way back.
    EXPECT_EQ(rows(70).size(), 3u) << "without DSC the root menu has three items";

    // The path is set directly because open_from_root counts the items of the root menu with DSC,
    // and ATIS is now chosen.
    h.controller.path().set("M2|CHANGROUPA");
    h.press(KEY_SOFT1);
    EXPECT_EQ(h.path(), "");
}

// ---- CONFIGURATION ----

TEST_F(SettingsScreens, ConfigurationItemsFollowTheVersionAndTheFontTest) {
    struct Case {
        int version;
        bool fontTest;
        std::vector<std::string> labels;
    };
    // Seven labels for versions below 4, in menu order. Noice Cancel is inserted at index 5,
    // before Inactivity Timer, so UTC Offset keeps index 4 in both lists, while later items move
    // by one. Display-Test goes to the end.
    const std::vector<std::string> m323{
        "Backlight:",  "Display Contrast", "Key Beep:", "Key Assignment",
        "UTC Offset:", "Inactivity Timer", "Remote ID:"};
    std::vector<std::string> m423 = m323;
    m423.insert(m423.begin() + 5, "Noice Cancel");
    std::vector<std::string> m323Test = m323;
    m323Test.push_back("Display-Test");
    std::vector<std::string> m423Test = m423;
    m423Test.push_back("Display-Test");
    // Versions 3 and 4 lie on the two sides of the change. The font test is switched on once for
    // each group, so all four lists are covered.
    for (const Case& c : {Case{1, false, m323}, Case{3, true, m323Test}, Case{4, false, m423},
                          Case{6, true, m423Test}}) {
        h.station.settings.controllerVersion = c.version;
        h.host.fontTest = c.fontTest;
        // The list is built from the settings and the flag alone, with no menu opened and nothing
        // drawn, so long lists are compared whole without scrolling.
        const std::string items = configuration_items(h.station.settings, c.fontTest);
        std::vector<std::string> labels;
        // Each entry is cut out by index and parsed, which leaves the label without its value and
        // arrow. That makes this test independent of the values themselves.
        for (int i = 0; i < menu_item_count(items); ++i)
            labels.push_back(parse_menu_item(menu_item(items, i), MenuStyle::Standard).label);
        EXPECT_EQ(labels, c.labels) << "version " << c.version;
    }
    h.station.settings.backlight = 5;
    h.station.settings.displayContrast = 8;
    h.station.settings.keyBeep = false;
    // An offset is stored as hours times 100 plus minutes, so 130 means one hour and thirty
    // minutes, not 130 minutes.
    h.station.settings.utcOffset = 130;
    open_from_root(kRootConfiguration);
    EXPECT_TRUE(h.has_text("CONFIGURATION"));
    EXPECT_EQ(value_of("Backlight:"), "5");
    EXPECT_EQ(value_of("Display Contrast"), "8");
    EXPECT_EQ(value_of("Key Beep:"), "OFF");
    // value_of sees what is drawn, so the cursor is first moved to item 4 to have the UTC Offset
    // row on the screen.
    press(KEY_DOWN, 4);
    EXPECT_EQ(value_of("UTC Offset:"), "01:30");
}

// The item lists as the menus hold them, value marks and submenu arrows included, for every
// version and every value that changes them.
TEST_F(SettingsScreens, MenuItemsOfEveryVersion) {
    // Returns the raw list of an open menu. The tick is what makes the menu build its items from
    // the current settings; without it the list of the previous call would be read again.
    const auto items_of = [this](const char* path) {
        h.controller.path().set(path);
        h.tick();
        return h.state().menuView.items;
    };
    // A "|" separates entries, "^" comes before the value, and a trailing ">" asks for the arrow.
    // The arrow does not promise a screen: Individual ACK carries one, yet ENT there does nothing.
    EXPECT_EQ(items_of("M1"),
              "Position Input>|Individual ID>|Group ID>|Individual ACK:^Manual>|"
              "Position ACK:^Manual>|Test ACK:^Manual|CH 16 Switch^Auto|DSC Data Output:^OFF|"
              "Alarm|Ch 70 SQL Level:^3|DSC Loop Test");

    const char* watches[] = {"DUAL", "TRI"};
    const char* groups[] = {"INT", "DSC", "ATIS"};
    // The loop numbers are stored directly as settings and also pick the expected words, so this
    // checks the meaning of each number as well as the text: 0 is DUAL and 1 is TRI.
    for (int watch = 0; watch < 2; ++watch) {
        for (int group = 0; group < 3; ++group) {
            h.station.settings.watchMode = watch;
            h.station.settings.channelGroup = group;
            EXPECT_EQ(items_of("M2"), std::string("Scan Type:^Priority>|Scan Timer:^OFF>|"
                                                  "Dual/Tri-Watch^") +
                                          watches[watch] + ">|CHAN Group:^" + groups[group] + ">");
        }
    }
    // The loop ends with ATIS stored, so DSC is put back before the configuration lists are
    // checked.
    h.station.settings.channelGroup = GROUP_DSC;

    // Contrast 0 is a valid level and must be printed as "0", not left out; 1145 must come out as
    // "11:45".
    h.station.settings.backlight = 3;
    h.station.settings.displayContrast = 0;
    h.station.settings.utcOffset = 1145;
    for (int version = 1; version <= 6; ++version) {
        for (const bool fontTest : {false, true}) {
            h.station.settings.controllerVersion = version;
            // Key Beep alternates with the version, so both ON and OFF occur on each side of
            // version 4 without another loop.
            h.station.settings.keyBeep = version % 2 == 0;
            h.host.fontTest = fontTest;
            // The tail begins with the ">" of the UTC Offset entry, because the text before it
            // stops right after that entry's value.
            const std::string tail = version >= 4
                                         ? ">|Noice Cancel|Inactivity Timer>|Remote ID:^15>"
                                         : ">|Inactivity Timer>|Remote ID:^15>";
            EXPECT_EQ(items_of("M3"), std::string("Backlight:^3>|Display Contrast^0>|Key Beep:^") +
                                          (version % 2 == 0 ? "ON" : "OFF") +
                                          ">|Key Assignment>|UTC Offset:^11:45" + tail +
                                          (fontTest ? "|Display-Test" : ""))
                << "version " << version << " font test " << fontTest;
        }
    }
}

TEST_F(SettingsScreens, ConfigurationItemsLeadToTheirScreens) {
    struct Case {
        int version;
        int index;
        const char* path;
    };
    // The flag is on for the whole table so that Display-Test exists: at index 7 for version 2 and
    // at index 8 for version 5, which has Noice Cancel in between.
    h.host.fontTest = true;
    // The same index can mean different items. Index 5 is Inactivity Timer in version 2 and leaves
    // the path at "M3A", but in version 5 it is Noice Cancel and opens a list; Inactivity Timer is
    // then index 6.
    const Case cases[] = {
        {2, 0, "M3|BACKLIGHT"},    {2, 1, "M3|DISPLAYCONTRAST"},
        {2, 2, "M3|KEYBEEPA"},     {2, 3, "M3A"},
        {2, 4, "M3|UTCOFFSETA"},   {2, 5, "M3A"},
        {2, 7, "M3|DISPLAYTEST"},  {5, 4, "M3|UTCOFFSETA"},
        {5, 5, "M3|NOICECANCELA"}, {5, 6, "M3A"},
        {5, 8, "M3|DISPLAYTEST"},
    };
    for (const Case& c : cases) {
        h.station.settings.controllerVersion = c.version;
        choose_configuration_item(c.index);
        EXPECT_EQ(h.path(), c.path) << "version " << c.version << " item " << c.index;
    }
    // Without the font test the list ends with Remote ID.
    h.host.fontTest = false;
    // Version 5 without the font test has eight items, 0 to 7. A remembered cursor of 8 is past
    // the end, so the menu pulls it back to 7, Remote ID, and ENT acts on that row and opens
    // nothing.
    h.station.settings.controllerVersion = 5;
    choose_configuration_item(8);
    EXPECT_EQ(cursor_row(kStandardTextX), "Remote ID:");
    EXPECT_EQ(h.path(), "M3A");
}

TEST_F(SettingsScreens, BacklightAndContrastStopAtTheirLimits) {
    struct Case {
        int index;
        const char* title;
        // A pointer to member lets one loop set and read either setting.
        int StationSettings::*value;
        int start;
        char key;
        int expected;
        int maximum;
    };
    // UP and RIGHT raise the level, DOWN and LEFT lower it. At a limit the key has no effect: 7
    // stays 7 on the backlight and 0 stays 0 on the contrast. The maxima differ, 7 and 8, so a
    // shared limit would fail here.
    const Case cases[] = {
        {0, "BACKLIGHT", &StationSettings::backlight, 7, KEY_UP, 7, 7},
        {0, "BACKLIGHT", &StationSettings::backlight, 6, KEY_RIGHT, 7, 7},
        {0, "BACKLIGHT", &StationSettings::backlight, 7, KEY_DOWN, 6, 7},
        {1, "DISPLAY CONTRAST", &StationSettings::displayContrast, 0, KEY_DOWN, 0, 8},
        {1, "DISPLAY CONTRAST", &StationSettings::displayContrast, 0, KEY_LEFT, 0, 8},
        {1, "DISPLAY CONTRAST", &StationSettings::displayContrast, 7, KEY_UP, 8, 8},
        {1, "DISPLAY CONTRAST", &StationSettings::displayContrast, 8, KEY_UP, 8, 8},
    };
    for (const Case& c : cases) {
        // The start value is stored before the screen opens, and the changed value is read from
        // the same setting without ENT: each key takes effect at once.
        h.station.settings.*(c.value) = c.start;
        choose_configuration_item(c.index);
        press(c.key);
        EXPECT_EQ(h.station.settings.*(c.value), c.expected) << c.title << " " << c.start;
        EXPECT_TRUE(h.has_text(c.title));
        const DisplayBuffer& buffer = h.lcd.buffer();
        // The level also goes to the display buffer for the overlay, together with its maximum.
        // Both must follow the setting, and the number is drawn as text as well.
        EXPECT_TRUE(buffer.levelOverlay);
        EXPECT_EQ(buffer.levelLayout, 1);
        EXPECT_EQ(buffer.levelMaximum, c.maximum);
        EXPECT_EQ(buffer.levelValue, c.expected);
        EXPECT_TRUE(h.has_text(std::to_string(c.expected)));
    }
}

TEST_F(SettingsScreens, LevelScreensReturnToTheMenuOrTheChannelScreen) {
    // CLEAR differs from the choice lists here: it leaves for the main channel screen as EXIT
    // does, while ENT, BACK and soft key 4 return to the menu.
    for (const auto& [key, path] :
         {std::pair{KEY_ENT, "M3A"}, std::pair{KEY_SOFT2, "M3A"}, std::pair{KEY_SOFT4, "M3A"},
          std::pair{KEY_CLEAR, ""}, std::pair{KEY_SOFT1, ""}}) {
        choose_configuration_item(1);
        h.press(key);
        EXPECT_EQ(h.path(), path) << int{key};
        // The overlay flag has to be cleared on leaving, whichever key is used, or the level would
        // be drawn over the next screen.
        EXPECT_FALSE(h.lcd.buffer().levelOverlay) << int{key};
    }
    choose_configuration_item(0);
    h.press(KEY_ENT);
    EXPECT_EQ(cursor_row(kStandardTextX), "Backlight:") << "the menu returns to its item";
}

TEST_F(SettingsScreens, KeyBeepIsWrittenAtOnceWhenItChanges) {
    choose_configuration_item(2);
    EXPECT_TRUE(h.has_text("KEY BEEP"));
    EXPECT_EQ(ticked_row(), "ON");
    h.press(KEY_ENT);  // ON again: nothing changes, nothing is written
    EXPECT_TRUE(h.host.storedKeyBeeps.empty());
    press(KEY_DOWN);
    h.press(KEY_ENT);
    EXPECT_FALSE(h.station.settings.keyBeep);
    // Exactly one entry after moving and confirming shows that the write belongs to the ENT that
    // changed the value, without waiting for the menu to be left.
    EXPECT_EQ(h.host.storedKeyBeeps, std::vector<bool>{false});
    EXPECT_EQ(ticked_row(), "OFF");
    h.press(KEY_SOFT2);
    EXPECT_EQ(value_of("Key Beep:"), "OFF");
}

TEST_F(SettingsScreens, NoiseCancelListAndItsLevels) {
    // Noice Cancel exists from version 4 on, and index 5 below is its place there. In an older
    // version the same index would be Inactivity Timer.
    h.station.settings.controllerVersion = 5;
    choose_configuration_item(5);
    EXPECT_EQ(h.path(), "M3|NOICECANCELA");
    EXPECT_TRUE(h.has_text("NOICE CANCEL"));
    // This list holds label and value pairs but uses the choice column, so the label is searched
    // at x 20 and not at the default 5.
    EXPECT_EQ(value_of("RX:", kChoiceTextX), "OFF");
    EXPECT_EQ(value_of("TX:", kChoiceTextX), "OFF");

    h.press(KEY_ENT);
    // The digit in the path tells the two level lists apart: 0 for RX and 1 for TX. RX has four
    // levels and TX just OFF and ON, and in both the row index is the stored number.
    EXPECT_EQ(h.path(), "M3|NOICECANCEL0A");
    EXPECT_EQ(rows(kChoiceTextX), (std::vector<std::string>{"OFF", "1", "2", "3"}));
    press(KEY_DOWN, 2);
    h.press(KEY_ENT);
    EXPECT_EQ(h.station.settings.noiseCancelRx, 2);
    EXPECT_EQ(ticked_row(), "2");
    h.press(KEY_CLEAR);
    // Going back from a level list leads to the RX/TX list first, not to CONFIGURATION. A second
    // BACK is needed, as the end of the test shows.
    EXPECT_EQ(h.path(), "M3|NOICECANCELA");
    EXPECT_EQ(value_of("RX:", kChoiceTextX), "2");

    press(KEY_DOWN);
    h.press(KEY_SOFT4);
    EXPECT_EQ(h.path(), "M3|NOICECANCEL1A");
    EXPECT_EQ(rows(kChoiceTextX), (std::vector<std::string>{"OFF", "ON"}));
    press(KEY_DOWN);
    h.press(KEY_ENT);
    EXPECT_EQ(h.station.settings.noiseCancelTx, 1);
    h.press(KEY_SOFT2);
    EXPECT_EQ(value_of("TX:", kChoiceTextX), "ON");
    EXPECT_EQ(cursor_row(kChoiceTextX), "RX:") << "the list opens at its top";
    h.press(KEY_SOFT2);
    EXPECT_EQ(h.path(), "M3A");
}

// ---- UTC offset ----

TEST(UtcOffsetTexts, PositiveAndNegativeOffsetsRoundTrip) {
    struct Case {
        int offset;
        const char* list;
        const char* edit;
    };
    // The sign applies to the whole number: -130 is minus one hour thirty, and -45 must keep its
    // minus although its hours are zero. The list text has no place for a missing sign, while the
    // edit text holds a blank there, so it has six characters in every case.
    for (const Case& c : {Case{0, "00:00", " 00:00"}, Case{100, "01:00", " 01:00"},
                          Case{130, "01:30", " 01:30"}, Case{-130, "-01:30", "-01:30"},
                          Case{-45, "-00:45", "-00:45"}, Case{1359, "13:59", " 13:59"}}) {
        EXPECT_EQ(utc_offset_text(c.offset), c.list) << c.offset;
        EXPECT_EQ(utc_offset_edit_value(c.offset), c.edit) << c.offset;
        EXPECT_EQ(utc_offset_from_edit_value(c.edit), c.offset) << c.edit;
    }
    // The editor can leave a "+" in the sign position, which the offset-to-text direction does not
    // produce here, so reading it back is checked on its own.
    EXPECT_EQ(utc_offset_from_edit_value("+02:15"), 215);
}

TEST(UtcOffsetDigits, EachPositionWrapsWithinItsRange) {
    struct Case {
        const char* before;
        int position;
        bool up;
        const char* after;
    };
    // Positions count from 1 and include the sign and the colon: 1 sign, 2 and 3 hours, 4 the
    // colon, 5 and 6 minutes. Each digit wraps by itself with no carry, so " 00:09" with minute
    // units up becomes " 00:00" and not " 00:10". A blank sign turns to "+" in either direction,
    // and after that "+" and "-" alternate.
    const Case cases[] = {
        {" 04:00", 3, true, " 00:00"},   // hour units run 0..4
        {" 03:00", 3, true, " 04:00"},   //
        {" 00:00", 3, false, " 04:00"},  //
        {" 00:00", 2, false, " 10:00"},  // hour tens run 0..1
        {" 10:00", 2, true, " 00:00"},   //
        {" 00:50", 5, true, " 00:00"},   // minute tens run 0..5
        {" 00:00", 5, false, " 00:50"},  //
        {" 00:09", 6, true, " 00:00"},   // minute units run 0..9
        {" 00:00", 6, false, " 00:09"},  //
        {" 00:00", 1, true, "+00:00"},   // the sign
        {"+00:00", 1, true, "-00:00"},   //
        {"-00:00", 1, true, "+00:00"},   //
        {" 00:00", 1, false, "+00:00"},  //
    };
    for (const Case& c : cases) {
        std::string value = c.before;
        // The step changes the string in place, so each case works on its own copy.
        utc_edit_step(value, c.position, c.up);
        EXPECT_EQ(value, c.after) << c.before << " position " << c.position << " up " << c.up;
    }
}

TEST_F(SettingsScreens, UtcOffsetEditorOpensOnTheOffsetAndStoresOnEnt) {
    h.station.settings.utcOffset = 130;
    choose_configuration_item(4);
    EXPECT_EQ(h.path(), "M3|UTCOFFSETA");
    EXPECT_TRUE(h.has_text("UTC OFFSET"));
    EXPECT_EQ(h.state().knobMode, 2);
    const std::string shown = " 01:30";
    for (int position = 1; position <= 6; ++position) {
        // Each character is drawn as a separate text, 8 apart from x 4, so position 6 is at x 44.
        // Just the position under the cursor is inverse.
        const DrawnText* t = h.surface.text_at(4 + 8 * (position - 1), 20);
        ASSERT_NE(t, nullptr) << position;
        EXPECT_EQ(t->text, shown.substr(position - 1, 1)) << position;
        EXPECT_EQ(t->inverse, position == 1) << position;
    }

    // RIGHT jumps the ':' and stops at the last digit; LEFT comes back.
    const std::vector<int> rightward{2, 3, 5, 6, 6};
    // Five RIGHT give 2, 3, 5, 6, 6: position 4 is the colon and is skipped, and the repeated 6 is
    // the stop at the end. LEFT mirrors this down to 1.
    for (const int expected : rightward) {
        press(KEY_RIGHT);
        EXPECT_EQ(h.state().settingsScreens.utcCursor, expected);
    }
    for (const int expected : {5, 3, 2, 1, 1}) {
        press(KEY_LEFT);
        EXPECT_EQ(h.state().settingsScreens.utcCursor, expected);
    }

    // Minus one hour and thirty minutes: the sign to "-" (through "+").
    press(KEY_UP, 2);
    // Two steps were needed because the blank sign first becomes "+" and then "-". The digits are
    // untouched by it.
    EXPECT_EQ(h.state().settingsScreens.utcEditValue, "-01:30");
    h.press(KEY_ENT);
    // The stored number changes on ENT, which also returns to the menu with the cursor on the item
    // that opened the editor. The next ENT can therefore open it again directly.
    EXPECT_EQ(h.station.settings.utcOffset, -130);
    EXPECT_EQ(h.path(), "M3A");
    EXPECT_EQ(value_of("UTC Offset:"), "-01:30");
    EXPECT_EQ(cursor_row(kStandardTextX), "UTC Offset:");

    press(KEY_ENT);
    EXPECT_EQ(h.state().settingsScreens.utcEditValue, "-01:30") << "the stored offset reopens";
    // Two RIGHT reach position 3, the hour units, and DOWN changes that digit, so there is a real
    // edit for BACK to discard.
    press(KEY_RIGHT, 2);
    press(KEY_DOWN);
    h.press(KEY_SOFT2);  // BACK keeps the stored offset
    EXPECT_EQ(h.path(), "M3A");
    EXPECT_EQ(h.station.settings.utcOffset, -130);
    press(KEY_ENT);
    h.press(KEY_SOFT1);
    EXPECT_EQ(h.path(), "");
}

// ---- display test ----

TEST_F(SettingsScreens, DisplayTestShowsTheCharacterGridUntilASoftKey) {
    h.host.fontTest = true;
    // Version 2 has no Noice Cancel, which puts Display-Test at index 7. With a version from 4 on,
    // it would be index 8.
    h.station.settings.controllerVersion = 2;
    choose_configuration_item(7);
    EXPECT_EQ(h.path(), "M3|DISPLAYTEST");
    // This is a reference, so the checks read the buffer as the latest pass left it.
    const DisplayBuffer& buffer = h.lcd.buffer();
    EXPECT_EQ(buffer.text[0], "   DISPLAY-Test ");
    EXPECT_EQ(buffer.text[2], "ABCDEFGHIJKIJKL");
    EXPECT_EQ(buffer.text[3], "MNOPQRSTUVWXYZ");
    EXPECT_EQ(buffer.text[4], "0123456789");
    EXPECT_EQ(buffer.text[5], std::string("\x01  \x0B \x15 \x16 \x17 \x18"));
    // Buffer texts too are drawn character by character: "D" follows three blanks, so its x is 4 +
    // 3 * 8 = 28.
    EXPECT_EQ(h.text_at(28, 4), "D");
    EXPECT_FALSE(buffer.bigChannel);
    press(KEY_UP);
    EXPECT_EQ(h.path(), "M3|DISPLAYTEST");
    // Soft key 3 returns to CONFIGURATION here, whereas in the settings menus it leaves for the
    // main screen. The UP before it shows that other keys do not end the test picture.
    h.press(KEY_SOFT3);
    EXPECT_EQ(h.path(), "M3A");
}

// ---- MMSI/GPS INFO ----

TEST_F(SettingsScreens, MmsiGpsInfoWithoutAndWithAPosition) {
    h.station.ownMmsi = "211234560";
    open_from_root(kRootMmsiGpsInfo);
    EXPECT_EQ(h.path(), "M|M4SHOW");
    EXPECT_TRUE(h.has_text("MMSI/GPS INFO"));
    EXPECT_EQ(h.text_at(4, 22), "MMSI: 211234560");
    EXPECT_EQ(h.text_at(4, 37), "ATIS: 9211020726");
    // With no position yet, the degree and minute places are filled with dashes, in the same
    // layout as a real position.
    EXPECT_EQ(h.text_at(4, 52), "LAT  --\xB0--.-----");
    EXPECT_EQ(h.text_at(4, 67), "LON ---\xB0--.-----");
    EXPECT_EQ(soft_labels(), "EXIT|BACK|");
    EXPECT_FALSE(h.has_text(" CALL "));

    // A reference into the station, so that each change below is visible to the screen on its next
    // tick without reopening it.
    PositionRecord& p = h.station.ownPosition;
    p.hour = 9;
    p.minute = 5;
    // Degrees and minutes share one number: 5412 is 54 degrees 12 minutes and 735 is 7 degrees 35
    // minutes. The fraction counts ten-thousandths of a minute, so 345 must be filled up to "0345"
    // and 12 to "0012"; without the zeros the position would be wrong by far.
    p.latitude = 5412;
    p.latitudeFraction = 345;
    p.longitude = 735;
    p.longitudeFraction = 12;
    p.longitudeHemisphere = "W";
    h.tick();
    EXPECT_EQ(h.text_at(4, 52),
              "LAT  54\xB0"
              "12.0345 N");
    EXPECT_EQ(h.text_at(4, 67),
              "LON 007\xB0"
              "35.0012 W");

    // DOWN shows at most lines 5 to 8, UP back to line 1.
    press(KEY_DOWN, 6);
    // Four lines fit on the screen out of eight, so the first line shown can be at most 5. Six
    // DOWN are two more than needed and must stop there, as the six UP must stop at 1.
    EXPECT_EQ(h.controller.texts().firstSummaryLine, 5);
    EXPECT_EQ(h.text_at(4, 22), "UTC: 09:05");
    EXPECT_EQ(h.text_at(4, 37), "SOG: ---.-kt");
    EXPECT_EQ(h.text_at(4, 52), "COG: ---.-\xB0");
    EXPECT_EQ(h.text_at(4, 67), "SW Ver: 1.50");
    press(KEY_UP, 6);
    EXPECT_EQ(h.controller.texts().firstSummaryLine, 1);
    // Hour 0 must not be taken for a missing time, or the position would vanish for the first hour
    // after midnight.
    p.hour = 0;  // 00:05 UTC is a position too
    h.tick();
    EXPECT_EQ(h.text_at(4, 52),
              "LAT  54\xB0"
              "12.0345 N");

    h.press(KEY_SOFT2);
    EXPECT_EQ(h.path(), "M");
    EXPECT_EQ(cursor_row(70), "MMSI/GPS Info");
    h.press(KEY_ENT);
    EXPECT_EQ(h.controller.texts().firstSummaryLine, 1);
    h.press(KEY_SOFT1);
    EXPECT_EQ(h.path(), "");
}

// ---- the station's identity read on every pass ----

TEST_F(SettingsScreens, AChangedVersionShowsInTheMenusAtOnce) {
    h.station.settings.controllerVersion = 6;
    open_from_root(0);
    EXPECT_EQ(rows(kStandardTextX).front(), "Distress Relay");
    h.station.settings.controllerVersion = 4;
    // A tick without a key is enough: the version is read on each pass and the list is rebuilt
    // from it, although the menu was already open.
    h.tick();
    EXPECT_EQ(rows(kStandardTextX).front(), "Individual Call");
    h.press(KEY_SOFT2);

    open_from_root(kRootConfiguration);
    // The cursor is put on the one item that disappears when the version falls below 4. The index
    // 5 stays, and the row under it is then Inactivity Timer, so the cursor remains on an existing
    // item.
    press(KEY_DOWN, 5);
    EXPECT_EQ(cursor_row(kStandardTextX), "Noice Cancel");
    h.station.settings.controllerVersion = 1;
    h.tick();
    EXPECT_EQ(cursor_row(kStandardTextX), "Inactivity Timer");
}

}  // namespace
}  // namespace brelvan
