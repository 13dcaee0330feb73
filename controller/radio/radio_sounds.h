// The sounds of the radio functions: the receiver noise, the star beep and the AquaQuake
// sound. A sound plays only while the other sounds (otherBeeps) are on; stopping and
// rewinding always work.
#pragma once

namespace brelvan {

class Controller;
class SoundPlayer;

// Plays the sound when otherBeeps is on.
void play_radio_sound(Controller& c, SoundPlayer& player);

// The receiver noise: the noise player's mark follows whether the noise is meant to be
// audible, and a stopped noise is rewound so that the noise loop cannot start it again.
void start_noise(Controller& c);
void stop_noise(Controller& c);

// The busy channel: the busy flag with its noise.
void set_busy(Controller& c);
void clear_busy(Controller& c);

}  // namespace brelvan
