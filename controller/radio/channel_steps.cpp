/*
 * Moves from channel to channel over a ring of slots, passing over the slots that hold none. All
 * stepping goes through step_selectable_slot(); the next and previous functions fix its range to
 * the ITU slots, and the arrow-key steps also update the tuned channel and the settings.
 */
#include "controller/radio/channel_steps.h"

#include "controller/controller.h"
#include "station/channel_table.h"

namespace brelvan {
namespace {

constexpr int kCh16Slot = 16;

bool selectable(int slot) {
    return channel_slot(slot).number != 0;
}

void step_channel(Controller& c, int direction) {
    ControllerState& s = c.state();
    s.callChannel = false;
    const int slot = step_selectable_slot(step_start_slot(s.channelNumber), direction, kItuSlots);
    s.channelNumber = channel_slot(slot).number;
    if (slot == kCh16Slot) c.settings().ch16HighPower = true;
    c.settings().lastChannelSlot = slot;
}

}  // namespace

// Steps by direction until a slot with a channel; at most one round.
int step_selectable_slot(int slot, int direction, int lastSlot) {
    // Starts at the far end so that the first step wraps: upwards 57 becomes 1, downwards 1
    // becomes 57.
    if (slot < 1 || slot > lastSlot) slot = direction > 0 ? lastSlot : 1;
    // One full round ends on the starting slot, so a lone channel finds itself, and a table
    // without channels ends the loop instead of running forever.
    for (int i = 0; i < lastSlot; ++i) {
        slot += direction;
        if (slot > lastSlot) slot = 1;
        if (slot < 1) slot = lastSlot;
        if (selectable(slot)) return slot;
    }
    return slot;
}

int next_selectable_slot(int slot) {
    return step_selectable_slot(slot, +1, kItuSlots);
}

int previous_selectable_slot(int slot) {
    return step_selectable_slot(slot, -1, kItuSlots);
}

int step_start_slot(int channelNumber) {
    // Adding 100 before the second modulo keeps the result in 0..99 for negative numbers too: 1006
    // gives 6, and -1 gives 99.
    return slot_of_channel(((channelNumber % 100) + 100) % 100);
}

void channel_step_up(Controller& c) {
    step_channel(c, +1);
}

void channel_step_down(Controller& c) {
    step_channel(c, -1);
}

}  // namespace brelvan
