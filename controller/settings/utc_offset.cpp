/*
 * Edits the UTC offset as text and turns it back into a number only when it is stored. Opening
 * copies the setting into the editor's characters and hands over to the editor, which moves a
 * cursor, steps single characters and redraws. The setting itself changes on ENT or soft key 4
 * alone; the other ways out drop the edited text.
 */
#include "controller/settings/utc_offset.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "controller/controller.h"
#include "panel/core/writers.h"
#include "station/text.h"

namespace brelvan {
namespace {

constexpr int kSignPosition = 1;
constexpr int kColonPosition = 4;
constexpr int kLevelKnob = 2;
// The highest digit of each position (1-based); the sign and the ':' have none.
constexpr std::array<char, kUtcEditLength + 1> kHighestDigit{' ', ' ', '1', '4', ' ', '5', '9'};

// The sign is held apart because the hours alone could not show it: -30 has 0 hours.
struct OffsetParts {
    bool negative;
    int hours;    // the last two digits of the hours
    int minutes;  // the last two digits of the minutes
};

OffsetParts parts_of(int utcOffset) {
    // Widened first, since the magnitude of the lowest int does not fit in an int. For -130 the
    // magnitude is 130, giving hours 130 / 100 = 1 and minutes 130 % 100 = 30.
    const std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(utcOffset));
    return {utcOffset < 0, static_cast<int>(magnitude / 100 % 100),
            static_cast<int>(magnitude % 100)};
}

// A missing character, or one that is no digit, reads as 0, so a short value still converts.
int digit_at(const std::string& value, int position) {
    const auto index = static_cast<std::size_t>(position - 1);
    if (index >= value.size() || !is_digit_key(value[index])) return 0;
    return value[index] - '0';
}

// The cursor moves over the positions 1 to 6 and jumps the ':'.
int cursor_right(int cursor) {
    // From 3 the next position is 5; from 6 it would be 7, so the cursor stays.
    const int next = cursor + 1 == kColonPosition ? cursor + 2 : cursor + 1;
    return next <= kUtcEditLength ? next : cursor;
}

int cursor_left(int cursor) {
    const int next = cursor - 1 == kColonPosition ? cursor - 2 : cursor - 1;
    return next >= 1 ? next : cursor;
}

void draw_editor(Controller& c) {
    Lcd& lcd = c.lcd();
    LcdSurface& surface = lcd.surface();
    const SettingsState& s = c.state().settingsScreens;
    lcd.clear_monitor();
    title_bar(lcd, "UTC OFFSET");
    lcd.male_funktions_tasten(1);
    lcd.male_box(0, 1, 84, surface.width() - 1);
    lcd.select_font(FontFace::Fixedsys, 8, false);
    for (int position = 1; position <= kUtcEditLength; ++position) {
        if (position == s.utcCursor) {
            lcd.do_inverse_color();
        } else {
            lcd.do_normal_Color();
        }
        const auto index = static_cast<std::size_t>(position - 1);
        const char ch = index < s.utcEditValue.size() ? s.utcEditValue[index] : ' ';
        surface.text_out(4 + 8 * (position - 1), 20, std::string(1, ch));
    }
    // Position 6 may have been drawn inverse, so the normal colour is put back for later drawing.
    lcd.do_normal_Color();
    lcd.aktualisiere_display();
}

}  // namespace

std::string utc_offset_text(int utcOffset) {
    const OffsetParts p = parts_of(utcOffset);
    return (p.negative ? "-" : "") + zero_pad_unsigned(p.hours, 2) + ":" +
           zero_pad_unsigned(p.minutes, 2);
}

// The blank keeps a positive value six characters long, so the digits stay at positions 2, 3, 5
// and 6, where the conversion back reads them.
std::string utc_offset_edit_value(int utcOffset) {
    const OffsetParts p = parts_of(utcOffset);
    return (p.negative ? "-" : " ") + zero_pad_unsigned(p.hours, 2) + ":" +
           zero_pad_unsigned(p.minutes, 2);
}

int utc_offset_from_edit_value(const std::string& value) {
    const int hours = digit_at(value, 2) * 10 + digit_at(value, 3);
    const int minutes = digit_at(value, 5) * 10 + digit_at(value, 6);
    const int magnitude = hours * 100 + minutes;
    // "-01:30" gives 1 * 100 + 30 = 130, then -130; "-00:00" gives 0, so the sign of a zero offset
    // is not kept.
    return !value.empty() && value.front() == '-' ? -magnitude : magnitude;
}

void utc_edit_step(std::string& value, int position, bool up) {
    if (value.size() < static_cast<std::size_t>(kUtcEditLength)) value.resize(kUtcEditLength, ' ');
    const auto index = static_cast<std::size_t>(position - 1);
    if (position == kSignPosition) {
        // The sign has two states; either key turns it.
        value[index] = value[index] == '+' ? '-' : '+';
        return;
    }
    if (position < 1 || position > kUtcEditLength || position == kColonPosition) return;
    const int highest = kHighestDigit[static_cast<std::size_t>(position)] - '0';
    int digit = digit_at(value, position);
    if (up) {
        digit = digit + 1 > highest ? 0 : digit + 1;
    } else {
        // A digit above the highest comes down to it: 9 in the hour units, where 4 is the highest,
        // becomes 4, not 8.
        digit = digit == 0 ? highest : std::min(digit - 1, highest);
    }
    value[index] = static_cast<char>('0' + digit);
}

void utc_offset_open(Controller& c) {
    if (c.last_masken_weg() != "UTCOFFSET") return;
    ControllerState& s = c.state();
    s.settingsScreens.utcEditValue = utc_offset_edit_value(c.settings().utcOffset);
    s.settingsScreens.utcCursor = 1;
    s.knobMode = kLevelKnob;
    // The editor runs later in this same pass; an ENT still pending would store and leave at once.
    s.passKey = KEY_CONSUMED;
    // The editor's block follows in this pass and draws it.
    c.path().extend("A");
}

void utc_offset_editor(Controller& c) {
    if (c.last_masken_weg() != "UTCOFFSETA") return;
    ControllerState& s = c.state();
    SettingsState& editor = s.settingsScreens;
    editor.utcCursor = std::clamp(editor.utcCursor, 1, kUtcEditLength);
    switch (s.passKey) {
        case KEY_RIGHT:
            editor.utcCursor = cursor_right(editor.utcCursor);
            break;
        case KEY_LEFT:
            editor.utcCursor = cursor_left(editor.utcCursor);
            break;
        case KEY_UP:
        case KEY_DOWN:
            utc_edit_step(editor.utcEditValue, editor.utcCursor, s.passKey == KEY_UP);
            break;
        case KEY_ENT:
        case KEY_SOFT4:
            c.settings().utcOffset = utc_offset_from_edit_value(editor.utcEditValue);
            c.path().pop_mask();
            break;
        case KEY_SOFT1:
            c.path().clear();
            break;
        case KEY_SOFT2:
        case KEY_CLEAR:
            c.path().pop_mask();
            break;
        default:
            break;
    }
    // Consumed after the switch, since stepping reads the key again to tell UP from DOWN.
    s.passKey = KEY_CONSUMED;
    if (c.last_masken_weg() == "UTCOFFSETA") draw_editor(c);
}

}  // namespace brelvan
