/*
 * Brings a station from nothing to ready and saves it again. start_instance comes first: it makes
 * the data folder, takes the instance lock and records both in the station. load_station then
 * opens the sounds and fills the station from its configuration and logs. While the program runs,
 * single settings go to the configuration through store_at_once, and save_at_close writes the
 * configuration and the logs at the end. Failures come back as a status, a text or false, for the
 * caller to show.
 */
#include "shell/start_sequence.h"

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

#include <filesystem>
#include <fstream>
#include <functional>
#include <system_error>

#include "ether/random_mmsi.h"
#include "station/log_files.h"
#include "station/replace_file.h"
#include "station/text.h"

namespace brelvan {
namespace {

namespace fs = std::filesystem;

// Folds only A to Z, whatever the locale; other bytes, such as those of umlauts, have to match
// exactly.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool same_name_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool is_file(const fs::path& path) {
    std::error_code error;
    // With the error argument, a missing or unreadable path gives false instead of an exception.
    return fs::is_regular_file(path, error);
}

IniFile read_configuration(const Station& station) {
    IniFile file;
    file.load(fs::path(station.configuration_file()));
    return file;
}

// The data folder is the user's own: on systems with permission bits only its owner may
// look into it (0700, whatever the umask would allow more). Its parents are made as usual.
void make_private_folder(const fs::path& folder, std::error_code& code) {
#if defined(_WIN32)
    fs::create_directory(folder, code);
#else
    // EEXIST is no failure here, as another copy may have made the folder in the meantime;
    // make_data_folder checks afterwards that it really is a folder.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        code = std::error_code(errno, std::generic_category());
    }
#endif
}

// Empty when this user may make files in the folder; otherwise the system's reason.
std::string folder_write_failure(const std::string& folder) {
#if defined(_WIN32)
    (void)folder;
    return {};
#else
    // Making a file in a folder takes both the write and the search permission.
    if (::access(folder.c_str(), W_OK | X_OK) == 0) return {};
    return std::generic_category().message(errno);
#endif
}

bool ensure_folder(const std::string& folder) {
    std::string error;
    return !folder.empty() && make_data_folder(folder, error);
}

}  // namespace

std::string data_folder_path() {
    const std::string base = app_data_folder();
    if (base.empty()) return {};
    return join_path(base, std::string(kProgramFolderName));
}

std::string not_writable_message(const std::string& folder, const std::string& reason) {
    return "Der Datenordner \"" + folder + "\" kann nicht beschrieben werden: " + reason;
}

bool make_data_folder(const std::string& folder, std::string& error) {
    if (folder.empty()) {
        error = "Es ist kein Anwendungsdatenordner bekannt (HOME und XDG_DATA_HOME fehlen).";
        return false;
    }
    std::error_code code;
    // A folder that is already there is accepted as it is; its permissions are not changed.
    if (fs::is_directory(folder, code)) return true;
    const fs::path path(folder);
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), code);
    // Skipped when the parents could not be made, so that code keeps the first reason.
    if (!code) make_private_folder(path, code);
    if (fs::is_directory(path)) return true;
    // Where mkdir met a file of this name, code is empty because EEXIST was let pass, so that case
    // gets a text of its own.
    error = code ? code.message() : std::string("Der Pfad ist kein Ordner.");
    return false;
}

InstanceStart start_instance(Station& station) {
    InstanceStart start;
    station.dataFolder = data_folder_path();
    if (!make_data_folder(station.dataFolder, start.error)) {
        start.status = InstanceStart::Status::NoDataFolder;
        return start;
    }
    std::string failure;
    start.lock = InstanceLock::acquire(station.dataFolder, failure);
    // No lock and no reason means that the places for running copies are taken; no lock with a
    // reason is handled below as a folder that cannot be written.
    if (!start.lock && failure.empty()) {
        start.status = InstanceStart::Status::TwoCopiesRunning;
        return start;
    }
    // Lock files left from before can be open while the folder takes no new file (it was made
    // by another user, or made read-only): nothing could be saved there.
    if (start.lock) failure = folder_write_failure(station.dataFolder);
    if (!failure.empty()) {
        // The lock is given up here, so a start that failed does not hold an instance number.
        start.lock.reset();
        start.status = InstanceStart::Status::DataFolderNotWritable;
        start.error = failure;
        return start;
    }
    station.instanceNumber = start.lock->instance_number();
    start.status = InstanceStart::Status::Started;
    return start;
}

std::string find_program_file(const std::string& programFolder, std::string_view name) {
    if (programFolder.empty() || name.empty()) return {};
    const fs::path exact = fs::path(programFolder) / fs::path(std::string(name));
    // The exact spelling wins without a look through the folder. Otherwise, if "RING.WAV" and
    // "ring.wav" both match "Ring.wav", the first is returned, because capitals sort before small
    // letters.
    if (is_file(exact)) return exact.string();
    std::error_code error;
    fs::directory_iterator it(programFolder, error);
    if (error) return {};
    std::string found;
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        // A folder that stops being readable midway ends the search with the best match so far.
        if (error) break;
        const fs::path& path = it->path();
        if (!same_name_ignoring_case(path.filename().string(), name) || !is_file(path)) continue;
        // Several spellings of one name: the first in name order, so the choice is stable.
        if (found.empty() || path.string() < found) found = path.string();
    }
    return found;
}

std::string find_optional_file(const std::string& programFolder,
                               const std::string& installedDataFolder, std::string_view name) {
    // Any spelling in the program's folder goes before even an exact one in the installed data
    // folder.
    std::string path = find_program_file(programFolder, name);
    if (path.empty()) path = find_program_file(installedDataFolder, name);
    return path;
}

void open_sounds(Sounds& sounds, const std::string& programFolder,
                 const std::string& installedDataFolder) {
    for (std::size_t i = 0; i < kSoundCount; ++i) {
        const auto id = static_cast<SoundId>(i);
        const std::string path =
            find_optional_file(programFolder, installedDataFolder, sound_file_name(id));
        // A sound without a file is left unopened and the start goes on.
        if (!path.empty()) sounds.player(id).open(path);
    }
}

void apply_exchange_directory_rule(Station& station) {
    // Runs after read_start_config, so that a directory from the configuration is kept.
    if (!station.exchangeDirectory.empty()) return;
    const std::string base = app_data_folder();
    if (base.empty()) return;
    station.exchangeDirectory = join_path(base, std::string(kProgramFolderName)) + kPathSeparator;
}

void warm_up_random(RandomSource& random, const Clock& clock) {
    const DateTimeParts now = decode_date_time(clock.now());
    // Skips 0 to 5959 numbers depending on the time within the hour: a start at 14:05:30 skips 5 *
    // 100 + 30 = 530. The hour plays no part.
    random.discard(now.minute * 100 + now.second);
}

void set_screen_ratio(Station& station, double horizontalDpi) {
    // 120 dpi gives 1.25; a value of zero or below counts as unknown and gives 1.0.
    station.screenRatio = horizontalDpi > 0.0 ? horizontalDpi / 96.0 : 1.0;
    station.displayScale = display_scale(station.screenRatio);
}

void apply_noise_mark(const Station& station, Sounds& sounds) {
    if (station.settings.squelch >= 2) return;
    // The mark is set for squelch 0 and 1 even when otherBeeps is off; that setting decides only
    // whether the noise is heard.
    sounds.set_noise_mark(1);
    if (station.settings.otherBeeps) sounds.noise().play();
}

bool extras_switch(const std::vector<std::string>& arguments) {
    return !arguments.empty() && arguments.front() == kExtrasSwitch;
}

IniFile load_station(const StartEnvironment& environment, Station& station, Sounds& sounds,
                     RandomSource& random, const Clock& clock) {
    open_sounds(sounds, environment.programFolder, environment.installedDataFolder);
    IniFile config = read_configuration(station);
    // Steps 6, 10 (the station's part), 12, 13, 14 and the stored half of 16.
    read_start_config(config, station);
    apply_exchange_directory_rule(station);
    // Set after the configuration is read, so every start begins with it on.
    station.acceptAllShips = true;
    warm_up_random(random, clock);
    set_screen_ratio(station, environment.horizontalDpi);
    apply_noise_mark(station, sounds);
    station.distressRxLog = empty_call_log(true);
    station.otherRxLog = empty_call_log(true);
    station.txLog = empty_call_log(false);
    load_logs(station);
    // The switch can only turn the extras on; a stored yes stands whatever the arguments say.
    if (!station.settings.extrasVisible) {
        station.settings.extrasVisible = extras_switch(environment.arguments);
    }
    return config;
}

// filesHeld is not consulted here, so the trainee's own state has to be back in the station before
// this call. A configuration that cannot be saved does not keep the logs from being written.
ShutdownResult save_at_close(const Station& station, const WindowPlaces& places) {
    ShutdownResult result;
    if (!ensure_folder(station.dataFolder)) return result;
    const fs::path configuration(station.configuration_file());
    result.configurationSaved = update_ini_file(
        configuration, [&](IniFile& config) { write_close_config(config, station, places); });
    result.configurationLocked = !result.configurationSaved && locked_by_owner(configuration);
    result.logsSaved = save_logs(station);
    return result;
}

bool store_at_once(const Station& station, const std::function<void(IniFile&)>& write) {
    // During an exercise nothing is written and write is not called, yet the result is true, so
    // callers report no failure.
    if (station.filesHeld) return true;
    if (!ensure_folder(station.dataFolder)) return false;
    return update_ini_file(fs::path(station.configuration_file()), write);
}

void keep_own_mmsi(Station& station, RandomSource& random) {
    // A number of blanks only counts as none. The new one is drawn with the individual book at
    // hand, so the book has to be loaded by then.
    if (trim(station.ownMmsi).empty()) {
        station.ownMmsi = random_mmsi(station.settings.individualBook, random);
    }
    // An existing number is written back too. During an exercise a new one stays in memory only.
    store_at_once(station, [&station](IniFile& config) {
        write_text(config, kControllerSection, "MMSI", station.ownMmsi);
    });
}

bool store_extras(const Station& station) {
    return store_at_once(station, [&station](IniFile& config) {
        write_extras(config, station.settings.extrasVisible);
    });
}

bool store_text_window_frame(const Station& station, const TextWindowFrame& frame) {
    return store_at_once(station, [&](IniFile& config) { write_text_window_frame(config, frame); });
}

// Writes this one entry and leaves the other current settings out of the file. False means that
// the folder or the file could not be written.
bool store_key_beep(const Station& station) {
    return store_at_once(station, [&station](IniFile& config) {
        write_yesno(config, kControllerSection, "KEYBEEP", station.settings.keyBeep);
    });
}

}  // namespace brelvan
