/*
 * Runs one pass of a call's channel choice: a key that leaves the step changes the path and
 * returns undrawn, while any other key falls through to the choice. The channel number in the call
 * is the lasting value; the slot is worked out from it anew on each pass and the slot's number is
 * written back.
 */
#include "controller/calls/channel_step.h"

#include "controller/calls/call_start.h"
#include "controller/controller.h"
#include "controller/radio/channel_steps.h"
#include "panel/core/writers.h"
#include "station/channel_table.h"

namespace brelvan {

void channel_step(Controller& c) {
    if (c.last_masken_weg() != "CH") return;
    ControllerState& s = c.state();
    EtherRecord& call = c.station().outgoingCall;
    switch (s.passKey) {
        case KEY_SOFT1:
            c.path().clear();
            s.passKey = KEY_CONSUMED;
            return;
        case KEY_SOFT2:
        case KEY_CLEAR:
            // "CH" was pushed as a mask of its own by the category step, so dropping the last mask
            // lands on the path ending with "PR" again.
            c.path().pop_mask();
            s.passKey = KEY_CONSUMED;
            return;
        case KEY_ENT:
        case KEY_SOFT4:
            if (call_kind(c.path().text()) != CallKind::None &&
                call_kind(c.path().text()) != CallKind::Test)
                c.path().extend("VBSC");
            return;
        default:
            break;
    }
    // The working slot is the controller's channel slot; the main screen takes its own slot
    // from the channel number again when it returns, so the radio's channel stays.
    channel_choice_step(c, call.channel);
}

void channel_choice_step(Controller& c, std::uint8_t& channel) {
    ControllerState& s = c.state();
    int slot = slot_of_channel(channel);
    if (s.passKey == KEY_UP) slot = step_selectable_slot(slot, +1, kChannelSlots);
    if (s.passKey == KEY_DOWN) slot = step_selectable_slot(slot, -1, kChannelSlots);
    // Only UP and DOWN are used up here; another key is still in passKey when the function
    // returns.
    if (s.passKey == KEY_UP || s.passKey == KEY_DOWN) s.passKey = KEY_CONSUMED;
    s.channelSlot = slot;
    const int number = channel_slot(slot).number;
    channel_choice(c.lcd(), c.texts(), slot, number);
    channel = static_cast<std::uint8_t>(number);
}

}  // namespace brelvan
