/*
 * Takes at most one call a run from the ether into the station's incoming call, logs it and hands
 * it to the sink. The flag callPending links the two halves: it is set when a call is found here,
 * or beforehand by a simulated station that wrote the incoming call directly, and present clears
 * it. While it is set on entry no record is read, so unread records wait for a later run.
 */
#include "ether/reception_poll.h"

#include <algorithm>

#include "ether/folder_ether.h"

#include "station/code_tables.h"
#include "station/text.h"

namespace brelvan {
namespace {

// Reads records until one is a call for this station; false when none was. A record for
// another station is consumed and leaves nothing behind: the incoming call keeps what it
// holds, which the reception and log screens may be showing.
bool read_first_call_for_station(const Station& station, EtherCarrier& reader, EtherRecord& call,
                                 PollTally* tally) {
    EtherBytes bytes{};
    while (reader.next(bytes)) {
        EtherRecord record = decode_ether(bytes);
        if (!is_call(record)) {
            if (tally != nullptr) ++tally->notCalls;
            continue;
        }
        if (is_for_station(station, record)) {
            // The caller's record is written on a match alone; records behind this one stay unread
            // for the next run.
            call = std::move(record);
            return true;
        }
    }
    return false;
}

void present(Station& station, ReceptionSink& sink, const Clock& clock) {
    station.receptionTime = clock.now();
    const std::string name = caller_name(station, station.incomingCall.sender);
    station.callTimeText = call_time_text(station.ownPosition);

    CallLogEntry entry;
    entry.call = station.incomingCall;
    entry.read = 0;
    entry.time = station.callTimeText;
    // Relays are not CALL_DISTRESS, so they go to the other log, while a distress cancel goes to
    // the distress log.
    CallLog& log =
        station.incomingCall.callType == CALL_DISTRESS ? station.distressRxLog : station.otherRxLog;
    insert_log_entry(log, entry);
    // Cleared before the sink is called, so a poll started from within the hand-over would not
    // present the same call again.
    station.callPending = false;

    sink.present_call(name);
    if (station.settings.otherBeeps) sink.start_alarm();
}

}  // namespace

bool is_call(const EtherRecord& record) {
    // all_of is true for an empty text, so the sender must be tested for emptiness separately.
    const bool digits =
        !record.sender.empty() && std::all_of(record.sender.begin(), record.sender.end(),
                                              [](char c) { return c >= '0' && c <= '9'; });
    return digits && record.callType >= CALL_DISTRESS && record.callType <= CALL_TEST;
}

bool is_for_station(const Station& station, const EtherRecord& call) {
    if (call.destination == station.ownMmsi) return true;
    if (call.destination.empty() && station.acceptAllShips) return true;
    for (const AddressEntry& group : station.settings.groupBook) {
        // Unused entries are skipped: an empty one would match an empty destination and let
        // all-ships calls in although acceptAllShips is off.
        if (!group.mmsi.empty() && call.destination == group.mmsi) return true;
    }
    return false;
}

std::string caller_name(const Station& station, const std::string& sender) {
    std::string name = sender;
    for (const AddressEntry& entry : station.settings.individualBook) {
        // No early exit: if entries 3 and 7 both match, the name of 7 stays.
        if (entry.mmsi == sender) name = entry.name;
    }
    return name;
}

std::string call_time_text(const PositionRecord& ownPosition) {
    if (ownPosition.hour < 0) return "----";
    return zero_pad(ownPosition.hour, 2) + zero_pad(ownPosition.minute, 2);
}

void poll_ether(Station& station, EtherReader& reader, ReceptionSink& sink, const Clock& clock,
                PollTally* tally) {
    // The wrapper holds a mere reference, so the reader keeps its place from run to run.
    FolderEther folder(reader);
    poll_ether(station, folder, sink, clock, tally);
}

void poll_ether(Station& station, EtherCarrier& reader, ReceptionSink& sink, const Clock& clock,
                PollTally* tally) {
    if (station.etherOpen) {
        if (reader.has_record()) {
            EtherRecord call;
            const bool found =
                !station.callPending && read_first_call_for_station(station, reader, call, tally);
            const int group = station.settings.channelGroup;
            if (group == GROUP_INT || group == GROUP_ATIS) {
                station.callPending = false;  // the call found is consumed and lost
            } else if (found) {
                // Moved past the group test, so a call lost there leaves the incoming call as it
                // was.
                station.incomingCall = std::move(call);
                station.callPending = true;
            }
        }
        if (station.callPending) present(station, sink, clock);
    }
    sink.enable_calls_menu(station.settings.channelGroup != GROUP_ATIS);
}

}  // namespace brelvan
