/*
 * Carries the settings between the station and the dialog's plain values, and translates between
 * version texts and numbers. settings_values() copies out; take_settings() checks or limits some
 * values, puts them into the station and then stores the configuration from there.
 */
#include "shell/settings_values.h"

#include <algorithm>

#include "shell/start_sequence.h"
#include "station/config_file.h"
#include "station/text.h"

namespace brelvan {

SettingsValues settings_values(const Station& station, bool blackWhite) {
    const StationSettings& s = station.settings;
    SettingsValues v;
    v.ownMmsi = station.ownMmsi;
    v.controllerVersion = s.controllerVersion;
    v.utcDifference = s.utcDifference;
    v.gpsPresent = s.gpsPresent;
    v.white = blackWhite;
    v.keyBeep = s.keyBeep;
    v.otherBeeps = s.otherBeeps;
    v.exchangeDirectory = station.exchangeDirectory;
    return v;
}

std::string version_line(std::string_view versionText) {
    // The last two characters are cut off, so eight leave six; a shorter text than two gives an
    // empty line.
    return std::string(versionText.substr(0, versionText.size() >= 2 ? versionText.size() - 2 : 0));
}

int version_of(std::string_view versionText) {
    if (versionText.empty()) return 0;
    const char last = versionText.back();
    // Only the final character counts: a text ending in "4" gives 4, one ending in a letter gives
    // 0.
    return last >= '0' && last <= '9' ? last - '0' : 0;
}

int version_index(int controllerVersion) {
    for (std::size_t i = 0; i < kControllerVersionTexts.size(); ++i) {
        if (version_of(kControllerVersionTexts[i]) == controllerVersion) return static_cast<int>(i);
    }
    return -1;
}

bool complete_mmsi(const std::string& mmsi) {
    return mmsi.size() == kMmsiLength && mmsi.find_first_not_of("0123456789") == std::string::npos;
}

bool take_settings(Station& station, const SettingsValues& values) {
    StationSettings& s = station.settings;
    if (values.controllerVersion >= 1 && values.controllerVersion <= 6) {
        s.controllerVersion = values.controllerVersion;
    }

    station.exchangeDirectory = values.exchangeDirectory;
    // An empty directory is left to the start sequence's rule; any other ends in exactly the
    // separator it had or gets one added.
    if (station.exchangeDirectory.empty()) {
        apply_exchange_directory_rule(station);
    } else if (station.exchangeDirectory.back() != kPathSeparator) {
        station.exchangeDirectory += kPathSeparator;
    }

    // An incomplete number is passed over and the station keeps its previous one.
    if (complete_mmsi(values.ownMmsi)) station.ownMmsi = values.ownMmsi;
    s.keyBeep = values.keyBeep;
    s.otherBeeps = values.otherBeeps;
    s.gpsPresent = values.gpsPresent;
    s.utcDifference = std::clamp(values.utcDifference, -kUtcDifferenceLimit, kUtcDifferenceLimit);
    s.displayColour = values.white ? 1 : 0;

    // The station already holds the new values here, whatever the storing returns. A blank MMSI is
    // not written by this step.
    return store_at_once(station, [&station](IniFile& config) {
        write_dialog_config(config, station);
        if (!trim(station.ownMmsi).empty()) {
            write_text(config, kControllerSection, "MMSI", station.ownMmsi);
        }
    });
}

}  // namespace brelvan
