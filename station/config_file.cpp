/*
 * Moves the station's settings, address books and window places between the IniFile and the
 * program's structures. Reading starts from the value a field already has: a missing key normally
 * keeps it, so defaults must be in place before the read functions run. Small typed readers and
 * writers handle cutting, number parsing and yes/no words, and the larger functions apply them key
 * by key. Settings are read in two stages, start and activation, and written by separate functions
 * for closing, the dialog, the ether keys, the extras and the text window, so a new key needs a
 * place on both sides.
 */
#include "station/config_file.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "station/address_book.h"
#include "station/channel_table.h"
#include "station/text.h"

namespace brelvan {

namespace {

constexpr std::string_view kCtl = kControllerSection;

// Highest slot of a call channel or the last channel: the international channels.
constexpr int kLastItuSlot = kItuSlots;

// The number is added without leading zeros: "STERN" and 7 give "STERN7". Readers and writers
// share this, so their keys match.
std::string numbered(std::string_view stem, int n) {
    return std::string(stem) + std::to_string(n);
}

// For values the controller later uses as an index or a slot: a stored value outside lo..hi
// keeps the field's value (itself brought into lo..hi).
int read_int_within(const IniFile& file, std::string_view section, std::string_view key, int lo,
                    int hi, int field) {
    // read_int already returns the field when the key is missing or holds no number, so the field
    // itself passes through the range test too.
    const int value = read_int(file, section, key, field);
    if (value >= lo && value <= hi) return value;
    // A bad stored value is dropped, not moved to the nearest limit: LMC 60 with the field at 16
    // gives 16, not 57.
    return std::clamp(field, lo, hi);
}

// An optional sign and decimal digits, blanks around them removed.
bool written_as_number(const std::string& text) {
    const std::string t = trim(text);
    const std::size_t digits = !t.empty() && (t[0] == '-' || t[0] == '+') ? 1 : 0;
    // The size test rejects an empty text and a lone sign: "-" has size 1 and digits 1. "+12"
    // passes, "1.5" does not.
    return t.size() > digits && t.find_first_not_of("0123456789", digits) == std::string::npos;
}

// KTEXTT and KTEXTL: a small number, its absolute value; a number beyond -32767..32767
// counts as 0, text that is no number keeps the field.
int read_small_magnitude(const IniFile& file, std::string_view key, int field) {
    const std::optional<std::string> stored = file.get(kFensterSection, key);
    if (!stored) return field;
    const std::string text = cut(*stored, kMaxValueLength);
    // This test has to come before the parsing, because the two failures end differently: "abc"
    // keeps the field, while 40000 is a number and becomes 0.
    if (!written_as_number(text)) return field;
    // "-120" gives 120. The parsed range leaves out -32768.
    return std::abs(parse_small_int(text));
}

// Fills the whole book from keys numbered 1 to 70; key n goes to element n-1. Gaps and order are
// taken as the file has them, so the book needs compacting and sorting afterwards.
void read_book(const IniFile& file, std::string_view mmsi_stem, std::string_view name_stem,
               AddressBook& book) {
    for (int n = 1; n <= kAddressEntries; ++n) {
        AddressEntry& entry = book[static_cast<std::size_t>(n - 1)];
        // The entry is emptied first, so a missing key leaves it empty instead of keeping what the
        // book held before.
        entry = AddressEntry{};
        entry.mmsi = read_text(file, kCtl, numbered(mmsi_stem, n), kMmsiLength, entry.mmsi);
        entry.name = read_text(file, kCtl, numbered(name_stem, n), kAddressNameLength, entry.name);
    }
}

}  // namespace

// A key that is present but empty gives an empty text; only a missing key gives the field. Blanks
// are kept, so callers that do not want them trim the result.
std::string read_text(const IniFile& file, std::string_view section, std::string_view key,
                      std::size_t max_length, const std::string& field) {
    const std::optional<std::string> stored = file.get(section, key);
    if (!stored) return field;
    return cut(*stored, std::min(max_length, kMaxValueLength));
}

void write_text(IniFile& file, std::string_view section, std::string_view key,
                const std::string& text) {
    file.set(section, key, text);
}

// Text that is not a whole number is treated like a missing key: the field stays. No range is
// applied; read_int_within adds one.
int read_int(const IniFile& file, std::string_view section, std::string_view key, int field) {
    const std::optional<std::string> stored = file.get(section, key);
    if (!stored) return field;
    return whole_number(cut(*stored, kMaxValueLength)).value_or(field);
}

void write_int(IniFile& file, std::string_view section, std::string_view key, int value) {
    file.set(section, key, trim(right_align(value, 8)));
}

bool read_yesno(const IniFile& file, std::string_view section, std::string_view key, bool field) {
    const std::optional<std::string> stored = file.get(section, key);
    if (!stored) return field;
    // An empty value means no, unlike a missing key, and front() may not be called on an empty
    // string.
    if (stored->empty()) return false;
    const char first = stored->front();
    // Only the first letter decides, so "Ja", "yes" and "J" are true, and everything else, "1"
    // included, is false.
    return first == 'J' || first == 'Y' || first == 'j' || first == 'y';
}

void write_yesno(IniFile& file, std::string_view section, std::string_view key, bool flag) {
    // The first letters are what read_yesno tells apart; other words must keep that difference.
    file.set(section, key, flag ? "Ja" : "Nein");
}

// First stage of reading: the exchange directory, the address books and most settings. Values
// later used as a slot or a choice are brought into range here.
void read_start_config(const IniFile& file, Station& station) {
    StationSettings& s = station.settings;
    station.exchangeDirectory =
        read_text(file, kComputerSection, "AeterPath", kMaxValueLength, station.exchangeDirectory);

    read_book(file, "ADRMMSI", "ADRNAME", s.individualBook);
    read_book(file, "GRPMMSI", "GRPNAME", s.groupBook);
    // Must follow both read_book calls: the lists end at the first entry without MMSI, so a gap in
    // the file would hide the entries behind it.
    compact_and_sort(station);

    s.keyBeep = read_yesno(file, kCtl, "KEYBEEP", s.keyBeep);
    s.otherBeeps = read_yesno(file, kCtl, "OTHERBEEP", s.otherBeeps);
    s.channelGroup = read_int(file, kCtl, "CHANGROUP", s.channelGroup);
    // An unknown group falls back to GROUP_DSC, not to the value held before.
    if (s.channelGroup < GROUP_INT || s.channelGroup > GROUP_ATIS) s.channelGroup = GROUP_DSC;
    // A slot, not a channel number, and limited to 1..57, so an intership slot is not taken over
    // from the file.
    s.lastChannelSlot = read_int_within(file, kCtl, "LMC", 1, kLastItuSlot, s.lastChannelSlot);
    s.volume = read_int(file, kCtl, "VOL", s.volume);
    s.squelch = read_int(file, kCtl, "SQL", s.squelch);
    s.backlight = read_int(file, kCtl, "BACKLIGHT", s.backlight);
    s.displayContrast = read_int(file, kCtl, "DISPLAYCONTRAST", s.displayContrast);
    s.utcOffset = read_int(file, kCtl, "UTCOFFSET", s.utcOffset);
    s.noiseCancelRx = read_int_within(file, kCtl, "NOICECANCELRX", 0, 3, s.noiseCancelRx);
    s.noiseCancelTx = read_int_within(file, kCtl, "NOICECANCELTX", 0, 3, s.noiseCancelTx);
    s.rxSpeakerVolume = read_int(file, kCtl, "RXSPVOL", s.rxSpeakerVolume);
    s.gpsPresent = read_yesno(file, kCtl, "GPS", s.gpsPresent);
    s.controllerVersion = read_int(file, kCtl, "Version", s.controllerVersion);
    // Version 0 or 7 gives the default version, even when the field held a valid one before.
    if (s.controllerVersion < 1 || s.controllerVersion > 6) {
        s.controllerVersion = kDefaultControllerVersion;
    }
    s.utcDifference = read_int(file, kCtl, "UTC", s.utcDifference);
    // Any number other than 1 counts as 0.
    s.displayColour = read_int(file, kCtl, "COLOR", s.displayColour) == 1 ? 1 : 0;

    for (int n = 1; n <= kItuSlots; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        // The fallback is true and not the current value: without a STERN key the channel is a
        // favourite.
        s.favourite[i] = read_yesno(file, kCtl, numbered("STERN", n), true);
        // A missing key gives the name from the channel table, but a name stored as empty stays
        // empty.
        s.channelName[i] = read_text(file, kCtl, numbered("NAME", n), kMaxValueLength,
                                     std::string(channel_slot(n).defaultName));
    }

    // The order must match the GROUP_ indexes, under which write_close_config stores the same
    // three keys.
    static constexpr std::string_view kCallChannelKeys[] = {"CALLCH_INT", "CALLCH_DSC",
                                                            "CALLCH_ATIS"};
    for (std::size_t group = 0; group < s.callChannelSlot.size(); ++group) {
        s.callChannelSlot[group] = read_int_within(file, kCtl, kCallChannelKeys[group], 1,
                                                   kLastItuSlot, s.callChannelSlot[group]);
    }

    s.extrasVisible = read_yesno(file, kOptionsSection, "EXTRAS", s.extrasVisible);
}

// Second stage of reading: power, call channel, last position, own MMSI and watch. Like the first
// stage it changes only fields whose keys are present and usable.
void read_activation_config(const IniFile& file, Station& station) {
    StationSettings& s = station.settings;
    PositionRecord& p = station.ownPosition;
    s.highPower = read_yesno(file, kCtl, "25W", s.highPower);
    s.callChannelNumber = read_int(file, kCtl, "CHANNEL", s.callChannelNumber);
    p.timeStamp = read_text(file, kCtl, "LP_EDT", 12, p.timeStamp);
    p.hour = read_int(file, kCtl, "LP_HH", p.hour);
    p.minute = read_int(file, kCtl, "LP_NN", p.minute);
    p.latitude = read_int(file, kCtl, "LP_Lat", p.latitude);
    p.latitudeHemisphere = read_text(file, kCtl, "LP_NS", 1, p.latitudeHemisphere);
    p.longitude = read_int(file, kCtl, "LP_LON", p.longitude);
    p.longitudeHemisphere = read_text(file, kCtl, "LP_EW", 1, p.longitudeHemisphere);
    // The own MMSI is nine characters like every MMSI the records carry; a blank one counts
    // as none, so that the station never calls without a sender.
    const std::string mmsi = read_text(file, kCtl, "MMSI", kMmsiLength, station.ownMmsi);
    // The trim serves the test only. Nine blanks leave ownMmsi as it was; a value with some blanks
    // is taken over with them.
    if (!trim(mmsi).empty()) station.ownMmsi = mmsi;
    s.intDsc = read_yesno(file, kCtl, "INT_DSC", s.intDsc);
    // Kept as a number and not as Ja/Nein: any value but 0 switches the watch on, and closing
    // writes 1 or 0.
    s.watchOn = read_int(file, kCtl, "WATCH", s.watchOn ? 1 : 0) != 0;
    s.watchMode = read_int_within(file, kCtl, "DUALTRI", 0, 1, s.watchMode);
}

// Asks the file and not the station, so an MMSI the station holds by default does not count. The
// test is the one read_activation_config uses, and the two should stay alike.
bool has_own_mmsi(const IniFile& file) {
    return !trim(read_text(file, kCtl, "MMSI", kMmsiLength, std::string())).empty();
}

// The four keys are independent: with only MAIN_TOP stored, left, height and width keep the values
// passed in. Nothing is limited here; usable_place does that.
void read_window_place(const IniFile& file, const std::string& prefix, WindowPlace& place) {
    place.top = read_int(file, kWindowsSection, prefix + "_TOP", place.top);
    place.left = read_int(file, kWindowsSection, prefix + "_left", place.left);
    place.height = read_int(file, kWindowsSection, prefix + "_HEIGHT", place.height);
    place.width = read_int(file, kWindowsSection, prefix + "_WIDTH", place.width);
}

void write_window_place(IniFile& file, const std::string& prefix, const WindowPlace& place) {
    write_int(file, kWindowsSection, prefix + "_TOP", place.top);
    write_int(file, kWindowsSection, prefix + "_left", place.left);
    write_int(file, kWindowsSection, prefix + "_HEIGHT", place.height);
    write_int(file, kWindowsSection, prefix + "_WIDTH", place.width);
}

// Writes the books, the operating settings and the window places. The keys of write_dialog_config
// and write_extras are left out, so changes to those settings are stored only through their own
// functions.
void write_close_config(IniFile& file, const Station& station, const WindowPlaces& places) {
    const StationSettings& s = station.settings;
    // All 70 entries are written, unused ones as empty texts. If a book shrinks from 5 entries to
    // 4, key 5 is overwritten and the old entry does not come back at the next start.
    for (int n = 1; n <= kAddressEntries; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        write_text(file, kCtl, numbered("ADRMMSI", n), s.individualBook[i].mmsi);
        write_text(file, kCtl, numbered("ADRNAME", n), s.individualBook[i].name);
        write_text(file, kCtl, numbered("GRPMMSI", n), s.groupBook[i].mmsi);
        write_text(file, kCtl, numbered("GRPNAME", n), s.groupBook[i].name);
    }
    write_int(file, kCtl, "SQL", s.squelch);
    write_int(file, kCtl, "BACKLIGHT", s.backlight);
    write_int(file, kCtl, "DISPLAYCONTRAST", s.displayContrast);
    write_int(file, kCtl, "UTCOFFSET", s.utcOffset);
    write_int(file, kCtl, "NOICECANCELRX", s.noiseCancelRx);
    write_int(file, kCtl, "NOICECANCELTX", s.noiseCancelTx);
    write_int(file, kCtl, "VOL", s.volume);
    write_int(file, kCtl, "RXSPVOL", s.rxSpeakerVolume);
    write_int(file, kCtl, "Version", s.controllerVersion);
    write_yesno(file, kCtl, "GPS", s.gpsPresent);
    write_int(file, kCtl, "CHANGROUP", s.channelGroup);
    write_int(file, kCtl, "LMC", s.lastChannelSlot);
    write_yesno(file, kCtl, "25W", s.highPower);
    write_int(file, kCtl, "CHANNEL", s.callChannelNumber);
    write_text(file, kCtl, "MMSI", station.ownMmsi);
    write_window_place(file, "MAIN", places.main);
    write_window_place(file, "CONTROLLER", places.controller);
    write_int(file, kCtl, "WATCH", s.watchOn ? 1 : 0);
    write_int(file, kCtl, "DUALTRI", s.watchMode);
    write_window_place(file, "TEXT", places.text);
    for (int n = 1; n <= kItuSlots; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        write_yesno(file, kCtl, numbered("STERN", n), s.favourite[i]);
        // Names are written even when they equal the default. From then on the key exists, and a
        // changed default in the channel table no longer reaches this file.
        write_text(file, kCtl, numbered("NAME", n), s.channelName[i]);
    }
    write_int(file, kCtl, "CALLCH_INT", s.callChannelSlot[GROUP_INT]);
    write_int(file, kCtl, "CALLCH_DSC", s.callChannelSlot[GROUP_DSC]);
    write_int(file, kCtl, "CALLCH_ATIS", s.callChannelSlot[GROUP_ATIS]);
}

// Stores the five values that write_close_config leaves out. "UTC" is the utcDifference field;
// "UTCOFFSET", written on closing, is a separate setting.
void write_dialog_config(IniFile& file, const Station& station) {
    const StationSettings& s = station.settings;
    write_yesno(file, kCtl, "KEYBEEP", s.keyBeep);
    write_yesno(file, kCtl, "OTHERBEEP", s.otherBeeps);
    write_int(file, kCtl, "UTC", s.utcDifference);
    write_int(file, kCtl, "COLOR", s.displayColour);
    write_text(file, kComputerSection, "AeterPath", station.exchangeDirectory);
}

// Starts from an empty EtherKeys, so a missing key gives an empty text and no earlier value
// survives.
EtherKeys read_ether_keys(const IniFile& file) {
    EtherKeys keys;
    const auto text = [&file](std::string_view key) {
        return trim(read_text(file, kEtherSection, key, kMaxValueLength, std::string()));
    };
    keys.broker = text("Broker");
    keys.channel = text("Channel");
    keys.user = text("User");
    // A password is taken as it stands: blanks may belong to it.
    const std::optional<std::string> password = file.get(kEtherSection, "Password");
    // Tells a password stored as empty from no Password key at all; the text alone would be empty
    // in both cases.
    keys.passwordKept = password.has_value();
    if (password) keys.password = cut(*password, kMaxValueLength);
    keys.passwordFile = text("PasswordFile");
    keys.caFile = text("CaFile");
    return keys;
}

void write_ether_keys(IniFile& file, const EtherKeys& keys, bool withPassword) {
    write_text(file, kEtherSection, "Broker", keys.broker);
    write_text(file, kEtherSection, "Channel", keys.channel);
    write_text(file, kEtherSection, "User", keys.user);
    // Without withPassword the Password key is not touched: one already in the file stays as it
    // is.
    if (withPassword) write_text(file, kEtherSection, "Password", keys.password);
    write_text(file, kEtherSection, "PasswordFile", keys.passwordFile);
    write_text(file, kEtherSection, "CaFile", keys.caFile);
}

void write_extras(IniFile& file, bool visible) {
    write_yesno(file, kOptionsSection, "EXTRAS", visible);
}

void read_text_window_frame(const IniFile& file, TextWindowFrame& frame) {
    // Top and left lose their sign: a top of -8 is written as "-8" and read back as 8. Width and
    // height go through the plain read_int and keep theirs.
    frame.top = read_small_magnitude(file, "KTEXTT", frame.top);
    frame.left = read_small_magnitude(file, "KTEXTL", frame.left);
    frame.width = read_int(file, kFensterSection, "KTEXTw", frame.width);
    frame.height = read_int(file, kFensterSection, "KTEXTh", frame.height);
    frame.windowState =
        read_text(file, kFensterSection, "KTEXT", kMaxValueLength, frame.windowState);
}

// Uses the KTEXT keys of kFensterSection, apart from the TEXT place that write_close_config puts
// into kWindowsSection.
void write_text_window_frame(IniFile& file, const TextWindowFrame& frame) {
    write_int(file, kFensterSection, "KTEXTT", frame.top);
    write_int(file, kFensterSection, "KTEXTL", frame.left);
    write_int(file, kFensterSection, "KTEXTw", frame.width);
    write_int(file, kFensterSection, "KTEXTh", frame.height);
    write_text(file, kFensterSection, "KTEXT", frame.windowState);
}

}  // namespace brelvan
