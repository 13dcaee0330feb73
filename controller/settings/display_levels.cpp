/*
 * One function serves both level settings: the last mask picks a row of the table, and the row's
 * pointer to member picks the setting. Each pass takes the key, steps that setting in place and
 * redraws the bar, unless the key has left the screen; BACK therefore undoes nothing.
 */
#include "controller/settings/display_levels.h"

#include <algorithm>
#include <string>

#include "controller/controller.h"
#include "panel/core/writers.h"

namespace brelvan {
namespace {

constexpr int kBarBetweenFrameAndSoftKeys = 1;

struct DisplayLevel {
    const char* mask;
    const char* title;
    int StationSettings::*value;
    int maximum;
};

constexpr DisplayLevel kLevels[] = {
    {"BACKLIGHT", "BACKLIGHT", &StationSettings::backlight, kBacklightMaximum},
    {"DISPLAYCONTRAST", "DISPLAY CONTRAST", &StationSettings::displayContrast,
     kDisplayContrastMaximum},
};

const DisplayLevel* level_of(const std::string& mask) {
    for (const DisplayLevel& level : kLevels) {
        if (mask == level.mask) return &level;
    }
    return nullptr;
}

}  // namespace

void display_level_screen(Controller& c) {
    const DisplayLevel* level = level_of(c.last_masken_weg());
    if (level == nullptr) return;
    ControllerState& s = c.state();
    int& value = c.settings().*(level->value);
    const char key = s.passKey;
    // Consumed before the switch, because the leaving keys return early and would otherwise stay
    // pending for later blocks.
    s.passKey = KEY_CONSUMED;
    switch (key) {
        case KEY_UP:
        case KEY_RIGHT:
            // At backlight 7, UP gives 8, which the clamp brings back to 7: the ends do not wrap.
            value = std::clamp(value + 1, 0, level->maximum);
            break;
        case KEY_DOWN:
        case KEY_LEFT:
            value = std::clamp(value - 1, 0, level->maximum);
            break;
        case KEY_CLEAR:
        case KEY_SOFT1:
            c.path().clear();
            return;
        case KEY_ENT:
        case KEY_SOFT2:
        case KEY_SOFT4:
            c.path().pop_mask();
            c.lcd().buffer().levelOverlay = false;
            return;
        default:
            break;
    }
    Lcd& lcd = c.lcd();
    title_bar(lcd, level->title);
    lcd.male_regler("", 0, kBarBetweenFrameAndSoftKeys, false, std::clamp(value, 0, level->maximum),
                    level->maximum);
    lcd.show_display(s.powered, s.channelNumber);
}

}  // namespace brelvan
