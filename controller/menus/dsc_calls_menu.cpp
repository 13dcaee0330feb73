#include "controller/menus/dsc_calls_menu.h"

#include <algorithm>

#include "controller/controller.h"
#include "controller/menus/menu_keys.h"

namespace brelvan {
namespace {

bool has_distress_relay(int controllerVersion) {
    return controllerVersion == 3 || controllerVersion == 6;
}

// Title, layout and items of the menu from this pass's acknowledgement flags.
void load_dsc_calls(Controller& c) {
    ControllerState& s = c.state();
    MenuView& menu = s.menuView;
    menu.style = MenuStyle::Standard;
    menu.title = "DSC CALLS";
    menu.items =
        dsc_calls_items(c.settings().controllerVersion, s.individualAckPending, s.testAckPending);
    menu.itemCount = menu_item_count(menu.items);
}

// Leaves the menu for the mask of the item under the cursor.
void select_item(Controller& c) {
    ControllerState& s = c.state();
    const MenuView& menu = s.menuView;
    if (menu.cursor < 0 || menu.cursor >= menu.itemCount) return;
    const int digit =
        dsc_calls_digit(c.settings().controllerVersion, menu.cursor, s.individualAckPending);
    c.path().extend(std::string(1, static_cast<char>('0' + digit)));
    // The station list of the calls starts at its first entry.
    c.texts().stationTop = 0;
    c.texts().stationCursor = 0;
}

}  // namespace

std::string dsc_calls_items(int controllerVersion, bool individualAckPending, bool testAckPending) {
    std::string items = has_distress_relay(controllerVersion) ? "Distress Relay>|" : "";
    items += "Individual Call>|";
    if (individualAckPending) items += "Individual ACK>|";
    items +=
        "Group Call>|All Ships Call>|Distress Call>|Received Call Log>|Transmitted Call Log>|"
        "Test Call>";
    if (testAckPending) items += "|Test ACK>";
    return items;
}

int dsc_calls_digit(int controllerVersion, int cursor, bool individualAckPending) {
    if (has_distress_relay(controllerVersion)) {
        return cursor > 1 && !individualAckPending ? cursor + 1 : cursor;
    }
    return cursor > 0 && !individualAckPending ? cursor + 2 : cursor + 1;
}

void dsc_calls_prepare(Controller& c) {
    if (c.path() != "M0") return;
    load_dsc_calls(c);
    recall_position(c.state().menuView, c.state().menuMemories.dscCalls);
    c.path().set("M0A");
}

void dsc_calls_menu(Controller& c) {
    if (c.path() != "M0A") return;
    ControllerState& s = c.state();
    MenuView& menu = s.menuView;
    // The list follows the flags of every pass, so that the items and the masks they lead to
    // always agree.
    load_dsc_calls(c);
    menu.cursor = std::clamp(menu.cursor, 0, menu.itemCount - 1);

    switch (common_menu_keys(c)) {
        case MenuChoice::Exit:
            c.path().clear();
            break;
        case MenuChoice::Back: {
            const std::string& path = c.path().text();
            c.path().set(path.substr(0, path.size() - 2));  // "M0A" -> "M", the root menu
            break;
        }
        case MenuChoice::Select:
            select_item(c);
            break;
        case MenuChoice::None:
            break;
    }

    menu.render_menu(c.lcd());
    c.lcd().aktualisiere_display();
    remember_position(menu, s.menuMemories.dscCalls);
}

}  // namespace brelvan
