// The configuration file's keys: the value helpers and the reads and writes of the station's
// settings at start, at each activation of the controller window, at close and after the
// settings dialog. Every read passes the field's current value as the default, so a missing
// key leaves the field as it was.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "station/ini_file.h"
#include "station/station.h"

namespace brelvan {

// Sections.
inline constexpr std::string_view kComputerSection = "Computer";
inline constexpr std::string_view kControllerSection = "CONTROLLER";
inline constexpr std::string_view kWindowsSection = "WINDOWS";
inline constexpr std::string_view kFensterSection = "FENSTER";
inline constexpr std::string_view kOptionsSection = "OPTIONS";
inline constexpr std::string_view kEtherSection = "Ether";

// The longest text a key holds.
inline constexpr std::size_t kMaxValueLength = 255;

// text: the stored text (at most 255 characters) cut to max_length; the field when missing.
std::string read_text(const IniFile& file, std::string_view section, std::string_view key,
                      std::size_t max_length, const std::string& field);
void write_text(IniFile& file, std::string_view section, std::string_view key,
                const std::string& text);

// integer: the stored whole number (blanks around it removed); the field when missing or
// when the stored text is no number ("1a"). Written as plain decimal, "-" for negatives.
int read_int(const IniFile& file, std::string_view section, std::string_view key, int field);
void write_int(IniFile& file, std::string_view section, std::string_view key, int value);

// yes/no: true exactly when the stored text begins with J, Y, j or y; the field when
// missing. Written as "Ja" or "Nein".
bool read_yesno(const IniFile& file, std::string_view section, std::string_view key, bool field);
void write_yesno(IniFile& file, std::string_view section, std::string_view key, bool flag);

// Program start: [Computer] AeterPath into exchangeDirectory as stored (the caller, who knows
// the application-data folder, replaces an empty result by its Brelvan-Sim folder),
// the address books (from empty entries, then compact_and_sort), the settings of
// [CONTROLLER] read at start, the favourites and names of slots 1..57 (from their defaults)
// and [OPTIONS] EXTRAS (the caller adds the "/EXTRAS" switch). The window places are read
// by their windows (read_window_place).
void read_start_config(const IniFile& file, Station& station);

// Each activation of the controller window: 25W, CHANNEL, the own position (LP_*), MMSI,
// INT_DSC, WATCH and DUALTRI. A stored MMSI that is not blank replaces the own MMSI, cut to
// nine characters; without one the own MMSI stays as it is.
void read_activation_config(const IniFile& file, Station& station);

// The file holds an own MMSI that is not blank.
bool has_own_mmsi(const IniFile& file);

// A window's place in screen pixels, section WINDOWS.
struct WindowPlace {
    int top = 0;
    int left = 0;
    int height = 0;
    int width = 0;
};

struct WindowPlaces {
    WindowPlace main;
    WindowPlace controller;
    WindowPlace text;
};

// prefix "MAIN", "CONTROLLER" or "TEXT": keys prefix_TOP, prefix_left, prefix_HEIGHT,
// prefix_WIDTH, each with the place's current value as default.
void read_window_place(const IniFile& file, const std::string& prefix, WindowPlace& place);
void write_window_place(IniFile& file, const std::string& prefix, const WindowPlace& place);

// Closing of the main window: every key written at close, in their order.
void write_close_config(IniFile& file, const Station& station, const WindowPlaces& places);

// Confirming of the settings dialog: KEYBEEP, OTHERBEEP, UTC, COLOR and AeterPath.
void write_dialog_config(IniFile& file, const Station& station);

// The Extras menu toggled with Ctrl+Alt+E: [OPTIONS] EXTRAS.
void write_extras(IniFile& file, bool visible);

// Section [Ether]: the broker that carries the ether instead of the exchange folder, as the
// keys hold it (checked by the ether, which knows what a good value is). No Broker key, or a
// blank one, is the exchange folder.
struct EtherKeys {
    std::string broker;         // Broker: mqtt://host:port or mqtts://host:port
    std::string channel;        // Channel: the course's channel name
    std::string user;           // User
    std::string password;       // Password (readable by whoever can read the file)
    bool passwordKept = false;  // the file holds a Password key
    std::string passwordFile;   // PasswordFile: a file with the password, only the user's
    std::string caFile;         // CaFile: the trust anchors of a TLS broker
    bool operator==(const EtherKeys&) const = default;
};
EtherKeys read_ether_keys(const IniFile& file);
// Broker, Channel, User, PasswordFile and CaFile; Password only when `withPassword` (the user
// typed one in the settings dialog), so a password is never written back by itself.
void write_ether_keys(IniFile& file, const EtherKeys& keys, bool withPassword);

// The plain-text window's own state, section FENSTER: read at its creation, written at its
// destruction.
struct TextWindowFrame {
    int top = 0;
    int left = 0;
    int width = 0;
    int height = 0;
    std::string windowState = "WSNORMAL";  // "WSNORMAL" or "WSMINIMIZED"
};

// KTEXTT and KTEXTL count a number outside -32767..32767 as 0 and take the absolute value.
void read_text_window_frame(const IniFile& file, TextWindowFrame& frame);
void write_text_window_frame(IniFile& file, const TextWindowFrame& frame);

}  // namespace brelvan
