// Channel stepping on the ITU slots 1..57: the arrow keys of the main screen and every
// other screen that steps a channel (scan, call channel, channel selection).
#pragma once

namespace brelvan {

class Controller;

// The next slot among 1..lastSlot after slot that holds a channel (direction +1, lastSlot
// followed by 1) or the previous one (direction -1, 1 followed by lastSlot); the slots
// without a channel (number 0) are skipped. A slot outside 1..lastSlot steps from the end it
// is beyond.
int step_selectable_slot(int slot, int direction, int lastSlot);

// The next ITU slot after slot that holds a channel, 57 followed by 1; the slots without a
// channel (number 0) are skipped. A slot outside 1..57 steps to the first one from 1.
int next_selectable_slot(int slot);
// The same downwards, 1 followed by 57; a slot outside 1..57 steps to the last one from 57.
int previous_selectable_slot(int slot);

// The ITU slot a step starts from: that of the channel number modulo 100, so that an
// intership channel steps from its ITU neighbour.
int step_start_slot(int channelNumber);

// KEY_UP / KEY_DOWN on the main screen: cancels the call channel, moves to the next or
// previous channel, remembers its slot as the last channel, and channel 16 returns to
// high power.
void channel_step_up(Controller& c);
void channel_step_down(Controller& c);

}  // namespace brelvan
