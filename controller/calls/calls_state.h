// What the call composition keeps between passes beyond the outgoing call itself and the list
// windows of the screen texts: when the last call went out.
#pragma once

namespace brelvan {

struct CallsState {
    // Moment the TRANSMITTING screen of the last call ended (days); the waiting screen counts
    // its elapsed time from here.
    double transmissionTime = 0.0;
};

}  // namespace brelvan
