/*
 * Draws the frame first and the box, key labels and question over it; it reads no key, so the
 * caller must act on OK and CANCEL.
 */
#include "controller/menus/confirmation.h"

#include "panel/core/lcd.h"
#include "panel/core/writers.h"

namespace brelvan {

void are_you_sure_screen(Lcd& lcd, const std::string& title) {
    menu_frame(lcd, title, false);
    lcd.male_box(4, 17, kLcdHeight - 34, kLcdWidth - 8);
    two_soft_keys(lcd, "OK", "CANCEL");
    lcd.select_font(FontFace::Arial, 12, lcd.surface().font().bold);
    lcd.surface().text_out(32, 42, "ARE YOU SURE?");
}

}  // namespace brelvan
