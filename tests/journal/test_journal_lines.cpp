// The journal's lines: every kind of event written and read back, the fields of a call as a
// reader of the file sees them, and lines that are not events refused without a throw.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "journal/journal_json.h"
#include "journal/journal_reader.h"

namespace brelvan {
namespace {

using Kind = JournalEventKind;

// Sample call that the tests below encode. The destination stays unset on purpose: a later test
// expects it as an empty "to" and as zero bytes at the start of the hex. Changing a value here
// means changing the decoded texts expected there.
EtherRecord distress_alert() {
    EtherRecord call;
    call.sender = "211234560";
    call.distressMmsi = "211234560";
    call.callType = 1;
    call.category = 4;
    call.nature = 3;
    call.channel = 16;
    call.position.timeStamp = "202405061015";
    call.position.hour = 10;
    call.position.minute = 5;
    // Degrees and whole minutes share one number, and the fraction counts ten-thousandths of a
    // minute: 5410 with 5000 is written as "54 10.5000 N". The N comes from the default
    // hemisphere, as none is set here.
    call.position.latitude = 5410;
    call.position.latitudeFraction = 5000;
    call.position.longitude = 1050;
    // A small fraction shows whether the zeros in front are kept: 2 must come out as .0002, so
    // 1050 with 2 reads "010 50.0002 W".
    call.position.longitudeFraction = 2;
    call.position.longitudeHemisphere = "W";
    return call;
}

// Fields not set by the caller keep their defaults, so a round trip also shows when the decoder
// fills a field that its kind does not carry.
JournalEvent event(Kind kind, std::int64_t t) {
    JournalEvent e;
    e.kind = kind;
    e.tMs = t;
    return e;
}

// One event of every kind, with the fields its kind carries.
std::vector<JournalEvent> every_kind() {
    // The order matters to other tests: the list of names in the next test runs parallel to it,
    // index 1 must be the key event, and the damaged-file test looks for that key line. A new
    // event needs its name at the same place there.
    std::vector<JournalEvent> events;
    JournalEvent start = event(Kind::SessionStart, 0);
    start.text = "Brelvan-Sim 0.1 \xC4nderung";  // cp1252 A umlaut
    start.on = true;
    start.channel = 16;
    start.channelGroup = 1;
    events.push_back(start);
    JournalEvent key = event(Kind::Key, 1234);
    key.key = 13;
    events.push_back(key);
    JournalEvent path = event(Kind::Path, 1250);
    path.text = "M0A1TS|CHSC";
    events.push_back(path);
    JournalEvent off = event(Kind::Power, 1300);
    off.on = false;
    events.push_back(off);
    JournalEvent channel = event(Kind::Channel, 1400);
    channel.channel = 172;
    channel.channelGroup = 2;
    events.push_back(channel);
    JournalEvent sent = event(Kind::CallSent, 1500);
    sent.record = encode_ether(distress_alert());
    events.push_back(sent);
    JournalEvent received = event(Kind::CallReceived, 1600);
    EtherRecord ack = distress_alert();
    ack.callType = 7;
    ack.acknowledgement = 1;
    ack.sender = "002111240";
    ack.reserved[3] = 0xEE;  // bytes a reader of the record ignores travel unchanged
    received.record = encode_ether(ack);
    events.push_back(received);
    JournalEvent book = event(Kind::BookChanged, 1700);
    book.book = 1;
    // The MMSIs begin with a zero, which survives because they travel as texts and not as numbers.
    book.entries = {{"023456780", "FLEET"}, {"034567890", "H\xE4VEN"}};
    events.push_back(book);
    // A book without entries is a valid event and must come back as one; it differs from a line
    // whose "entries" field is missing, which is refused.
    JournalEvent emptyBook = event(Kind::BookChanged, 1710);
    emptyBook.book = 0;
    events.push_back(emptyBook);
    JournalEvent exStart = event(Kind::ExerciseStart, 1800);
    exStart.text = "distress_undesignated";
    events.push_back(exStart);
    // Larger than 32 bits can hold (4,294,967,295 at most), so a time narrowed to an int on the
    // way would not compare equal.
    JournalEvent exEnd = event(Kind::ExerciseEnd, 99'000'000'000);
    exEnd.text = "distress_undesignated";
    events.push_back(exEnd);
    return events;
}

// Compares field by field with EXPECT, so one run shows every difference. A field added to
// JournalEvent has to be added here too, or its loss in a round trip goes unnoticed; the start
// conditions of a session are compared in their own tests.
void expect_same(const JournalEvent& a, const JournalEvent& b) {
    EXPECT_EQ(a.tMs, b.tMs);
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.key, b.key);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.on, b.on);
    EXPECT_EQ(a.channel, b.channel);
    EXPECT_EQ(a.channelGroup, b.channelGroup);
    EXPECT_EQ(a.record, b.record);
    EXPECT_EQ(a.book, b.book);
    EXPECT_EQ(a.entries, b.entries);
}

TEST(JournalLines, EveryKindOfEventIsReadBackAsItWasWritten) {
    for (const JournalEvent& written : every_kind()) {
        const std::string line = encode_journal_line(written);
        SCOPED_TRACE(line);
        // The file is split into events at the newlines, so one inside a line would tear its event
        // in two.
        EXPECT_EQ(line.find('\n'), std::string::npos);
        const auto read = decode_journal_line(line);
        ASSERT_TRUE(read.has_value());
        expect_same(*read, written);
    }
}

TEST(JournalLines, TheLinesAreJsonObjectsWithTimeAndEventFirst) {
    // One name for each event of every_kind(), in the same order; "book" stands twice because that
    // list has a filled and an empty book.
    const std::vector<std::string> names{
        "session_start", "key",  "path", "power",          "channel",     "call_sent",
        "call_received", "book", "book", "exercise_start", "exercise_end"};
    const std::vector<JournalEvent> events = every_kind();
    // Stops here if the two lists have drifted apart, before the loop indexes one by the size of
    // the other.
    ASSERT_EQ(events.size(), names.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::string line = encode_journal_line(events[i]);
        // With 0 as its second argument, rfind looks only at the start of the line, so the result
        // is 0 exactly when the line begins with this text.
        EXPECT_EQ(
            line.rfind("{\"t\":" + std::to_string(events[i].tMs) + ",\"ev\":\"" + names[i] + "\"",
                       0),
            0u)
            << line;
        EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    }
    // One whole line compared as text, which fixes the spacing and shows that fields foreign to a
    // key event are left out.
    EXPECT_EQ(encode_journal_line(events[1]), R"({"t":1234,"ev":"key","key":13})");
}

TEST(JournalLines, ACallCarriesItsBytesAndItsFieldsDecoded) {
    JournalEvent sent = event(Kind::CallSent, 5);
    sent.record = encode_ether(distress_alert());
    const auto line = nlohmann::json::parse(encode_journal_line(sent));
    // Two hex digits a byte: 272 digits are a record of 136 bytes.
    ASSERT_EQ(line["hex"].get<std::string>().size(), 272u);
    EXPECT_EQ(line["hex"].get<std::string>().substr(0, 4), "0000") << "no destination";
    EXPECT_EQ(line["type"], 1);
    EXPECT_EQ(line["ack"], 0);
    EXPECT_EQ(line["from"], "211234560");
    EXPECT_EQ(line["to"], "");
    EXPECT_EQ(line["distress"], "211234560");
    EXPECT_EQ(line["category"], 4);
    EXPECT_EQ(line["nature"], 3);
    EXPECT_EQ(line["channel"], 16);
    EXPECT_EQ(line["comply"], 0);
    EXPECT_EQ(line["reason"], 0);
    EXPECT_EQ(line["position"]["lat"], "54 10.5000 N");
    EXPECT_EQ(line["position"]["lon"], "010 50.0002 W");
    EXPECT_EQ(line["position"]["time"], "10:05");

    EtherRecord noPosition = distress_alert();
    // An hour of -1 alone marks the position as absent. Latitude and longitude are still filled
    // in, yet the line must carry null and not their values.
    noPosition.position.hour = -1;
    sent.record = encode_ether(noPosition);
    EXPECT_TRUE(nlohmann::json::parse(encode_journal_line(sent))["position"].is_null());
}

TEST(JournalLines, TextsAreUtf8InTheFileAndCp1252InTheEvent) {
    JournalEvent path = event(Kind::Path, 1);
    // The one byte E4 in cp1252 is U+00E4, which takes the two bytes C3 A4 in UTF-8; decoding has
    // to turn them back into one.
    path.text = "M\xE4";
    const std::string line = encode_journal_line(path);
    EXPECT_NE(line.find("M\xC3\xA4"), std::string::npos) << line;
    EXPECT_EQ(decode_journal_line(line)->text, "M\xE4");
}

TEST(JournalLines, LinesThatAreNoEventAreRefused) {
    // Exactly the length of a record, so the cases built from it differ in one thing only: 270
    // digits are a byte short, 274 a byte too many, and "zz" with 270 digits has the right length
    // but wrong digits.
    const std::string hex(272, 'a');
    const std::string longPath(256, 'M');
    // Builds a book of 71 entries, more than a line may bring in.
    std::string tooMany = R"({"t":1,"ev":"book","book":"group","entries":[)";
    for (int i = 0; i < 71; ++i)
        tooMany += std::string(i ? "," : "") + R"({"mmsi":"1","name":"A"})";
    tooMany += "]}";
    // The time 18446744073709551615 is the largest unsigned 64-bit number and does not fit the
    // signed tMs. The nested brackets are valid JSON but no object, and the last line is one byte
    // over the length limit.
    const std::vector<std::string> refused{
        "",
        "not json",
        R"({"t":1,"ev":"key","key":13)",  // cut off
        R"([1,2,3])",
        R"("key")",
        R"({"ev":"key","key":13})",          // no time
        R"({"t":"1","ev":"key","key":13})",  // time as a text
        R"({"t":1.5,"ev":"key","key":13})",  // time not whole
        R"({"t":18446744073709551615,"ev":"key","key":13})",
        R"({"t":1,"key":13})",       // no event
        R"({"t":1,"ev":"sneeze"})",  // an unknown event
        R"({"t":1,"ev":7})",
        R"({"t":1,"ev":"key"})",            // its field missing
        R"({"t":1,"ev":"key","key":256})",  // out of range
        R"({"t":1,"ev":"key","key":-1})",
        R"({"t":1,"ev":"key","key":true})",
        R"({"t":1,"ev":"power","on":1})",
        R"({"t":1,"ev":"path","path":null})",
        R"({"t":1,"ev":"path","path":")" + longPath + R"("})",
        R"({"t":1,"ev":"channel","channel":16})",
        R"({"t":1,"ev":"channel","channel":16,"channel_group":-1})",
        R"({"t":1,"ev":"call_sent","hex":")" + hex.substr(2) + R"("})",  // a byte short
        R"({"t":1,"ev":"call_sent","hex":")" + hex + R"(aa"})",          // a byte too many
        R"({"t":1,"ev":"call_sent","hex":"zz)" + hex.substr(2) + R"("})",
        R"({"t":1,"ev":"call_received"})",
        R"({"t":1,"ev":"book","book":"ships","entries":[]})",
        R"({"t":1,"ev":"book","book":"group"})",
        R"({"t":1,"ev":"book","book":"group","entries":[{"mmsi":"1234567890","name":"A"}]})",
        R"({"t":1,"ev":"book","book":"group","entries":[{"mmsi":"1","name":"SIXTEEN_LETTERS!"}]})",
        R"({"t":1,"ev":"book","book":"group","entries":["123456789"]})",
        tooMany,
        R"({"t":1,"ev":"exercise_start"})",
        R"({"t":1,"ev":"session_start","text":"x","on":true,"channel":16})",
        R"({"t":1,"ev":"path","path":"\ud800"})",       // a lone surrogate
        "{\"t\":1,\"ev\":\"path\",\"path\":\"\xFF\"}",  // not UTF-8
        std::string(100, '[') + std::string(100, ']'),
        std::string(kMaxJournalLine + 1, ' '),
    };
    for (const std::string& line : refused) {
        // Only the first 120 characters go into the message, as the longest of these lines exceeds
        // kMaxJournalLine.
        EXPECT_FALSE(decode_journal_line(line).has_value()) << line.substr(0, 120);
    }
}

TEST(JournalLines, FieldsBeyondAnEventsOwnAreIgnored) {
    // The 3 in "on" would be of the wrong type in a power event; here it must not matter, since a
    // key event does not own that field.
    const auto e = decode_journal_line(R"({"t":7,"ev":"key","key":38,"note":"x","on":3})");
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->key, 38);
}

TEST(JournalReading, ADamagedLineIsSkippedAndCountedTheOthersRead) {
    std::string file;
    for (const JournalEvent& e : every_kind())
        file += encode_journal_line(e) + "\n";
    // The first "key" in quotes stands in the second line, so this is the offset just behind that
    // line's newline, where the damage can go in without touching a good line.
    const std::size_t keyEnd = file.find('\n', file.find("\"key\"")) + 1;
    // Adds one broken line with a control byte, then an empty line and one of spaces. The blank
    // ones are not counted, so together with the cut-off last line two are refused.
    file.insert(keyEnd, "{\"t\":12,\"ev\":\"ke\x01garbage\n\n   \n");
    file += "{\"t\":99,\"ev\":\"key\",\"key\":";  // the last line, cut off by a crash
    const JournalContents contents = parse_journal(file);
    EXPECT_EQ(contents.refusedLines, 2);
    ASSERT_EQ(contents.events.size(), every_kind().size());
    // The order of the events must hold as well, with no gap where the damage was.
    for (std::size_t i = 0; i < contents.events.size(); ++i)
        expect_same(contents.events[i], every_kind()[i]);
}

// The carriage return left in front of each newline must neither get a line refused nor change its
// values.
TEST(JournalReading, LinesEndingInCrLfAreRead) {
    const JournalContents contents = parse_journal(
        "{\"t\":1,\"ev\":\"key\",\"key\":13}\r\n{\"t\":2,\"ev\":\"key\",\"key\":38}\r\n");
    EXPECT_EQ(contents.refusedLines, 0);
    ASSERT_EQ(contents.events.size(), 2u);
    EXPECT_EQ(contents.events[1].tMs, 2);
}

}  // namespace
}  // namespace brelvan
