// The records of the distress alert and of the distress cancel in the outgoing call, and the
// times of the alert: the 4-s hold, the 4-min repetition and the time left until a deadline.
#pragma once

#include <cstdint>

namespace brelvan {

struct Station;

inline constexpr double kDistressRepeatSeconds = 240.0;
inline constexpr const char* kDistressTitle = "!! DISTRESS !!";
inline constexpr const char* kDistressCancelTitle = "!! DISTRESS CANCEL !!";
// The path on which the transmission step sends an alert composed by the countdown or by
// the automatic repetition.
inline constexpr const char* kDistressSendPath = "DISTRESS|SEND";
inline constexpr const char* kDistressWaitingPath = "DISTRESS|WAITACK";

// To all stations on channel 16 with the own MMSI as sender and distress ID, the nature
// given and a copy of the own position.
void compose_distress_alert(Station& station, int nature);
// The same as an acknowledgement of the own alert, of nature Undesignated.
void compose_distress_cancel(Station& station);

// Whole milliseconds from now until the deadline (days), 0 once it has passed.
std::int64_t milliseconds_left(double now, double deadline);
// The deadline has come, counted to the nearest millisecond, so that a clock moved in 10-ms
// steps reaches a deadline a whole number of steps ahead on that step.
bool deadline_reached(double now, double deadline);

}  // namespace brelvan
