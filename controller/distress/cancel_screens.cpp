#include "controller/distress/cancel_screens.h"

#include <string>

#include "controller/controller.h"
#include "controller/distress/distress_call.h"
#include "panel/core/writers.h"

namespace brelvan {
namespace {

constexpr const char* kCancelPath = "DISTRESS|WAITACK|CANCEL";
constexpr const char* kFinalPath = "DISTRESS|WAITACK|CANCEL|CANCEL2";

// The cancel screens: title, two centred lines, an inverse key over soft key 1 and one over
// the right half of the band.
void draw_cancel_screen(Controller& c, const char* line1, const char* line2, const char* left,
                        const char* right) {
    Lcd& lcd = c.lcd();
    ScreenTexts& texts = c.texts();
    lcd.clear_monitor();
    title_bar(lcd, texts.screenTitle);
    lcd.monitor_image_cenTextout(37, line1);
    if (*line2 != '\0') lcd.monitor_image_cenTextout(53, line2);
    texts.bandText = std::string(left) + "||||";
    texts.bandOffset = 0;
    soft_key_band(lcd, texts);
    two_soft_keys(lcd, "", right);
    lcd.aktualisiere_display();
}

}  // namespace

void distress_cancel(Controller& c) {
    if (c.path() != kCancelPath) return;
    ControllerState& s = c.state();
    // The final step and the transmission of the cancel call keep this title.
    c.texts().screenTitle = kDistressCancelTitle;
    switch (s.passKey) {
        case KEY_SOFT1:
            c.path().pop_mask();
            break;
        case KEY_SOFT3:
        case KEY_SOFT4:
            c.path().push_mask("CANCEL2");
            break;
        default:
            break;
    }
    s.passKey = KEY_CONSUMED;
    if (c.path() != kCancelPath) return;
    draw_cancel_screen(c, "ARE YOU SURE?", "", "BACK", "CANCEL");
}

void distress_cancel_final(Controller& c) {
    if (c.path() != kFinalPath) return;
    ControllerState& s = c.state();
    switch (s.passKey) {
        case KEY_SOFT1:
            // Back to waiting: the alert and its repetition go on.
            c.path().pop_mask();
            c.path().pop_mask();
            break;
        case KEY_SOFT3:
        case KEY_SOFT4:
            compose_distress_cancel(c.station());
            c.path().push_mask("SEND");
            break;
        default:
            break;
    }
    s.passKey = KEY_CONSUMED;
    if (c.path() != kFinalPath) return;
    draw_cancel_screen(c, "Report Your Situation", "On CH 16.", "EXIT", "FINISH");
}

}  // namespace brelvan
