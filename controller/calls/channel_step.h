// The channel step of a call (last mask "CH"): the working channel over all 69 slots, the
// intership channels included, UP the next slot and DOWN the previous one, both round.
// ENT goes on to the summary; the key stays for the summary, where soft key 4 (labelled ENT
// here, CALL there) sends the call in the same pass, while ENT only shows the summary.
#pragma once

namespace brelvan {

class Controller;

// The block of paths whose last mask is "CH".
void channel_step(Controller& c);

}  // namespace brelvan
