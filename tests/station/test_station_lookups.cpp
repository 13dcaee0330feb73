/*
 * Checks the station's tables and stored state against values written out here or taken from
 * common/channel_table_rows.h. Channel tests go from number to slot and back, address book tests
 * fill a book, compact and sort it and look names up, and the rest read a fresh Station or log
 * calls into it. Slots, book entries and log entries are counted from 1 in the loops while the
 * arrays start at 0, hence the subtracted 1 in the index expressions.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/channel_table_rows.h"
#include "station/address_book.h"
#include "station/channel_table.h"
#include "station/station.h"
#include "station/text.h"

namespace brelvan {
namespace {

// Channels up to 23 are their own slot, those from 60 lie 31 lower (60 gives 29, 88 gives 57), and
// 108 opens the intership group at 58. Slot 69 belongs to channel 117 but is also the answer for
// numbers without a slot, such as 24, 84 or -3, so 69 alone does not show that a channel exists.
TEST(ChannelTableTest, SlotOfChannel) {
    const std::vector<std::pair<int, int>> cases = {
        {16, 16},  {60, 29}, {117, 69}, {24, 69}, {1, 1},   {23, 23},  {88, 57}, {108, 58},
        {115, 68}, {17, 17}, {84, 69},  {0, 69},  {-3, 69}, {200, 69}, {83, 52},
    };
    for (const auto& [channel, slot] : cases) {
        EXPECT_EQ(slot_of_channel(channel), slot) << "channel " << channel;
    }
}

TEST(ChannelTableTest, EverySelectableSlotIsFoundByItsChannel) {
    std::set<int> numbers;
    int unselectable = 0;
    for (int slot = 1; slot <= kChannelSlots; ++slot) {
        const ChannelSlot& s = channel_slot(slot);
        // Number 0 marks a slot without a selectable channel. It has to be skipped, since
        // slot_of_channel(0) gives 69 and the checks below would fail.
        if (s.number == 0) {
            ++unselectable;
            continue;
        }
        EXPECT_TRUE(numbers.insert(s.number).second) << "channel twice: " << s.number;
        EXPECT_EQ(slot_of_channel(s.number), slot);
        // Both sides are bools: numbers above 100 have to sit behind the ITU slots and nowhere
        // else. Names in the first group are padded to twelve characters, those in the second are
        // empty.
        EXPECT_EQ(s.number > 100, slot > kItuSlots) << "slot " << slot;
        EXPECT_EQ(s.defaultName.size(), slot <= kItuSlots ? 12u : 0u) << "slot " << slot;
    }
    EXPECT_EQ(unselectable, 8);  // slots 24..28 and 53..55
    EXPECT_EQ(channel_slot(0).number, 117);
    EXPECT_EQ(channel_slot(70).number, 117);
}

TEST(ChannelTableTest, EverySlotHoldsItsChannelNameAndFlags) {
    for (const test::ItuSlot& want : test::itu_slots()) {
        SCOPED_TRACE("slot " + std::to_string(want.slot));
        // Slot 0 means the row was never filled in. Going on would compare it with the fallback
        // entry that channel_slot(0) returns, so the test stops here.
        ASSERT_NE(want.slot, 0) << "a slot missing from the rows";
        const ChannelSlot& got = channel_slot(want.slot);
        EXPECT_EQ(got.number, want.channel);
        EXPECT_EQ(got.defaultName, want.name);
        EXPECT_EQ(got.duplexIntDsc, want.duplexIntDsc == 1);
        EXPECT_EQ(got.highPowerIntDsc, want.highPowerIntDsc == 1);
        EXPECT_EQ(got.duplexAtis, want.duplexAtis == 1);
        // Compared as a number, not as a yes or no like the flags above, because it has a third
        // value, 2, seen at slot 16.
        EXPECT_EQ(got.highPowerAtis, want.highPowerAtis);
    }
    for (std::size_t i = 0; i < test::kIntershipChannels.size(); ++i) {
        // The intership channels come straight after the ITU slots in list order, so index 0 is
        // slot kItuSlots + 1. The final sum shows that the two groups leave no slot uncovered.
        const int slot = kItuSlots + 1 + static_cast<int>(i);
        EXPECT_EQ(channel_slot(slot).number, test::kIntershipChannels[i]) << "slot " << slot;
        EXPECT_EQ(channel_slot(slot).defaultName, "") << "slot " << slot;
    }
    EXPECT_EQ(kItuSlots + static_cast<int>(test::kIntershipChannels.size()), kChannelSlots);
}

TEST(ChannelTableTest, FlagsOfTheSpecialChannels) {
    EXPECT_EQ(channel_slot(16).highPowerAtis, 2);  // channel 16: never "25W" in ATIS
    EXPECT_EQ(channel_slot(16).defaultName, "CALLING     ");
    EXPECT_FALSE(channel_slot(15).highPowerIntDsc);
    EXPECT_FALSE(channel_slot(17).highPowerIntDsc);
    EXPECT_TRUE(channel_slot(46).duplexIntDsc);  // channel 77: duplex only in INT/DSC
    EXPECT_FALSE(channel_slot(46).duplexAtis);
    EXPECT_EQ(channel_slot(44).defaultName, std::string(12, ' '));
    EXPECT_EQ(channel_slot(39).defaultName, "DSC         ");
    EXPECT_EQ(channel_slot(9).highPowerAtis, 1);
    EXPECT_EQ(channel_slot(6).highPowerAtis, 0);
}

// The refused cases lie in two gaps, 24 to 28 and 84 to 86, with the neighbours 23, 29, 83 and 87
// allowed. A true result does not mean that the channel exists, as 0 and 124 pass as well.
TEST(ChannelTableTest, DscChannelAllowed) {
    const std::vector<std::pair<int, bool>> cases = {
        {23, true},  {24, false}, {26, false}, {28, false}, {29, true}, {83, true},
        {84, false}, {86, false}, {87, true},  {16, true},  {0, true},  {124, true},
    };
    for (const auto& [channel, allowed] : cases) {
        EXPECT_EQ(dsc_channel_allowed(channel), allowed) << "channel " << channel;
    }
}

TEST(StationLookupTest, ChannelText) {
    EXPECT_EQ(channel_text(0), "No information");
    EXPECT_EQ(channel_text(6), "06");
    EXPECT_EQ(channel_text(72), "72");
    EXPECT_EQ(channel_text(117), "17");
}

// Blanks around the number are ignored before its length is judged, so nine blanks fail although
// the length fits. One leading zero marks a group and is refused, while two leading zeros, as
// coast stations have, are accepted.
TEST(StationLookupTest, IsIndividualMmsi) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {" 211234567 ", true}, {"011234567", false}, {"001234567", true},  {"21123456", false},
        {"2112345678", false}, {"", false},          {"         ", false}, {"211234567", true},
    };
    for (const auto& [text, individual] : cases) {
        EXPECT_EQ(is_individual_mmsi(text), individual) << '"' << text << '"';
    }
}

// gtest builds a new fixture for each TEST_F, so every test starts with a book of default entries.
// expect_empty_from makes sure that moved entries leave no copy behind.
class AddressBookTest : public ::testing::Test {
  protected:
    // Entry n (1-based) of the book.
    AddressEntry& entry(int n) { return book[static_cast<std::size_t>(n - 1)]; }
    void expect_empty_from(int first) {
        for (int n = first; n <= kAddressEntries; ++n) {
            EXPECT_EQ(entry(n), AddressEntry{}) << "entry " << n;
        }
    }
    AddressBook book{};
};

TEST_F(AddressBookTest, UsedEntriesMoveToTheFrontSortedByName) {
    entry(3) = {"211000003", "Zeta"};
    entry(7) = {"211000007", "Alpha"};
    compact_and_sort(book);
    EXPECT_EQ(entry(1), (AddressEntry{"211000007", "Alpha"}));
    EXPECT_EQ(entry(2), (AddressEntry{"211000003", "Zeta"}));
    expect_empty_from(3);
}

// An entry counts as used by its MMSI, not its name. Entry 1 is therefore free, and Bravo moving
// forward replaces the orphaned name completely.
TEST_F(AddressBookTest, NameWithoutMmsiIsOverwrittenByTheNextEntry) {
    entry(1) = {"", "Orphan"};
    entry(2) = {"211000002", "Bravo"};
    compact_and_sort(book);
    EXPECT_EQ(entry(1), (AddressEntry{"211000002", "Bravo"}));
    expect_empty_from(2);
}

// Here no used entry has to move into position 5, so the orphan stays where it is, neither cleared
// nor sorted to the front although Alpha comes before Zulu.
TEST_F(AddressBookTest, NameWithoutMmsiNeverTakesTheFrontFromAUsedEntry) {
    entry(1) = {"211000001", "Zulu"};
    entry(5) = {"", "Alpha"};
    compact_and_sort(book);
    EXPECT_EQ(entry(1), (AddressEntry{"211000001", "Zulu"}));
    EXPECT_EQ(entry(5), (AddressEntry{"", "Alpha"}));
}

TEST_F(AddressBookTest, NamesCompareByteWise) {
    // Bytes have to compare as unsigned: as a signed char, C4 would be negative and sort first.
    // Capitals come before small letters, and Ann before Anna because it is a prefix.
    entry(1) = {"211000001", "\xC4gir"};  // cp1252 A-umlaut sorts after ASCII
    entry(2) = {"211000002", "Zulu"};
    entry(3) = {"211000003", "Anna"};
    entry(4) = {"211000004", "Ann"};
    entry(5) = {"211000005", "ann"};
    compact_and_sort(book);
    const std::vector<std::string> expected = {"Ann", "Anna", "Zulu", "ann", "\xC4gir"};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(book[i].name, expected[i]) << "entry " << i + 1;
    }
    EXPECT_EQ(entry(4).mmsi, "211000005");  // the MMSI moves with its name
    expect_empty_from(6);
}

// By bytes a name of blanks would come first, as a blank is below K, so unnamed entries need a
// rule of their own: they close up behind the named ones and keep their MMSI and blanks.
TEST_F(AddressBookTest, UnnamedEntriesAreNotBroughtForward) {
    entry(2) = {"211000002", "Mike"};
    entry(4) = {"211000004", "   "};
    entry(6) = {"211000006", "Kilo"};
    compact_and_sort(book);
    EXPECT_EQ(entry(1).name, "Kilo");
    EXPECT_EQ(entry(2).name, "Mike");
    EXPECT_EQ(entry(3), (AddressEntry{"211000004", "   "}));
    expect_empty_from(4);
}

// Entry n gets name number kAddressEntries - n, so the last entry holds N00 and has to travel to
// the front. After the sort entry n comes from position kAddressEntries - n + 1, which its MMSI
// reveals. Two-digit padding makes byte order equal number order.
TEST_F(AddressBookTest, FullBookInReverseOrderEndsSorted) {
    for (int n = 1; n <= kAddressEntries; ++n) {
        entry(n) = {"2110000" + zero_pad(n, 2), "N" + zero_pad(kAddressEntries - n, 2)};
    }
    compact_and_sort(book);
    for (int n = 1; n <= kAddressEntries; ++n) {
        EXPECT_EQ(entry(n).name, "N" + zero_pad(n - 1, 2));
        EXPECT_EQ(entry(n).mmsi, "2110000" + zero_pad(kAddressEntries - n + 1, 2));
    }
}

// The first entry with exactly this MMSI decides, so Bravo wins over Second Bravo. No blanks are
// trimmed, unlike in is_individual_mmsi, and an unknown number comes back as it was passed in.
TEST_F(AddressBookTest, NameOrMmsiMatchesExactly) {
    entry(1) = {"211000001", "Alpha"};
    entry(2) = {"211000002", "Bravo"};
    entry(3) = {"211000002", "Second Bravo"};
    entry(4) = {"", "Orphan"};
    EXPECT_EQ(name_or_mmsi(book, "211000002"), "Bravo");
    EXPECT_EQ(name_or_mmsi(book, "211000009"), "211000009");
    EXPECT_EQ(name_or_mmsi(book, " 211000001"), " 211000001");
    EXPECT_EQ(name_or_mmsi(book, ""), "");  // an unused entry is never a match
}

// 211000001 is in both books under different names, so the answer reveals which book was searched.
// Sorting brings Late from index 4 ahead of Ship.
TEST(StationTest, LookupsUseTheirOwnBook) {
    Station station;
    station.settings.individualBook[0] = {"211000001", "Ship"};
    station.settings.groupBook[0] = {"021100000", "Fleet"};
    station.settings.groupBook[1] = {"211000001", "Not a group"};
    station.settings.individualBook[4] = {"211000005", "Late"};
    EXPECT_EQ(individual_name_or_mmsi(station, "211000001"), "Ship");
    EXPECT_EQ(individual_name_or_mmsi(station, "021100000"), "021100000");
    EXPECT_EQ(group_name_or_mmsi(station, "021100000"), "Fleet");
    compact_and_sort(station);
    EXPECT_EQ(station.settings.individualBook[0].name, "Late");
    EXPECT_EQ(station.settings.groupBook[0].name, "Fleet");
    EXPECT_EQ(station.settings.groupBook[1].name, "Not a group");
}

TEST(StationTest, Defaults) {
    const Station station;
    const StationSettings& s = station.settings;
    EXPECT_EQ(s.controllerVersion, 6);
    EXPECT_EQ(s.channelGroup, GROUP_DSC);
    EXPECT_EQ(s.callChannelSlot[GROUP_INT], 16);
    EXPECT_EQ(s.callChannelSlot[GROUP_ATIS], 10);
    for (int slot = 1; slot <= kItuSlots; ++slot) {
        const auto i = static_cast<std::size_t>(slot - 1);
        EXPECT_TRUE(s.favourite[i]) << "slot " << slot;
        EXPECT_EQ(s.channelName[i], channel_slot(slot).defaultName) << "slot " << slot;
    }
    for (const AddressEntry& e : s.individualBook)
        EXPECT_EQ(e, AddressEntry{});
    EXPECT_EQ(station.atisId, "9211020726");
    EXPECT_EQ(station.callTimeText, "----");
    EXPECT_TRUE(station.acceptAllShips);
    EXPECT_EQ(station.ownPosition.hour, -1);
}

// Every field of the data model before the configuration file is read.
TEST(StationTest, EveryFieldStartsAtItsDefault) {
    const Station station;
    const StationSettings& s = station.settings;
    const std::pair<const char*, std::pair<int, int>> values[] = {
        {"controllerVersion", {s.controllerVersion, 6}},
        {"channelGroup", {s.channelGroup, 1}},
        {"callChannelSlot INT", {s.callChannelSlot[0], 16}},
        {"callChannelSlot DSC", {s.callChannelSlot[1], 16}},
        {"callChannelSlot ATIS", {s.callChannelSlot[2], 10}},
        {"lastChannelSlot", {s.lastChannelSlot, 10}},
        {"callChannelNumber", {s.callChannelNumber, 6}},
        {"volume", {s.volume, 10}},
        {"squelch", {s.squelch, 5}},
        {"backlight", {s.backlight, 7}},
        {"displayContrast", {s.displayContrast, 2}},
        {"utcOffset", {s.utcOffset, 0}},
        {"utcDifference", {s.utcDifference, -1}},
        {"noiseCancelRx", {s.noiseCancelRx, 0}},
        {"noiseCancelTx", {s.noiseCancelTx, 0}},
        {"rxSpeakerVolume", {s.rxSpeakerVolume, 10}},
        {"gpsPresent", {s.gpsPresent, 0}},
        {"keyBeep", {s.keyBeep, 1}},
        {"otherBeeps", {s.otherBeeps, 1}},
        {"highPower", {s.highPower, 1}},
        {"ch16HighPower", {s.ch16HighPower, 1}},
        {"intDsc", {s.intDsc, 0}},
        {"watchOn", {s.watchOn, 0}},
        {"watchMode", {s.watchMode, 0}},
        {"displayColour", {s.displayColour, 0}},
        {"extrasVisible", {s.extrasVisible, 0}},
        {"own position hour", {station.ownPosition.hour, -1}},
        {"own position minute", {station.ownPosition.minute, 0}},
        {"own position latitude", {station.ownPosition.latitude, -1}},
        {"own position latitude fraction", {station.ownPosition.latitudeFraction, 0}},
        {"own position longitude", {station.ownPosition.longitude, -1}},
        {"own position longitude fraction", {station.ownPosition.longitudeFraction, 0}},
        {"callPending", {station.callPending, 0}},
        {"acceptAllShips", {station.acceptAllShips, 1}},
    };
    for (const auto& [name, value] : values) {
        EXPECT_EQ(value.first, value.second) << name;
    }
    const std::pair<const char*, std::pair<std::string, std::string>> texts[] = {
        {"atisId", {station.atisId, "9211020726"}},
        {"own position time stamp", {station.ownPosition.timeStamp, "190101010000"}},
        {"own position latitude hemisphere", {station.ownPosition.latitudeHemisphere, "N"}},
        {"own position longitude hemisphere", {station.ownPosition.longitudeHemisphere, "E"}},
        {"call time text", {station.callTimeText, "----"}},
    };
    for (const auto& [name, value] : texts) {
        EXPECT_EQ(value.first, value.second) << name;
    }
    // The names are checked against the rows here, not against channel_slot as in Defaults, so a
    // wrong name in the table itself would show.
    for (const test::ItuSlot& slot : test::itu_slots()) {
        const auto i = static_cast<std::size_t>(slot.slot - 1);
        EXPECT_TRUE(s.favourite[i]) << "slot " << slot.slot;
        EXPECT_EQ(s.channelName[i], slot.name) << "slot " << slot.slot;
    }
    EXPECT_EQ(s.individualBook, AddressBook{});
    EXPECT_EQ(s.groupBook, AddressBook{});
}

TEST(StationTest, ConfigurationFileIsNamedAfterTheInstance) {
    Station station;
    station.dataFolder = join_path("data", "Brelvan-Sim");
    station.instanceNumber = "2";
    EXPECT_EQ(station.configuration_file(), join_path(station.dataFolder, "Kolvra_2.ini"));
}

TEST(CallLogTest, EmptyLogsAreUnusedAndReceivedOnesRead) {
    const Station station;
    for (const CallLog* log : {&station.distressRxLog, &station.otherRxLog, &station.txLog}) {
        for (const CallLogEntry& e : *log) {
            EXPECT_FALSE(e.is_used());
            EXPECT_TRUE(e.call.destination.empty());
        }
    }
    // Received logs start out marked as read, which keeps their empty entries apart from newly
    // logged calls, whose read is 0. The log of sent calls starts at 0.
    EXPECT_EQ(station.distressRxLog[49].read, 1);
    EXPECT_EQ(station.otherRxLog[0].read, 1);
    EXPECT_EQ(station.txLog[0].read, 0);
}

TEST(CallLogTest, EmptyEntriesAreZeroBytesApartFromTheReadByte) {
    for (const bool received : {true, false}) {
        // These entries are not the same as CallLogEntry{}, whose position starts with hour and
        // latitude at -1 and so encodes FF bytes. Here even those fields are zero, and offset 136,
        // the read byte, is the one exception in a received log.
        for (const CallLogEntry& e : empty_call_log(received)) {
            const CallLogBytes bytes = encode_call_log(e);
            for (std::size_t offset = 0; offset < bytes.size(); ++offset) {
                const int expected = offset == 136 && received ? 1 : 0;
                ASSERT_EQ(bytes[offset], expected) << "offset " << offset;
            }
        }
    }
}

TEST(CallLogTest, InsertPutsTheNewestFirstAndDropsTheOldest) {
    CallLog log = empty_call_log(true);
    for (int n = 1; n <= kLogEntries; ++n) {
        CallLogEntry e;
        e.call.sender = std::to_string(n);  // entry n holds sender n
        log[static_cast<std::size_t>(n - 1)] = e;
    }
    CallLogEntry newest;
    newest.call.sender = "new";
    newest.read = 0;
    insert_log_entry(log, newest);
    EXPECT_EQ(log[0], newest);
    // The old entries have moved down by one, so entry n now holds sender n - 1, and the sender
    // numbered kLogEntries has dropped off the end.
    for (int n = 2; n <= kLogEntries; ++n) {
        EXPECT_EQ(log[static_cast<std::size_t>(n - 1)].call.sender, std::to_string(n - 1));
    }
}

TEST(CallLogTest, AReceivedCallIsLoggedUnreadInItsLogWithTheTimeOfDay) {
    struct Case {
        int callType;
        int ownHour;
        bool distressLog;
        const char* time;
    };
    const Case cases[] = {
        {1, 7, true, "0705"},    // a distress alert
        {7, 7, false, "0705"},   // a relay goes with the other calls
        {2, -1, false, "----"},  // no own time
    };
    for (const Case& c : cases) {
        Station station;
        station.ownPosition.hour = c.ownHour;
        station.ownPosition.minute = 5;
        station.incomingCall.sender = "244556670";
        station.incomingCall.callType = static_cast<std::uint8_t>(c.callType);
        // The second argument is stored unchanged as receptionTime, while the logged time text
        // comes from the own position: hour 7 and minute 5 give 0705, and hour -1 gives dashes
        // even with minute 5.
        log_incoming_call(station, 45'000.25);
        EXPECT_EQ(station.receptionTime, 45'000.25);
        EXPECT_EQ(station.callTimeText, c.time);
        const CallLog& log = c.distressLog ? station.distressRxLog : station.otherRxLog;
        const CallLog& other = c.distressLog ? station.otherRxLog : station.distressRxLog;
        EXPECT_EQ(log[0].call, station.incomingCall) << c.callType;
        EXPECT_EQ(log[0].read, 0);
        EXPECT_EQ(log[0].time, c.time);
        EXPECT_FALSE(other[0].is_used()) << c.callType;
    }
}

TEST(GlyphTableTest, BothTablesMapTwentyNineSymbols) {
    // The same index stands for the same symbol in both tables, so length and order have to match:
    // index 20 is t in one and D in the other. The blanks must stay, as they keep later symbols in
    // place.
    const std::string wingdings = wingdings_glyph_table();
    ASSERT_EQ(wingdings.size(), 29u);
    EXPECT_EQ(wingdings.substr(0, 1), "*");
    EXPECT_EQ(wingdings.substr(1, 9), std::string(9, ' '));
    EXPECT_EQ(static_cast<unsigned char>(wingdings[10]), 234);
    EXPECT_EQ(wingdings.substr(11, 9), std::string(9, ' '));
    EXPECT_EQ(wingdings.substr(20), "tu\xA1\xA2pq   ");
    EXPECT_EQ(own_font_glyph_table(), "A         B         DCFEHG   ");
    EXPECT_EQ(own_font_glyph_table().size(), 29u);
    EXPECT_EQ(own_font_glyph_table().find('D'), 20u);
    EXPECT_EQ(Station{}.glyphTable, wingdings);
}

}  // namespace
}  // namespace brelvan
