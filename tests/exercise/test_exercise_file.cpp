// The exercise file: a full file read field by field, and each kind of mistake refused with
// its line and a message that says what is wrong.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "exercise/exercise_file.h"

namespace brelvan {
namespace {

// Line numbers in the comments are those of the text below.
constexpr const char* kFullFile = R"(title = "Notalarm mit Position"
title_en = "Distress alert with position"
level = "SRC"
time_limit = "1m30s"
briefing = "Senden Sie einen Notalarm: Feuer."
briefing_en = "Send a distress alert: fire."

[station]
version = 4
mmsi = "211234560"
position = { lat = "54 10.5 N", lon = "010 50.2 E", time = "10:15" }
gps = false
channel = 72
channel_group = "ATIS"

[[station.individual]]
mmsi = "211000001"
name = "ANNA"

[[station.group]]
mmsi = "021100000"
name = "FLOTTE"

[[event]]
at = "20s"
from = "211000001"
call = "individual"
category = "safety"
channel = 108

[[event]]
after = { sent = "distress" }
delay = "15s"
from = "002111240"
call = "distress_ack"
nature = "fire"
position = { lat = "54 10.5 N", lon = "010 50.2 E", time = "10:15" }

[[event]]
after = { received = "individual" }
call = "test_ack"

[[event]]
at = "1m"
from = "002111240"
call = "distress_relay"
to = "all_ships"
distress_mmsi = "211999999"

[[expect]]
id = "alert"
feedback = "Kein Notalarm."
feedback_en = "No distress alert."
sent = { call = "distress", nature = "fire", position = "given" }
within = "1m"

[[expect]]
id = "no-ack"
essential = false
feedback = "Nicht bestaetigen."
never_sent = { call = "distress_ack" }
after = { received = "distress_relay" }

[[expect]]
id = "ch16"
feedback = "Kanal 16."
state = { channel = 16, channel_group = "DSC", power = "on", individual_book = [{ mmsi = "211000001", name = "ANNA" }] }
after = "alert"
before = "no-ack"

[[expect]]
id = "screen"
feedback = "Menue."
path = "M0A5A"

[[expect]]
id = "place"
feedback = "Position."
sent = { call = "distress", position = { lat = "54 10.5 N", lon = "010 50.2 E" }, to = "211000001", channel = 0, comply = true, reason = "busy", category = "distress", distress_mmsi = "211234560" }
)";

// Compares the parsed structure with kFullFile above. Text, numbers and line positions are tied
// together, so a line added to that text moves the expected line numbers of what follows it.
TEST(ExerciseFile, AFullFileIsReadFieldByField) {
    const ParsedExercise parsed = parse_exercise(kFullFile, "/somewhere/Notalarm_Feuer.toml");
    ASSERT_TRUE(parsed.exercise) << parsed.error.text();
    const Exercise& e = *parsed.exercise;
    // The id is not written in the file; it comes from the file name without folder and extension.
    EXPECT_EQ(e.id, "Notalarm_Feuer");
    EXPECT_EQ(e.title, "Notalarm mit Position");
    EXPECT_EQ(e.titleEn, "Distress alert with position");
    EXPECT_EQ(e.level, ExerciseLevel::SRC);
    // 1m30s is 60,000 + 30,000 ms.
    EXPECT_EQ(e.timeLimitMs, 90'000);
    EXPECT_EQ(e.briefing, "Senden Sie einen Notalarm: Feuer.");
    EXPECT_EQ(e.briefingEn, "Send a distress alert: fire.");

    const ExerciseStation& s = e.station;
    EXPECT_EQ(s.version, 4);
    EXPECT_EQ(s.mmsi, "211234560");
    // The text "54 10.5 N" is split into three fields: 5410 for degrees and whole minutes, 5000
    // for the .5 in ten-thousandths, and the hemisphere letter. The longitude "010 50.2 E" gives
    // 1050, 2000 and E in the same way.
    EXPECT_EQ(s.position.latitude, 5410);
    EXPECT_EQ(s.position.latitudeFraction, 5000);
    EXPECT_EQ(s.position.latitudeHemisphere, "N");
    EXPECT_EQ(s.position.longitude, 1050);
    EXPECT_EQ(s.position.longitudeFraction, 2000);
    EXPECT_EQ(s.position.longitudeHemisphere, "E");
    EXPECT_EQ(s.position.hour, 10);
    EXPECT_EQ(s.position.minute, 15);
    EXPECT_EQ(s.gps, false);
    EXPECT_EQ(s.channel, 72);
    // Group names are stored as numbers: "ATIS" reads as 2 here, and "DSC" as 1 in the state
    // criterion further down.
    EXPECT_EQ(s.channelGroup, 2);
    ASSERT_EQ(s.individualBook.size(), 1u);
    EXPECT_EQ(s.individualBook[0], (AddressEntry{"211000001", "ANNA"}));
    ASSERT_EQ(s.groupBook.size(), 1u);
    EXPECT_EQ(s.groupBook[0], (AddressEntry{"021100000", "FLOTTE"}));

    ASSERT_EQ(e.events.size(), 4u);
    const ExerciseEvent& call = e.events[0];
    EXPECT_EQ(call.line, 24);
    EXPECT_EQ(call.trigger, EventTrigger::At);
    EXPECT_EQ(call.atMs, 20'000);
    EXPECT_EQ(call.from, "211000001");
    // A destination left out stays unset. This differs from "all_ships", which the relay event
    // below stores as an empty text.
    EXPECT_FALSE(call.to);
    EXPECT_EQ(call.call, CallKind::Individual);
    // Category words become the codes used in call records: "safety" is 2 here, and "distress" is
    // 4 in the last criterion.
    EXPECT_EQ(call.category, 2);
    EXPECT_EQ(call.channel, 108);
    const ExerciseEvent& ack = e.events[1];
    // The key inside "after" picks the trigger: "sent" gives AfterSent and "received", in the next
    // event, AfterReceived. The delay of 15s is kept apart from the trigger as 15,000 ms.
    EXPECT_EQ(ack.trigger, EventTrigger::AfterSent);
    EXPECT_EQ(ack.afterCall, CallKind::Distress);
    EXPECT_EQ(ack.delayMs, 15'000);
    EXPECT_EQ(ack.call, CallKind::DistressAck);
    EXPECT_EQ(ack.nature, 2);
    ASSERT_TRUE(ack.position);
    EXPECT_EQ(ack.position->latitude, 5410);
    EXPECT_EQ(ack.position->hour, 10);
    const ExerciseEvent& answer = e.events[2];
    EXPECT_EQ(answer.trigger, EventTrigger::AfterReceived);
    EXPECT_EQ(answer.afterCall, CallKind::Individual);
    // Without "delay" the event follows its trigger at once.
    EXPECT_EQ(answer.delayMs, 0);
    // This event names no sender and is still accepted, with an empty text in its place. An event
    // with "at" is refused for the same gap, as the missing_from case shows.
    EXPECT_EQ(answer.from, "");
    const ExerciseEvent& relay = e.events[3];
    // Here the destination is set but empty, which stands for all ships.
    EXPECT_EQ(relay.to, "");
    EXPECT_EQ(relay.distressMmsi, "211999999");

    ASSERT_EQ(e.criteria.size(), 5u);
    const Criterion& alert = e.criteria[0];
    EXPECT_EQ(alert.line, 50);
    EXPECT_EQ(alert.id, "alert");
    // A criterion is essential unless the file says otherwise; "no-ack" below switches it off.
    EXPECT_TRUE(alert.essential);
    EXPECT_EQ(alert.feedback, "Kein Notalarm.");
    EXPECT_EQ(alert.feedbackEn, "No distress alert.");
    EXPECT_EQ(alert.kind, CriterionKind::Sent);
    EXPECT_EQ(alert.call.call, CallKind::Distress);
    EXPECT_EQ(alert.call.nature, 2);
    // The word "given" asks for some position without saying which. A table with lat and lon, as
    // in the last criterion, asks for that exact one.
    EXPECT_EQ(alert.call.position, PositionRule::Given);
    EXPECT_EQ(alert.withinMs, 60'000);
    // With no "after" in the file, the criterion is anchored at the start of the exercise.
    EXPECT_EQ(alert.after.kind, AnchorKind::Start);
    const Criterion& noAck = e.criteria[1];
    EXPECT_FALSE(noAck.essential);
    EXPECT_EQ(noAck.feedbackEn, "Nicht bestaetigen.");  // falls back to the German text
    EXPECT_EQ(noAck.kind, CriterionKind::NeverSent);
    // "after" takes two forms in a criterion: a table naming a received call, as here, or a plain
    // text naming another criterion, as in "ch16".
    EXPECT_EQ(noAck.after.kind, AnchorKind::Received);
    EXPECT_EQ(noAck.after.received, CallKind::DistressRelay);
    const Criterion& ch16 = e.criteria[2];
    EXPECT_EQ(ch16.kind, CriterionKind::State);
    // One state criterion can name several things at once; here channel, group, power and the
    // individual book are all read from the same table.
    EXPECT_EQ(ch16.state.channel, 16);
    EXPECT_EQ(ch16.state.channelGroup, 1);
    EXPECT_EQ(ch16.state.power, true);
    ASSERT_EQ(ch16.state.individualBook.size(), 1u);
    EXPECT_EQ(ch16.state.individualBook[0].name, "ANNA");
    EXPECT_EQ(ch16.after.kind, AnchorKind::Criterion);
    EXPECT_EQ(ch16.after.criterion, "alert");
    // "before" also refers to a criterion by its id, so renaming a criterion means changing the
    // texts that point to it.
    EXPECT_EQ(ch16.before, "no-ack");
    EXPECT_EQ(e.criteria[3].kind, CriterionKind::Path);
    EXPECT_EQ(e.criteria[3].path, "M0A5A");
    const CallPattern& place = e.criteria[4].call;
    EXPECT_EQ(place.position, PositionRule::Exact);
    EXPECT_EQ(place.exactPosition.longitude, 1050);
    // The position in this pattern has no "time", and the flag records that, so a missing time can
    // be told from a given one.
    EXPECT_FALSE(place.exactPositionTime);
    EXPECT_EQ(place.to, "211000001");
    EXPECT_EQ(place.channel, 0);
    EXPECT_EQ(place.comply, true);
    // Reason words are turned into codes like natures and categories are; "busy" reads as 3.
    EXPECT_EQ(place.reason, 3);
    EXPECT_EQ(place.category, 4);
    EXPECT_EQ(place.distressMmsi, "211234560");
}

// Covers the smallest accepted file: four head keys and one criterion. The English texts, when
// left out, repeat the German ones.
TEST(ExerciseFile, WithoutStationTheSetKeepsItsOwnAndHasNoPosition) {
    const ParsedExercise parsed = parse_exercise(R"(title = "T"
level = "LRC"
time_limit = "5m"
briefing = "B"
[[expect]]
id = "a"
feedback = "f"
path = "M0"
)",
                                                 "t.toml");
    ASSERT_TRUE(parsed.exercise) << parsed.error.text();
    EXPECT_EQ(parsed.exercise->level, ExerciseLevel::LRC);
    EXPECT_EQ(parsed.exercise->titleEn, "T");
    EXPECT_EQ(parsed.exercise->briefingEn, "B");
    // An unset number is how the parsed exercise says that the file gave none, rather than an
    // empty text.
    EXPECT_FALSE(parsed.exercise->station.mmsi);
    // A negative hour marks a station without a position. Zero would not do, since it is a valid
    // hour.
    EXPECT_LT(parsed.exercise->station.position.hour, 0);
}

// A valid head; each case adds its lines from line 6 on.
constexpr const char* kHead = R"(title = "T"
level = "SRC"
time_limit = "5m"
briefing = "B"

)";
constexpr const char* kExpect = R"(
[[expect]]
id = "ok"
feedback = "f"
path = "M0"
)";

// One broken file and the error it must give. The name also becomes part of the test's name, so it
// must be unique and made of letters, digits and underscores.
struct Mistake {
    const char* name;
    std::string body;  // from line 6
    // False where the body brings its own [[expect]] or where the lack of one is the mistake.
    // Otherwise the file would be refused for having no criterion, or could be, and the case would
    // not isolate its own mistake.
    bool withExpect;   // a valid criterion appended
    // Counted in the joined text, from 1. A wrong value is reported on the line of its key; a
    // missing key, a clash between keys or a reference to no criterion is reported on the line of
    // the table's header.
    int line;
    // Holds enough wording to tell this mistake from others, so the rest of the message may change
    // freely.
    const char* message;  // a part of the message
};

// Failures name the case.
void PrintTo(const Mistake& c, std::ostream* os) {
    *os << c.name;
}

// Needs no members of its own; it only gives the table of cases below a suite to attach to.
class ExerciseFileMistake : public ::testing::TestWithParam<Mistake> {};

TEST_P(ExerciseFileMistake, IsRefusedWithItsLineAndWhatIsWrong) {
    const Mistake& m = GetParam();
    // The body is a std::string, which is what lets the two character constants be joined to it
    // with plus signs.
    const std::string text = kHead + m.body + (m.withExpect ? kExpect : "");
    const ParsedExercise parsed = parse_exercise(text, "lib/uebung.toml");
    ASSERT_FALSE(parsed.exercise) << m.name;
    // The error carries the path as it was passed in, folder included, unlike the id of an
    // exercise.
    EXPECT_EQ(parsed.error.file, "lib/uebung.toml");
    EXPECT_EQ(parsed.error.line, m.line) << parsed.error.text();
    EXPECT_NE(parsed.error.message.find(m.message), std::string::npos) << parsed.error.text();
    // Only asks that a column is given; the exact one is checked for the unknown level further
    // down.
    EXPECT_GT(parsed.error.column, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExerciseFileMistake,
    ::testing::Values(
        Mistake{"not_toml", "title_en = \"x\nbriefing_en = 3\n", true, 6, "not valid TOML"},
        Mistake{"unknown_top_key", "colour = \"red\"\n", true, 6, "unknown key \"colour\""},
        Mistake{"unknown_station_key", "[station]\nmmsi = \"211234560\"\nspeed = 5\n", true, 8,
                "unknown key \"speed\" in [station]"},
        Mistake{"unknown_call",
                "[[event]]\nat = \"10s\"\nfrom = \"211000001\"\ncall = \"mayday\"\n", true, 9,
                "unknown call \"mayday\""},
        Mistake{"unknown_call_in_criterion",
                "[[expect]]\nid = \"x\"\nfeedback = \"f\"\nsent = { call = \"dsc_call\" }\n", false,
                9, "unknown call \"dsc_call\""},
        Mistake{"unknown_nature",
                "[[expect]]\nid = \"x\"\nfeedback = \"f\"\nsent = { nature = \"storm\" }\n", false,
                9, "unknown nature \"storm\""},
        Mistake{"unknown_category",
                "[[event]]\nat = \"1s\"\nfrom = \"211000001\"\ncall = \"individual\"\n"
                "channel = 6\ncategory = \"Routine\"\n",
                true, 11, "unknown category \"Routine\""},
        Mistake{"missing_feedback", "[[expect]]\nid = \"x\"\npath = \"M0\"\n", false, 6,
                "needs \"feedback\""},
        Mistake{"missing_from", "[[event]]\nat = \"1s\"\ncall = \"all_ships\"\n", true, 6,
                "needs \"from\""},
        Mistake{"missing_channel_of_individual_call",
                "[[event]]\nat = \"1s\"\nfrom = \"211000001\"\ncall = \"individual\"\n", true, 6,
                "needs \"channel\""},
        Mistake{"no_criterion", "", false, 1, "no [[expect]]"},
        Mistake{"short_mmsi", "[station]\nmmsi = \"21123456\"\n", true, 7, "nine digits"},
        Mistake{"letters_in_mmsi",
                "[[event]]\nat = \"1s\"\nfrom = \"2110000A1\"\ncall = \"all_ships\"\n", true, 8,
                "nine digits"},
        Mistake{"channel_not_in_table", "[station]\nchannel = 24\n", true, 7,
                "channel 24 in [station] is not in the channel table"},
        Mistake{"intership_written_short",
                "[[expect]]\nid = \"x\"\nfeedback = \"f\"\nstate = { channel = 117 }\n"
                "[[expect]]\nid = \"y\"\nfeedback = \"f\"\nstate = { channel = 118 }\n",
                false, 13, "channel 118"},
        Mistake{"bad_duration", "[[event]]\nat = \"20 s\"\nfrom = \"211000001\"\ncall = \"test\"\n",
                true, 7, "not a duration"},
        Mistake{"event_after_the_time_limit",
                "[[event]]\nat = \"5m1s\"\nfrom = \"211000001\"\ncall = \"test\"\n", true, 6,
                "the [[event]] \"at\" 301s comes after the time limit of 300s"},
        Mistake{"units_out_of_order",
                "[[expect]]\nid = \"x\"\nfeedback = \"f\"\npath = \"M0\"\nwithin = \"30s2m\"\n",
                false, 10, "not a duration"},
        Mistake{"after_names_no_criterion",
                "[[expect]]\nid = \"x\"\nfeedback = \"f\"\npath = \"M0\"\nafter = \"y\"\n", false,
                6, "names no criterion: \"y\""},
        Mistake{"before_names_no_criterion",
                "[[expect]]\nid = \"x\"\nfeedback = \"f\"\npath = \"M0\"\nbefore = \"later\"\n",
                false, 6, "names no criterion: \"later\""},
        Mistake{"after_names_itself",
                "[[expect]]\nid = \"x\"\nfeedback = \"f\"\npath = \"M0\"\nafter = \"x\"\n", false,
                6, "names itself"},
        Mistake{"duplicate_id", "[[expect]]\nid = \"ok\"\nfeedback = \"f\"\npath = \"M1\"\n", true,
                11, "\"ok\" is used twice (first on line 6)"},
        Mistake{"two_kinds_of_criterion",
                "[[expect]]\nid = \"x\"\nfeedback = \"f\"\npath = \"M0\"\nsent = {}\n", false, 6,
                "exactly one of sent"},
        Mistake{"at_and_after",
                "[[event]]\nat = \"1s\"\nafter = { sent = \"test\" }\nfrom = \"211000001\"\n"
                "call = \"test\"\n",
                true, 6, "either \"at\" or \"after\""},
        Mistake{"delay_with_at",
                "[[event]]\nat = \"1s\"\ndelay = \"2s\"\nfrom = \"211000001\"\ncall = \"test\"\n",
                true, 8, "goes with \"after\""},
        Mistake{
            "field_the_call_has_not",
            "[[event]]\nat = \"1s\"\nfrom = \"211000001\"\ncall = \"test\"\nnature = \"fire\"\n",
            true, 10, "takes no \"nature\""},
        Mistake{"destination_of_an_alert",
                "[[event]]\nat = \"1s\"\nfrom = \"211000001\"\ncall = \"distress\"\n"
                "to = \"211234560\"\n",
                true, 10, "goes to all ships"},
        Mistake{"bad_latitude",
                "[station]\nposition = { lat = \"54,10.5 N\", lon = \"010 50.2 E\", time = "
                "\"10:15\" }\n",
                true, 7, "latitude \"54,10.5 N\""},
        Mistake{"minutes_beyond_59",
                "[station]\nposition = { lat = \"54 60.0 N\", lon = \"010 50.2 E\", time = "
                "\"10:15\" }\n",
                true, 7, "latitude"},
        Mistake{"bad_time",
                "[station]\nposition = { lat = \"54 10.5 N\", lon = \"010 50.2 E\", time = "
                "\"24:00\" }\n",
                true, 7, "time \"24:00\""},
        Mistake{"version_out_of_range", "[station]\nversion = 7\n", true, 7, "1 to 6"},
        Mistake{"power_word",
                "[[expect]]\nid = \"x\"\nfeedback = \"f\"\nstate = { power = true }\n", false, 9,
                "must be a text"},
        Mistake{"empty_state", "[[expect]]\nid = \"x\"\nfeedback = \"f\"\nstate = {}\n", false, 9,
                "names nothing"},
        Mistake{"position_rule",
                "[[expect]]\nid = \"x\"\nfeedback = \"f\"\nsent = { position = \"yes\" }\n", false,
                9, "\"given\", \"none\""},
        Mistake{"long_name",
                "[[station.individual]]\nmmsi = \"211000001\"\nname = \"A VERY LONG "
                "NAME OF A SHIP\"\n",
                true, 8, "longer than 15"},
        Mistake{"group_without_destination",
                "[[event]]\nat = \"1s\"\nfrom = \"211000001\"\ncall = \"group\"\nchannel = 6\n",
                true, 6, "needs \"to\""}),
    [](const ::testing::TestParamInfo<Mistake>& p) { return std::string(p.param.name); });

TEST(ExerciseFile, AnUnknownLevelIsRefusedOnItsLine) {
    const ParsedExercise parsed =
        parse_exercise("title = \"T\"\nlevel = \"GMDSS\"\ntime_limit = \"5m\"\nbriefing = \"B\"\n" +
                           std::string(kExpect),
                       "x.toml");
    ASSERT_FALSE(parsed.exercise);
    EXPECT_EQ(parsed.error.line, 2);
    // Checks the whole printed form: file, line, column, message. The column counts from 1 and
    // points at the value: level, a space, the equals sign and another space fill columns 1 to 8,
    // so the opening quote is column 9.
    EXPECT_EQ(parsed.error.text(),
              "x.toml:2:9: \"level\" must be \"SRC\" or \"LRC\", not \"GMDSS\"");
}

TEST(ExerciseFile, DurationsInTheirForms) {
    struct Case {
        const char* text;
        // Empty means the text is refused, which keeps it apart from the valid duration of zero.
        std::optional<std::int64_t> ms;
    };
    // The accepted forms are whole numbers, each directly followed by its unit, with larger units
    // first and no unit repeated: 1m30s is 90,000 ms, while 1s1m and 5m5m are refused. A bare
    // number, a bare unit, a sign or a space is refused too. 25h is well formed but still refused,
    // so length is limited as well as form.
    const Case cases[] = {
        {"5m", 300'000},
        {"90s", 90'000},
        {"1m30s", 90'000},
        {"1h", 3'600'000},
        {"0s", 0},
        {"", std::nullopt},
        {"5", std::nullopt},
        {"m", std::nullopt},
        {"5m5m", std::nullopt},
        {"1s1m", std::nullopt},
        {"-5s", std::nullopt},
        {"5 m", std::nullopt},
        {"25h", std::nullopt},
    };
    // The text is printed on a mismatch because the cases share one test and would otherwise look
    // alike.
    for (const Case& c : cases)
        EXPECT_EQ(parse_duration_ms(c.text), c.ms) << c.text;
}

}  // namespace
}  // namespace brelvan
