// The reception poll: the receiver of the simulated radio, run once a second. It reads what
// was appended to the exchange file since its last run, keeps the first call addressed to
// this station (its own MMSI, one of its groups, or all ships), logs it, and hands it to the
// controller, which shows the reception. At most one call is taken a run.
#pragma once

#include <cstdint>
#include <string>

#include "ether/ether_carrier.h"
#include "ether/ether_reader.h"
#include "station/clock.h"
#include "station/records.h"
#include "station/station.h"

namespace brelvan {

// What the poll hands a received call to.
class ReceptionSink {
  public:
    virtual ~ReceptionSink() = default;
    // The call is logged and in the incoming call: the controller shows it (the mask path
    // exactly "RECEIVE", the key buffer emptied) with the caller name as its sender.
    virtual void present_call(const std::string& callerName) = 0;
    // The alarm sound (only asked for while other beeps are on); a failure is ignored.
    virtual void start_alarm() = 0;
    // The main window's "&Rufe" menu, set at the end of every run.
    virtual void enable_calls_menu(bool enabled) = 0;
};

// Whether a record of the exchange file is a call at all: its sender is an MMSI of digits and
// its call type is one of the code table. Anything else — a record of zero bytes from a hole
// in the file, the torn write of another program — is passed over.
bool is_call(const EtherRecord& record);

// What the runs of the poll passed over that was not a call, for whoever counts it.
struct PollTally {
    std::uint64_t notCalls = 0;
};

// Whether a call is addressed to this station: its destination is the own MMSI, or empty
// while all-ships calls are accepted, or the MMSI of a used entry of the group book. The
// texts are compared exactly, byte for byte.
bool is_for_station(const Station& station, const EtherRecord& call);

// The sender's name from the individual book (the highest-numbered entry with that MMSI),
// or the sender MMSI itself.
std::string caller_name(const Station& station, const std::string& sender);

// HHMM of the own position's hour and minute, "----" when it has no time.
std::string call_time_text(const PositionRecord& ownPosition);

// One run of the poll. With the ether open and unread records: reads up to and including the
// first call addressed to this station (calls for others, and records that are no calls, are
// passed over without a trace; the latter are counted in the tally when one is given).
// Outside channel group DSC the station hears nothing: that call, and a call the simulated
// stations put into the incoming call, are dropped. A call found (or put there) is presented:
// reception time, caller name, call time text, entry 1 of the distress or the other received
// log (unread), the hand-over to the controller and the alarm. Lastly "&Rufe" is enabled
// unless the channel group is ATIS.
void poll_ether(Station& station, EtherCarrier& carrier, ReceptionSink& sink, const Clock& clock,
                PollTally* tally = nullptr);
// The same on the exchange folder's reader.
void poll_ether(Station& station, EtherReader& reader, ReceptionSink& sink, const Clock& clock,
                PollTally* tally = nullptr);

}  // namespace brelvan
