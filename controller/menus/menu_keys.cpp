/*
 * Turns the pass key into a cursor step or into a choice that the caller carries out, and draws
 * the lists that stand on the menu view. Menus and lists share one key routine and differ only in
 * the pair of steps they hand to it. A key that was used becomes KEY_CONSUMED, so that it does not
 * act twice in one pass.
 */
#include "controller/menus/menu_keys.h"

#include "controller/controller.h"
#include "panel/core/writers.h"

namespace brelvan {
namespace {

// Below the frame of a menu.
constexpr int kSoftKeyRowTop = 85;

using CursorStep = void (MenuView::*)();

// Knob in select mode; DOWN and UP take the steps given, the other keys are menu choices.
MenuChoice menu_keys_with_steps(Controller& c, CursorStep down, CursorStep up) {
    ControllerState& s = c.state();
    s.knobMode = 1;
    if (s.passKey == KEY_DOWN || s.passKey == KEY_UP) {
        (s.menuView.*(s.passKey == KEY_DOWN ? down : up))();
        s.passKey = KEY_CONSUMED;
        return MenuChoice::None;
    }
    const MenuChoice choice = menu_choice(s.passKey);
    if (choice != MenuChoice::None) s.passKey = KEY_CONSUMED;
    return choice;
}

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
    return menu_keys_with_steps(c, &MenuView::menu_step_down, &MenuView::menu_step_up);
}

// These steps move only the cursor, so the list must be rendered afterwards to bring the window
// along.
MenuChoice list_keys(Controller& c) {
    return menu_keys_with_steps(c, &MenuView::bounded_step_down, &MenuView::bounded_step_up);
}

void draw_list(Controller& c) {
    Lcd& lcd = c.lcd();
    c.state().menuView.render_menu(lcd);
    if (c.state().menuView.style == MenuStyle::Standard) {
        // Normal colours must be set before the fill, or it would take whatever colours the
        // rendering left.
        lcd.do_normal_Color();
        lcd.surface().fill_rect(0, kSoftKeyRowTop, kLcdWidth, kLcdHeight);
    }
    c.texts().bandOffset = 0;
    soft_key_band(lcd, c.texts());
    lcd.aktualisiere_display();
}

}  // namespace brelvan
