// The channel step of a call (last mask "CH"): the working channel over all 69 slots, the
// intership channels included, UP the next slot and DOWN the previous one, both round.
// ENT goes on to the summary; the key stays for the summary, where soft key 4 (labelled ENT
// here, CALL there) sends the call in the same pass, while ENT only shows the summary.
#pragma once

#include <cstdint>

namespace brelvan {

class Controller;

// The block of paths whose last mask is "CH".
void channel_step(Controller& c);

// One pass of a channel choice over all 69 slots for a call's channel: the slot of the channel
// (69 when the number is in no slot), UP to the next slot that holds a channel and DOWN to the
// previous one, both round (the key is consumed); the controller's channel slot follows, the
// choice is drawn, and the channel becomes the slot's number.
void channel_choice_step(Controller& c, std::uint8_t& channel);

}  // namespace brelvan
