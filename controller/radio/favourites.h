// The favourite (star) key. A short press toggles the star of the current channel; holding
// it until the star beep has ended (5 s with the sounds off) clears every star, or sets
// them all when none was set.
#pragma once

namespace brelvan {

class Controller;

inline constexpr double kStarHoldSeconds = 1.0;
inline constexpr double kStarSilentHoldSeconds = 5.0;

// "SETSTERN": waits while the key is held for up to 1 s.
void set_stern(Controller& c);
// "SETSTERNPLAY": the key held on while the star beep plays.
void set_stern_play(Controller& c);
// "SETSTERNFLAG": toggles the star of the current channel.
void set_stern_flag(Controller& c);

}  // namespace brelvan
