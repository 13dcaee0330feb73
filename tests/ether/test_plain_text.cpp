// The plain-text lines of a transmitted call, exactly as the plain-text window shows them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ether/plain_text.h"
#include "station/clock.h"
#include "station/code_tables.h"

namespace brelvan {
namespace {

using Lines = std::vector<std::string>;

// Each case prints at this moment. The expected head ends in 14:05:09, so the trailing 700
// milliseconds must be cut off; rounding to the nearest second would show 10 and fail every case.
const double kNow = encode_date_time({2025, 12, 24, 14, 5, 9, 700});

// Gives the base record that the cases then alter: a routine call on channel 72. Fields not set
// here keep the defaults of EtherRecord, so a case sets only what its expected lines depend on.
// The type is narrowed to one byte: 200 fits, but 256 would wrap to 0.
EtherRecord call(int type, const std::string& destination = "211000010") {
    EtherRecord r;
    r.destination = destination;
    r.sender = "211234560";
    r.callType = static_cast<std::uint8_t>(type);
    r.category = CATEGORY_ROUTINE;
    r.channel = 72;
    return r;
}

// Latitude and longitude hold degrees times 100 plus whole minutes, and the fraction holds
// ten-thousandths of a minute. Longitude 742 with fraction 5 is therefore expected as 007 degrees
// 42.0005. Only hour and latitude vary, which is enough to test the zero and the unknown values.
PositionRecord position(int hour, int latitude) {
    PositionRecord p;
    p.hour = hour;
    p.minute = 4;
    p.latitude = latitude;
    p.latitudeFraction = 1234;
    p.latitudeHemisphere = "N";
    p.longitude = 742;
    p.longitudeFraction = 5;
    p.longitudeHemisphere = "E";
    return p;
}

// The record is a function, so it is built inside the running test. The two head lines are left
// out of the expectation because the test adds them itself.
struct PrintCase {
    std::string name;
    std::function<EtherRecord()> record;
    Lines afterHead;  // the lines after the date line and the blank line
};

// GoogleTest finds this overload through the namespace of its argument, so it must stay beside
// PrintCase. Failures then show the case name instead of the raw bytes of the struct.
void PrintTo(const PrintCase& c, std::ostream* out) {
    *out << c.name;
}

class PrintCall : public ::testing::TestWithParam<PrintCase> {};

// Whole line lists are compared, so a surplus, missing or misplaced line fails just as a wrong
// word does.
TEST_P(PrintCall, LinesInTheirOrderAndWording) {
    PlainTextLines out;
    print_call(out, GetParam().record(), kNow);
    // The blank line is one space, not an empty string, and the date line starts with a space too.
    Lines expected{" 24.12.25   14:05:09", " "};
    expected.insert(expected.end(), GetParam().afterHead.begin(), GetParam().afterHead.end());
    EXPECT_EQ(out.lines, expected);
}

// The case name becomes part of the test name, so it must be unique and hold no blanks or
// punctuation. The last cases pin where printing stops: area, test and unknown types end after the
// Call-Type line, even though the record carries a category and a channel.
INSTANTIATE_TEST_SUITE_P(
    Calls, PrintCall,
    ::testing::Values(
        PrintCase{"IndividualCallOnChannel72Routine",
                  [] { return call(CALL_INDIVIDUAL); },
                  {"MMSI .............: 211234560", "To MMSI ..........: 211000010",
                   "Call-Type ........: Individual", "MMSI .............: 211000010",
                   "Priority ...........: Routine", "Channel ..........: 72"}},
        PrintCase{"IndividualAcknowledgementUnableBusy",
                  [] {
                      EtherRecord r = call(CALL_INDIVIDUAL);
                      r.acknowledgement = 1;
                      r.comply = 0;
                      r.reason = 3;
                      return r;
                  },
                  {"MMSI .............: 211234560", "To MMSI ..........: 211000010",
                   "Call-Type ........: Individual acknowledge", "MMSI .............: 211000010",
                   "Priority ...........: Routine", "Channel ..........: 72",
                   "Comply ...........: unable", "Reason ...........: Busy"}},
        PrintCase{"GroupAcknowledgementAbleHasNoReason",
                  [] {
                      EtherRecord r = call(CALL_GROUP, "021100060");
                      r.acknowledgement = 1;
                      r.comply = 1;
                      // Reason 3 prints as Busy in the case above. It is left set here to show
                      // that comply 1 alone suppresses the reason line.
                      r.reason = 3;
                      return r;
                  },
                  {"MMSI .............: 211234560", "To MMSI ..........: 021100060",
                   "Call-Type ........: Group acknowledge", "MMSI .............: 021100060",
                   "Priority ...........: Routine", "Channel ..........: 72",
                   "Comply ...........: able"}},
        PrintCase{"AllShipsSafetyWithoutChannel",
                  [] {
                      EtherRecord r = call(CALL_ALL_SHIPS, "");
                      r.category = CATEGORY_SAFETY;
                      // Channel 0 stands for no channel: the line still appears, with "No
                      // information" in place of a number.
                      r.channel = 0;
                      return r;
                  },
                  {"MMSI .............: 211234560", "To MMSI ..........: All Ships",
                   "Call-Type ........: All Ships", "Priority ...........: Safety",
                   "Channel ..........: No information"}},
        PrintCase{"ADestinationOfBlanksIsAllShipsInTheHeadOnly",
                  [] { return call(CALL_INDIVIDUAL, "   "); },
                  {"MMSI .............: 211234560", "To MMSI ..........: All Ships",
                   "Call-Type ........: Individual", "MMSI .............:    ",
                   "Priority ...........: Routine", "Channel ..........: 72"}},
        PrintCase{"DistressAlertWithoutPosition",
                  [] {
                      EtherRecord r = call(CALL_DISTRESS, "");
                      // The ship in distress is the sender itself, and no separate line for it is
                      // expected. Compare the relay below, where the two numbers differ and the
                      // line appears.
                      r.distressMmsi = r.sender;
                      r.nature = 7;
                      return r;
                  },
                  {"MMSI .............: 211234560", "To MMSI ..........: All Ships",
                   "Call-Type ........: Distress", "Nature ...........: Sinking",
                   "Position time .....: No information", "Position ..........: No information"}},
        PrintCase{"DistressCancel",
                  [] {
                      EtherRecord r = call(CALL_DISTRESS, "");
                      r.distressMmsi = r.sender;
                      r.acknowledgement = 1;
                      r.nature = 1;
                      // Latitude -1 marks the position as unknown while hour 9 is valid. The time
                      // and the position are thus judged separately: 09:04 is printed above "No
                      // information".
                      r.position = position(9, -1);
                      return r;
                  },
                  {"MMSI .............: 211234560", "To MMSI ..........: All Ships",
                   "Call-Type ........: Distress Cancel", "Nature ...........: Undesignated",
                   "Position time .....: 09:04", "Position ..........: No information"}},
        PrintCase{"DistressRelayShowsTheRelayedPosition",
                  [] {
                      EtherRecord r = call(CALL_DISTRESS_RELAY, "");
                      r.distressMmsi = "211999990";
                      r.nature = 2;
                      // 5412 prints as 54 degrees 12 minutes. The expected strings are split after
                      // \xB0 because a hex escape swallows every hex digit that follows it, so the
                      // 1 and 2 of the minutes would otherwise become part of the escape.
                      r.position = position(13, 5412);
                      return r;
                  },
                  {"MMSI .............: 211234560", "To MMSI ..........: All Ships",
                   "Call-Type ........: Distress relay", "MMSI ship in distr: 211999990",
                   "Nature ...........: Fire,Explosion", "Position time .....: 13:04",
                   "Position Lat ......: 54\xB0"
                   "12.1234'N",
                   "         Lon ......: 007\xB0"
                   "42.0005'E"}},
        PrintCase{"DistressAcknowledgementWithoutDistressMmsi",
                  [] {
                      EtherRecord r = call(CALL_DISTRESS_RELAY, "");
                      // The flag turns the relay's wording into "Distress acknowledge". The number
                      // of the ship in distress stays empty here, and its line is then left out.
                      r.acknowledgement = 1;
                      r.nature = 12;
                      return r;
                  },
                  {"MMSI .............: 211234560", "To MMSI ..........: All Ships",
                   "Call-Type ........: Distress acknowledge", "Nature ...........: EPIRB emission",
                   "Position time .....: No information", "Position ..........: No information"}},
        PrintCase{"PositionRequestAndItsAcknowledgement",
                  [] {
                      EtherRecord r = call(CALL_POSITION_REQUEST);
                      r.acknowledgement = 1;
                      // Hour 0 and latitude 0 are real values, midnight and the equator. A printer
                      // that took zero for unknown would show "No information" here; only the
                      // negative value may do that.
                      r.position = position(0, 0);
                      return r;
                  },
                  {"MMSI .............: 211234560", "To MMSI ..........: 211000010",
                   "Call-Type ........: Position request acknowledge",
                   "MMSI .............: 211000010", "Position time .....: 00:04",
                   "Position Lat ......: 00\xB0"
                   "00.1234'N",
                   "         Lon ......: 007\xB0"
                   "42.0005'E"}},
        PrintCase{"PositionRequestWithoutAcknowledgementNamesOnlyItsDestination",
                  [] {
                      EtherRecord r = call(CALL_POSITION_REQUEST);
                      // The position is filled in, yet without the acknowledgement no position
                      // lines may appear.
                      r.position = position(0, 0);
                      return r;
                  },
                  {"MMSI .............: 211234560", "To MMSI ..........: 211000010",
                   "Call-Type ........: Position request", "MMSI .............: 211000010"}},
        PrintCase{"AreaCallHasNoFurtherLines",
                  [] { return call(CALL_AREA); },
                  {"MMSI .............: 211234560", "To MMSI ..........: 211000010",
                   "Call-Type ........: Area"}},
        PrintCase{"TestCallHasNoFurtherLines",
                  [] { return call(CALL_TEST); },
                  {"MMSI .............: 211234560", "To MMSI ..........: 211000010",
                   "Call-Type ........: Test"}},
        PrintCase{"AnUnknownCallTypeHasAnEmptyName",
                  [] { return call(200); },
                  {"MMSI .............: 211234560", "To MMSI ..........: 211000010",
                   "Call-Type ........: "}}),
    [](const ::testing::TestParamInfo<PrintCase>& param) { return param.param.name; });

TEST(PlainText, TheDateLinePadsEveryFieldToTwoDigits) {
    // Every field but the year has a single digit, and the year 2009 must keep its zero as 09.
    EXPECT_EQ(date_line(encode_date_time({2009, 1, 2, 3, 4, 5, 0})), " 02.01.09   03:04:05");
}

}  // namespace
}  // namespace brelvan
