#include "controller/settings/settings_menus.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "controller/controller.h"
#include "controller/editor/editor.h"
#include "controller/menus/menu_keys.h"
#include "controller/menus/root_menu.h"
#include "controller/settings/utc_offset.h"
#include "panel/core/writers.h"

namespace brelvan {
namespace {

constexpr std::string_view kRootMenu = "M";

// An item of a menu and the mask it leads to; items not listed do nothing.
struct ItemMask {
    std::string_view label;
    std::string_view mask;
};

constexpr ItemMask kRadioSettingsMasks[] = {{"Dual/Tri-Watch", "DUALTRIWATCH"},
                                            {"CHAN Group:", "CHANGROUP"}};
constexpr ItemMask kConfigurationMasks[] = {
    {"Backlight:", "BACKLIGHT"},     {"Display Contrast", "DISPLAYCONTRAST"},
    {"Key Beep:", "KEYBEEP"},        {"UTC Offset:", "UTCOFFSET"},
    {"Noice Cancel", "NOICECANCEL"}, {"Display-Test", "DISPLAYTEST"}};

// The label of the item under the cursor.
std::string label_under_cursor(const MenuView& menu) {
    return parse_menu_item(menu_item(menu.items, menu.cursor), menu.style).label;
}

std::string_view mask_of(const MenuView& menu, std::span<const ItemMask> table) {
    const std::string label = label_under_cursor(menu);
    for (const ItemMask& item : table) {
        if (item.label == label) return item.mask;
    }
    return {};
}

// The keys the settings menus share: the menu keys, and soft key 3, which leaves as EXIT does.
MenuChoice settings_menu_keys(Controller& c) {
    ControllerState& s = c.state();
    if (s.passKey == KEY_SOFT3) {
        s.passKey = KEY_CONSUMED;
        return MenuChoice::Exit;
    }
    return common_menu_keys(c);
}

// EXIT and BACK; true when the menu was left.
bool leave(Controller& c, MenuChoice choice) {
    if (choice == MenuChoice::Exit) {
        c.path().clear();
        return true;
    }
    if (choice == MenuChoice::Back) {
        c.path().set(kRootMenu);
        return true;
    }
    return false;
}

// "M2A" -> "M2|DUALTRIWATCH": the menu's "A" gives way to the screen of the item.
void open_item_screen(Controller& c, std::string_view mask) {
    if (mask.empty()) return;
    const std::string& path = c.path().text();
    c.path().set(path.substr(0, path.size() - 1));
    c.path().push_mask(mask);
}

// A menu that has been left leaves the drawing to the screen that follows.
void draw_while_on(Controller& c, std::string_view path) {
    if (c.path() != path) return;
    c.state().menuView.render_menu(c.lcd());
    c.lcd().aktualisiere_display();
}

// With a GPS the position comes from the receiver: "Position Input>" (item 0) stays out of
// sight and out of reach.
void hide_position_input(MenuView& menu) {
    if (menu.top == 0) menu.top = 1;
    if (menu.cursor < menu.top) menu.cursor = menu.top;
}

void select_dsc_setting(Controller& c) {
    const std::string label = label_under_cursor(c.state().menuView);
    if (label == "Position Input") {
        open_position_input(c, PositionTarget::Station);
    } else if (label == "Individual ID") {
        c.path().push_mask("IID");
    } else if (label == "Group ID") {
        c.path().push_mask("GID");
    }
}

void load_radio_settings(Controller& c) {
    MenuView& menu = c.state().menuView;
    menu.style = MenuStyle::Standard;
    menu.title = "RADIO SETTINGS";
    menu.items = radio_settings_items(c.settings());
    menu.itemCount = menu_item_count(menu.items);
}

void load_configuration(Controller& c) {
    MenuView& menu = c.state().menuView;
    menu.style = MenuStyle::Standard;
    menu.title = "CONFIGURATION";
    menu.items = configuration_items(c.settings(), c.host().font_test_on());
    menu.itemCount = menu_item_count(menu.items);
}

// The pass of a menu whose items are loaded: keys, the screen of a chosen item, drawing, and
// the place remembered.
void menu_pass(Controller& c, std::span<const ItemMask> table, MenuPosition& memory) {
    MenuView& menu = c.state().menuView;
    menu.cursor = std::clamp(menu.cursor, 0, menu.itemCount - 1);
    const MenuChoice choice = settings_menu_keys(c);
    const std::string path = c.path().text();
    if (!leave(c, choice) && choice == MenuChoice::Select)
        open_item_screen(c, mask_of(menu, table));
    draw_while_on(c, path);
    remember_position(menu, memory);
}

}  // namespace

std::string radio_settings_items(const StationSettings& settings) {
    return std::string("Scan Type:^Priority>|Scan Timer:^OFF>|Dual/Tri-Watch^") +
           (settings.watchMode == 1 ? "TRI" : "DUAL") + ">|CHAN Group:^" +
           channel_group_name(settings.channelGroup) + ">";
}

std::string configuration_items(const StationSettings& settings, bool displayTestOffered) {
    std::string items = "Backlight:^" + std::to_string(settings.backlight) + ">|Display Contrast^" +
                        std::to_string(settings.displayContrast) + ">|Key Beep:^" +
                        (settings.keyBeep ? "ON" : "OFF") + ">|Key Assignment>|UTC Offset:^" +
                        utc_offset_text(settings.utcOffset);
    items += is_m423_family(settings.controllerVersion)
                 ? ">|Noice Cancel|Inactivity Timer>|Remote ID:^15>"
                 : ">|Inactivity Timer>|Remote ID:^15>";
    if (displayTestOffered) items += "|Display-Test";
    return items;
}

void dsc_settings_menu(Controller& c) {
    if (c.path() != "M1") return;
    ControllerState& s = c.state();
    MenuView& menu = s.menuView;
    load_dsc_settings_menu(c);
    const bool gps = c.settings().gpsPresent;
    if (gps) hide_position_input(menu);
    const MenuChoice choice = settings_menu_keys(c);
    if (gps) hide_position_input(menu);
    if (!leave(c, choice) && choice == MenuChoice::Select) select_dsc_setting(c);
    draw_while_on(c, "M1");
    remember_position(menu, s.menuMemories.dscSettings);
}

void radio_settings_prepare(Controller& c) {
    if (c.path() != "M2") return;
    load_radio_settings(c);
    recall_position(c.state().menuView, c.state().menuMemories.radioSettings);
    c.path().set("M2A");
}

void radio_settings_menu(Controller& c) {
    if (c.path() != "M2A") return;
    load_radio_settings(c);
    menu_pass(c, kRadioSettingsMasks, c.state().menuMemories.radioSettings);
}

void configuration_prepare(Controller& c) {
    if (c.path() != "M3") return;
    load_configuration(c);
    recall_position(c.state().menuView, c.state().menuMemories.configuration);
    c.path().set("M3A");
}

void configuration_menu(Controller& c) {
    if (c.path() != "M3A") return;
    load_configuration(c);
    menu_pass(c, kConfigurationMasks, c.state().menuMemories.configuration);
}

}  // namespace brelvan
