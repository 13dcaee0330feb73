/*
 * Resets the station's outgoing call in place and hands back a reference for the caller to fill.
 */
#include "controller/calls/own_call.h"

#include "station/station.h"

namespace brelvan {

EtherRecord& start_own_call(Station& station, std::uint8_t callType) {
    EtherRecord& call = station.outgoingCall;
    call = EtherRecord{};
    call.sender = station.ownMmsi;
    call.callType = callType;
    return call;
}

}  // namespace brelvan
