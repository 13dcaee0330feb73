/*
 * Checks that key script text becomes the right list of steps, and that two helpers turn a step
 * into a received call or a file label. parse_key_script gives either steps or an error with its
 * line number, so a test looks at the error before it reads a step. A step that receives a call
 * then goes to received_call_record together with a Station, which supplies the addresses. The
 * tests share no state: each builds its own script, step or station.
 */
#include <gtest/gtest.h>

#include "controller/key_input.h"
#include "station/code_tables.h"
#include "station/station.h"
#include "tools/screen_script/key_script.h"

namespace brelvan {
namespace {

// EXIT and BACK are second names for SOFT1 and SOFT2, so they expect the pictures of those keys.
// SOFT5 and the empty name are the refused ones.
TEST(KeyScript, KeyNamesAreCaseInsensitiveAndUnknownNamesAreRefused) {
    struct Case {
        const char* name;
        PanelKey::Kind kind;
        int picture;  // -1: not a key
    };
    const Case cases[] = {
        {"MENU", PanelKey::Kind::Picture, PICTURE_MENU},
        {"menu", PanelKey::Kind::Picture, PICTURE_MENU},
        {"Ent", PanelKey::Kind::Picture, PICTURE_ENT},
        {"SOFT4", PanelKey::Kind::Picture, PICTURE_SOFT4},
        {"EXIT", PanelKey::Kind::Picture, PICTURE_SOFT1},
        {"BACK", PanelKey::Kind::Picture, PICTURE_SOFT2},
        {"CH16", PanelKey::Kind::Picture, PICTURE_CH16},
        {"clear", PanelKey::Kind::Picture, PICTURE_CLEAR},
        {"knob", PanelKey::Kind::Knob, PICTURE_KNOB},
        {"DISTRESS", PanelKey::Kind::Distress, PICTURE_DISTRESS},
        {"SOFT5", PanelKey::Kind::Picture, -1},
        {"", PanelKey::Kind::Picture, -1},
    };
    for (const Case& c : cases) {
        const auto key = panel_key_of(c.name);
        // For a refused name the kind in the table means nothing and is not compared; only the
        // absence of a key counts.
        if (c.picture < 0) {
            EXPECT_FALSE(key) << c.name;
            continue;
        }
        // ASSERT rather than EXPECT, because the next lines read through key and must not run when
        // it is empty.
        ASSERT_TRUE(key) << c.name;
        EXPECT_EQ(key->kind, c.kind) << c.name;
        EXPECT_EQ(key->picture, c.picture) << c.name;
    }
}

TEST(KeyScript, ParsesKeysDigitsHoldsTurnsWaitsShotsAndComments) {
    // The text has ten lines and gives ten steps, but not one for one: the comment line and the
    // blank line give none, while "MENU ENT" and "turn-left TURN-RIGHT" give two each.
    const ParsedScript script = parse_key_script(
        "# power-on is over\nMENU ENT\n  wait 2.6  # the screen times out\n123\n"
        "hold SOFT3 6\nturn-left TURN-RIGHT\nshot menu\n\npress DISTRESS\nrelease distress\n");
    ASSERT_FALSE(script.error);
    // Ends the test on a wrong count, since the checks below index steps up to 9.
    ASSERT_EQ(script.steps.size(), 10u);
    EXPECT_EQ(script.steps[0].kind, ScriptStep::Kind::Press);
    EXPECT_EQ(script.steps[0].key.picture, PICTURE_MENU);
    EXPECT_EQ(script.steps[1].key.picture, PICTURE_ENT);
    EXPECT_EQ(script.steps[1].line, 2);
    EXPECT_EQ(script.steps[2].kind, ScriptStep::Kind::Wait);
    // The indent before the word and the comment behind the number must both be dropped for this
    // to read as 2.6.
    EXPECT_DOUBLE_EQ(script.steps[2].seconds, 2.6);
    EXPECT_EQ(script.steps[3].kind, ScriptStep::Kind::Digits);
    // A run of digits stays one step that carries its text, not three key presses.
    EXPECT_EQ(script.steps[3].digits, "123");
    EXPECT_EQ(script.steps[4].kind, ScriptStep::Kind::Hold);
    EXPECT_EQ(script.steps[4].key.picture, PICTURE_SOFT3);
    EXPECT_DOUBLE_EQ(script.steps[4].seconds, 6.0);
    EXPECT_EQ(script.steps[5].kind, ScriptStep::Kind::TurnLeft);
    EXPECT_EQ(script.steps[6].kind, ScriptStep::Kind::TurnRight);
    EXPECT_EQ(script.steps[7].kind, ScriptStep::Kind::Shot);
    EXPECT_EQ(script.steps[7].name, "menu");
    EXPECT_EQ(script.steps[8].kind, ScriptStep::Kind::KeyDown);
    // press and release take the same key names as a plain press, in either case, but give
    // separate KeyDown and KeyUp steps.
    EXPECT_EQ(script.steps[8].key.kind, PanelKey::Kind::Distress);
    EXPECT_EQ(script.steps[9].kind, ScriptStep::Kind::KeyUp);
    EXPECT_EQ(script.steps[9].key.kind, PanelKey::Kind::Distress);
}

TEST(KeyScript, ParsesTheEtherSteps) {
    const ParsedScript script = parse_key_script(
        "ether-call Individual from=211333330 channel=8 category=3\n"
        "ether-call all-ships to=\npoll\nether-list\nsimulate ack-new-channel\n");
    ASSERT_FALSE(script.error);
    ASSERT_EQ(script.steps.size(), 5u);
    const EtherCallStep& individual = script.steps[0].call;
    EXPECT_EQ(script.steps[0].kind, ScriptStep::Kind::EtherCall);
    // The script says "Individual"; the step holds the type in lower case.
    EXPECT_EQ(individual.type, "individual");
    EXPECT_EQ(individual.from, "211333330");
    // An option left out stays unset, which differs from the empty text that "to=" gives in the
    // second call.
    EXPECT_FALSE(individual.to);
    EXPECT_EQ(individual.channel, 8);
    EXPECT_EQ(individual.category, 3);
    EXPECT_EQ(script.steps[1].call.to, "") << "to= alone is a call to all ships";
    EXPECT_EQ(script.steps[2].kind, ScriptStep::Kind::Poll);
    EXPECT_EQ(script.steps[3].kind, ScriptStep::Kind::EtherList);
    EXPECT_EQ(script.steps[4].kind, ScriptStep::Kind::Simulate);
    EXPECT_EQ(script.steps[4].simulated, SimulatedCall::AckNewChannel);
}

TEST(KeyScript, ReportsTheFirstBadLine) {
    const char* bad[] = {"MENU\nwait\n",
                         "MENU\nwait -1\n",
                         "MENU\nwait 2s\n",
                         "MENU\nPUSH\n",
                         "MENU\nshot\n",
                         "MENU\nwait 99999\n",
                         "MENU\nhold ENT\n",
                         "MENU\nhold PUSH 2\n",
                         "MENU\nENT turn-up\n",
                         "MENU\nether-call\n",
                         "MENU\nether-call area\n",
                         "MENU\nether-call test channel=256\n",
                         "MENU\nether-call test category=5\n",
                         "MENU\nether-call test from=2113333300\n",
                         "MENU\nether-call test speed=4\n",
                         "MENU\npoll now\n",
                         "MENU\npress\n",
                         "MENU\nrelease PUSH\n",
                         "MENU\npress ENT 2\n",

                         "MENU\nreceive\n",
                         "MENU\nreceive ship\n",
                         "MENU\nreceive test loud\n",
                         "MENU\nreceive test channel=256\n",
                         "MENU\nreceive test from=12\n",
                         "MENU\nreceive test category=0\n",

                         "MENU\nsimulate\n",
                         "MENU\nsimulate mayday\n",
                         "MENU\nsimulate test test\n"};
    for (const char* text : bad) {
        const ParsedScript script = parse_key_script(text);
        // Must hold before the line number is read from error.
        ASSERT_TRUE(script.error) << text;
        EXPECT_EQ(script.error->line, 2) << text;
    }
}

TEST(KeyScript, ReceivedCallsAreAddressedToTheStation) {
    // The own number and the first group book entry are set because the expected destinations come
    // from them: 211234560 for calls to this station, 023456780 for the group call.
    Station station;
    station.ownMmsi = "211234560";
    station.settings.groupBook[0] = {"023456780", "FLEET"};
    struct Case {
        const char* line;
        int type;
        const char* to;
        const char* from;
        int channel;
        int acknowledgement;
        int comply;
        const char* distressMmsi;
    };
    // Without options the sender is 244556670 and the channel 72, 16 or 0 depending on the call
    // type; from= and channel= replace them. ack gives acknowledgement 1 and comply 1, while
    // unable gives 1 and 0. A distress call names its sender as the ship in distress, also when
    // cancelled.
    const Case cases[] = {
        {"receive individual", CALL_INDIVIDUAL, "211234560", "244556670", 72, 0, 0, ""},
        {"RECEIVE Individual ACK channel=6", CALL_INDIVIDUAL, "211234560", "244556670", 6, 1, 1,
         ""},
        {"receive individual unable from=211111110", CALL_INDIVIDUAL, "211234560", "211111110", 72,
         1, 0, ""},
        {"receive group", CALL_GROUP, "023456780", "244556670", 72, 0, 0, ""},
        {"receive all-ships", CALL_ALL_SHIPS, "", "244556670", 16, 0, 0, ""},
        {"receive distress", CALL_DISTRESS, "211234560", "244556670", 16, 0, 0, "244556670"},
        {"receive distress cancel", CALL_DISTRESS, "211234560", "244556670", 16, 1, 0, "244556670"},
        // The acknowledgement of this station's own alert.
        {"receive distress ack", CALL_DISTRESS, "211234560", "244556670", 16, 1, 1, "211234560"},
        {"receive test ack", CALL_TEST, "211234560", "244556670", 0, 1, 1, ""},
    };
    for (const Case& c : cases) {
        const ParsedScript script = parse_key_script(c.line);
        ASSERT_FALSE(script.error) << c.line;
        // Words such as ACK and channel=6 belong to the receive step, so the whole line must give
        // a single step.
        ASSERT_EQ(script.steps.size(), 1u);
        ASSERT_EQ(script.steps[0].kind, ScriptStep::Kind::Receive);
        const EtherRecord call = received_call_record(script.steps[0].received, station);
        EXPECT_EQ(call.callType, c.type) << c.line;
        EXPECT_EQ(call.destination, c.to) << c.line;
        EXPECT_EQ(call.sender, c.from) << c.line;
        EXPECT_EQ(call.channel, c.channel) << c.line;
        EXPECT_EQ(call.acknowledgement, c.acknowledgement) << c.line;
        EXPECT_EQ(call.comply, c.comply) << c.line;
        EXPECT_EQ(call.distressMmsi, c.distressMmsi) << c.line;
        EXPECT_LT(call.position.hour, 0) << "no position unless asked for";
    }
    // The word position fills in a fixed time and place, and nature= overrides the nature of
    // distress.
    const ParsedScript withPosition = parse_key_script("receive relay position nature=7");
    ASSERT_FALSE(withPosition.error);
    const EtherRecord relay = received_call_record(withPosition.steps[0].received, station);
    EXPECT_EQ(relay.position.hour, 9);
    EXPECT_EQ(relay.position.latitude, 5420);
    EXPECT_EQ(relay.nature, 7);
    // Option words are known in either case and with a value attached, while a key name is not
    // taken for one.
    EXPECT_TRUE(is_received_call_option("ACK") && is_received_call_option("channel=6"));
    EXPECT_FALSE(is_received_call_option("SOFT4"));
}

TEST(KeyScript, FileLabelsKeepOnlySafeCharacters) {
    ScriptStep step;
    // Dots and spaces become underscores and slashes are dropped: "../../" leaves four
    // underscores, "etc/passwd" becomes etcpasswd and 2.5 becomes 2_5.
    step.name = "../../etc/passwd wait 2.5";
    EXPECT_EQ(step_file_label(step), "____etcpasswd_wait_2_5");
    // Nothing is left once the slashes are dropped, so the label falls back to "step" and is never
    // empty here.
    step.name = "///";
    EXPECT_EQ(step_file_label(step), "step");
}

}  // namespace
}  // namespace brelvan
