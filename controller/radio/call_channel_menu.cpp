/*
 * Lets the user pick a new call channel in two masks. The first only waits, until the star beep
 * ends or the time runs out; the second edits the slot of the current channel group directly in
 * the settings and redraws the screen after each key. Because the slot changes with every step,
 * leaving the screen has nothing to undo and just tunes the channel reached.
 */
#include "controller/radio/call_channel_menu.h"

#include "controller/controller.h"
#include "controller/radio/call_channel_key.h"
#include "controller/radio/channel_steps.h"
#include "panel/core/writers.h"
#include "station/channel_table.h"
#include "station/text.h"

namespace brelvan {
namespace {

void draw_new_call_channel(Controller& c, int slot) {
    Lcd& lcd = c.lcd();
    LcdSurface& surface = lcd.surface();
    lcd.clear_display();
    title_bar(lcd, "NEW CALL CHAN");
    lcd.select_font(FontFace::Arial, 18, false);
    surface.text_out(5, 20, "CHAN:  " + zero_pad_unsigned(channel_slot(slot).number, 2));
    lcd.select_font(FontFace::Arial, 10, false);
    surface.text_out(15, 50, "Select a New Call CHAN");
    surface.text_out(35, 70, "and then Push ENT");
    lcd.aktualisiere_display();
}

}  // namespace

void set_call_channel_1(Controller& c) {
    if (c.path() != "SETCALLCHANNEL1") return;
    // Counted from the key press, not from the start of the beep: the 1 s hold is already
    // included, so about 9 s of the 10 remain when this mask begins.
    const double held = (c.now() - c.state().ch16PressTime) * kSecondsPerDay;
    if (has_ended(c.sounds().stern_beep()) || held >= kNewCallChannelWaitSeconds) {
        c.path().set("SETCALLCHANNEL2");
    }
}

void set_call_channel_2(Controller& c) {
    if (c.path() != "SETCALLCHANNEL2") return;
    ControllerState& s = c.state();
    // Settling before the keys are looked at means that ENT on an untouched screen stores a slot
    // with a channel, not one whose number is 0.
    settled_call_channel_slot(c.settings());
    int& slot = call_channel_slot(c.settings());

    if (s.passKey == KEY_UP) {
        slot = next_selectable_slot(slot);
    } else if (s.passKey == KEY_DOWN) {
        slot = previous_selectable_slot(slot);
    } else if (s.passKey == KEY_ENT || s.passKey == KEY_CLEAR) {
        c.path().clear();
        // The number is kept beside the slot in the settings and must follow it, and the tuned
        // slot and number are set as a pair.
        const int number = channel_slot(slot).number;
        c.settings().callChannelNumber = number;
        s.channelSlot = slot;
        s.channelNumber = number;
        s.callChannel = true;
        s.passKey = KEY_CONSUMED;
        return;
    }
    // Consuming the arrow makes one press move one step; left pending, it would step again on the
    // next pass.
    if (s.passKey == KEY_UP || s.passKey == KEY_DOWN) s.passKey = KEY_CONSUMED;
    draw_new_call_channel(c, slot);
}

}  // namespace brelvan
