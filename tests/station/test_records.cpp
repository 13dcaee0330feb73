// Byte layout of the call records and the names of their code fields.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "station/code_tables.h"
#include "station/random.h"
#include "station/records.h"
#include "support/record_samples.h"

namespace brelvan {
namespace {

using test::sample_call;
using test::sample_entry;
using test::sample_position;

// The bytes are put together in an unsigned value because the top byte shifts into bit 31, and the
// cast at the end brings back the sign: 1A FD FF FF becomes 0xFFFFFD1A, which is -742.
std::int32_t le32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i)
        bits |= std::uint32_t{bytes[offset + i]} << (8 * i);
    return static_cast<std::int32_t>(bits);
}

// The text behind a length byte, taken as it is written (no clamping).
std::string text_at(std::span<const std::uint8_t> bytes, std::size_t offset) {
    // The characters start one byte after the length byte, so a length of 9 at offset 10 reads
    // bytes 11 to 19. The caller has to pass an offset whose text ends inside the span.
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(offset) + 1,
                       bytes.begin() + static_cast<std::ptrdiff_t>(offset) + 1 + bytes[offset]);
}

void expect_counting(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t size,
                     std::uint8_t first) {
    for (std::size_t i = 0; i < size; ++i) {
        EXPECT_EQ(bytes[offset + i], static_cast<std::uint8_t>(first + i))
            << "offset " << offset + i;
    }
}

// Checks a sample_position(0) encoded at base (0 alone, 40 inside a call).
void expect_position_at(std::span<const std::uint8_t> bytes, std::size_t base) {
    // A text(n) takes n + 1 bytes, and filler brings the next integer to a multiple of four: the
    // time stamp fills 0 to 12, filler 13 to 15, and the hour starts at 16. Behind the last
    // hemisphere, 26 bytes from 46 complete the 72-byte record.
    EXPECT_EQ(bytes[base + 0], 12);
    EXPECT_EQ(text_at(bytes, base + 0), "202401021310");
    expect_counting(bytes, base + 13, 3, 0xB1);
    EXPECT_EQ(le32(bytes, base + 16), 13);
    EXPECT_EQ(le32(bytes, base + 20), 4);
    EXPECT_EQ(le32(bytes, base + 24), 5412);
    EXPECT_EQ(bytes[base + 24], 0x24);  // 5412 = 0x1524, least significant byte first
    EXPECT_EQ(bytes[base + 25], 0x15);
    EXPECT_EQ(le32(bytes, base + 28), 1234);
    EXPECT_EQ(text_at(bytes, base + 32), "S");
    expect_counting(bytes, base + 34, 2, 0xC1);
    EXPECT_EQ(le32(bytes, base + 36), -742);
    EXPECT_EQ(bytes[base + 39], 0xFF);
    EXPECT_EQ(le32(bytes, base + 40), 9876);
    EXPECT_EQ(text_at(bytes, base + 44), "W");
    expect_counting(bytes, base + 46, 26, 0x40);
}

TEST(RecordLayout, PositionFieldsAtTheirOffsets) {
    const PositionBytes bytes = encode_position(sample_position());
    expect_position_at(bytes, 0);
}

TEST(RecordLayout, EtherFieldsAtTheirOffsets) {
    // Three text(9) fields of ten bytes each fill 0 to 29, seven one-byte codes follow, and three
    // filler bytes bring the position to 40. Its 72 bytes end at 111, so the last 24 run from 112
    // to 135.
    const EtherBytes bytes = encode_ether(sample_call());
    EXPECT_EQ(text_at(bytes, 0), "211000010");
    EXPECT_EQ(text_at(bytes, 10), "211000002");
    EXPECT_EQ(text_at(bytes, 20), "211999910");
    const std::vector<std::pair<std::size_t, int>> codes = {{30, 7}, {31, 3}, {32, 72}, {33, 1},
                                                            {34, 1}, {35, 9}, {36, 1}};
    for (const auto& [offset, value] : codes)
        EXPECT_EQ(bytes[offset], value) << offset;
    expect_counting(bytes, 37, 3, 0xA1);
    expect_position_at(bytes, 40);
    expect_counting(bytes, 112, 24, 0x80);
}

TEST(RecordLayout, LogEntryFieldsAtTheirOffsets) {
    CallLogEntry entry = sample_entry(1);
    const CallLogBytes bytes = encode_call_log(entry);
    const EtherBytes call = encode_ether(entry.call);
    // The log entry begins with the complete encoding of its call, 136 bytes, so the read byte and
    // the time come straight behind it and the entry ends with byte 143.
    EXPECT_TRUE(std::equal(call.begin(), call.end(), bytes.begin()));
    EXPECT_EQ(bytes[136], 1);
    EXPECT_EQ(text_at(bytes, 137), "1311");
    expect_counting(bytes, 142, 2, 0xE1);

    // A reception while the own position has no time.
    entry.time = "----";
    const CallLogBytes no_time = encode_call_log(entry);
    EXPECT_EQ(no_time[137], 4);
    EXPECT_EQ(text_at(no_time, 137), "----");
}

TEST(RecordLayout, RecordBuiltFromScratchHasZeroPaddingAndReserved) {
    // Filler and reserved bytes are encoded along with the fields, so their zero defaults decide
    // what goes out. Offsets inside the position count from 40: the hour is at 40 + 16, the
    // latitude at 40 + 24.
    const CallLogBytes bytes = encode_call_log(CallLogEntry{});
    for (std::size_t offset : {37u, 38u, 39u, 142u, 143u})
        EXPECT_EQ(bytes[offset], 0) << offset;
    for (std::size_t offset = 112; offset < 136; ++offset)
        EXPECT_EQ(bytes[offset], 0);
    for (std::size_t offset = 40 + 46; offset < 112; ++offset)
        EXPECT_EQ(bytes[offset], 0);
    // Defaults of an unused position: hour -1, latitude -1.
    EXPECT_EQ(le32(bytes, 56), -1);
    EXPECT_EQ(le32(bytes, 64), -1);
}

TEST(RecordRoundTrip, EveryRecordTypeDecodesToWhatWasEncoded) {
    const PositionRecord position = sample_position(3);
    EXPECT_EQ(decode_position(encode_position(position)), position);
    const EtherRecord call = sample_call(4);
    EXPECT_EQ(decode_ether(encode_ether(call)), call);
    const CallLogEntry entry = sample_entry(5);
    EXPECT_EQ(decode_call_log(encode_call_log(entry)), entry);
    EXPECT_EQ(decode_call_log(encode_call_log(CallLogEntry{})), CallLogEntry{});
}

TEST(RecordRoundTrip, IntegerExtremesKeepTheirValue) {
    PositionRecord position;
    position.hour = std::numeric_limits<std::int32_t>::min();
    position.minute = std::numeric_limits<std::int32_t>::max();
    position.latitude = -1;
    // Four different bytes make the order visible: the lowest, 04, has to land at 28 and the
    // highest, 01, at 31. A value such as -1 would read the same either way round.
    position.latitudeFraction = 0x01020304;
    const PositionBytes bytes = encode_position(position);
    EXPECT_EQ(bytes[28], 0x04);
    EXPECT_EQ(bytes[31], 0x01);
    EXPECT_EQ(decode_position(bytes), position);
}

TEST(RecordTexts, StaleBytesBehindTheLengthAreIgnored) {
    EtherBytes clean = encode_ether(EtherRecord{});
    EtherBytes stale = clean;
    for (std::size_t i = 1; i < 10; ++i)
        stale[i] = static_cast<std::uint8_t>('0' + i);
    stale[20] = 3;  // sender "ABC" with old digits behind it
    for (std::size_t i = 21; i < 30; ++i)
        stale[i] = static_cast<std::uint8_t>('A' + i - 21);
    // The reference record has the same sender but zeros in bytes 24 to 29, where the stale one
    // still holds D to I.
    clean[20] = 3;
    for (std::size_t i = 21; i < 24; ++i)
        clean[i] = static_cast<std::uint8_t>('A' + i - 21);

    const EtherRecord from_stale = decode_ether(stale);
    EXPECT_EQ(from_stale.destination, "");
    EXPECT_EQ(from_stale.sender, "ABC");
    EXPECT_EQ(from_stale, decode_ether(clean));
    // Written again, the stale bytes are gone.
    EXPECT_EQ(encode_ether(from_stale), clean);
}

TEST(RecordTexts, OverlongLengthBytesAreClampedToTheField) {
    // The sample texts fill their fields, so a clamped length gives back the untouched text: 200
    // becomes 9, 13 becomes 12, 255 becomes 1 and 5 becomes 4. Without the clamp the log time
    // would take byte 142 as a fifth character.
    CallLogBytes bytes = encode_call_log(sample_entry());
    bytes[0] = 200;   // destination text(9)
    bytes[40] = 13;   // time stamp text(12)
    bytes[72] = 255;  // latitude hemisphere text(1)
    bytes[137] = 5;   // log time text(4), would reach into the padding
    const CallLogEntry entry = decode_call_log(bytes);
    EXPECT_EQ(entry.call.destination, "211000010");
    EXPECT_EQ(entry.call.position.timeStamp, "202401021310");
    EXPECT_EQ(entry.call.position.latitudeHemisphere, "S");
    EXPECT_EQ(entry.time, "1310");
    EXPECT_EQ(entry.padding, (std::array<std::uint8_t, 2>{0xE1, 0xE2}));
}

TEST(RecordTexts, TextsLongerThanTheFieldAreCutOnEncoding) {
    // Thirteen characters have to shrink to nine, and the length byte with them; written in full
    // they would run over the next field's length byte at offset 10. The hemisphere owns only
    // bytes 72 and 73, so filler byte 74 stays 0.
    EtherRecord call;
    call.destination = "1234567890123";
    call.distressMmsi = "";
    call.position.latitudeHemisphere = "North";
    const EtherBytes bytes = encode_ether(call);
    EXPECT_EQ(bytes[0], 9);
    EXPECT_EQ(text_at(bytes, 0), "123456789");
    EXPECT_EQ(bytes[10], 0);  // the distress MMSI is untouched by the long destination
    EXPECT_EQ(text_at(bytes, 72), "N");
    EXPECT_EQ(bytes[74], 0);

    CallLogEntry entry;
    entry.time = "123456";
    EXPECT_EQ(decode_call_log(encode_call_log(entry)).time, "1234");
}

// The text fields of a CallLogEntry: offset of the length byte and field size.
constexpr std::pair<std::size_t, std::size_t> kLogTextFields[] = {
    {0, 9}, {10, 9}, {20, 9}, {40, 12}, {72, 1}, {84, 1}, {137, 4}};

// What a damaged entry becomes once it has been read and written again: lengths clamped,
// bytes behind them zero, every other byte kept.
CallLogBytes mended(CallLogBytes bytes) {
    // Works on its own copy and gives the expected result of encoding a decoded entry. A field
    // spans offset to offset + size inclusive: log time {137, 4} with length 2 keeps 138 and 139
    // and clears 140 and 141, while a full text clears nothing.
    for (const auto& [offset, size] : kLogTextFields) {
        if (bytes[offset] > size) bytes[offset] = static_cast<std::uint8_t>(size);
        for (std::size_t i = offset + 1 + bytes[offset]; i <= offset + size; ++i)
            bytes[i] = 0;
    }
    return bytes;
}

TEST(RecordDamage, RandomBytesDecodeSafelyAndReencodeMended) {
    // The fixed seed gives the same bytes on every run, so the round number in a failure message
    // is enough to find the case again.
    SeededRandom random(20240102);
    for (int round = 0; round < 4000; ++round) {
        CallLogBytes bytes{};
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(random.random(256));
        if (round % 2 == 0) {
            // Half of the rounds with plausible length bytes, so the tails get exercised.
            for (const auto& [offset, size] : kLogTextFields) {
                // Draws 0 to size + 1, so the single overlong value still turns up. A plain random
                // byte exceeds 9 in 246 of 256 cases and would nearly always be clamped.
                bytes[offset] =
                    static_cast<std::uint8_t>(random.random(static_cast<int>(size) + 2));
            }
        }
        const CallLogEntry entry = decode_call_log(bytes);
        ASSERT_EQ(encode_call_log(entry), mended(bytes)) << "round " << round;
        // The first pass settles the damage: decoding the mended bytes yields the same entry, so
        // further loading and saving changes nothing more.
        ASSERT_EQ(decode_call_log(encode_call_log(entry)), entry);

        // The call is the first part of the log entry and the position starts 40 bytes in, so the
        // smaller decoders can run on views of the same buffer without copying. They have to agree
        // with the nested parts, damaged lengths included.
        const std::span<const std::uint8_t, kEtherRecordSize> call{bytes.data(), kEtherRecordSize};
        ASSERT_EQ(decode_ether(call), entry.call);
        const std::span<const std::uint8_t, kPositionRecordSize> position{bytes.data() + 40,
                                                                          kPositionRecordSize};
        ASSERT_EQ(decode_position(position), entry.call.position);
    }
}

struct CallTypeNameCase {
    int callType;
    int acknowledgement;
    const char* name;
};

class CallTypeNameTest : public ::testing::TestWithParam<CallTypeNameCase> {};

TEST_P(CallTypeNameTest, HeadlineUnderTransmitting) {
    EtherRecord call;
    call.callType = static_cast<std::uint8_t>(GetParam().callType);
    call.acknowledgement = static_cast<std::uint8_t>(GetParam().acknowledgement);
    EXPECT_EQ(call_type_name(call), GetParam().name);
}

// Only type 2 has a second name for its acknowledgement. Types 1, 3 and 4 lose their headline once
// acknowledged, 7 and 8 keep theirs, and codes without a headline, such as 5 and 9, give an empty
// text.
INSTANTIATE_TEST_SUITE_P(
    AllTypes, CallTypeNameTest,
    ::testing::Values(CallTypeNameCase{1, 0, "DISTRESS ALERT"}, CallTypeNameCase{1, 1, ""},
                      CallTypeNameCase{2, 0, "INDIVIDUAL CALL"},
                      CallTypeNameCase{2, 1, "INDIVIDUAL ACK"},
                      CallTypeNameCase{3, 0, "GROUP CALL"}, CallTypeNameCase{3, 1, ""},
                      CallTypeNameCase{4, 0, "ALL SHIPS CALL"}, CallTypeNameCase{4, 1, ""},
                      CallTypeNameCase{5, 0, ""}, CallTypeNameCase{5, 1, ""},
                      CallTypeNameCase{6, 0, ""}, CallTypeNameCase{7, 0, "DISTRESS RELAY"},
                      CallTypeNameCase{7, 1, "DISTRESS RELAY"}, CallTypeNameCase{8, 0, "TEST CALL"},
                      CallTypeNameCase{8, 1, "TEST CALL"}, CallTypeNameCase{0, 0, ""},
                      CallTypeNameCase{9, 0, ""}, CallTypeNameCase{255, 1, ""}));

// The index in each list is the code, so inserting a name shifts the codes behind it. The two call
// type lists differ at code 2 alone, and only the comply list gives code 0 a text, "unable".
TEST(CodeTables, EveryNameOfEveryTable) {
    const std::vector<std::string> plain = {"",      "Distress",       "Individual",
                                            "Group", "All Ships",      "Position request",
                                            "Area",  "Distress relay", "Test"};
    const std::vector<std::string> reception = {"",      "Distress",       "INDIVIDUAL CALL",
                                                "Group", "All Ships",      "Position request",
                                                "Area",  "Distress relay", "Test"};
    const std::vector<std::string> category = {"", "Routine", "Safety", "Urgency", "Distress"};
    const std::vector<std::string> comply = {"unable", "able"};
    const std::vector<std::string> reason = {"",
                                             "No reason given",
                                             "Congestion",
                                             "Busy",
                                             "Queue indication",
                                             "Station barred",
                                             "No operator",
                                             "Operator unavailable",
                                             "Equipment disable",
                                             "Channel unable",
                                             "Mode unable"};
    const std::vector<std::string> nature = {
        "",          "Undesignated",  "Fire,Explosion", "Flooding", "Collision",
        "Grounding", "Capsizing",     "Sinking",        "Adrift",   "Abandoning",
        "Piracy",    "Man Overboard", "EPIRB emission"};
    const std::vector<std::pair<std::string (*)(int), const std::vector<std::string>*>> tables = {
        {call_type_plain_name, &plain},  {call_type_reception_name, &reception},
        {call_category_name, &category}, {comply_name, &comply},
        {unable_reason_name, &reason},   {distress_nature_name, &nature}};
    for (std::size_t t = 0; t < tables.size(); ++t) {
        const auto& [lookup, names] = tables[t];
        for (std::size_t code = 0; code < names->size(); ++code) {
            EXPECT_EQ(lookup(static_cast<int>(code)), (*names)[code]) << "table " << t;
        }
        // Codes outside the table give an empty text.
        EXPECT_EQ(lookup(-1), "") << "table " << t;
        // The size is the first code past the end, 5 for the category list, and catches a bound
        // that is off by one; 255 is the largest value a one-byte code field can hold.
        EXPECT_EQ(lookup(static_cast<int>(names->size())), "") << "table " << t;
        EXPECT_EQ(lookup(255), "") << "table " << t;
    }
}

}  // namespace
}  // namespace brelvan
