/*
 * Gives a station its starting logs and settings, files received calls and supplies small lookups
 * and display texts. A received call is stamped with the own position's time, copied into a new
 * log entry and put in front of one of the two received logs, so incomingCall and ownPosition must
 * be filled beforehand. Name lookups and sorting are passed on to the address book functions, with
 * the book chosen here.
 */
#include "station/station.h"

#include <algorithm>

#include "station/code_tables.h"
#include "station/text.h"

namespace brelvan {

CallLog empty_call_log(bool received_log) {
    // Every byte of an initial entry is zero apart from the read byte, so its position too
    // holds zeros rather than the "no position" values of a freshly composed call.
    PositionRecord zero_position;
    zero_position.timeStamp.clear();
    zero_position.hour = 0;
    zero_position.latitude = 0;
    zero_position.latitudeHemisphere.clear();
    zero_position.longitude = 0;
    zero_position.longitudeHemisphere.clear();
    CallLog log{};
    for (CallLogEntry& entry : log) {
        entry = CallLogEntry{};
        entry.call.position = zero_position;
        entry.read = received_log ? 1 : 0;
    }
    return log;
}

void insert_log_entry(CallLog& log, const CallLogEntry& entry) {
    // Moves from the back, because source and destination overlap and a forward pass would
    // overwrite entries not yet moved. The entry passed in must not be an element of this log, as
    // it is read only after the shift.
    std::move_backward(log.begin(), log.end() - 1, log.end());
    log.front() = entry;
}

void log_incoming_call(Station& station, double now) {
    station.receptionTime = now;
    const PositionRecord& own = station.ownPosition;
    // A negative hour means there is no time. Hour 9 and minute 5 give "0905".
    station.callTimeText = own.hour < 0 ? "----" : zero_pad(own.hour, 2) + zero_pad(own.minute, 2);
    CallLogEntry entry;
    entry.call = station.incomingCall;
    entry.read = 0;
    entry.time = station.callTimeText;
    const bool distress = entry.call.callType == CALL_DISTRESS;
    insert_log_entry(distress ? station.distressRxLog : station.otherRxLog, entry);
}

StationSettings::StationSettings() {
    favourite.fill(true);
    for (int slot = 1; slot <= kItuSlots; ++slot) {
        channelName[static_cast<std::size_t>(slot - 1)] =
            std::string(channel_slot(slot).defaultName);
    }
}

const char* channel_group_name(int channelGroup) {
    switch (channelGroup) {
        case GROUP_INT:
            return "INT";
        case GROUP_ATIS:
            return "ATIS";
        default:
            return "DSC";
    }
}

std::string Station::configuration_file() const {
    return join_path(dataFolder, "Kolvra_" + instanceNumber + ".ini");
}

std::string channel_text(int channel) {
    return channel == 0 ? "No information" : zero_pad(channel, 2);
}

bool is_individual_mmsi(const std::string& text) {
    // Nine characters are needed; they are not checked to be digits. One leading zero is refused
    // but two are accepted: 012345678 fails, 001234567 and 123456789 pass.
    if (trim(text).size() != 9) return false;
    return text.starts_with("00") || !text.starts_with("0");
}

std::string individual_name_or_mmsi(const Station& station, const std::string& mmsi) {
    return name_or_mmsi(station.settings.individualBook, mmsi);
}

std::string group_name_or_mmsi(const Station& station, const std::string& mmsi) {
    return name_or_mmsi(station.settings.groupBook, mmsi);
}

void compact_and_sort(Station& station) {
    compact_and_sort(station.settings.individualBook);
    compact_and_sort(station.settings.groupBook);
}

double display_scale(double screen_ratio) {
    // The exact comparison works because 120 / 96 is 1.25 without any rounding in binary.
    return screen_ratio == 1.25 ? 1.33 : 1.0;
}

std::string wingdings_glyph_table() {
    // The blanks keep the symbols at their positions: 1, 11 and 21 to 26, with 27 to 29 blank. The
    // own font's table has the same layout, so the two can be exchanged.
    return "*" + blanks(9) + "\xEA" + blanks(9) + "tu\xA1\xA2pq" + blanks(3);
}

std::string own_font_glyph_table() {
    return std::string(kOwnFontGlyphTable);
}

}  // namespace brelvan
