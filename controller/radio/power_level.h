// The HI/LO soft-key function: the power level of the transmitter.
#pragma once

namespace brelvan {

class Controller;

// On channel 16 the key switches the channel-16 level and copies it to the general level;
// on every other channel it switches the general level only.
void toggle_power(Controller& c);

}  // namespace brelvan
