// What the call composition keeps between passes beyond the outgoing call itself and the list
// windows of the screen texts: when the last call went out, which logged call each row of the
// acknowledgement lists and of the relay's distress list stands for, the relay's choice of
// addressee and its two ID entries as they were finished.
#pragma once

#include <vector>

#include "controller/editor/editor_state.h"

namespace brelvan {

struct CallsState {
    // Moment the TRANSMITTING screen of the last call ended (days); the waiting screen counts
    // its elapsed time from here.
    double transmissionTime = 0.0;

    // INDIVIDUAL ACK and TEST ACK: the index in the OtherRxLog (0 is entry 1) of the call
    // in each row; empty when the list shows "No Message".
    std::vector<int> acknowledgementCandidates;
    // The relay's distress list: the index in the DistressRxLog of the alert in each row
    // after "Manual Input".
    std::vector<int> distressCandidates;
    // The relay's To Station screen: 0 Individual, 1 All Ships.
    int toStationCursor = 0;
    // The relay's ID entries (addressee and ship in distress) as FINISH left them, so that
    // BACK opens them again with their value after the editor has served another entry.
    EditorState relayAddresseeEntry;
    EditorState relayDistressIdEntry;
};

}  // namespace brelvan
