// The category step of a call (path ending with "PR"): the priority list with the call's
// categories, UP and DOWN choose, ENT goes on to the channel step, or straight to the summary
// for a call to a coast station (its MMSI begins with "00"), which names no channel.
#pragma once

namespace brelvan {

class Controller;

// The block of paths ending with "PR".
void category_step(Controller& c);

}  // namespace brelvan
