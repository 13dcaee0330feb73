/*
 * Writes a fixed set of text rows straight into the display buffer on each pass and shows it,
 * until a soft key takes the last mask off the path.
 */
#include "controller/settings/display_test.h"

#include <array>
#include <string>

#include "controller/controller.h"

namespace brelvan {
namespace {

// Rows 1 to 6; row 6 holds the envelope, the star and the four arrows (glyph codes 1, 11,
// 21, 22, 23, 24).
const std::array<std::string, 6> kTestRows{"   DISPLAY-Test ", "   ",
                                           "ABCDEFGHIJKIJKL",  "MNOPQRSTUVWXYZ",
                                           "0123456789",       "\x01  \x0B \x15 \x16 \x17 \x18"};

}  // namespace

void display_test_screen(Controller& c) {
    if (c.last_masken_weg() != "DISPLAYTEST") return;
    ControllerState& s = c.state();
    // Tested before the key is consumed below; a key that is not a soft key is dropped and the
    // rows are drawn again.
    if (is_soft_key(s.passKey)) {
        s.passKey = KEY_CONSUMED;
        c.path().pop_mask();
        return;
    }
    s.passKey = KEY_CONSUMED;
    Lcd& lcd = c.lcd();
    lcd.clear_display();
    DisplayBuffer& buffer = lcd.buffer();
    for (std::size_t i = 0; i < kTestRows.size(); ++i)
        buffer.text[i] = kTestRows[i];
    buffer.levelOverlay = false;
    buffer.bigChannel = false;
    lcd.show_display(s.powered, s.channelNumber);
}

}  // namespace brelvan
