/*
 * Runs one pass of the position screen for an alert or a relay. If the last mask is neither of the
 * two it serves, it returns and leaves the pass key for other blocks. Otherwise a soft key or ENT
 * changes the path, and any other key value redraws the screen from the outgoing call's position.
 * Either way the key ends up consumed.
 */
#include "controller/distress/position_step.h"

#include <string>

#include "controller/controller.h"
#include "controller/distress/position_lines.h"
#include "controller/editor/editor.h"
#include "panel/core/writers.h"

namespace brelvan {
namespace {

void draw_position_step(Controller& c) {
    Lcd& lcd = c.lcd();
    LcdSurface& surface = lcd.surface();
    ScreenTexts& texts = c.texts();
    const PositionRecord& p = c.station().outgoingCall.position;
    lcd.clear_monitor();
    title_bar(lcd, texts.selectionTitle);
    lcd.select_font(FontFace::Arial, 10, surface.font().bold);
    if (has_position(p)) {
        surface.text_out(5, 20, distress_latitude_text(p));
        surface.text_out(5, 40, distress_longitude_text(p));
        surface.text_out(5, 60, distress_time_text(p));
    } else {
        surface.text_out(5, 20, "No Position Data");
        surface.text_out(5, 34, "No Time Data");
    }
    // The four labels stand in the order of KEY_SOFT1 to KEY_SOFT4 as position_step handles them.
    texts.bandText = "EXIT|BACK|CHG|ENT";
    texts.bandOffset = 0;
    soft_key_band(lcd, texts);
    lcd.aktualisiere_display();
}

}  // namespace

void position_step(Controller& c) {
    const std::string last = c.last_masken_weg();
    const bool relay = last == "DRPOSITION";
    if (!relay && last != "SHOWPOSITION") return;
    ControllerState& s = c.state();
    switch (s.passKey) {
        case KEY_SOFT1:
            c.path().clear();
            break;
        case KEY_SOFT2:
            c.path().pop_mask();
            break;
        case KEY_SOFT3:
            // CHG: the editor's latitude step opens in the next pass.
            open_position_input(c, PositionTarget::OutgoingCall);
            break;
        case KEY_ENT:
        case KEY_SOFT4:
            c.path().push_mask(relay ? "SHOWDRCALL" : "WAITFORDISTRESS");
            break;
        default:
            // Only this branch draws; after a path change the picture is left to the block of the
            // new path.
            draw_position_step(c);
            break;
    }
    s.passKey = KEY_CONSUMED;
}

}  // namespace brelvan
