/*
 * Tests how the station's settings, own number, last position and window places pass between an
 * INI file and memory. Writing is split between closing, the settings dialog and the extras
 * switch, and reading between program start and activation, so the tests check which function
 * handles which key as well as the values. Reading changes a station in place: in general a
 * missing key leaves its field alone, a number that cannot be used gives way to the default, and a
 * text that is too long is cut. Address books, favourites and channel names are different, as the
 * start resets them before it reads. Small helpers name the settings that differ and list a file's
 * keys in order.
 */
#include "station/config_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "station/random.h"

namespace brelvan {
namespace {

namespace fs = std::filesystem;

// The names of the settings that differ.
std::vector<std::string> differences(const StationSettings& a, const StationSettings& b) {
    // Names are returned instead of a plain yes or no, so that a failed comparison with an empty
    // list prints the fields concerned. A setting that is missing from the list below is not
    // compared, and its loss would go unnoticed.
    std::vector<std::string> names;
// #field turns the member's name into the text that is reported. The test is a negated ==, so a
// member type needs no != of its own.
#define BRELVAN_COMPARE(field) \
    if (!(a.field == b.field)) names.push_back(#field)
    BRELVAN_COMPARE(controllerVersion);
    BRELVAN_COMPARE(channelGroup);
    BRELVAN_COMPARE(callChannelSlot);
    BRELVAN_COMPARE(lastChannelSlot);
    BRELVAN_COMPARE(callChannelNumber);
    BRELVAN_COMPARE(volume);
    BRELVAN_COMPARE(squelch);
    BRELVAN_COMPARE(backlight);
    BRELVAN_COMPARE(displayContrast);
    BRELVAN_COMPARE(utcOffset);
    BRELVAN_COMPARE(utcDifference);
    BRELVAN_COMPARE(noiseCancelRx);
    BRELVAN_COMPARE(noiseCancelTx);
    BRELVAN_COMPARE(rxSpeakerVolume);
    BRELVAN_COMPARE(gpsPresent);
    BRELVAN_COMPARE(keyBeep);
    BRELVAN_COMPARE(otherBeeps);
    BRELVAN_COMPARE(highPower);
    BRELVAN_COMPARE(ch16HighPower);
    BRELVAN_COMPARE(intDsc);
    BRELVAN_COMPARE(watchOn);
    BRELVAN_COMPARE(watchMode);
    BRELVAN_COMPARE(displayColour);
    BRELVAN_COMPARE(favourite);
    BRELVAN_COMPARE(channelName);
    BRELVAN_COMPARE(individualBook);
    BRELVAN_COMPARE(groupBook);
    BRELVAN_COMPARE(extrasVisible);
#undef BRELVAN_COMPARE
    return names;
}

void read_all(const IniFile& file, Station& station) {
    // The start comes before the activation, as in the program. Tests that use this helper need
    // not know which of the two reads a key.
    read_start_config(file, station);
    read_activation_config(file, station);
}

IniFile with_key(const std::string& key, const std::string& value) {
    // The value goes in through set, without any file text being parsed.
    IniFile file;
    file.set(kControllerSection, key, value);
    return file;
}

// The keys of each section in the order they stand in the file.
std::vector<std::pair<std::string, std::string>> keys_in_order(const IniFile& file) {
    std::vector<std::pair<std::string, std::string>> keys;
    const std::string text = file.text();
    std::string section;
    std::size_t start = 0;
    while (start < text.size()) {
        // Relies on every line, the last one included, ending in CR LF. Without that find returns
        // npos, end + 2 wraps round to 1, and the scan begins again near the start.
        const std::size_t end = text.find("\r\n", start);
        const std::string line = text.substr(start, end - start);
        start = end + 2;
        if (line.starts_with("[")) {
            // Takes off both brackets: "[CONTROLLER]" has 12 characters, of which the 10 from
            // index 1 on are kept.
            section = line.substr(1, line.size() - 2);
        } else if (const auto equals = line.find('='); equals != std::string::npos) {
            // Cut at the first equals sign, so one inside the value does no harm. Lines without
            // any, such as blank ones, are passed over.
            keys.emplace_back(section, line.substr(0, equals));
        }
    }
    return keys;
}

TEST(ConfigFile, FirstStartWithoutFileKeepsEveryDefault) {
    Station station;
    station.ownMmsi = "211999888";  // the random MMSI drawn at activation
    read_all(IniFile{}, station);
    // Reading an empty file must equal not reading at all, including the books, favourites and
    // names that the start resets.
    EXPECT_EQ(differences(station.settings, StationSettings{}), std::vector<std::string>{});
    EXPECT_EQ(station.ownMmsi, "211999888");
    EXPECT_EQ(station.exchangeDirectory, "");
    EXPECT_EQ(station.ownPosition, PositionRecord{});
    // Given as numbers, because the comparison with StationSettings{} above would follow a changed
    // default without failing.
    EXPECT_EQ(station.settings.callChannelSlot[GROUP_INT], 16);
    EXPECT_EQ(station.settings.callChannelSlot[GROUP_ATIS], 10);
}

TEST(ConfigFile, CloseWritesEveryCloseKeyOnceInItsOrder) {
    // Built in the order in which closing writes the keys, with the section beside each key.
    std::vector<std::pair<std::string, std::string>> expected;
    auto controller = [&](const std::string& key) { expected.emplace_back("CONTROLLER", key); };
    auto window = [&](const std::string& prefix) {
        // The case of the letters counts here, since keys_in_order returns the names as they stand
        // in the file: "_left" is lower case among upper-case neighbours.
        for (const char* suffix : {"_TOP", "_left", "_HEIGHT", "_WIDTH"}) {
            expected.emplace_back("WINDOWS", prefix + suffix);
        }
    };
    // The two books are interleaved by number: ADRMMSI1, ADRNAME1, GRPMMSI1, GRPNAME1, then
    // ADRMMSI2. With 70 entries that makes 280 keys, and empty entries are written too.
    for (int n = 1; n <= 70; ++n) {
        for (const char* stem : {"ADRMMSI", "ADRNAME", "GRPMMSI", "GRPNAME"}) {
            controller(stem + std::to_string(n));
        }
    }
    // These spellings are the file format. A key spelled differently, even just "NOICE", would no
    // longer find the values already stored in users' files.
    for (const char* key :
         {"SQL", "BACKLIGHT", "DISPLAYCONTRAST", "UTCOFFSET", "NOICECANCELRX", "NOICECANCELTX",
          "VOL", "RXSPVOL", "Version", "GPS", "CHANGROUP", "LMC", "25W", "CHANNEL", "MMSI"}) {
        controller(key);
    }
    // Window keys are written between controller keys, which is why the expected list has to be
    // sorted by section further down.
    window("MAIN");
    window("CONTROLLER");
    controller("WATCH");
    controller("DUALTRI");
    window("TEXT");
    // One pair for each of the 57 channel slots, counted from 1 in the file.
    for (int n = 1; n <= 57; ++n) {
        controller("STERN" + std::to_string(n));
        controller("NAME" + std::to_string(n));
    }
    for (const char* key : {"CALLCH_INT", "CALLCH_DSC", "CALLCH_ATIS"})
        controller(key);

    // Sections hold their keys in write order; put the WINDOWS keys behind the others.
    std::stable_partition(expected.begin(), expected.end(),
                          [](const auto& key) { return key.first == "CONTROLLER"; });

    Station station;
    IniFile file;
    write_close_config(file, station, WindowPlaces{});
    EXPECT_EQ(keys_in_order(file), expected);

    // A second close updates the same lines.
    const std::string first = file.text();
    write_close_config(file, station, WindowPlaces{});
    EXPECT_EQ(file.text(), first);
}

TEST(ConfigFile, EverythingWrittenReadsBackIntoAFreshStation) {
    // The values differ from the defaults wherever a lost key could otherwise pass unseen, such as
    // a volume of 0 against the default 10.
    Station written;
    StationSettings& s = written.settings;
    s.controllerVersion = 2;
    s.channelGroup = GROUP_ATIS;
    // Each group gets a slot of its own, so that mixed-up CALLCH keys show. 57 is the highest slot
    // allowed.
    s.callChannelSlot = {20, 39, 57};
    s.lastChannelSlot = 1;
    s.callChannelNumber = 72;
    s.volume = 0;
    s.squelch = 20;
    s.backlight = 3;
    s.displayContrast = 8;
    s.utcOffset = -530;
    s.utcDifference = -23;
    s.noiseCancelRx = 3;
    s.noiseCancelTx = 1;
    s.rxSpeakerVolume = 17;
    s.gpsPresent = true;
    s.keyBeep = false;
    s.otherBeeps = false;
    s.highPower = false;
    s.watchOn = true;
    s.watchMode = 1;
    s.displayColour = 1;
    // The first and the last favourite, where a shift between keys counted from 1 and indexes
    // counted from 0 would show.
    s.favourite[0] = false;
    s.favourite[56] = false;
    // Outer spaces and the characters =, ; and [ all have to survive the file. The literal is in
    // two parts because the letters "fe" after \xE4 are hex digits too and would be read as part
    // of the escape.
    s.channelName[1] =
        "  H\xE4"
        "fen =;[x]  ";
    // The quotes belong to the name, so the reader must not take them for quoting and strip them.
    s.channelName[2] = "\"quoted\"";
    // A name left empty on purpose must come back empty and not as the channel's default name.
    s.channelName[3] = "";
    s.individualBook[0] = {"211000001", "Alpha \xC4gir"};
    s.individualBook[1] = {"211000002", "Zeta "};  // books are kept sorted by name
    s.groupBook[0] = {"021100000", "Fleet"};
    s.extrasVisible = true;
    written.ownMmsi = "211234567";
    written.exchangeDirectory = "/srv/share/ether/";
    // The values stand for top, left, height and width. A window may lie partly off the screen,
    // hence the negative left edge.
    WindowPlaces places;
    places.main = {1, 655, 627, 593};
    places.controller = {5, 5, 302, 563};
    places.text = {312, -5, 240, 563};

    IniFile file;
    // All three writers are needed for a full file: closing does not write the beeps, UTC, COLOR
    // or the exchange directory, and the extras switch has its own function.
    write_close_config(file, written, places);
    write_dialog_config(file, written);
    write_extras(file, true);

    // The random number keeps test runs that go on at the same time from using the same file.
    const fs::path path = fs::temp_directory_path() /
                          ("brelvan_config_" + std::to_string(std::random_device{}()) + ".ini");
    ASSERT_TRUE(file.save(path));
    IniFile loaded;
    loaded.load(path);
    // Deleted before the checks, as its content is already in memory.
    fs::remove(path);

    Station read;
    // None of the writers above stores this setting, so it is copied to keep it out of the
    // comparison.
    read.settings.ch16HighPower = written.settings.ch16HighPower;
    // Starts with another number, so that equality below proves the stored one was read.
    read.ownMmsi = "999999999";
    read_all(loaded, read);
    EXPECT_EQ(differences(read.settings, written.settings), std::vector<std::string>{});
    EXPECT_EQ(read.ownMmsi, written.ownMmsi);
    EXPECT_EQ(read.exchangeDirectory, written.exchangeDirectory);

    // Window places are not part of the station, so read_all does not fill them and each is read
    // by the name of its window.
    WindowPlaces read_places;
    read_window_place(loaded, "MAIN", read_places.main);
    read_window_place(loaded, "CONTROLLER", read_places.controller);
    read_window_place(loaded, "TEXT", read_places.text);
    for (auto [got, want] : {std::pair{read_places.main, places.main},
                             std::pair{read_places.controller, places.controller},
                             std::pair{read_places.text, places.text}}) {
        // Compared as tuples of references, so WindowPlace needs no == of its own.
        EXPECT_EQ(std::tie(got.top, got.left, got.height, got.width),
                  std::tie(want.top, want.left, want.height, want.width));
    }
}

// Every key of the file: which field it fills and whether it is read at program start or at
// each activation of the controller window.
TEST(ConfigFile, EveryKeyFillsItsFieldAtItsTime) {
    // Tells which of the two readers must fill the field. The other one must leave it alone.
    enum class When { Start, Activation };
    using Field = std::string (*)(const Station&);
    // The field is fetched by a plain function pointer, to which a lambda without captures
    // converts. Each one returns text, so that a single table can hold strings, integers and
    // flags.
    struct Key {
        const char* section;
        const char* key;
        const char* stored;
        When when;
        Field field;
        const char* expected;  // the field once the key is read
    };
    // Flags appear as "0" and "1" because std::to_string turns a bool into an int. Numbers in keys
    // count from 1 and indexes from 0, so STERN7 belongs to favourite[6]. Each stored value has to
    // differ from the default, or its row could not show that the key was read.
    const Key keys[] = {
        {"Computer", "AeterPath", "/srv/ether/", When::Start,
         [](const Station& st) { return st.exchangeDirectory; }, "/srv/ether/"},
        {"CONTROLLER", "ADRMMSI1", "211000001", When::Start,
         [](const Station& st) { return st.settings.individualBook[0].mmsi; }, "211000001"},
        {"CONTROLLER", "ADRNAME1", "Alpha", When::Start,
         [](const Station& st) { return st.settings.individualBook[0].name; }, "Alpha"},
        {"CONTROLLER", "GRPMMSI1", "011000001", When::Start,
         [](const Station& st) { return st.settings.groupBook[0].mmsi; }, "011000001"},
        {"CONTROLLER", "GRPNAME1", "Fleet", When::Start,
         [](const Station& st) { return st.settings.groupBook[0].name; }, "Fleet"},
        {"CONTROLLER", "ADRMMSI70", "211000070", When::Start,  // moved to the front
         [](const Station& st) { return st.settings.individualBook[0].mmsi; }, "211000070"},
        {"CONTROLLER", "GRPNAME70", "Last", When::Start,  // no MMSI: it stays where it is
         [](const Station& st) { return st.settings.groupBook[69].name; }, "Last"},
        {"CONTROLLER", "KEYBEEP", "Nein", When::Start,
         [](const Station& st) { return std::to_string(st.settings.keyBeep); }, "0"},
        {"CONTROLLER", "OTHERBEEP", "Nein", When::Start,
         [](const Station& st) { return std::to_string(st.settings.otherBeeps); }, "0"},
        {"CONTROLLER", "CHANGROUP", "2", When::Start,
         [](const Station& st) { return std::to_string(st.settings.channelGroup); }, "2"},
        {"CONTROLLER", "LMC", "33", When::Start,
         [](const Station& st) { return std::to_string(st.settings.lastChannelSlot); }, "33"},
        {"CONTROLLER", "VOL", "13", When::Start,
         [](const Station& st) { return std::to_string(st.settings.volume); }, "13"},
        {"CONTROLLER", "SQL", "14", When::Start,
         [](const Station& st) { return std::to_string(st.settings.squelch); }, "14"},
        {"CONTROLLER", "BACKLIGHT", "3", When::Start,
         [](const Station& st) { return std::to_string(st.settings.backlight); }, "3"},
        {"CONTROLLER", "DISPLAYCONTRAST", "6", When::Start,
         [](const Station& st) { return std::to_string(st.settings.displayContrast); }, "6"},
        {"CONTROLLER", "UTCOFFSET", "-530", When::Start,
         [](const Station& st) { return std::to_string(st.settings.utcOffset); }, "-530"},
        {"CONTROLLER", "NOICECANCELRX", "2", When::Start,
         [](const Station& st) { return std::to_string(st.settings.noiseCancelRx); }, "2"},
        {"CONTROLLER", "NOICECANCELTX", "3", When::Start,
         [](const Station& st) { return std::to_string(st.settings.noiseCancelTx); }, "3"},
        {"CONTROLLER", "RXSPVOL", "17", When::Start,
         [](const Station& st) { return std::to_string(st.settings.rxSpeakerVolume); }, "17"},
        {"CONTROLLER", "GPS", "Ja", When::Start,
         [](const Station& st) { return std::to_string(st.settings.gpsPresent); }, "1"},
        {"CONTROLLER", "Version", "3", When::Start,
         [](const Station& st) { return std::to_string(st.settings.controllerVersion); }, "3"},
        {"CONTROLLER", "UTC", "4", When::Start,
         [](const Station& st) { return std::to_string(st.settings.utcDifference); }, "4"},
        {"CONTROLLER", "COLOR", "1", When::Start,
         [](const Station& st) { return std::to_string(st.settings.displayColour); }, "1"},
        {"CONTROLLER", "STERN7", "Nein", When::Start,
         [](const Station& st) { return std::to_string(st.settings.favourite[6]); }, "0"},
        {"CONTROLLER", "NAME7", "MY NAME", When::Start,
         [](const Station& st) { return st.settings.channelName[6]; }, "MY NAME"},
        {"CONTROLLER", "STERN1", "Nein", When::Start,
         [](const Station& st) { return std::to_string(st.settings.favourite[0]); }, "0"},
        {"CONTROLLER", "NAME1", "FIRST", When::Start,
         [](const Station& st) { return st.settings.channelName[0]; }, "FIRST"},
        {"CONTROLLER", "STERN57", "Nein", When::Start,
         [](const Station& st) { return std::to_string(st.settings.favourite[56]); }, "0"},
        {"CONTROLLER", "NAME57", "LAST", When::Start,
         [](const Station& st) { return st.settings.channelName[56]; }, "LAST"},
        {"CONTROLLER", "CALLCH_INT", "20", When::Start,
         [](const Station& st) { return std::to_string(st.settings.callChannelSlot[0]); }, "20"},
        {"CONTROLLER", "CALLCH_DSC", "21", When::Start,
         [](const Station& st) { return std::to_string(st.settings.callChannelSlot[1]); }, "21"},
        {"CONTROLLER", "CALLCH_ATIS", "22", When::Start,
         [](const Station& st) { return std::to_string(st.settings.callChannelSlot[2]); }, "22"},
        {"OPTIONS", "EXTRAS", "Ja", When::Start,
         [](const Station& st) { return std::to_string(st.settings.extrasVisible); }, "1"},
        {"CONTROLLER", "25W", "Nein", When::Activation,
         [](const Station& st) { return std::to_string(st.settings.highPower); }, "0"},
        {"CONTROLLER", "CHANNEL", "72", When::Activation,
         [](const Station& st) { return std::to_string(st.settings.callChannelNumber); }, "72"},
        {"CONTROLLER", "LP_EDT", "202405061000", When::Activation,
         [](const Station& st) { return st.ownPosition.timeStamp; }, "202405061000"},
        {"CONTROLLER", "LP_HH", "9", When::Activation,
         [](const Station& st) { return std::to_string(st.ownPosition.hour); }, "9"},
        {"CONTROLLER", "LP_NN", "45", When::Activation,
         [](const Station& st) { return std::to_string(st.ownPosition.minute); }, "45"},
        {"CONTROLLER", "LP_Lat", "5412", When::Activation,
         [](const Station& st) { return std::to_string(st.ownPosition.latitude); }, "5412"},
        {"CONTROLLER", "LP_NS", "S", When::Activation,
         [](const Station& st) { return st.ownPosition.latitudeHemisphere; }, "S"},
        {"CONTROLLER", "LP_LON", "735", When::Activation,
         [](const Station& st) { return std::to_string(st.ownPosition.longitude); }, "735"},
        {"CONTROLLER", "LP_EW", "W", When::Activation,
         [](const Station& st) { return st.ownPosition.longitudeHemisphere; }, "W"},
        {"CONTROLLER", "MMSI", "211999111", When::Activation,
         [](const Station& st) { return st.ownMmsi; }, "211999111"},
        {"CONTROLLER", "INT_DSC", "Ja", When::Activation,
         [](const Station& st) { return std::to_string(st.settings.intDsc); }, "1"},
        {"CONTROLLER", "WATCH", "1", When::Activation,
         [](const Station& st) { return std::to_string(st.settings.watchOn); }, "1"},
        {"CONTROLLER", "DUALTRI", "1", When::Activation,
         [](const Station& st) { return std::to_string(st.settings.watchMode); }, "1"},
    };
    for (const Key& k : keys) {
        SCOPED_TRACE(std::string(k.section) + " " + k.key + "=" + k.stored);
        // Holds just this one key, so no other key can be what changed the field.
        IniFile file;
        file.set(k.section, k.key, k.stored);
        Station station;
        const std::string before = k.field(station);
        // If the two were equal, a key that is never read would pass. The assertion ends the whole
        // test, so the rows after a bad one are not run.
        ASSERT_NE(before, k.expected) << "the stored value must differ from the default";
        read_start_config(file, station);
        EXPECT_EQ(k.field(station), k.when == When::Start ? k.expected : before) << "at start";
        // A second, fresh station, because the first may already hold the value from the start.
        // Both begin with the defaults, so "before" is valid for either.
        Station activated;
        read_activation_config(file, activated);
        EXPECT_EQ(k.field(activated), k.when == When::Activation ? k.expected : before)
            << "at activation";
    }
}

// Integers are written plain, "-" for negatives; yes/no as "Ja" and "Nein".
TEST(ConfigFile, ValuesAreWrittenInTheirFormats) {
    // Fields that are not set here show their defaults in the table: LMC and CALLCH_ATIS 10, COLOR
    // 0, STERN1 and KEYBEEP "Ja".
    Station station;
    station.settings.utcOffset = -530;
    station.settings.squelch = 0;
    station.settings.gpsPresent = true;
    station.settings.highPower = false;
    // Although this is a flag like gpsPresent, it is written as "1" and not as "Ja".
    station.settings.watchOn = true;
    station.settings.utcDifference = -1;
    IniFile file;
    write_close_config(file, station, WindowPlaces{});
    // KEYBEEP, UTC and COLOR come from this call, the other keys in the table from closing.
    write_dialog_config(file, station);
    const std::pair<const char*, const char*> written[] = {
        {"UTCOFFSET", "-530"}, {"SQL", "0"},   {"GPS", "Ja"},         {"25W", "Nein"},
        {"WATCH", "1"},        {"UTC", "-1"},  {"LMC", "10"},         {"STERN1", "Ja"},
        {"KEYBEEP", "Ja"},     {"COLOR", "0"}, {"CALLCH_ATIS", "10"},
    };
    for (const auto& [key, text] : written) {
        // The expected text is wrapped in an optional, so a key that was not written fails the
        // check instead of being read as a text.
        EXPECT_EQ(file.get("CONTROLLER", key), std::optional<std::string>(text)) << key;
    }
}

// One row of the range table: a key, its stored text, the number expected after reading and the
// function that fetches it. The functions below share one signature so that the table can point to
// any of them.
struct StoredInt {
    const char* key;
    const char* stored;
    int expected;
    int (*field)(const Station&);
};

int version(const Station& s) {
    return s.settings.controllerVersion;
}
int group(const Station& s) {
    return s.settings.channelGroup;
}
int colour(const Station& s) {
    return s.settings.displayColour;
}
// The three call channels share one array, with the channel group as the index.
int call_int(const Station& s) {
    return s.settings.callChannelSlot[GROUP_INT];
}
int call_dsc(const Station& s) {
    return s.settings.callChannelSlot[GROUP_DSC];
}
int call_atis(const Station& s) {
    return s.settings.callChannelSlot[GROUP_ATIS];
}
int last_slot(const Station& s) {
    return s.settings.lastChannelSlot;
}
int noise_rx(const Station& s) {
    return s.settings.noiseCancelRx;
}
int noise_tx(const Station& s) {
    return s.settings.noiseCancelTx;
}
int watch_mode(const Station& s) {
    return s.settings.watchMode;
}
// Turns the flag into 0 or 1 to fit the common signature.
int watch_on(const Station& s) {
    return s.settings.watchOn ? 1 : 0;
}
int volume(const Station& s) {
    return s.settings.volume;
}
int squelch(const Station& s) {
    return s.settings.squelch;
}
int utc_offset(const Station& s) {
    return s.settings.utcOffset;
}
int channel(const Station& s) {
    return s.settings.callChannelNumber;
}
int hour(const Station& s) {
    return s.ownPosition.hour;
}
int latitude(const Station& s) {
    return s.ownPosition.latitude;
}

// A number outside its range is replaced by the default and not moved to the nearest limit: LMC=58
// gives 10, not 57. The ranges are 1 to 6 for Version, 0 to 2 for CHANGROUP, 1 to 57 for slots, 0
// to 3 for the noise settings and 0 or 1 for COLOR and DUALTRI.
TEST(ConfigFile, StoredIntegersAreParsedAndKeptInRange) {
    // Rows on both sides of a limit, such as LMC with 0, 1, 57 and 58, catch a bound that is off
    // by one. VOL has no range here, so -3 is kept. Blanks around a number are allowed, but
    // 99999999999 does not fit an int and counts as no number, so the squelch stays at 5.
    const StoredInt cases[] = {
        {"Version", "9", 6, version},
        {"Version", "0", 6, version},
        {"Version", "-2", 6, version},
        {"Version", "3", 3, version},
        {"Version", "1", 1, version},
        {"Version", "6", 6, version},
        {"Version", "7", 6, version},
        {"CHANGROUP", "-1", 1, group},
        {"CHANGROUP", "3", 1, group},
        {"CHANGROUP", "7", 1, group},
        {"CHANGROUP", "0", 0, group},
        {"CHANGROUP", "2", 2, group},
        {"COLOR", "1", 1, colour},
        {"COLOR", "2", 0, colour},
        {"COLOR", "-1", 0, colour},
        {"CALLCH_INT", "20", 20, call_int},
        {"CALLCH_INT", "0", 16, call_int},
        {"CALLCH_INT", "58", 16, call_int},
        {"CALLCH_ATIS", "57", 57, call_atis},
        {"CALLCH_ATIS", "-4", 10, call_atis},
        {"LMC", "99", 10, last_slot},
        {"LMC", "1", 1, last_slot},
        {"LMC", "57", 57, last_slot},
        {"LMC", "58", 10, last_slot},
        {"LMC", "0", 10, last_slot},
        {"CALLCH_ATIS", "1", 1, call_atis},
        {"NOICECANCELRX", "4", 0, noise_rx},
        {"NOICECANCELRX", "3", 3, noise_rx},
        {"NOICECANCELTX", "-1", 0, noise_tx},
        {"NOICECANCELRX", "-1", 0, noise_rx},
        {"DUALTRI", "-1", 0, watch_mode},
        {"DUALTRI", "2", 0, watch_mode},
        {"DUALTRI", "1", 1, watch_mode},
        {"WATCH", "1", 1, watch_on},
        {"WATCH", "0", 0, watch_on},
        // Text that is no whole number keeps the default, for every integer key: a damaged
        // channel group must not silently select INT.
        {"VOL", "12a", 10, volume},
        {"CHANGROUP", "0x", 1, group},
        {"CHANGROUP", "1a", 1, group},
        {"Version", "4,5", 6, version},
        {"CALLCH_DSC", "2 4", 16, call_dsc},
        {"UTCOFFSET", "+-30", 0, utc_offset},
        {"VOL", " 12 ", 12, volume},
        {"VOL", "-3", -3, volume},
        {"SQL", "99999999999", 5, squelch},
        {"SQL", "", 5, squelch},
        {"UTCOFFSET", "-530", -530, utc_offset},
        {"CHANNEL", "16", 16, channel},
        {"LP_HH", "x", -1, hour},
        {"LP_Lat", "54.12", -1, latitude},
    };
    for (const StoredInt& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
        // A new station for each row, so the expected fallback is the default and not what an
        // earlier row left behind.
        Station station;
        read_all(with_key(c.key, c.stored), station);
        EXPECT_EQ(c.field(station), c.expected);
    }
}

TEST(ConfigFile, YesNoIsTrueExactlyForJOrY) {
    // The first letter decides, in either case: "Ja", "j" and "Y" mean yes. "1" and "true" mean
    // no, and so does a key that is present but empty.
    const std::pair<const char*, bool> cases[] = {
        {"yes", true}, {"Ja", true},    {"j", true},   {"Y", true},  {"1", false},
        {"", false},   {"Nein", false}, {"no", false}, {"N", false}, {"true", false},
    };
    for (const auto& [stored, expected] : cases) {
        SCOPED_TRACE(stored);
        const IniFile file = with_key("GPS", stored);
        // Tried with both earlier values, which shows that a key that is present decides by
        // itself. The lower-case names show that section and key are found in any case.
        for (const bool field : {false, true}) {
            EXPECT_EQ(read_yesno(file, "controller", "gps", field), expected);
        }
    }
    for (const bool field : {false, true}) {
        // Without the key the value passed in comes back, so the caller's field keeps its state.
        EXPECT_EQ(read_yesno(IniFile{}, "CONTROLLER", "GPS", field), field);
    }
    IniFile file;
    write_yesno(file, "CONTROLLER", "A", true);
    write_yesno(file, "CONTROLLER", "B", false);
    EXPECT_EQ(file.get("CONTROLLER", "A"), "Ja");
    EXPECT_EQ(file.get("CONTROLLER", "B"), "Nein");
}

TEST(ConfigFile, TextsAreCutToTheirFields) {
    IniFile file;
    // Thirteen digits, of which the first nine are kept. The section is in lower case here and in
    // upper case below, and both must lead to the same section.
    file.set("controller", "ADRMMSI1", "2110000019999");
    file.set("CONTROLLER", "ADRNAME1", "A name far longer than fifteen");
    file.set("CONTROLLER", "NAME1", std::string(300, 'n'));
    file.set("CONTROLLER", "MMSI", std::string(300, '7'));
    file.set("CONTROLLER", "LP_NS", "South");
    // Sixteen digits: the stamp keeps twelve, from the year down to the minute, and drops "4599".
    file.set("CONTROLLER", "LP_EDT", "2024061112304599");
    Station station;
    read_all(file, station);
    EXPECT_EQ(station.settings.individualBook[0].mmsi, "211000001");
    // Fifteen characters, blanks included. The cut goes by length alone and may fall inside a
    // word.
    EXPECT_EQ(station.settings.individualBook[0].name, "A name far long");
    EXPECT_EQ(station.settings.channelName[0], std::string(255, 'n'));
    EXPECT_EQ(station.ownMmsi, std::string(9, '7'));  // nine, as every record carries it
    EXPECT_EQ(station.ownPosition.latitudeHemisphere, "S");
    EXPECT_EQ(station.ownPosition.timeStamp, "202406111230");
}

TEST(ConfigFile, ABlankStoredMmsiCountsAsMissing) {
    // Nothing, bare spaces and quoted spaces. The quoted ones matter because quotes protect blanks
    // from trimming, so the reader has to look for a blank value itself.
    for (const char* line : {"MMSI=", "MMSI=   ", "MMSI=\"  \""}) {
        SCOPED_TRACE(line);
        IniFile file;
        // Goes through the parser, since the three lines differ in the text of the file.
        file.parse(std::string("[CONTROLLER]\r\n") + line + "\r\n");
        Station station;
        station.ownMmsi = "211999888";  // the random MMSI drawn at activation
        read_activation_config(file, station);
        // Taking over the blank would leave the station without a number of its own.
        EXPECT_EQ(station.ownMmsi, "211999888");
    }
}

TEST(ConfigFile, MissingKeysKeepTheFieldsAndPresentOnesReplaceThem) {
    Station station;
    // These values are not the defaults, so a field that was kept can be told from one that was
    // reset: volume 17 against 10, for example.
    station.ownMmsi = "211999888";
    station.exchangeDirectory = "/keep/";
    station.settings.volume = 17;
    station.settings.utcDifference = 5;
    station.settings.highPower = false;
    station.ownPosition.latitude = 5412;

    IniFile file;
    file.set("Controller", "mmsi", "211000123");
    file.set("Controller", "LP_LON", "1030");
    file.set("Controller", "LP_EW", "W");
    file.set("Controller", "INT_DSC", "Ja");
    read_all(file, station);
    EXPECT_EQ(station.ownMmsi, "211000123");
    EXPECT_EQ(station.ownPosition.longitude, 1030);
    EXPECT_EQ(station.ownPosition.longitudeHemisphere, "W");
    EXPECT_TRUE(station.settings.intDsc);
    EXPECT_EQ(station.exchangeDirectory, "/keep/");
    EXPECT_EQ(station.settings.volume, 17);
    EXPECT_EQ(station.settings.utcDifference, 5);
    EXPECT_FALSE(station.settings.highPower);
    // The position is read field by field: a stored longitude does not clear a latitude that has
    // no key.
    EXPECT_EQ(station.ownPosition.latitude, 5412);
}

TEST(ConfigFile, StartReadsBooksFavouritesAndNamesFromTheirInitialState) {
    Station station;
    // Leftovers that have no key in the file. The start must clear them, whereas an ordinary
    // setting without a key keeps its value.
    station.settings.individualBook[5] = {"211000555", "Left over"};
    station.settings.groupBook[0] = {"021100000", "Old group"};
    station.settings.favourite[0] = false;
    station.settings.channelName[0] = "CHANGED";

    IniFile file;
    // Entries 3 and 7, with gaps around them and in the wrong order by name.
    file.set("CONTROLLER", "ADRMMSI3", "211000003");
    file.set("CONTROLLER", "ADRNAME3", "Zeta");
    file.set("CONTROLLER", "ADRMMSI7", "211000007");
    file.set("CONTROLLER", "ADRNAME7", "Alpha");
    file.set("CONTROLLER", "STERN2", "Nein");
    file.set("CONTROLLER", "NAME2", "MINE");
    read_start_config(file, station);

    // After reading, the entries are moved to the front and sorted by name, each number staying
    // with its name: Alpha from key 7 comes before Zeta from key 3. The whole book is compared, so
    // the leftover at index 5 would show if it had survived.
    AddressBook individual{};
    individual[0] = {"211000007", "Alpha"};
    individual[1] = {"211000003", "Zeta"};
    EXPECT_EQ(station.settings.individualBook, individual);
    // The file has no group keys, which leaves the group book empty and not as it was.
    EXPECT_EQ(station.settings.groupBook, AddressBook{});
    EXPECT_TRUE(station.settings.favourite[0]);
    // The built-in name is padded with blanks, and they belong to the value.
    EXPECT_EQ(station.settings.channelName[0], "TELEPHONE   ");
    // STERN2 and NAME2 count from 1 and so fill index 1.
    EXPECT_FALSE(station.settings.favourite[1]);
    EXPECT_EQ(station.settings.channelName[1], "MINE");
}

TEST(ConfigFile, DialogAndExtrasWriteOnlyTheirKeys) {
    Station station;
    station.settings.keyBeep = false;
    station.settings.utcDifference = 2;
    station.settings.displayColour = 1;
    station.exchangeDirectory = "/srv/ether/";
    IniFile file;
    // Differs from the volume in the station, which is 10, so a dialog that wrote VOL as well
    // would be noticed.
    file.set("CONTROLLER", "VOL", "3");
    write_dialog_config(file, station);
    write_extras(file, true);
    // The sections appear in the order in which they were first written, and the key that was
    // already there stays in front.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"CONTROLLER", "VOL"}, {"CONTROLLER", "KEYBEEP"}, {"CONTROLLER", "OTHERBEEP"},
        {"CONTROLLER", "UTC"}, {"CONTROLLER", "COLOR"},   {"Computer", "AeterPath"},
        {"OPTIONS", "EXTRAS"},
    };
    EXPECT_EQ(keys_in_order(file), expected);
    EXPECT_EQ(file.get("computer", "aeterpath"), "/srv/ether/");
    EXPECT_EQ(file.get("CONTROLLER", "UTC"), "2");
    EXPECT_EQ(file.get("CONTROLLER", "VOL"), "3");
    // Reading into a fresh station shows that the start understands what the dialog and the extras
    // switch wrote.
    Station read;
    read_start_config(file, read);
    EXPECT_TRUE(read.settings.extrasVisible);
    EXPECT_FALSE(read.settings.keyBeep);
}

TEST(ConfigFile, TextWindowFrameTakesTheSizeOfSmallNumbers) {
    IniFile file;
    // The sign is dropped, so -120 gives 120. 40000 is too large and gives 0, which is not the
    // same as a missing key: that would keep the earlier 8.
    file.set("Fenster", "KTEXTT", "-120");
    file.set("FENSTER", "ktextl", "40000");
    file.set("FENSTER", "KTEXTw", "600");
    file.set("FENSTER", "KTEXT", "WSMINIMIZED");
    // The height is the fourth value here, while in WindowPlace it is the third. Swapping them
    // would compile without complaint.
    TextWindowFrame frame{7, 8, 9, 10, "WSNORMAL"};
    read_text_window_frame(file, frame);
    EXPECT_EQ(frame.top, 120);
    EXPECT_EQ(frame.left, 0);
    EXPECT_EQ(frame.width, 600);
    EXPECT_EQ(frame.height, 10);  // no key: the window's current height
    EXPECT_EQ(frame.windowState, "WSMINIMIZED");

    // Text that is no number counts as missing, unlike the number that is too large above.
    IniFile damaged;
    damaged.set("FENSTER", "KTEXTT", "12a");
    damaged.set("FENSTER", "KTEXTh", "x");
    TextWindowFrame kept{7, 8, 9, 10, "WSNORMAL"};
    read_text_window_frame(damaged, kept);
    EXPECT_EQ(std::pair(kept.top, kept.height), std::pair(7, 10));  // no number: as it was

    const TextWindowFrame written{312, 5, 563, 240, "WSNORMAL"};
    IniFile out;
    write_text_window_frame(out, written);
    TextWindowFrame read;
    // Starts with another state, so that the comparison shows "WSNORMAL" was really read.
    read.windowState = "WSMINIMIZED";
    read_text_window_frame(out, read);
    EXPECT_EQ(
        std::tie(read.top, read.left, read.width, read.height, read.windowState),
        std::tie(written.top, written.left, written.width, written.height, written.windowState));
}

TEST(ConfigFile, WindowPlaceKeysMatchInAnyCaseAndMissingOnesKeepThePlace) {
    IniFile file;
    // Written in lower case, yet found by the window name "MAIN".
    file.set("windows", "main_top", "11");
    file.set("Windows", "MAIN_LEFT", "12a");
    // Top, left, height and width. The last two have no key in the file and must stay 3 and 4.
    WindowPlace place{1, 2, 3, 4};
    read_window_place(file, "MAIN", place);
    EXPECT_EQ(std::tie(place.top, place.left, place.height, place.width),
              std::make_tuple(11, 2, 3, 4));  // "12a" is no number: the place stays
}

// Whatever a damaged or hostile file holds, every value later used as an index, a slot or a
// fixed-length text stays within its range.
TEST(ConfigFile, RandomValuesNeverLeaveTheRanges) {
    // Keys whose values serve as an index or slot or go into a text of limited length, together
    // with a few plain flags and numbers.
    std::vector<std::string> keys = {
        "Version",    "CHANGROUP",  "LMC",         "NOICECANCELRX", "NOICECANCELTX", "COLOR",
        "CALLCH_INT", "CALLCH_DSC", "CALLCH_ATIS", "DUALTRI",       "WATCH",         "LP_EDT",
        "LP_NS",      "LP_EW",      "MMSI",        "GPS",           "KEYBEEP",       "VOL"};
    // One kind of key from each book is enough to test both limits: nine characters for a number
    // and fifteen for a name.
    for (int n = 1; n <= 70; ++n) {
        keys.push_back("ADRMMSI" + std::to_string(n));
        keys.push_back("GRPNAME" + std::to_string(n));
    }
    for (int n = 1; n <= 57; ++n)
        keys.push_back("NAME" + std::to_string(n));
    // Digits and signs give numbers that are nearly or fully valid, while quotes, brackets and the
    // equals sign have a meaning in the file itself. The zero byte is added separately, because a
    // string made from a literal ends at the first one. There is no line break, so a value cannot
    // start a new line.
    const std::string alphabet = std::string("0123456789-+ \t\"=[]Jj\xE4\xFF") + '\0';
    // A fixed seed gives the same values on each run, so a failure can be repeated by its round
    // number.
    SeededRandom random(7);
    for (int round = 0; round < 100; ++round) {
        IniFile file;
        for (const std::string& key : keys) {
            std::string value;
            // About half of the values have at most 3 characters, so some are whole numbers that
            // get as far as the range checks. The others have up to 399, more than the longest
            // text field holds.
            const int length = random.random(2) == 0 ? random.random(4) : random.random(400);
            for (int i = 0; i < length; ++i) {
                value.push_back(alphabet[static_cast<std::size_t>(
                    random.random(static_cast<int>(alphabet.size())))]);
            }
            file.set(kControllerSection, key, value);
        }
        IniFile reread;
        // Takes the way through the text of a file, so the parser has to cope with the odd
        // characters before the readers see the values.
        reread.parse(file.text());
        Station station;
        read_all(reread, station);
        const StationSettings& s = station.settings;
        SCOPED_TRACE(round);
        EXPECT_GE(s.controllerVersion, 1);
        EXPECT_LE(s.controllerVersion, 6);
        EXPECT_GE(s.channelGroup, 0);
        EXPECT_LE(s.channelGroup, 2);
        // Slots count from 1, so 0 is as wrong as 58: less one, it would point in front of the 57
        // channels.
        for (const int slot : s.callChannelSlot) {
            EXPECT_GE(slot, 1);
            EXPECT_LE(slot, 57);
        }
        EXPECT_GE(s.lastChannelSlot, 1);
        EXPECT_LE(s.lastChannelSlot, 57);
        // Both noise settings must be able to serve as an index from 0 to 3.
        for (const int index : {s.noiseCancelRx, s.noiseCancelTx}) {
            EXPECT_GE(index, 0);
            EXPECT_LE(index, 3);
        }
        EXPECT_TRUE(s.watchMode == 0 || s.watchMode == 1);
        EXPECT_TRUE(s.displayColour == 0 || s.displayColour == 1);
        for (const AddressEntry& entry : s.individualBook)
            EXPECT_LE(entry.mmsi.size(), 9u);
        for (const AddressEntry& entry : s.groupBook)
            EXPECT_LE(entry.name.size(), 15u);
        for (const std::string& name : s.channelName)
            EXPECT_LE(name.size(), 255u);
        EXPECT_LE(station.ownMmsi.size(), 255u);
        // Twelve characters hold the date and the time down to the minute, and each hemisphere is
        // a single letter.
        EXPECT_LE(station.ownPosition.timeStamp.size(), 12u);
        EXPECT_LE(station.ownPosition.latitudeHemisphere.size(), 1u);
        EXPECT_LE(station.ownPosition.longitudeHemisphere.size(), 1u);
    }
}

}  // namespace
}  // namespace brelvan
