#include "controller/distress/distress_call.h"

#include <algorithm>
#include <cmath>

#include "station/clock.h"
#include "station/code_tables.h"
#include "station/station.h"

namespace brelvan {
namespace {

constexpr int kNatureUndesignated = 1;
constexpr int kChannelSixteen = 16;
constexpr double kMillisecondsPerDay = kSecondsPerDay * 1000.0;

// The fields both records share; everything else of the previous call is dropped.
EtherRecord own_distress_record(const Station& station, int nature) {
    EtherRecord call;
    call.distressMmsi = station.ownMmsi;
    call.sender = station.ownMmsi;
    call.callType = CALL_DISTRESS;
    call.category = CATEGORY_DISTRESS;
    call.channel = kChannelSixteen;
    call.nature = static_cast<std::uint8_t>(nature);
    call.position = station.ownPosition;
    return call;
}

}  // namespace

void compose_distress_alert(Station& station, int nature) {
    station.outgoingCall = own_distress_record(station, nature);
}

void compose_distress_cancel(Station& station) {
    station.outgoingCall = own_distress_record(station, kNatureUndesignated);
    station.outgoingCall.acknowledgement = 1;
}

std::int64_t milliseconds_left(double now, double deadline) {
    // A clock set far back is shown as a long wait, never as a number out of range.
    constexpr double kLongest = 1e12;
    const double left = std::min((deadline - now) * kMillisecondsPerDay, kLongest);
    return left > 0.0 ? std::llround(left) : 0;
}

bool deadline_reached(double now, double deadline) {
    // What rounds to 0 ms or more: no whole millisecond is left.
    return (now - deadline) * kMillisecondsPerDay >= -0.5;
}

}  // namespace brelvan
