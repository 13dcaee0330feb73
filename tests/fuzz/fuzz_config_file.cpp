// The configuration file reader: the input is a Kolvra_1.ini. It is read at start and at the
// controller's activation into a station, whose main screen is then drawn; what the program
// writes at close must read back as itself (writing what was read changes nothing more).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/fuzz_check.h"
#include "fuzz/support/fuzz_station.h"
#include "station/config_file.h"
#include "station/ini_file.h"

using namespace brelvan;

namespace {

struct Windows {
    WindowPlaces places;
    TextWindowFrame textFrame;
};

// Everything the program reads from the file, into a fresh station and fresh windows.
void read_all(const IniFile& file, Station& station, Windows& windows) {
    read_start_config(file, station);
    read_activation_config(file, station);
    read_window_place(file, "MAIN", windows.places.main);
    read_window_place(file, "CONTROLLER", windows.places.controller);
    read_window_place(file, "TEXT", windows.places.text);
    read_text_window_frame(file, windows.textFrame);
}

// Everything the program writes to the file: at close, after the settings dialog, for the
// Extras menu and for the plain-text window.
void write_all(IniFile& file, const Station& station, const Windows& windows) {
    write_close_config(file, station, windows.places);
    write_dialog_config(file, station);
    write_extras(file, station.settings.extrasVisible);
    write_text_window_frame(file, windows.textFrame);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchFile path("Kolvra_1.ini");
    path.write({data, size});

    IniFile file;
    file.load(path.path());
    fuzz::FuzzStation radio;
    radio.host.config = &file;
    Windows windows;
    read_start_config(file, radio.station);
    read_window_place(file, "MAIN", windows.places.main);
    read_window_place(file, "CONTROLLER", windows.places.controller);
    read_window_place(file, "TEXT", windows.places.text);
    read_text_window_frame(file, windows.textFrame);
    // The activation reads the rest; then the main screen is drawn on every tick.
    radio.activate();
    radio.advance_ticks(3);

    write_all(file, radio.station, windows);
    const std::string written = file.text();

    IniFile reread;
    reread.parse(written);
    FUZZ_CHECK(reread.text() == written, "a written file does not read back as written");
    Station station;
    Windows again;
    read_all(reread, station, again);
    write_all(reread, station, again);
    FUZZ_CHECK(reread.text() == written, "writing what was read changes the file");
    return 0;
}
