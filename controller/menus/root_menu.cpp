/*
 * Runs one pass of the root menu: it loads the item text that fits the station, recalls the shared
 * cursor, applies one key, stores the position again and draws. ENT turns the cursor into a digit
 * added to the path, and that digit alone decides which mask comes next. The single menu view in
 * the controller state is reused, so text, title and style are set anew before the position is
 * recalled.
 */
#include "controller/menus/root_menu.h"

#include "controller/controller.h"

namespace brelvan {
namespace {

// The order of the items is their meaning: item 0 opens "M0" and item 4 opens "M4", so moving an
// item changes the mask it leads to.
constexpr const char* kRootItemsWithDsc =
    "DSC-Calls>|DSC Settings>|Radio Settings>|Configuration>|MMSI/GPS Info>";
constexpr const char* kRootItemsWithoutDsc = "Radio Settings>|Configuration>|MMSI/GPS Info>";
// Without DSC the first item is Radio Settings, whose mask is "M2".
constexpr int kFirstItemWithoutDsc = 2;
constexpr int kDscSettingsDigit = 1;

constexpr const char* kDscSettingsItems =
    "Position Input>|Individual ID>|Group ID>|Individual ACK:^Manual>|Position ACK:^Manual>|"
    "Test ACK:^Manual|CH 16 Switch^Auto|DSC Data Output:^OFF|Alarm|Ch 70 SQL Level:^3|"
    "DSC Loop Test";

}  // namespace

bool dsc_available(const StationSettings& settings) {
    return settings.channelGroup == GROUP_DSC ||
           (settings.channelGroup == GROUP_INT && settings.intDsc);
}

void open_root_menu(Controller& c) {
    c.path().set("M");
}

void load_dsc_settings_menu(Controller& c) {
    ControllerState& s = c.state();
    MenuView& menu = s.menuView;
    menu.style = MenuStyle::Standard;
    menu.title = "DSC SETTINGS";
    menu.items = kDscSettingsItems;
    recall_position(menu, s.menuMemories.dscSettings);
}

void root_menu(Controller& c) {
    if (c.path() != "M") return;
    ControllerState& s = c.state();
    MenuView& menu = s.menuView;
    const bool withDsc = dsc_available(c.settings());

    menu.items = withDsc ? kRootItemsWithDsc : kRootItemsWithoutDsc;
    menu.title = "MENU";
    menu.style = MenuStyle::Root;
    s.knobMode = 1;
    // Comes after the items are set, because a cursor remembered from the five-item variant may
    // lie beyond the three items shown without DSC.
    recall_position(menu, s.menuMemories.root);

    switch (s.passKey) {
        case KEY_CLEAR:
        case KEY_MENU:
            c.path().clear();
            s.passKey = KEY_CONSUMED;
            break;
        case KEY_DOWN:
            // The cursor stops at both ends instead of wrapping; only the cursor moves here, and
            // render_menu() brings the window after it.
            if (menu.cursor < menu.itemCount - 1) ++menu.cursor;
            s.passKey = KEY_CONSUMED;
            break;
        case KEY_UP:
            if (menu.cursor > 0) --menu.cursor;
            s.passKey = KEY_CONSUMED;
            break;
        default:
            break;  // the root menu has no soft keys
    }
    // Must stay ahead of the ENT branch: load_dsc_settings_menu() puts another menu and its cursor
    // into the same view, and storing after that would overwrite the root position with it.
    remember_position(menu, s.menuMemories.root);

    if (s.passKey == KEY_ENT) {
        // Without DSC the cursor is shifted to the common numbering: cursor 0 (Radio Settings)
        // gives digit 2 and "M2", cursor 2 gives "M4".
        const int digit = withDsc ? menu.cursor : menu.cursor + kFirstItemWithoutDsc;
        c.path().extend(std::string(1, static_cast<char>('0' + digit)));
        s.passKey = KEY_NONE;
        // DSC SETTINGS is drawn in this pass already.
        if (digit == kDscSettingsDigit) load_dsc_settings_menu(c);
    }

    menu.render_menu(c.lcd());
    c.lcd().aktualisiere_display();
}

}  // namespace brelvan
