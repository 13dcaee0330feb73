// The distress key held down (last mask "DISTRESS", pushed by the key): "Hold Down for 03",
// 02, 01, 00, and when the 4 s are up the alert is composed and the whole path becomes
// "DISTRESS|SEND", so that the transmission step sends it in the same pass. Letting the key
// go before pops the mask (key input) and the screen under the countdown is back as it was.
#pragma once

namespace brelvan {

class Controller;

// A call that arrived while the key was held is shown once the key is let go before the
// alert went out; once the alert is out, that call is left to the log.
void distress_held_call(Controller& c);
// The block of paths whose last mask is "DISTRESS".
void distress_countdown(Controller& c);

}  // namespace brelvan
