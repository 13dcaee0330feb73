// The values of the settings dialog without its widgets: what it shows when it opens, and
// what OK takes over into the station and writes to the configuration file at once.
#pragma once

#include <string>

#include "station/station.h"

namespace brelvan {

inline constexpr int kUtcDifferenceLimit = 23;  // the spinner runs from -23 to 23

struct SettingsValues {
    std::string ownMmsi;  // nine positions, a blank where no digit stands
    int controllerVersion = kDefaultControllerVersion;
    int utcDifference = 0;
    bool gpsPresent = false;
    bool white = false;  // "Display-Farbe": "weiß" rather than "gelb"
    bool keyBeep = true;
    bool otherBeeps = true;
    std::string exchangeDirectory;
};

// The dialog's values on opening; the colour follows the main window's "S/W".
SettingsValues settings_values(const Station& station, bool blackWhite);

// The list line of each version: its text without the "#n" at the end.
std::string version_line(std::string_view versionText);
// The version a line stands for (the number after '#'), 0 for none.
int version_of(std::string_view versionText);
// The index in kControllerVersionTexts of a version, or -1.
int version_index(int controllerVersion);

// The own MMSI the dialog takes: nine digits. A blank or partly filled one is refused, since
// calls to the number shown before would be lost.
bool complete_mmsi(const std::string& mmsi);

// OK: the values into the station and KEYBEEP, OTHERBEEP, UTC, COLOR and AeterPath into the
// configuration file at once; the own MMSI is written at once as well, since every
// activation of the controller window reads the stored one (an MMSI that is not complete is
// not taken). An exchange folder gets its
// final separator (sending uses it from now on); an empty one becomes the standard folder,
// as it would at the next start. False when the file could not be written.
bool take_settings(Station& station, const SettingsValues& values);

}  // namespace brelvan
