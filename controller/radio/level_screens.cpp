/*
 * Runs the level and channel screens as steps of one pass: a screen whose mask matches applies the
 * pressed key to its setting, then changes the path or draws itself. The path carries control,
 * with ENT leading from VOLUME to SQUELCH to MCHANNEL, while settings hold the levels and the
 * state holds the channel and the key. The squelch level also drives the busy flag and its noise.
 */
#include "controller/radio/level_screens.h"

#include <algorithm>
#include <string>

#include "controller/controller.h"
#include "controller/radio/channel_steps.h"
#include "controller/radio/radio_sounds.h"
#include "station/channel_table.h"
#include "station/text.h"

namespace brelvan {
namespace {

constexpr int kCh16Slot = 16;
constexpr int kNoiseSquelch = 2;  // below it the noise opens, above it it closes

// Times are counted in days, so the limit in seconds is converted first: 4 s is 4 / 86400, about
// 0.0000463 days.
bool timed_out(const Controller& c) {
    return c.now() - c.state().lastKeyTime > days_from_seconds(kLevelScreenTimeoutSeconds);
}

int clamped_level(int value) {
    return std::clamp(value, 0, kLevelMaximum);
}

// UP and RIGHT raise the level by one, DOWN and LEFT lower it, within 0..20.
void step_level(int& value, char key) {
    if (key == KEY_UP || key == KEY_RIGHT) {
        // Clamping after the step holds the ends: 20 + 1 gives 21 and goes back to 20, and a value
        // outside the range is pulled in by its first step.
        value = clamped_level(value + 1);
    } else if (key == KEY_DOWN || key == KEY_LEFT) {
        value = clamped_level(value - 1);
    }
}

void draw_level(Controller& c, const std::string& caption, bool speaker, int value) {
    // Clamps a copy for drawing only, since a stored value outside the range stays as it is until
    // a key steps it.
    c.lcd().male_regler(caption, 0, 0, speaker, clamped_level(value), kLevelMaximum);
    c.lcd().show_display(c.state().powered, c.state().channelNumber);
}

// Leaves a gap at exactly 2, where neither test holds and the busy flag stays as it was. Turning
// from 3 to 2 keeps the noise closed until 1 opens it; turning back from 1 to 2 keeps it open
// until 3. The flag tests stop a pass from restarting or rewinding noise already in the right
// state.
void drive_noise(Controller& c) {
    const int squelch = c.settings().squelch;
    const bool busy = c.state().busyFlag;
    if (squelch < kNoiseSquelch && !busy) set_busy(c);
    if (squelch > kNoiseSquelch && busy) clear_busy(c);
}

void draw_channel_selection(Controller& c) {
    Lcd& lcd = c.lcd();
    LcdSurface& surface = lcd.surface();
    surface.text_out(10, 10, "CHAN:");
    // The two digits are drawn apart, so the text must have two characters: 108 % 100 is 8 and
    // becomes "08", while 16 stays "16".
    const std::string digits = zero_pad_unsigned(c.state().channelNumber % 100, 2);
    lcd.select_font(FontFace::Arial, 54, true);
    surface.text_out(90, 15, digits.substr(0, 1));
    surface.text_out(130, 15, digits.substr(1, 1));
    const int w = surface.width();
    const int h = surface.height();
    surface.set_pen_width(2);
    // The box takes its height before its width.
    lcd.male_box(2, 2, h - 4, w - 4);
    surface.set_pen_width(4);
    lcd.male_box(6, 6, h - 12, w - 12);
    surface.set_pen_width(2);
}

}  // namespace

void volume_screen(Controller& c) {
    if (c.last_masken_weg() != "VOLUME") return;
    ControllerState& s = c.state();
    s.knobMode = 2;
    step_level(c.settings().volume, s.passKey);
    if (s.passKey == KEY_CLEAR) {
        c.path().clear();
    } else if (s.passKey == KEY_ENT) {
        c.path().pop_mask();
        c.path().push_mask("SQUELCH");
    }
    // Consumed before the mask is tested again, so the ENT that opened the squelch does not also
    // act there. The second test then skips drawing a screen that has just been left.
    s.passKey = KEY_CONSUMED;
    if (c.last_masken_weg() != "VOLUME") return;
    draw_level(c, "Volume:", true, c.settings().volume);
    if (timed_out(c)) c.path().clear();
}

void squelch_screen(Controller& c) {
    if (c.last_masken_weg() != "SQUELCH") return;
    ControllerState& s = c.state();
    s.knobMode = 2;
    step_level(c.settings().squelch, s.passKey);
    drive_noise(c);
    // A copy is kept because the key is consumed before the early returns below; the noise has by
    // then already followed the level.
    const char key = s.passKey;
    s.passKey = KEY_CONSUMED;
    if (key == KEY_CLEAR) {
        c.path().clear();
        return;
    }
    if (key == KEY_ENT) {
        c.path().pop_mask();
        c.path().push_mask("MCHANNEL");
        c.lcd().buffer().levelOverlay = false;
        return;
    }
    draw_level(c, "SQL:", false, c.settings().squelch);
    if (timed_out(c)) c.path().clear();
}

void rx_volume_screen(Controller& c) {
    // Tests the whole path, where the other screens here test the last mask only.
    if (c.path() != "RX") return;
    ControllerState& s = c.state();
    s.knobMode = 2;
    step_level(c.settings().rxSpeakerVolume, s.passKey);
    if (s.passKey == KEY_CLEAR) {
        c.path().clear();
        return;
    }
    draw_level(c, "RX SP Volume:", true, c.settings().rxSpeakerVolume);
}

void channel_selection_screen(Controller& c) {
    if (c.last_masken_weg() != "MCHANNEL") return;
    ControllerState& s = c.state();
    Lcd& lcd = c.lcd();
    lcd.clear_monitor();
    lcd.buffer().clear_rows();

    int slot = slot_of_channel(s.channelNumber);
    if (s.passKey == KEY_UP || s.passKey == KEY_RIGHT) {
        slot = next_selectable_slot(slot);
        // The slot is remembered only on a step, so merely opening this screen leaves the earlier
        // choice alone.
        c.settings().lastChannelSlot = slot;
    } else if (s.passKey == KEY_DOWN || s.passKey == KEY_LEFT) {
        slot = previous_selectable_slot(slot);
        c.settings().lastChannelSlot = slot;
    }
    // Runs on each pass that shows slot 16, so selecting it always puts its own power flag back to
    // high.
    if (slot == kCh16Slot) c.settings().ch16HighPower = true;
    // A channel outside the ITU slots stays as it is until a step chooses one.
    if (slot >= 1 && slot <= kItuSlots) s.channelNumber = channel_slot(slot).number;

    if (s.passKey == KEY_ENT || s.passKey == KEY_CLEAR) c.path().pop_mask();
    // Drawn even on the pass where ENT, CLEAR or the time-out leaves, as the path change takes
    // effect only with the next test of it.
    draw_channel_selection(c);
    if (timed_out(c)) c.path().clear();
    lcd.aktualisiere_display();
    s.passKey = KEY_CONSUMED;
}

}  // namespace brelvan
