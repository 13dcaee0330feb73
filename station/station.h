// The one object per copy of the program that every part reads and writes: identity,
// settings, channel names and favourites, address books, position, call buffers and logs.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "station/address_book.h"
#include "station/channel_table.h"
#include "station/records.h"

namespace brelvan {

enum ChannelGroup : int { GROUP_INT = 0, GROUP_DSC = 1, GROUP_ATIS = 2 };
// "INT", "DSC" or "ATIS"; a value outside the three counts as DSC.
const char* channel_group_name(int channelGroup);

// 1..3 the M323 family, 4..6 the M423 family.
inline constexpr int kDefaultControllerVersion = 6;
inline bool is_m423_family(int controllerVersion) {
    return controllerVersion >= 4;
}

// The six controller versions in the order the settings dialog lists them; the number after
// '#' is the version (the manual's M423, as delivered, the examination variant, then the same
// for the M323).
inline constexpr std::array<std::string_view, 6> kControllerVersionTexts{
    "423 gem. Handbuch M423#5",
    "423 gelieferte Version, bei Indiviual Call u. Group Call nur Routine m\xF6gl#4",
    "423 Pr\xFC"
    "fungsversion des XAV mit DISTRESS RELAY#6",
    "323 gem. Handbuch M323#1",
    "323 gelieferte Version, bei Individual Call Routine/Safety/Urgency m\xF6gl.#2",
    "323 Pr\xFC"
    "fungsversion des XMOV mit DISTRESS RELAY#3",
};

inline constexpr int kLogEntries = 50;
using CallLog = std::array<CallLogEntry, kLogEntries>;  // element 0 is entry 1, the newest

// The initial state of a log before its file is read: every entry unused and all its bytes
// zero, except that in the received logs it is marked read so that no unread envelope shows.
CallLog empty_call_log(bool received_log);

// Puts an entry in front: entries 1..49 move to 2..50, entry 50 is dropped.
void insert_log_entry(CallLog& log, const CallLogEntry& entry);

// The two contents of the glyph table: symbol positions 1..29 to characters of the symbol
// font ("Wingdings 2" / "Wingdings 3", or the program's own display font).
std::string wingdings_glyph_table();
std::string own_font_glyph_table();
inline constexpr std::string_view kOwnFontGlyphTable = "A         B         DCFEHG   ";

struct StationSettings {
    int controllerVersion = kDefaultControllerVersion;
    int channelGroup = GROUP_DSC;
    std::array<int, 3> callChannelSlot{16, 16, 10};  // indexed by ChannelGroup
    int lastChannelSlot = 10;
    int callChannelNumber = 6;
    int volume = 10;
    int squelch = 5;
    int backlight = 7;
    int displayContrast = 2;
    int utcOffset = 0;  // hours*100 + minutes, signed
    int utcDifference = -1;
    int noiseCancelRx = 0;
    int noiseCancelTx = 0;
    int rxSpeakerVolume = 10;
    bool gpsPresent = false;
    bool keyBeep = true;
    bool otherBeeps = true;
    bool highPower = true;
    bool ch16HighPower = true;
    bool intDsc = false;
    bool watchOn = false;
    int watchMode = 0;                               // 0 dual-watch, 1 tri-watch
    int displayColour = 0;                           // 0 yellow, 1 white
    std::array<bool, kItuSlots> favourite;           // element s-1 is slot s
    std::array<std::string, kItuSlots> channelName;  // element s-1 is slot s
    AddressBook individualBook;
    AddressBook groupBook;
    bool extrasVisible = false;

    StationSettings();
};

struct Station {
    // Identity and instance.
    std::string ownMmsi;
    std::string atisId = "9211020726";
    std::string instanceNumber = "1";
    std::string dataFolder;         // without final separator
    std::string exchangeDirectory;  // as configured (AeterPath)
    // The folder the ether reader uses since the last activation: the exchange directory with
    // its final separator, or empty (the working directory) when it did not exist then.
    std::string etherDirectory;

    StationSettings settings;
    PositionRecord ownPosition;

    // Call buffers.
    EtherRecord incomingCall;
    EtherRecord outgoingCall;

    // Call logs.
    CallLog distressRxLog = empty_call_log(true);
    CallLog otherRxLog = empty_call_log(true);
    CallLog txLog = empty_call_log(false);

    // Reception values.
    bool etherOpen = false;
    bool callPending = false;
    bool acceptAllShips = true;
    double receptionTime = 0.0;  // days
    std::string callTimeText = "----";

    // Display-wide values.
    std::string glyphTable = wingdings_glyph_table();
    double screenRatio = 1.0;   // horizontal dots per inch / 96
    double displayScale = 1.0;  // display_scale(screenRatio)

    // An exercise runs on this station: its state is the exercise's, so nothing of it goes
    // into the trainee's configuration, books and logs until the trainee's state is back.
    bool filesHeld = false;

    // dataFolder + separator + "Kolvra_" + instanceNumber + ".ini"
    std::string configuration_file() const;
};

// What the reception of the incoming call leaves in the station: the reception time (now,
// in days), the call time text (the own position's hour and minute, "----" without a time)
// and the call in front of the distress log (distress alerts) or the other received log,
// unread.
void log_incoming_call(Station& station, double now);

// Station lookups.
std::string channel_text(int channel);  // "No information" for 0, else two digits
bool is_individual_mmsi(const std::string& text);
std::string individual_name_or_mmsi(const Station& station, const std::string& mmsi);
std::string group_name_or_mmsi(const Station& station, const std::string& mmsi);
void compact_and_sort(Station& station);  // the individual book, then the group book

// 1.33 when the screen ratio is exactly 1.25 (120 dpi), else 1.0.
double display_scale(double screen_ratio);

}  // namespace brelvan
