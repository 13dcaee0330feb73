// What the reset dialog clears: the address books, the received and transmitted call logs
// and some of the controller's options, each on its own.
#pragma once

#include "station/station.h"

namespace brelvan {

struct ResetChoice {
    bool individualIds = false;      // the individual address book
    bool groupIds = false;           // the group address book
    bool receivedCalls = false;      // both received call logs, all marked read
    bool transmittedCalls = false;   // the transmitted call log
    bool controllerOptions = false;  // channel group DSC, UTC offset 0, every channel a favourite
};

// Acts on every chosen part at once. A book is emptied entry by entry (MMSI and name); a log
// keeps its entries but loses their destination and sender, which leaves them unused.
void reset_station(Station& station, const ResetChoice& choice);

}  // namespace brelvan
