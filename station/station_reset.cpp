/*
 * Clears the chosen parts of a station in memory, testing each flag by itself, so that a choice
 * with none set changes nothing.
 */
#include "station/station_reset.h"

namespace brelvan {
namespace {

void empty_book(AddressBook& book) {
    for (AddressEntry& entry : book)
        entry = AddressEntry{};
}

// Time, position and the other call data stay in the entry. Without markRead the read byte is left
// as it was, which is how the transmitted log is handled.
void forget_calls(CallLog& log, bool markRead) {
    for (CallLogEntry& entry : log) {
        entry.call.destination.clear();
        entry.call.sender.clear();
        if (markRead) entry.read = 1;
    }
}

}  // namespace

void reset_station(Station& station, const ResetChoice& choice) {
    StationSettings& s = station.settings;
    if (choice.individualIds) empty_book(s.individualBook);
    if (choice.groupIds) empty_book(s.groupBook);
    if (choice.receivedCalls) {
        forget_calls(station.distressRxLog, true);
        forget_calls(station.otherRxLog, true);
    }
    if (choice.transmittedCalls) forget_calls(station.txLog, false);
    if (choice.controllerOptions) {
        s.channelGroup = GROUP_DSC;
        s.utcOffset = 0;
        s.favourite.fill(true);
    }
}

}  // namespace brelvan
