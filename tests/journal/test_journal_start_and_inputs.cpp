// What a replay of a journal needs beyond the keys: the start conditions in session_start and
// the panel's direct inputs, written and read back; a journal written before them still read;
// such lines that are damaged refused; the numbers of the refused lines.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "journal/journal_json.h"
#include "journal/journal_reader.h"

namespace brelvan {
namespace {

// A session start with every condition filled in and valid. The tests below take it as it is or
// spoil one thing in it, so a value out of range here would make the refusals prove nothing.
JournalEvent start_with_conditions() {
    JournalEvent start;
    start.kind = JournalEventKind::SessionStart;
    start.text = "Brelvan-Sim 0.1";
    start.on = true;
    start.channel = 72;
    start.channelGroup = 1;
    // Any version other than 0 tells the encoder to write the start conditions.
    start.version = 5;
    start.mmsi = "211234560";
    start.position.timeStamp = "202612211015";
    start.position.hour = 10;
    start.position.minute = 15;
    start.position.latitude = 5410;
    start.position.latitudeFraction = 5000;
    start.position.longitude = 1050;
    start.position.longitudeFraction = 2000;
    start.position.longitudeHemisphere = "W";
    // A count of days with the time of day as its fraction: .4375 is 10:30, and the remaining
    // .000012345 is about one second. The many digits show whether the clock is written with
    // enough precision.
    start.clockStart = 46377.437512345;
    // For a session start, entries holds the individual book and groupEntries the group book; they
    // are written as "individual" and "group".
    start.entries = {{"211111110", "ALPHA"}, {"211222220", "H\xC4VEN"}};
    start.groupEntries = {{"021100000", "FLEET"}};
    return start;
}

TEST(JournalStartAndInputs, TheStartConditionsAreReadBackAsWritten) {
    const JournalEvent written = start_with_conditions();
    const std::string line = encode_journal_line(written);
    const auto read = decode_journal_line(line);
    ASSERT_TRUE(read) << line;
    EXPECT_EQ(read->version, 5);
    EXPECT_EQ(read->mmsi, "211234560");
    EXPECT_EQ(read->position, written.position);
    // Allows a difference of a few units in the last place, so a clock rounded to a few decimals
    // would fail.
    EXPECT_DOUBLE_EQ(read->clockStart, written.clockStart);
    EXPECT_EQ(read->entries, written.entries);
    EXPECT_EQ(read->groupEntries, written.groupEntries);
    EXPECT_EQ(read->channel, 72);
    // For whoever reads the file: the position decoded, the books by name.
    const auto json = nlohmann::json::parse(line);
    EXPECT_EQ(json["position"]["lat"], "54 10.5000 N");
    EXPECT_EQ(json["individual"][1]["name"], "H\xC3\x84VEN");
    EXPECT_EQ(json["group"][0]["mmsi"], "021100000");
}

TEST(JournalStartAndInputs, AJournalWrittenBeforeTheStartConditionsIsStillRead) {
    const auto old = decode_journal_line(
        R"({"t":0,"ev":"session_start","text":"Brelvan-Sim 0.1","on":true,"channel":16,"channel_group":1})");
    ASSERT_TRUE(old);
    // Version 0 is how an event says that it has no start conditions; a reader has to check it
    // before using the MMSI, position, clock or books.
    EXPECT_EQ(old->version, 0) << "no start conditions";
    EXPECT_TRUE(old->entries.empty());
    // And one without them is written as before.
    JournalEvent start = start_with_conditions();
    // Clearing the version alone is enough: the MMSI, position, clock and books are still set in
    // this event, and the encoder must leave them all out.
    start.version = 0;
    EXPECT_EQ(
        encode_journal_line(start),
        R"({"t":0,"ev":"session_start","text":"Brelvan-Sim 0.1","on":true,"channel":72,"channel_group":1})");
}

TEST(JournalStartAndInputs, EveryInputIsReadBackAndNoOther) {
    // Runs over kInputNames itself, so an input added there is tested without a change here.
    for (const char* name : kInputNames) {
        JournalEvent input;
        input.kind = JournalEventKind::Input;
        input.tMs = 1650;
        input.text = name;
        const bool step = input.text == kInputTurnLeft || input.text == kInputTurnRight;
        // An input has no key, so the field carries the knob's position instead. Only the two
        // turning steps have one; -3 shows that the sign is kept, and kNoKnobPosition keeps "knob"
        // out of the line.
        input.key = step ? -3 : kNoKnobPosition;
        const std::string line = encode_journal_line(input);
        EXPECT_EQ(line, std::string(R"({"t":1650,"ev":"input","input":")") + name +
                            (step ? "\",\"knob\":-3}" : "\"}"));
        const auto read = decode_journal_line(line);
        ASSERT_TRUE(read) << line;
        EXPECT_EQ(read->kind, JournalEventKind::Input);
        EXPECT_EQ(read->text, name);
        EXPECT_EQ(read->key, input.key);
    }
    // The position is optional even for a turn: without "knob" the line is accepted and the field
    // gets kNoKnobPosition, not 0, which could be taken for a position.
    const auto withoutPosition = decode_journal_line(R"({"t":1,"ev":"input","input":"turn-left"})");
    ASSERT_TRUE(withoutPosition);
    EXPECT_EQ(withoutPosition->key, kNoKnobPosition);
    // The name must be present, a text and one of the known ones; a knob position that is given
    // must be a number in range, which 41 is not.
    for (const char* refused :
         {R"({"t":1,"ev":"input"})", R"({"t":1,"ev":"input","input":7})",
          R"({"t":1,"ev":"input","input":"press ENT"})", R"({"t":1,"ev":"input","input":""})",
          R"({"t":1,"ev":"input","input":"turn-left","knob":41})",
          R"({"t":1,"ev":"input","input":"turn-left","knob":"5"})"}) {
        EXPECT_FALSE(decode_journal_line(refused)) << refused;
    }
}

// A session_start that has the version must have every start condition, each in its range.
TEST(JournalStartAndInputs, DamagedStartConditionsRefuseTheLine) {
    // Parsed once and copied for each case, so a line carries a single damage and the refusal can
    // be traced to it.
    const auto line = nlohmann::json::parse(encode_journal_line(start_with_conditions()));
    struct Case {
        const char* what;
        const char* field;
        nlohmann::json value;  // null: the field left out
    };
    // A version of 0 written out is refused, although a line with no version at all is read. For
    // the position, 142 digits are one byte fewer than the 144 of the next case, whose length is
    // right and whose digits are not.
    const std::vector<Case> cases = {
        {"version 0", "version", 0},
        {"version 7", "version", 7},
        {"version as a text", "version", "5"},
        {"no MMSI", "mmsi", nullptr},
        {"an MMSI too long", "mmsi", "2112345601"},
        {"no position bytes", "position_hex", nullptr},
        {"position bytes short", "position_hex", std::string(142, '0')},
        {"position bytes not hex", "position_hex", std::string(144, 'x')},
        {"no clock", "clock", nullptr},
        {"the clock a text", "clock", "46377"},
        {"the clock before its start", "clock", -1.0},
        {"the clock past the year 9999", "clock", 3.0e6},
        {"no individual book", "individual", nullptr},
        {"a group book of texts", "group", nlohmann::json::array({"FLEET"})},
        {"a name too long", "individual",
         nlohmann::json::array({{{"mmsi", "211111110"}, {"name", "A NAME FAR TOO LONG"}}})},
    };
    for (const Case& c : cases) {
        nlohmann::json damaged = line;
        // Null in the table means that the field is taken out, so a field that is present with the
        // value null cannot be stated as a case here.
        if (c.value.is_null()) {
            damaged.erase(c.field);
        } else {
            damaged[c.field] = c.value;
        }
        EXPECT_FALSE(decode_journal_line(damaged.dump())) << c.what;
    }
}

TEST(JournalStartAndInputs, TheRefusedLinesAreNumbered) {
    // The numbers count from 1 and include good and blank lines, so they match what an editor
    // shows: this line is 1, and the refused ones are 2, 5 and 6.
    std::string bytes = encode_journal_line(start_with_conditions()) + "\n";
    bytes += "garbage\n";  // 2
    bytes += "\n";         // 3, blank: not refused
    bytes += R"({"t":1,"ev":"key","key":13})"
             "\n";  // 4
    bytes += R"({"t":2,"ev":"input","input":"x"})"
             "\n";                    // 5
    bytes += R"({"t":3,"ev":"key")";  // 6, cut off
    const JournalContents contents = parse_journal(bytes);
    EXPECT_EQ(contents.events.size(), 2u);
    EXPECT_EQ(contents.refusedLines, 3);
    EXPECT_EQ(contents.refusedLineNumbers, (std::vector<int>{2, 5, 6}));

    std::string many;
    // More refused lines than are named: all 150 are counted, but the list keeps only the first
    // ones, so its last number is 100.
    for (int i = 0; i < 150; ++i)
        many += "no event\n";
    const JournalContents lots = parse_journal(many);
    EXPECT_EQ(lots.refusedLines, 150);
    // Has to hold before back() is called, which is undefined on an empty vector.
    ASSERT_EQ(lots.refusedLineNumbers.size(), kMaxNamedLines);
    EXPECT_EQ(lots.refusedLineNumbers.back(), 100);
}

}  // namespace
}  // namespace brelvan
