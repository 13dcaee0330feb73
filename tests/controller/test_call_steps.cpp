// The steps of a DSC call before it is sent: station list, the ID typed by hand, category,
// channel and summary, each by what it draws and where its keys lead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/support/calls_fixture.h"
#include "station/channel_table.h"
#include "station/code_tables.h"
#include "station/text.h"

namespace brelvan {
namespace {

using CallSteps = CallsFixture;

TEST_F(CallSteps, StationListShowsManualInputAndTheNamedEntries) {
    // Starting at "M0A1" settles on "M0A1TS", the station list, without a key.
    start("M0A1");
    ASSERT_EQ(h.path(), "M0A1TS");
    EXPECT_TRUE(h.has_text("INDIVIDUAL CALL"));
    // The rows are 16 pixels apart, from 17 to 65, so Manual Input and the three named entries
    // just fill the four rows.
    EXPECT_EQ(h.text_at(2, 17), "Manual Input");
    EXPECT_TRUE(h.find_text("Manual Input")->inverse);
    EXPECT_EQ(h.text_at(2, 33), "ALPHA");
    EXPECT_EQ(h.text_at(2, 49), "BRAVO");
    EXPECT_EQ(h.text_at(2, 65), "COAST");
    EXPECT_FALSE(h.find_text("ALPHA")->inverse);
    for (const char* label : {"EXIT", "BACK", "ENT"})
        EXPECT_TRUE(h.has_text(label)) << label;

    keys(repeat(kDown, 5));  // the cursor stops at the last entry
    // Manual Input is cursor 0 and the book's entries count from 1, so five downs end at 3, the
    // third entry.
    EXPECT_EQ(h.controller.texts().stationCursor, 3);
    EXPECT_TRUE(h.find_text("COAST")->inverse);
    keys(kUp);
    EXPECT_TRUE(h.find_text("BRAVO")->inverse);
}

// The list is cut at the first gap and not merely filtered: an entry behind a nameless one stays
// hidden although it has a name itself.
TEST_F(CallSteps, StationListEndsAtTheFirstEntryWithoutName) {
    h.station.settings.groupBook[1].name.clear();  // "HARBOUR" is not offered any more
    h.station.settings.groupBook[2] = {"045678900", "LATER"};
    start("M0A3");
    // The count leaves out Manual Input, which makes it the highest cursor as well: one entry,
    // FLEET, gives the cursors 0 and 1.
    EXPECT_EQ(h.controller.texts().stationCount, 1);
    keys(repeat(kDown, 3));
    EXPECT_EQ(h.controller.texts().stationCursor, 1);
    EXPECT_FALSE(h.has_text("LATER")) << h.dump();

    h.station.settings.groupBook = AddressBook{};
    start("M0A3");
    keys(kDown);
    EXPECT_EQ(h.controller.texts().stationCursor, 0) << "only Manual Input to choose";
    EXPECT_TRUE(h.find_text("Manual Input")->inverse);
}

TEST_F(CallSteps, StationListBackToDscCallsAndExit) {
    // BACK on soft key 2 and the CLEAR key have to lead to the same place, one level up, while
    // EXIT below leaves the menus altogether.
    for (const char key : {KEY_SOFT2, KEY_CLEAR}) {
        start("M0A8");
        keys(std::string(1, key));
        EXPECT_EQ(h.path(), "M0A");
        EXPECT_TRUE(h.has_text("DSC CALLS")) << h.dump();
    }
    start("M0A8");
    keys(kExit);
    EXPECT_EQ(h.path(), "");
}

// What the ID editor must hold when it opens. The cursor counts cells from 1, so the group entry,
// whose first cell is already a fixed 0, begins at 2.
struct ManualInput {
    const char* start;
    const char* prompt;
    const char* value;
    int cursor;
    const char* title;
};

TEST_F(CallSteps, ManualInputOpensTheIdEntry) {
    for (const ManualInput m : {ManualInput{"M0A1", "IND ID:", "---------", 1, "INDIVIDUAL CALL"},
                                ManualInput{"M0A3", "GRP ID:", "0--------", 2, "GROUP CALL"},
                                ManualInput{"M0A8", "IND ID:", "---------", 1, "TEST CALL"}}) {
        SCOPED_TRACE(m.start);
        start(m.start);
        // Soft key 4 acts as ENT here, and the untouched cursor is still on Manual Input.
        keys(kSoft4);
        EXPECT_EQ(h.path(), std::string(m.start) + "TSIM");
        const EditorState& e = h.state().editor;
        EXPECT_EQ(e.prompt, m.prompt);
        EXPECT_EQ(e.value, m.value);
        EXPECT_EQ(e.cursor, m.cursor);
        // The lowest cursor equals the starting one, so in a group ID the preset 0 lies below the
        // cells that can be edited.
        EXPECT_EQ(e.lowestCursor, m.cursor);
        EXPECT_EQ(e.mode, kModeDigits);
        EXPECT_EQ(h.state().knobMode, 2);
        EXPECT_TRUE(h.has_text(m.title));
        EXPECT_TRUE(h.has_text(m.prompt)) << h.dump();
        keys(kBack);
        EXPECT_EQ(h.path(), std::string(m.start) + "TS") << "BACK returns to the list";
    }
}

TEST_F(CallSteps, TypedIdFinishes) {
    start("M0A1");
    // The single leading 0 marks a group, which an individual call refuses. The two zeros of
    // 001234567 below mark a coast station and are accepted.
    keys(kEnt + "011234567" + kEnt);  // a group MMSI is no ship's
    EXPECT_EQ(h.path(), "M0A1TSIM") << "the editor stays open";
    start("M0A1");
    keys(kEnt + "001234567" + kEnt);  // a coast station
    EXPECT_EQ(h.path(), "M0A1TSIMPR");
    EXPECT_EQ(outgoing().destination, "001234567");

    // A group ID is taken as typed, dashes and all; version 6 goes on to the channel.
    start("M0A3");
    keys(kEnt + "234" + kLeft + kEnt);  // the left key from the first cell reaches FINISH
    EXPECT_EQ(h.path(), "M0A3TSIM|CH");
    // The three digits follow the preset 0 and the five cells never typed keep their dashes: 1 + 3
    // + 5 gives the nine cells of the ID.
    EXPECT_EQ(outgoing().destination, "0234-----");

    start("M0A8");
    keys(kEnt + "244556670" + kEnt);
    // A test call has neither a category nor a channel step, so finishing the ID leads straight to
    // the summary.
    EXPECT_EQ(h.path(), "M0A8TSIMSC");
    // The typed number is looked up in the address book, and the summary shows the name it finds
    // there.
    EXPECT_EQ(h.text_at(4, 22), "To: BRAVO");
}

// The category of the outgoing call changes with each move of the cursor, before ENT is pressed.
TEST_F(CallSteps, CategoryFollowsTheCursorWithinTheList) {
    start("M0A1");
    keys(choose_alpha());
    ASSERT_EQ(h.path(), "M0A1TSPR");
    struct Step {
        std::string keys;
        int category;
    };
    // The third step presses down on the last row and must stay on Urgency; the three ups then
    // press once more than needed and must stay on Routine.
    for (const Step& step :
         {Step{kDown, CATEGORY_SAFETY}, Step{kDown, CATEGORY_URGENCY},
          Step{kDown, CATEGORY_URGENCY}, Step{repeat(kUp, 3), CATEGORY_ROUTINE}}) {
        keys(step.keys);
        EXPECT_EQ(outgoing().category, step.category);
        EXPECT_TRUE(h.find_text(call_category_name(step.category))->inverse) << h.dump();
    }
    // From Routine, one down selects Safety, the first ENT goes to the channel and the second to
    // the summary.
    keys(kDown + kEnt + kEnt);
    EXPECT_EQ(h.text_at(4, 37), "Safety") << "the summary names the category";

    keys(kBack + kBack + kBack);  // summary, channel, category
    EXPECT_EQ(h.path(), "M0A1TS");
    start("M0A4");
    keys(kBack);
    EXPECT_EQ(h.path(), "M0A") << "the all-ships call starts at its category";
}

// ENT on the category goes on to the channel, except for a coast station (an MMSI beginning
// with "00"), which is called without one; a group's single leading "0" is no coast station.
TEST_F(CallSteps, OnlyACoastStationSkipsTheChannelStep) {
    struct Case {
        const char* name;
        int version;
        const char* start;
        std::string keys;  // to the category step
        const char* after;
    };
    for (const Case& c : {
             Case{"coast station from the list", 6, "M0A1", repeat(kDown, 3) + kEnt,
                  "M0A1TSPRVBSC"},
             Case{"coast station typed", 4, "M0A1", kEnt + "001234567" + kEnt, "M0A1TSIMPRVBSC"},
             Case{"ship typed", 4, "M0A1", kEnt + "211234567" + kEnt, "M0A1TSIMPR|CH"},
             Case{"group from the list", 3, "M0A3", choose_alpha(), "M0A3TSPR|CH"},
             Case{"group typed", 1, "M0A3", kEnt + "23456780" + kEnt, "M0A3TSIMPR|CH"},
         }) {
        SCOPED_TRACE(c.name);
        use_version(c.version);
        start(c.start);
        keys(c.keys);
        ASSERT_TRUE(h.path().ends_with("PR")) << h.path();
        // Cleared just before ENT, so that entry 0 is the category step itself and entry 1 the
        // first path ENT leads to. The final path would not do, because VBSC passes on to the
        // summary without a key.
        h.host.pathsSeen.clear();
        keys(kEnt);
        // Guards the index below; a key that led nowhere would leave fewer than two paths.
        ASSERT_GE(paths().size(), 2u);
        EXPECT_EQ(paths()[1], c.after);
        // Channel 0 stands for no channel, and the two sides must agree: it is 0 when the channel
        // step is skipped and set when the step is reached.
        EXPECT_EQ(outgoing().channel == 0, std::string(c.after).ends_with("VBSC"));
    }
}

TEST_F(CallSteps, AFullBookOffersAllSeventyStations) {
    AddressBook& ships = h.station.settings.individualBook;
    // Names count from 01 and MMSIs from 00, so SHIP70 has the number 211000069. A cursor that is
    // off by one when ENT picks the entry therefore shows in the destination.
    for (int i = 0; i < kAddressEntries; ++i)
        ships[static_cast<std::size_t>(i)] = {"2110000" + zero_pad(i, 2),
                                              "SHIP" + zero_pad(i + 1, 2)};
    start("M0A1");
    EXPECT_EQ(h.controller.texts().stationCount, kAddressEntries);
    // Two downs more than there are entries, to show that the cursor stops at the last one and
    // does not wrap to Manual Input.
    keys(repeat(kDown, kAddressEntries + 2));
    EXPECT_EQ(h.controller.texts().stationCursor, kAddressEntries) << "stops at the last";
    ASSERT_NE(h.find_text("SHIP70"), nullptr) << h.dump();
    EXPECT_TRUE(h.find_text("SHIP70")->inverse);
    keys(kEnt);
    EXPECT_EQ(outgoing().destination, "211000069");
}

// Moving between categories sets the channel again at once, in both directions, so the channel
// step always starts from the category last selected.
TEST_F(CallSteps, AllShipsChannelFollowsTheCategory) {
    use_version(6);
    start("M0A4");
    EXPECT_EQ(outgoing().channel, 1);
    keys(kDown);
    EXPECT_EQ(outgoing().channel, 16) << "safety on channel 16";
    keys(kUp);
    EXPECT_EQ(outgoing().channel, 1);
}

// One walk over the channel slots. Intership channels are kept as 100 plus their number, so
// intership 8 is 108 in the record while the screen draws "08".
struct ChannelWalk {
    const char* name;
    int version;
    const char* start;
    std::string keys;  // to the channel step
    std::string walk;
    const char* heading;
    const char* digits;
    int logged;  // the channel in the transmitted log; the ether gets it modulo 100
};

// The walks cross both places where the two kinds of channel meet: 88 is followed by intership 8,
// and intership 17 by channel 1, which closes the ring.
TEST_F(CallSteps, ChannelStepWalksAllSlotsRound) {
    for (const ChannelWalk& w :
         {ChannelWalk{"108 down to 88", 4, "M0A1", choose_alpha(), kDown, "ITU CH", "88", 88},
          ChannelWalk{"88 up to intership 8", 4, "M0A1", choose_alpha(), kDown + kUp,
                      "Intership CH", "08", 108},
          ChannelWalk{"1 down to intership 17", 6, "M0A4", kEnt, kDown, "Intership CH", "17", 117},
          ChannelWalk{"17 up to 1", 6, "M0A4", kEnt, kDown + kUp, "ITU CH", "01", 1}}) {
        SCOPED_TRACE(w.name);
        use_version(w.version);
        start(w.start);
        keys(w.keys);
        // Makes sure the keys ended on the channel step; elsewhere the walk would move another
        // cursor.
        ASSERT_EQ(h.controller.last_masken_weg(), "CH");
        keys(w.walk);
        EXPECT_TRUE(h.has_text(w.heading)) << h.dump();
        EXPECT_EQ(h.text_at(88, 36), w.digits);
        EXPECT_EQ(outgoing().channel, w.logged);
        // The slot and the channel of the call are separate values that have to move together.
        EXPECT_EQ(h.state().channelSlot, slot_of_channel(w.logged));
        call_and_wait();
        EXPECT_EQ(last_logged().call.channel, w.logged);
        // Sending takes the 100 off the outgoing call but not off the log: 108 goes out as 8 and
        // 117 as 17, while 88 and 1 stay as they are. The log is what still tells intership 8 from
        // channel 8.
        EXPECT_EQ(outgoing().channel, w.logged % 100) << "what the ether carries";
    }
}

TEST_F(CallSteps, ChannelStepSkipsSlotsWithoutChannel) {
    use_version(4);
    start("M0A3");
    keys(choose_alpha());
    // The guard limits the walk to one round of the slots. If channel 60 never came up, the
    // assertion below would fail and the loop would still end.
    for (int guard = 0; outgoing().channel != 60 && guard < kChannelSlots; ++guard)
        keys(kDown);
    ASSERT_EQ(outgoing().channel, 60);
    // Below 60 come slots without a usable channel, and one key press has to jump all of them; the
    // up key must jump back over the same gap.
    keys(kDown);
    EXPECT_EQ(h.text_at(88, 36), "23") << "channels 24 to 28 carry no DSC traffic";
    keys(kUp);
    EXPECT_EQ(h.text_at(88, 36), "60");
}

TEST_F(CallSteps, EntOnTheChannelShowsTheSummarySoftKeyFourSends) {
    use_version(4);
    start("M0A1");
    keys(choose_alpha() + kEnt);
    EXPECT_EQ(h.path(), "M0A1TS|CHSC");
    EXPECT_TRUE(h.has_text("Telephony"));
    keys(kEnt);
    EXPECT_EQ(h.host.transmissions, 0) << "ENT does not send from the summary";
    keys(kBack);
    EXPECT_EQ(h.path(), "M0A1TS|CH");

    // Pressed on the channel step, not on the summary, since BACK has just returned there. The
    // call goes out at once, and the path still runs through SC to SEND although the summary is
    // not drawn.
    keys(kSoft4);
    EXPECT_EQ(h.host.transmissions, 1);
    EXPECT_TRUE(h.has_text("TRANSMITTING"));
    EXPECT_FALSE(h.has_text("Telephony")) << "no summary on the way";
    EXPECT_EQ(h.path(), "M0A1TS|CHSCSEND");
}

TEST_F(CallSteps, BackFromTheSummaryKeepsTheChannel) {
    use_version(4);
    start("M0A1");
    // The down key moves from the default 108 to 88 before the summary opens. Going back must show
    // 88 and not set the default again.
    keys(choose_alpha() + kDown + kEnt + kBack);
    EXPECT_EQ(h.path(), "M0A1TS|CH");
    EXPECT_EQ(h.text_at(88, 36), "88");
}

// One call brought to its summary. The lines are compared from the top, and the channel is that of
// the call record, which may hold one the summary does not name.
struct SummaryCase {
    const char* name;
    int version;
    const char* start;
    std::string keys;
    const char* title;
    std::vector<std::string> lines;
    int channel;  // of the call
};

TEST_F(CallSteps, SummaryLinesByCall) {
    // Three cases stand out. The coast station keeps channel 0, shown as "CH No information"; a
    // ship missing from the book appears by its number; and the test call has only two lines
    // although its record carries channel 108.
    for (const SummaryCase& s : {
             SummaryCase{"individual",
                         5,
                         "M0A1",
                         choose_alpha() + kEnt + kEnt,
                         "INDIVIDUAL CALL",
                         {"To: ALPHA", "Routine", "CH 08", "Telephony"},
                         108},
             SummaryCase{"coast station, no channel step",
                         5,
                         "M0A1",
                         repeat(kDown, 3) + kEnt + kEnt,
                         "INDIVIDUAL CALL",
                         {"To: COAST", "Routine", "CH No information", "Telephony"},
                         0},
             SummaryCase{"ship not in the book",
                         5,
                         "M0A1",
                         kEnt + "235000000" + kEnt + kEnt + kEnt,
                         "INDIVIDUAL CALL",
                         {"To: 235000000", "Routine", "CH 08", "Telephony"},
                         108},
             SummaryCase{"group",
                         4,
                         "M0A3",
                         choose_alpha() + kEnt,
                         "GROUP CALL",
                         {"To: FLEET", "Routine", "CH 08", "Telephony"},
                         108},
             SummaryCase{"all ships",
                         5,
                         "M0A4",
                         kEnt + kEnt,
                         "ALL SHIPS CALL",
                         {"To: All Ships", "Safety", "CH 16", "Telephony"},
                         16},
             SummaryCase{
                 "test", 5, "M0A8", choose_alpha(), "TEST CALL", {"To: ALPHA", "Safety"}, 108},
         }) {
        SCOPED_TRACE(s.name);
        use_version(s.version);
        start(s.start);
        keys(s.keys);
        ASSERT_TRUE(h.path().ends_with("SC")) << h.path();
        EXPECT_TRUE(h.has_text(s.title));
        // The count is checked besides the texts, because the loop below reads only the expected
        // lines and would miss an extra one.
        EXPECT_EQ(h.controller.texts().summaryLineCount, static_cast<int>(s.lines.size()));
        // The lines start at 22 and are 15 pixels apart, so the fourth is at 67.
        for (std::size_t r = 0; r < s.lines.size(); ++r)
            EXPECT_EQ(h.text_at(4, 22 + 15 * static_cast<int>(r)), s.lines[r]) << h.dump();
        EXPECT_TRUE(h.has_text("CALL"));
        EXPECT_EQ(outgoing().channel, s.channel);
    }
}

TEST_F(CallSteps, UnsupportedChannelIsShownAndStillSent) {
    use_version(4);
    start("M0A3");
    keys(choose_alpha());
    // The channel goes straight into the record, past the channel step, so the summary has to
    // judge a value the walk did not choose.
    h.station.outgoingCall.channel = 84;  // as an acknowledgement may propose it
    // Extends "M0A3TS|CH" the way ENT on the channel step does; the tick then runs VBSC and draws
    // the summary.
    h.controller.path().extend("VBSC");
    h.tick();
    EXPECT_EQ(h.text_at(4, 52), "Channel not supported");
    call_and_wait();
    EXPECT_EQ(last_sent().channel, 84);
    EXPECT_EQ(h.path(), "WFA");
}

TEST_F(CallSteps, SummaryScrollsAndGoesBackToItsStep) {
    // A summary of five lines, as a received call's acknowledgement fills it.
    ScreenTexts& texts = h.controller.texts();
    texts.summaryLines = {"To: ALPHA", "Routine", "CH 72", "Telephony", "Able to Comply"};
    texts.summaryLineCount = 5;
    texts.firstSummaryLine = 1;
    // Sets the summary's path directly, so the five lines filled in above are shown as they stand.
    h.controller.path().set("RECEIVE2SC");
    h.tick();
    keys(kDown);
    EXPECT_EQ(h.text_at(4, 22), "Routine");
    keys(kDown);
    // The first line counts from 1 and four lines fit, so with five lines it can go no higher than
    // 5 - 4 + 1 = 2.
    EXPECT_EQ(texts.firstSummaryLine, 2) << "the last line shows in the last row";
    keys(kUp + kUp);
    EXPECT_EQ(texts.firstSummaryLine, 1);

    struct Back {
        const char* summary;
        const char* step;
    };
    // BACK removes the "SC" ending together with a separator right before it: "M0A9|SC" becomes
    // "M0A9", while "M0A1TS|CHSC" keeps its "|CH".
    for (const Back b : {Back{"M0A1TS|CHSC", "M0A1TS|CH"}, Back{"M0A8TSSC", "M0A8TS"},
                         Back{"M0A9|SC", "M0A9"}, Back{"RECEIVE2SC", "RECEIVE2"}}) {
        h.host.pathsSeen.clear();
        h.controller.path().set(b.summary);
        h.press(KEY_CLEAR);
        ASSERT_GE(paths().size(), 2u);
        // Only the first path after the summary is compared, as the step returned to may move on
        // by itself.
        EXPECT_EQ(paths()[1], b.step) << b.summary;
    }
}

}  // namespace
}  // namespace brelvan
