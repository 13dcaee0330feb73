// The scan over the favourite channels with its simulated busy channel.
#pragma once

namespace brelvan {

class Controller;

// Every pass on the main screen. While the scan is on it takes a step every 1/15 s: a
// busy channel may clear (squelch 2 and above) or a free one become busy (squelch below
// 17), and a free channel moves on to the next favourite. With the scan off a busy channel
// may still clear.
void scan_step(Controller& c);

// The next favourite after slot (57 followed by 1) that holds a channel; 0 when the
// favourites lie only on slots without a channel, or none is set.
int next_favourite_slot(const Controller& c, int slot);

}  // namespace brelvan
