// Each call type composed as the instructor sends it: the fields its record carries (the
// record tables), and the row the channel log makes of it again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "instructor/call_form.h"
#include "instructor/class_list.h"
#include "instructor/log_row.h"
#include "station/code_tables.h"

namespace brelvan {
namespace {

constexpr const char* kCoast = "002111240";
constexpr const char* kShip = "211999990";
constexpr const char* kOther = "244556670";

// One call type from end to end: the form as filled in, the values its record must hold, and the
// row decoded from that record. The texts are plain pointers to literals or the constants above,
// which outlive the table.
struct TypeCase {
    const char* name;
    CallForm form;
    // the record
    int callType, category, channel, acknowledgement, comply, reason, nature;
    // Empty when the call is for all ships or names no single station.
    const char* destination;
    const char* distressMmsi;
    // Whether the record carries a position at all, not its value.
    bool position;
    // the row
    const char* rowType;
    const char* rowAck;
    bool distress;
};

// Sets the call type alone, so that each case shows just the fields it depends on and the rest
// test the defaults.
CallForm form(const char* call) {
    CallForm s;
    s.call = call;
    return s;
}

// Works on its own copy and returns it, which lets a form be filled in inside the table's braces.
CallForm with(CallForm s, auto setter) {
    setter(s);
    return s;
}

// Built on the first call and kept until the program ends, so the reference stays valid.
const std::vector<TypeCase>& type_cases() {
    static const std::vector<TypeCase> cases = {
        {"individual",
         with(form("individual"),
              [](CallForm& s) {
                  s.to = kShip;
                  s.channel = "72";
                  s.category = "safety";
              }),
         CALL_INDIVIDUAL, CATEGORY_SAFETY, 72, 0, 0, 0, 0, kShip, "", false, "individual", "",
         false},
        {"individual intership 1xx",
         with(form("individual"),
              [](CallForm& s) {
                  s.to = kShip;
                  // Entered under its three-digit number, this channel is carried as 8 in the
                  // record.
                  s.channel = "108";
              }),
         CALL_INDIVIDUAL, CATEGORY_ROUTINE, 8, 0, 0, 0, 0, kShip, "", false, "individual", "",
         false},
        {"group",
         with(form("group"),
              [](CallForm& s) {
                  s.to = "023456780";
                  s.channel = "6";
              }),
         CALL_GROUP, CATEGORY_ROUTINE, 6, 0, 0, 0, 0, "023456780", "", false, "group", "", false},
        {"all ships", with(form("all_ships"), [](CallForm& s) { s.category = "urgency"; }),
         CALL_ALL_SHIPS, CATEGORY_URGENCY, 16, 0, 0, 0, 0, "", "", false, "all_ships", "", false},
        {"test", with(form("test"), [](CallForm& s) { s.to = kShip; }), CALL_TEST, CATEGORY_SAFETY,
         8, 0, 0, 0, 0, kShip, "", false, "test", "", false},
        {"distress",
         with(form("distress"),
              [](CallForm& s) {
                  // A distress call comes from the ship in distress, so the sender also fills the
                  // record's distress MMSI without the form naming it.
                  s.from = kOther;
                  s.nature = "sinking";
                  s.lat = "54 10.5 N";
                  s.lon = "010 50.2 E";
                  s.time = "10:15";
              }),
         CALL_DISTRESS, CATEGORY_DISTRESS, 16, 0, 0, 0, 7, "", kOther, true, "distress", "", true},
        {"distress acknowledgement",
         with(form("distress_ack"),
              [](CallForm& s) {
                  // The record has no call type for this: it is a relay with acknowledgement and
                  // comply both 1. Decoding has to look at the acknowledgement to tell it from the
                  // relays below, which carry 0.
                  s.distressMmsi = kOther;
                  s.nature = "fire";
              }),
         CALL_DISTRESS_RELAY, CATEGORY_DISTRESS, 16, 1, 1, 0, 2, "", kOther, false, "distress_ack",
         "ack", true},
        {"distress relay to a station",
         with(form("distress_relay"),
              [](CallForm& s) {
                  s.to = kShip;
                  // Without a nature the record gets 1, which the row shows as "Undesignated".
                  s.distressMmsi = kOther;
              }),
         CALL_DISTRESS_RELAY, CATEGORY_DISTRESS, 16, 0, 0, 0, 1, kShip, kOther, false,
         "distress_relay", "", true},
        {"distress relay to all ships",
         with(form("distress_relay"),
              [](CallForm& s) {
                  // The word stands in place of an MMSI and becomes an empty destination, just as
                  // in an all-ships call.
                  s.to = "all_ships";
                  s.distressMmsi = kOther;
              }),
         CALL_DISTRESS_RELAY, CATEGORY_DISTRESS, 16, 0, 0, 0, 1, "", kOther, false,
         "distress_relay", "", true},
        {"individual ack able",
         with(form("individual_ack"),
              [](CallForm& s) {
                  s.to = kShip;
                  s.channel = "72";
                  s.comply = "true";
              }),
         CALL_INDIVIDUAL, CATEGORY_ROUTINE, 72, 1, 1, 0, 0, kShip, "", false, "individual_ack",
         "able", false},
        {"individual ack unable",
         with(form("individual_ack"),
              [](CallForm& s) {
                  s.to = kShip;
                  // Unable, so no channel is offered: the record carries 0, and the row joins the
                  // answer and the reason into "unable: Busy".
                  s.comply = "false";
                  s.reason = "busy";
              }),
         CALL_INDIVIDUAL, CATEGORY_ROUTINE, 0, 1, 0, 3, 0, kShip, "", false, "individual_ack",
         "unable: Busy", false},
        {"test ack",
         with(form("test_ack"),
              [](CallForm& s) {
                  s.to = kShip;
                  // Comply stays 0 here as in the unable answer above, yet the row says "ack": for
                  // a test, comply has no meaning.
                  s.channel = "108";
              }),
         CALL_TEST, CATEGORY_SAFETY, 8, 1, 0, 0, 0, kShip, "", false, "test_ack", "ack", false},
        {"distress cancel", with(form("distress_cancel"), [](CallForm& s) { s.from = kOther; }),
         CALL_DISTRESS, CATEGORY_DISTRESS, 16, 1, 0, 0, 1, "", kOther, false, "distress_cancel",
         "cancel", true},
    };
    return cases;
}

// Takes each case from form to record, to bytes, to row, so a field lost in either direction shows
// up. A distress cancel is the case to watch: it shares its call type with the distress call and
// differs in the acknowledgement, which the row must turn back into its own type.
TEST(ComposeAndRows, EveryCallTypeCarriesTheFieldsOfItsRecordAndDecodesBack) {
    // kOther is left out on purpose of the checks below: a station not listed must give an empty
    // name and not its number.
    ClassList list;
    list.add({kShip, "Anna", "1"});
    list.add({kCoast, "Bremen Rescue", ""});
    for (const TypeCase& c : type_cases()) {
        SCOPED_TRACE(c.name);
        const ComposedCall composed = compose_call(c.form, kCoast);
        ASSERT_TRUE(composed.record)
            << composed.errors.front().field << ": " << composed.errors.front().message;
        const EtherRecord& r = *composed.record;
        // Most forms leave the sender out and get the coast station passed to compose_call.
        EXPECT_EQ(r.sender, c.form.from.value_or(kCoast));
        EXPECT_EQ(r.callType, c.callType);
        EXPECT_EQ(r.category, c.category);
        EXPECT_EQ(r.channel, c.channel);
        EXPECT_EQ(r.acknowledgement, c.acknowledgement);
        EXPECT_EQ(r.comply, c.comply);
        EXPECT_EQ(r.reason, c.reason);
        EXPECT_EQ(r.nature, c.nature);
        EXPECT_EQ(r.destination, c.destination);
        EXPECT_EQ(r.distressMmsi, c.distressMmsi);
        // A record without a position has a negative latitude.
        EXPECT_EQ(r.position.latitude >= 0, c.position);

        // The 7 is only handed through to the row's index; decoding doesn't depend on it.
        const LogRow row = decode_row(encode_ether(r), 7, &list);
        EXPECT_FALSE(row.damaged) << row.damage;
        EXPECT_EQ(row.index, 7u);
        EXPECT_EQ(row.callType, c.rowType);
        EXPECT_EQ(row.acknowledgement, c.rowAck);
        EXPECT_EQ(row.distress, c.distress);
        // An empty destination is shown in words, so the row's `to` is never blank for these
        // calls.
        EXPECT_EQ(row.to, *c.destination == '\0' ? "All Ships" : c.destination);
        EXPECT_EQ(row.category, call_category_name(c.category));
        EXPECT_EQ(row.fromName, r.sender == kCoast ? "Bremen Rescue" : "");
        EXPECT_EQ(row.toName, r.destination == kShip ? "Anna" : "");
        EXPECT_EQ(row.position.empty(), !c.position);
    }
}

// The minutes are padded to four decimals: "10.5" in the form comes back as "10.5000", with
// latitude, longitude and time joined by single blanks. No class list is needed to decode a row.
TEST(ComposeAndRows, ThePositionIsShownAsTheFileWritesIt) {
    CallForm s = form("distress");
    s.from = kOther;
    s.lat = "54 10.5 N";
    s.lon = "010 50.2 E";
    s.time = "10:15";
    const LogRow row = decode_row(encode_ether(*compose_call(s, "").record), 0, nullptr);
    EXPECT_EQ(row.position, "54 10.5000 N 010 50.2000 E 10:15");
    EXPECT_EQ(row.nature, "Undesignated");
    EXPECT_EQ(row.channel, "16");
}

// One way to spoil a record. The record comes by value, so each change starts from the good call
// and leaves it untouched. The lambdas capture nothing, which is why a plain function pointer can
// hold them.
struct Damage {
    const char* name;
    // The bytes of a good individual call, spoilt.
    EtherBytes (*spoil)(EtherRecord);
    // A part of the row's damage text, not the whole of it.
    const char* says;
};

// The form would refuse values like these, so the call is composed well first and spoilt
// afterwards. Apart from the zero bytes and the garbage, each case changes a single field, and the
// damage text has to name that field.
TEST(ComposeAndRows, ADamagedRecordIsARowMarkedDamagedWithItsHex) {
    const std::vector<Damage> damages = {
        {"zero bytes", [](EtherRecord) { return EtherBytes{}; }, "not a call"},
        {"garbage",
         [](EtherRecord) {
             EtherBytes b;
             b.fill(0xFF);
             return b;
         },
         "not a call"},
        {"unknown call type",
         [](EtherRecord r) {
             r.callType = 9;
             return encode_ether(r);
         },
         "not a call"},
        {"category",
         [](EtherRecord r) {
             r.category = 5;
             return encode_ether(r);
         },
         "category 5"},
        {"nature",
         [](EtherRecord r) {
             r.nature = 13;
             return encode_ether(r);
         },
         "nature 13"},
        {"reason",
         [](EtherRecord r) {
             r.reason = 11;
             return encode_ether(r);
         },
         "reason 11"},
        {"comply",
         [](EtherRecord r) {
             r.comply = 2;
             return encode_ether(r);
         },
         "comply 2"},
        {"channel",
         [](EtherRecord r) {
             // The same number is refused when typed into the form, as it isn't in the channel
             // table.
             r.channel = 99;
             return encode_ether(r);
         },
         "channel 99"},
        {"destination",
         [](EtherRecord r) {
             // Nine characters, so only the letter gives it away.
             r.destination = "21199X990";
             return encode_ether(r);
         },
         "destination"},
    };
    CallForm s = form("individual");
    s.to = kShip;
    s.channel = "72";
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        const EtherBytes bytes = d.spoil(*compose_call(s, kCoast).record);
        const LogRow row = decode_row(bytes, 3, nullptr);
        EXPECT_TRUE(row.damaged);
        EXPECT_NE(row.damage.find(d.says), std::string::npos) << row.damage;
        // The raw bytes are kept as text, two digits a byte, so a record that can't be read can
        // still be looked at.
        EXPECT_EQ(row.hex, hex_of(bytes));
        EXPECT_EQ(row.hex.size(), 2 * kEtherRecordSize);
        // A damaged record must not raise a distress, whatever its bytes say.
        EXPECT_FALSE(row.distress);
    }
}

}  // namespace
}  // namespace brelvan
