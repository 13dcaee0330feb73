// The soft-key functions of the M423 band that open a screen of their own: CHAN, PA, RX,
// HORN, AQUA, the favourite star, NAME and LOG. Each takes the soft key, so that the screen
// it opens starts without a key (EXIT on the same soft key would close it at once).
#pragma once

namespace brelvan {

class Controller;

void open_chan(Controller& c);
void open_pa(Controller& c);
void open_rx(Controller& c);
void open_horn(Controller& c);
// Also starts the AquaQuake sound.
void open_aqua(Controller& c);
void open_favourite(Controller& c);
void open_channel_name(Controller& c);
// The received call log.
void open_received_log(Controller& c);

}  // namespace brelvan
