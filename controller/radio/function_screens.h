// The picture functions of the soft-key band (PA, HORN, AquaQuake) and the CHAN function,
// which returns to the last channel chosen.
#pragma once

namespace brelvan {

class Controller;

// "CHAN" (last mask): back to the last channel chosen with the arrows or the knob.
void chan_screen(Controller& c);
// "PA" (whole path): the PA picture; EXIT leaves, every key is taken.
void pa_screen(Controller& c);
// "HORN" (whole path): the PA picture; HORN sounds the horn, EXIT leaves.
void horn_screen(Controller& c);
// "HORN|BEEP" (whole path): the horn picture while the HORN key is held.
void horn_beep_screen(Controller& c);
// "AQUA" (whole path): the AquaQuake picture and its sound, looping while the soft key is
// held; releasing it (or EXIT) leaves and silences the sound.
void aqua_screen(Controller& c);

}  // namespace brelvan
