/*
 * Ties the busy flag to the noise sound, so that callers change both through set_busy and
 * clear_busy.
 */
#include "controller/radio/radio_sounds.h"

#include "controller/controller.h"

namespace brelvan {

void play_radio_sound(Controller& c, SoundPlayer& player) {
    if (c.settings().otherBeeps) player.play();
}

void start_noise(Controller& c) {
    // Set even with otherBeeps off, when the call below plays nothing.
    c.sounds().set_noise_mark(1);
    play_radio_sound(c, c.sounds().noise());
}

void stop_noise(Controller& c) {
    c.sounds().set_noise_mark(0);
    SoundPlayer& noise = c.sounds().noise();
    noise.stop();
    noise.rewind();
}

void set_busy(Controller& c) {
    c.state().busyFlag = true;
    start_noise(c);
}

void clear_busy(Controller& c) {
    c.state().busyFlag = false;
    stop_noise(c);
}

}  // namespace brelvan
