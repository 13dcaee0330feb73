// The program's start and shutdown without the windows: the data folder, the instance, the
// sounds, the configuration, the address books, the settings, the call logs and the Extras
// switch; at shutdown the configuration keys written at close and the call logs.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controller/sound.h"
#include "shell/instance_lock.h"
#include "station/clock.h"
#include "station/config_file.h"
#include "station/ini_file.h"
#include "station/random.h"
#include "station/station.h"

namespace brelvan {

inline constexpr std::string_view kProgramFolderName = "Brelvan-Sim";
inline constexpr std::string_view kExtrasSwitch = "/EXTRAS";
inline constexpr std::string_view kTwoCopiesMessage = "Programm ist bereits zweimal gestartet.";

// What the start takes from the computer it runs on.
struct StartEnvironment {
    std::string programFolder;           // the folder of the executable
    std::vector<std::string> arguments;  // the command-line arguments after the program name
    double horizontalDpi = 96.0;         // of the screen the program starts on
    // The installed program's data folder (share/brelvan-sim beside its bin folder): optional
    // files that are not beside the program are looked for there.
    std::string installedDataFolder = {};
    // The exercises shipped with the program: the installed data folder's "exercises", or the
    // source tree's library for a program run from its build folder.
    std::string exerciseLibrary = {};
};

// Steps 1 and 2: the data folder exists and this copy holds an instance number.
struct InstanceStart {
    // TwoCopiesRunning only when both lock files are held by other copies; a data folder in
    // which this user cannot make or open them, or cannot write, is DataFolderNotWritable.
    enum class Status { Started, NoDataFolder, DataFolderNotWritable, TwoCopiesRunning };
    Status status = Status::NoDataFolder;
    std::optional<InstanceLock> lock;  // held for the life of the program
    std::string error;  // NoDataFolder, DataFolderNotWritable: why, for the message to the user
};

// What the user is told when the data folder cannot be written (UTF-8).
std::string not_writable_message(const std::string& folder, const std::string& reason);

// The application-data folder + "Brelvan-Sim"; empty when the computer has none.
std::string data_folder_path();

// Creates the folder and its parents when missing. False with the system's reason otherwise.
bool make_data_folder(const std::string& folder, std::string& error);

// Data folder and instance into the station; nothing is written besides the folder and the
// instance lock file.
InstanceStart start_instance(Station& station);

// A file of the program's folder, its name matched without regard to ASCII case (an exact
// match first); empty when there is none.
std::string find_program_file(const std::string& programFolder, std::string_view name);

// An optional file of the program: beside it first, then in the installed data folder; each
// matched as find_program_file does. Empty when neither has it.
std::string find_optional_file(const std::string& programFolder,
                               const std::string& installedDataFolder, std::string_view name);

// Step 3: each sound whose file exists beside the program (or else in the installed data
// folder) is opened in its player; the others keep their built-in sound.
void open_sounds(Sounds& sounds, const std::string& programFolder,
                 const std::string& installedDataFolder = {});

// Step 5: an empty exchange directory becomes the application-data folder + "Brelvan-Sim"
// with a final separator.
void apply_exchange_directory_rule(Station& station);

// Step 8: (minutes * 100 + seconds) of the current time are drawn and thrown away.
void warm_up_random(RandomSource& random, const Clock& clock);

// Step 9.
void set_screen_ratio(Station& station, double horizontalDpi);

// Step 11: an open squelch (below 2) makes the receiver noise audible, and starts it when
// other beeps are on.
void apply_noise_mark(const Station& station, Sounds& sounds);

// Step 16: the first argument is exactly "/EXTRAS" (case matters).
bool extras_switch(const std::vector<std::string>& arguments);

// Steps 3 to 16 on a station whose data folder and instance are fixed. Returns the
// configuration as read, for the main window's own keys (its place, the text window's).
IniFile load_station(const StartEnvironment& environment, Station& station, Sounds& sounds,
                     RandomSource& random, const Clock& clock);

// Shutdown steps 1 and 2: every key written at close, on top of the file as it is now (other
// sections and keys stay), then the three call logs. A data folder that has gone is made
// again first. Each file is replaced as a whole, so a failure keeps the previous one; a
// configuration file that could not be read whole is not replaced at all.
struct ShutdownResult {
    bool configurationSaved = false;
    bool logsSaved = false;
    // The configuration was not saved because its owner write-protected it (an exam PC):
    // that is the owner's wish, not a failure to tell.
    bool configurationLocked = false;

    // Something the user wanted saved was not.
    bool failed() const { return !logsSaved || !(configurationSaved || configurationLocked); }
};
ShutdownResult save_at_close(const Station& station, const WindowPlaces& places);

// Keys written at once, on top of the file as it is now (other sections and keys stay); a
// file that is there but cannot be read is left alone. False when nothing could be written.
// While an exercise holds the station's files nothing is written (and that is no failure).
bool store_at_once(const Station& station, const std::function<void(IniFile&)>& write);

// An activation of the controller window that found no own MMSI in the configuration: the
// station keeps the one it has, or, when it has none (the first start), draws one
// (random_mmsi); either is written at once, so that the station keeps its number across
// activations and starts and calls sent to it are not lost.
void keep_own_mmsi(Station& station, RandomSource& random);

// [OPTIONS] EXTRAS written at once (Ctrl+Alt+E).
bool store_extras(const Station& station);
// [Controller] KEYBEEP written at once (the controller's key-beep setting).
bool store_key_beep(const Station& station);

// The plain-text window's [FENSTER] keys, written when the window ends, keeping the rest.
bool store_text_window_frame(const Station& station, const TextWindowFrame& frame);

}  // namespace brelvan
