/*
 * Turns the raw bytes of one exchange record into a log row whose fields are ready to show. The
 * bytes are decoded first, then the decoded record is tested against the code tables, and what
 * follows depends on that result. A record that fails gets its reason and a hex dump and is
 * returned at once; one that passes has its codes turned into words. The name lookups therefore
 * run only on codes that have been checked. Apart from the optional class list the work depends on
 * no shared state.
 */
#include "instructor/log_row.h"

#include <cstdio>

#include "ether/reception_poll.h"
#include "exercise/exercise_file.h"
#include "instructor/class_list.h"
#include "station/code_tables.h"
#include "station/station.h"

namespace brelvan {
namespace {

constexpr int kLastCategory = 4;
constexpr int kLastNature = 12;
constexpr int kLastReason = 10;

// A channel byte as it goes on the ether: 0, a channel of the table, or an intership channel
// without its hundred.
bool is_ether_channel(int channel) {
    // A byte of 6, for instance, passes when the table holds channel 6 or channel 106.
    return channel == 0 || is_table_channel(channel) || is_table_channel(channel + 100);
}

// Degrees and minutes are packed into one number: latitude 5410 with fraction 5000 becomes "54
// 10.5000", since 5410 / 100 is 54 and 5410 % 100 is 10. A negative latitude or longitude means
// there is no position and gives an empty text.
std::string position_text(const PositionRecord& p) {
    if (p.latitude < 0 || p.longitude < 0) return {};
    char text[64];
    // The remainders keep minutes and fractions to their printed width, and snprintf cuts the text
    // at the buffer's size whatever the record holds.
    std::snprintf(text, sizeof text, "%02d %02d.%04d %s %03d %02d.%04d %s", p.latitude / 100,
                  p.latitude % 100, p.latitudeFraction % 10000, p.latitudeHemisphere.c_str(),
                  p.longitude / 100, p.longitude % 100, p.longitudeFraction % 10000,
                  p.longitudeHemisphere.c_str());
    std::string out = text;
    // The time is optional: a negative hour leaves the position without one.
    if (p.hour >= 0) {
        std::snprintf(text, sizeof text, " %02d:%02d", p.hour % 100, p.minute % 100);
        out += text;
    }
    return out;
}

// What is out of the code tables in a record that is a call; empty when nothing is.
std::string damage_of(const EtherRecord& c) {
    // The checks stop at the first field that fails, so a record with several bad fields reports
    // just one. Category starts at 1, so 0 is refused as well as 5.
    if (c.category < 1 || c.category > kLastCategory) {
        return "category " + std::to_string(c.category) + " is not in the code table";
    }
    if (c.nature > kLastNature) {
        return "nature " + std::to_string(c.nature) + " is not in the code table";
    }
    if (c.reason > kLastReason) {
        return "reason " + std::to_string(c.reason) + " is not in the code table";
    }
    if (c.comply > 1) return "comply " + std::to_string(c.comply) + " is neither 0 nor 1";
    if (c.acknowledgement > 1) {
        return "acknowledgement " + std::to_string(c.acknowledgement) + " is neither 0 nor 1";
    }
    if (!is_ether_channel(c.channel)) {
        return "channel " + std::to_string(c.channel) + " is not in the channel table";
    }
    // An empty destination is accepted here because decode_row shows it as a call to all ships.
    if (!c.destination.empty() && !is_nine_digits(c.destination)) {
        return "the destination is no MMSI";
    }
    if (!c.distressMmsi.empty() && !is_nine_digits(c.distressMmsi)) {
        return "the distress MMSI is no MMSI";
    }
    return {};
}

// The acknowledgement flag decides first: without it the text is empty whatever the kind. An
// individual acknowledgement with comply 1 gives "able", with comply 0 "unable: " and the reason.
// A call of no known kind matches neither comparison and gives "ack".
std::string acknowledgement_text(const EtherRecord& c, std::optional<CallKind> kind) {
    if (c.acknowledgement == 0) return {};
    if (kind == CallKind::IndividualAck) {
        if (c.comply == 1) return "able";
        return "unable: " + unable_reason_name(c.reason);
    }
    if (kind == CallKind::DistressCancel) return "cancel";
    return "ack";
}

}  // namespace

std::string hex_of(const EtherBytes& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        // High half first, then low: 0xA5 is written as "a5".
        hex += kDigits[b >> 4];
        hex += kDigits[b & 0xF];
    }
    return hex;
}

LogRow decode_row(const EtherBytes& bytes, std::uint64_t index, const ClassList* classList) {
    LogRow row;
    row.index = index;
    row.call = decode_ether(bytes);
    const EtherRecord& c = row.call;
    if (!is_call(c)) {
        row.damaged = true;
        row.damage = "not a call";
    } else {
        row.damage = damage_of(c);
        row.damaged = !row.damage.empty();
    }
    // A damaged row leaves early with its kind, names and texts unset; whoever shows or counts
    // rows must test `damaged` before relying on them.
    if (row.damaged) {
        row.hex = hex_of(bytes);
        return row;
    }
    row.kind = call_kind_of(c);
    row.from = c.sender;
    row.to = c.destination.empty() ? "All Ships" : c.destination;
    if (classList != nullptr) {
        row.fromName = classList->name_of(c.sender);
        if (!c.destination.empty()) row.toName = classList->name_of(c.destination);
    }
    // A call without a kind still gets a readable type, from its call type code alone.
    row.callType =
        row.kind ? std::string(call_kind_word(*row.kind)) : call_type_plain_name(c.callType);
    row.category = call_category_name(c.category);
    if (c.callType == CALL_DISTRESS || c.callType == CALL_DISTRESS_RELAY) {
        row.nature = distress_nature_name(c.nature);
    }
    row.channel = channel_text(c.channel);
    row.position = position_text(c.position);
    row.acknowledgement = acknowledgement_text(c, row.kind);
    // Wider than the test for the nature: the distress category alone is enough to mark the row.
    row.distress = c.category == CATEGORY_DISTRESS || c.callType == CALL_DISTRESS ||
                   c.callType == CALL_DISTRESS_RELAY;
    return row;
}

}  // namespace brelvan
