// The compose form's checks, field by field.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "instructor/call_form.h"

namespace brelvan {
namespace {

// A form and the fields it must be refused for; an empty list means that it is accepted.
struct Refused {
    const char* name;
    CallForm form;
    // Compared as a whole, so an extra error or another order fails as well.
    std::vector<std::string> fields;  // the fields refused, in order
};

// A complete call to a ship, so that one change to it gives one known result. The sender is left
// out and comes from the course.
CallForm individual() {
    CallForm s;
    s.call = "individual";
    s.to = "211999990";
    s.channel = "72";
    return s;
}

// Changes a copy, so the cases can't affect each other.
template <typename Change>
CallForm changed(CallForm s, Change change) {
    change(s);
    return s;
}

TEST(ComposeValidation, EachFieldIsCheckedAsTheSetChecksIt) {
    // Each case breaks one thing, apart from "several at once", so a second error in the list
    // would be a false alarm of the checks. Cases with an empty list mark the limits, such as
    // channel "108", which is accepted though the record carries 8.
    const std::vector<Refused> cases = {
        {"good", individual(), {}},
        {"no call", changed(individual(), [](CallForm& s) { s.call.reset(); }), {"call"}},
        {"unknown call", changed(individual(), [](CallForm& s) { s.call = "mayday"; }), {"call"}},
        {"eight digits", changed(individual(), [](CallForm& s) { s.to = "21199999"; }), {"to"}},
        {"letters", changed(individual(), [](CallForm& s) { s.from = "00211124O"; }), {"from"}},
        {"no to", changed(individual(), [](CallForm& s) { s.to.reset(); }), {"to"}},
        {"channel not in the table",
         changed(individual(), [](CallForm& s) { s.channel = "99"; }),
         {"channel"}},
        {"channel no number",
         changed(individual(), [](CallForm& s) { s.channel = "7a"; }),
         {"channel"}},
        {"intership without 1xx is 8",
         changed(individual(), [](CallForm& s) { s.channel = "108"; }),
         {}},
        {"channel missing",
         changed(individual(), [](CallForm& s) { s.channel.reset(); }),
         {"channel"}},
        {"a coast station may be given a channel",
         changed(individual(), [](CallForm& s) { s.to = "002111240"; }),
         {}},
        {"a coast station without channel",
         changed(individual(),
                 [](CallForm& s) {
                     s.to = "002111240";
                     // A coast station chooses the working channel itself, so leaving it out is
                     // fine here, while the same gap is refused in a call to a ship.
                     s.channel.reset();
                 }),
         {}},
        {"category",
         changed(individual(), [](CallForm& s) { s.category = "Routine"; }),
         {"category"}},
        {"nature on an individual call",
         changed(individual(), [](CallForm& s) { s.nature = "fire"; }),
         {"nature"}},
        {"position on an individual call",
         changed(individual(), [](CallForm& s) { s.lat = "54 10.5 N"; }),
         {"position"}},
        {"several at once",
         changed(individual(),
                 [](CallForm& s) {
                     // Nothing stops at the first error. The order is that of the checks, not of
                     // the lines here: the reason, which an individual call doesn't take, comes
                     // before the faulty values of `to` and `channel`.
                     s.to = "1";
                     s.channel = "999";
                     s.reason = "busy";
                 }),
         {"reason", "to", "channel"}},
        {"all ships takes no to",
         [] {
             CallForm s;
             s.call = "all_ships";
             // A good MMSI is refused too: the call type already says whom it is for.
             s.to = "211999990";
             return s;
         }(),
         {"to"}},
        {"distress takes no channel",
         [] {
             CallForm s;
             s.call = "distress";
             // Refused although 16 is the very channel the record will carry; a distress call
             // leaves no choice.
             s.channel = "16";
             return s;
         }(),
         {"channel"}},
        {"distress bad nature",
         [] {
             CallForm s;
             s.call = "distress";
             s.nature = "storm";
             return s;
         }(),
         {"nature"}},
        {"position needs all three",
         [] {
             CallForm s;
             s.call = "distress";
             s.lat = "54 10.5 N";
             // With two of the three given, the error names the missing one. A distress call
             // without any of them is accepted.
             s.lon = "010 50.2 E";
             return s;
         }(),
         {"time"}},
        {"latitude out of range",
         [] {
             CallForm s;
             s.call = "distress";
             // Latitude ends at 90 degrees. The longitude and the time are good and must not be
             // reported along with it.
             s.lat = "95 10.5 N";
             s.lon = "010 50.2 E";
             s.time = "10:15";
             return s;
         }(),
         {"lat"}},
        {"time out of range",
         [] {
             CallForm s;
             s.call = "distress";
             s.lat = "54 10.5 N";
             s.lon = "010 50.2 E";
             // The last minute of the day is 23:59, so 24:00 is already out.
             s.time = "24:00";
             return s;
         }(),
         {"time"}},
        {"relay without distress mmsi",
         [] {
             CallForm s;
             // Without it the relay wouldn't say which ship is in distress.
             s.call = "distress_relay";
             return s;
         }(),
         {"distress_mmsi"}},
        {"ack without distress mmsi",
         [] {
             CallForm s;
             s.call = "distress_ack";
             return s;
         }(),
         {"distress_mmsi"}},
        {"ack comply word",
         [] {
             CallForm s;
             s.call = "individual_ack";
             s.to = "211999990";
             // Only the words "true" and "false" are used for comply.
             s.comply = "yes";
             return s;
         }(),
         {"comply"}},
        {"reason with able",
         [] {
             CallForm s;
             s.call = "individual_ack";
             s.to = "211999990";
             // Comply isn't set, which counts as able, and a reason belongs to a refusal only.
             s.reason = "busy";
             return s;
         }(),
         {"reason"}},
        {"reason unknown",
         [] {
             CallForm s;
             s.call = "individual_ack";
             s.to = "211999990";
             // With comply "false" a reason is allowed, so what is refused here is the word
             // itself.
             s.comply = "false";
             s.reason = "lunch";
             return s;
         }(),
         {"reason"}},
        {"test ack takes no comply",
         [] {
             CallForm s;
             s.call = "test_ack";
             s.to = "211999990";
             // A test is simply acknowledged, so even a well-formed comply is one field too many.
             s.comply = "true";
             return s;
         }(),
         {"comply"}},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        // The course's station is always given here, so a form without `from` adds no error of its
        // own.
        const ComposedCall composed = compose_call(c.form, "002111240");
        std::vector<std::string> fields;
        for (const FieldError& e : composed.errors) {
            fields.push_back(e.field);
            EXPECT_FALSE(e.message.empty());
            // The message is one of the listed patterns with its values filled in, so that a
            // window can show it in its own language.
            const auto& patterns = field_message_patterns();
            EXPECT_NE(std::find(patterns.begin(), patterns.end(), e.pattern), patterns.end())
                << e.pattern;
            // Builds the message again from its pattern: the first argument replaces %1, the
            // second %2, and so on. A message put together any other way would differ from the
            // result.
            std::string filled = e.pattern;
            for (std::size_t i = 0; i < e.args.size(); ++i) {
                const std::string marker = "%" + std::to_string(i + 1);
                const std::size_t at = filled.find(marker);
                // Must stop the test: replacing at npos would throw. An argument without its
                // marker would be lost in a translated message.
                ASSERT_NE(at, std::string::npos) << e.pattern;
                filled.replace(at, marker.size(), e.args[i]);
            }
            EXPECT_EQ(e.message, filled);
        }
        EXPECT_EQ(fields, c.fields);
        // A record exists exactly when there are no errors, so a caller may test either.
        EXPECT_EQ(composed.record.has_value(), c.fields.empty());
    }
}

// 0 in the record means that no channel is proposed. The sender has to be set here, because the
// course's station is passed empty.
TEST(ComposeValidation, ACallToACoastStationWithoutChannelCarriesNone) {
    CallForm s = individual();
    s.from = "211999990";
    s.to = "002111240";
    s.channel.reset();
    const ComposedCall composed = compose_call(s, "");
    ASSERT_TRUE(composed.record);
    EXPECT_EQ(composed.record->channel, 0);
}

// The form's own sender wins over the course's station. With neither, the call is refused with an
// error on `from`, so no record goes out without a sender.
TEST(ComposeValidation, TheSenderIsTheCoursesCoastStationUnlessGiven) {
    EXPECT_EQ(compose_call(individual(), "002111240").record->sender, "002111240");
    CallForm own = individual();
    own.from = "244556670";
    EXPECT_EQ(compose_call(own, "002111240").record->sender, "244556670");
    const ComposedCall none = compose_call(individual(), "");
    ASSERT_EQ(none.errors.size(), 1u);
    EXPECT_EQ(none.errors[0].field, "from");
}

}  // namespace
}  // namespace brelvan
