/*
 * Turns a call record into labelled text lines and passes them one at a time to the output it is
 * given. print_call writes the head common to all call types, then chooses by call type which of
 * the small line helpers run. The helpers keep no state and read nothing but the record, so the
 * order of the calls is the order of the lines. Nothing here clears the output; that is left to
 * the caller.
 */
#include "ether/plain_text.h"

#include "station/clock.h"
#include "station/code_tables.h"
#include "station/text.h"

namespace brelvan {
namespace {

// An escape, so the output byte does not depend on the encoding this source is saved in.
constexpr std::string_view kDegreeSign = "\xB0";
constexpr std::string_view kNoInformation = "No information";

void add(PlainTextOutput& out, std::string_view label, const std::string& value) {
    out.add_line(std::string(label) + value);
}

void destination_line(PlainTextOutput& out, const EtherRecord& call) {
    add(out, "MMSI .............: ",
        call.destination.empty() ? std::string("All Ships") : call.destination);
}

void priority_line(PlainTextOutput& out, const EtherRecord& call) {
    add(out, "Priority ...........: ", call_category_name(call.category));
}

void channel_line(PlainTextOutput& out, const EtherRecord& call) {
    // Channel 0 stands for no channel given and is not printed as a number.
    add(out, "Channel ..........: ",
        call.channel == 0 ? std::string(kNoInformation) : std::to_string(call.channel));
}

void comply_lines(PlainTextOutput& out, const EtherRecord& call) {
    add(out, "Comply ...........: ", comply_name(call.comply));
    // Comply 0 means unable to comply; for other values the reason says nothing and its line is
    // left out.
    if (call.comply == 0) add(out, "Reason ...........: ", unable_reason_name(call.reason));
}

void nature_line(PlainTextOutput& out, const EtherRecord& call) {
    add(out, "Nature ...........: ", distress_nature_name(call.nature));
}

// Degrees (two or three digits), minutes, fraction and hemisphere: 54°12.3456'N.
std::string coordinate(int value, int degreeDigits, int fraction, const std::string& hemisphere) {
    // The value packs degrees and minutes as degrees * 100 + minutes: 812 with three degree digits
    // gives 008 and 12. The fraction is padded on the left, so 7 reads .0007 and not .7.
    return zero_pad_unsigned(value / 100, degreeDigits) + std::string(kDegreeSign) +
           zero_pad_unsigned(value % 100, 2) + "." + zero_pad_unsigned(fraction, 4) + "'" +
           hemisphere;
}

void position_lines(PlainTextOutput& out, const PositionRecord& p) {
    if (p.hour < 0) {
        add(out, "Position time .....: ", std::string(kNoInformation));
    } else {
        add(out, "Position time .....: ", zero_pad(p.hour, 2) + ":" + zero_pad(p.minute, 2));
    }
    // A position without a time is withheld even when the latitude is there. The longitude is not
    // tested, so a record without a position must carry a negative hour or latitude.
    if (p.hour < 0 || p.latitude < 0) {
        add(out, "Position ..........: ", std::string(kNoInformation));
        return;
    }
    add(out, "Position Lat ......: ",
        coordinate(p.latitude, 2, p.latitudeFraction, p.latitudeHemisphere));
    add(out, "         Lon ......: ",
        coordinate(p.longitude, 3, p.longitudeFraction, p.longitudeHemisphere));
}

std::string call_type_text(const EtherRecord& call) {
    if (call.acknowledgement == 0) return call_type_plain_name(call.callType);
    // A distress call acknowledged by the ship in distress itself is its cancellation; one from
    // another sender falls through to the last line.
    if (call.callType == CALL_DISTRESS && call.sender == call.distressMmsi)
        return "Distress Cancel";
    if (call.callType == CALL_DISTRESS_RELAY) return "Distress acknowledge";
    return call_type_plain_name(call.callType) + " acknowledge";
}

}  // namespace

std::string date_line(double now) {
    const DateTimeParts t = decode_date_time(now);
    return " " + zero_pad(t.day, 2) + "." + zero_pad(t.month, 2) + "." + zero_pad(t.year % 100, 2) +
           "   " + zero_pad(t.hour, 2) + ":" + zero_pad(t.minute, 2) + ":" + zero_pad(t.second, 2);
}

std::string io_error_line(std::string_view what, int error) {
    return "** IO-Error " + std::string(what) + ": " + std::to_string(error);
}

void print_call(PlainTextOutput& out, const EtherRecord& call, double now) {
    out.add_line(date_line(now));
    out.add_line(" ");
    add(out, "MMSI .............: ", call.sender);
    // The trimmed text decides, but the destination is printed as stored.
    add(out, "To MMSI ..........: ",
        trim(call.destination).empty() ? std::string("All Ships") : call.destination);
    add(out, "Call-Type ........: ", call_type_text(call));
    const bool acknowledgement = call.acknowledgement != 0;
    switch (call.callType) {
        case CALL_DISTRESS:
            nature_line(out, call);
            position_lines(out, call.position);
            break;
        case CALL_INDIVIDUAL:
        case CALL_GROUP:
            destination_line(out, call);
            priority_line(out, call);
            channel_line(out, call);
            // The comply value belongs to an answer, so a first call prints none.
            if (acknowledgement) comply_lines(out, call);
            break;
        case CALL_ALL_SHIPS:
            priority_line(out, call);
            channel_line(out, call);
            break;
        case CALL_POSITION_REQUEST:
            destination_line(out, call);
            if (acknowledgement) position_lines(out, call.position);
            break;
        case CALL_DISTRESS_RELAY:
            if (!call.distressMmsi.empty()) add(out, "MMSI ship in distr: ", call.distressMmsi);
            nature_line(out, call);
            position_lines(out, call.position);
            break;
        default:  // area and test calls, and codes without a call type: no further lines
            break;
    }
}

}  // namespace brelvan
