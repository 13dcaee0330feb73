#include "controller/menus/menu_keys.h"

#include "controller/controller.h"
#include "panel/core/writers.h"

namespace brelvan {
namespace {

// Below the frame of a menu.
constexpr int kSoftKeyRowTop = 85;

}  // namespace

MenuChoice menu_choice(char key) {
    switch (key) {
        case KEY_SOFT1:
        case KEY_MENU:
            return MenuChoice::Exit;
        case KEY_SOFT2:
        case KEY_CLEAR:
            return MenuChoice::Back;
        case KEY_ENT:
        case KEY_SOFT4:
            return MenuChoice::Select;
        default:
            return MenuChoice::None;
    }
}

MenuChoice common_menu_keys(Controller& c) {
    ControllerState& s = c.state();
    s.knobMode = 1;
    if (s.passKey == KEY_DOWN) {
        s.menuView.menu_step_down();
        s.passKey = KEY_CONSUMED;
        return MenuChoice::None;
    }
    if (s.passKey == KEY_UP) {
        s.menuView.menu_step_up();
        s.passKey = KEY_CONSUMED;
        return MenuChoice::None;
    }
    const MenuChoice choice = menu_choice(s.passKey);
    if (choice != MenuChoice::None) s.passKey = KEY_CONSUMED;
    return choice;
}

void draw_list_soft_keys(Controller& c) {
    Lcd& lcd = c.lcd();
    if (c.state().menuView.style == MenuStyle::Standard) {
        lcd.do_normal_Color();
        lcd.surface().fill_rect(0, kSoftKeyRowTop, kLcdWidth, kLcdHeight);
    }
    c.texts().bandOffset = 0;
    soft_key_band(lcd, c.texts());
}

}  // namespace brelvan
