// The start sequence from the data folder to the display font, and the shutdown that the
// next start reads back.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "panel/qt/lcd_fonts.h"
#include "shell/display_font.h"
#include "shell/start_sequence.h"
#include "shell/support/shell_fixture.h"
#include "station/config_file.h"
#include "station/log_files.h"
#include "station/text.h"

namespace brelvan {
namespace {

namespace fs = std::filesystem;

// Most tests plant files in a temporary data folder, start one or more copies of the program and
// compare the resulting station, sounds and folder with what was planted. A start has two steps in
// a fixed order: start_instance settles the data folder, the instance number and the lock, and
// load_station then reads the files that belong to that number. The shutdown tests run
// save_at_close on a started station and check the result through a new start or by reading the
// files. Smaller suites call the warm-up, the screen ratio and the choice of the display font
// directly.
std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

CallLogEntry sample_entry(const std::string& sender, std::uint8_t channel) {
    // Only the sender and the channel vary, so entries put into different logs can still be told
    // apart after they are read back.
    CallLogEntry entry;
    entry.call.sender = sender;
    entry.call.destination = "211000010";
    entry.call.callType = 2;
    entry.call.category = 1;
    entry.call.channel = channel;
    entry.read = 0;
    entry.time = "1234";
    return entry;
}

class StartSequenceTest : public DataFolderTest {
  protected:
    // One copy of the program: its instance and its station after steps 3..16.
    struct Copy {
        Station station;
        // This holds the lock, so a Copy occupies its instance number for as long as it lives. A
        // test that wants two running copies must keep both objects, and one that wants a restart
        // must destroy the first.
        InstanceStart instance;
        RecordingSounds sounds;
        IniFile config;
    };

    std::unique_ptr<Copy> start(std::vector<std::string> arguments = {}, double dpi = 96.0) {
        auto copy = std::make_unique<Copy>();
        copy->instance = start_instance(copy->station);
        // A refused start still returns a Copy, never null, but its station and configuration were
        // not loaded. Tests that expect a refusal read only the instance part.
        if (copy->instance.status != InstanceStart::Status::Started) return copy;
        StartEnvironment environment{program_folder().string(), std::move(arguments), dpi};
        // The random source and the clock belong to the fixture and not to the Copy, so draws add
        // up over all starts within one test.
        copy->config =
            load_station(environment, copy->station, copy->sounds.sounds, random_, clock_);
        return copy;
    }

    fs::path config_path(int instance) const {
        // The instance number is part of the name: instance 2 reads and writes Kolvra_2.ini.
        return data_folder() / ("Kolvra_" + std::to_string(instance) + ".ini");
    }

    ScriptedRandom random_;
    // The fixed time makes the number of warm-up draws predictable, since it depends on the minute
    // and the second.
    FakeClock clock_{encode_date_time({2024, 5, 6, 12, 34, 56, 0})};
};

TEST_F(StartSequenceTest, AFirstStartMakesTheFolderAndAllDefaultsApply) {
    // If the folder were already there, the test could not show that the start creates it.
    ASSERT_FALSE(fs::exists(data_folder()));
    const auto copy = start();
    ASSERT_EQ(copy->instance.status, InstanceStart::Status::Started);
    const Station& station = copy->station;
    const StationSettings& s = station.settings;
    // A default-constructed object serves as the yardstick for the two larger tables, which are
    // not spelled out here.
    const StationSettings defaults;

    EXPECT_TRUE(fs::is_directory(data_folder()));
    EXPECT_EQ(station.dataFolder, data_folder().string());
    EXPECT_EQ(station.instanceNumber, "1");
    EXPECT_EQ(station.configuration_file(), config_path(1).string());
    // The exchange directory ends with a slash, while the data folder is compared without one.
    EXPECT_EQ(station.exchangeDirectory, (app_data() / "Brelvan-Sim").string() + "/");
    EXPECT_TRUE(station.acceptAllShips);

    EXPECT_EQ(s.controllerVersion, 6);
    EXPECT_EQ(s.channelGroup, GROUP_DSC);
    EXPECT_EQ(s.callChannelSlot, (std::array<int, 3>{16, 16, 10}));
    EXPECT_EQ(s.lastChannelSlot, 10);
    EXPECT_EQ(s.volume, 10);
    EXPECT_EQ(s.squelch, 5);
    EXPECT_EQ(s.backlight, 7);
    EXPECT_EQ(s.displayContrast, 2);
    EXPECT_EQ(s.utcOffset, 0);
    EXPECT_EQ(s.utcDifference, -1);
    EXPECT_EQ(s.noiseCancelRx, 0);
    EXPECT_EQ(s.noiseCancelTx, 0);
    EXPECT_EQ(s.rxSpeakerVolume, 10);
    EXPECT_FALSE(s.gpsPresent);
    EXPECT_TRUE(s.keyBeep);
    EXPECT_TRUE(s.otherBeeps);
    EXPECT_EQ(s.displayColour, 0);
    EXPECT_FALSE(s.extrasVisible);
    EXPECT_EQ(s.favourite, defaults.favourite);
    EXPECT_EQ(s.channelName, defaults.channelName);
    EXPECT_EQ(s.individualBook, AddressBook{});
    EXPECT_EQ(s.groupBook, AddressBook{});
    EXPECT_EQ(station.distressRxLog, empty_call_log(true));
    EXPECT_EQ(station.otherRxLog, empty_call_log(true));
    EXPECT_EQ(station.txLog, empty_call_log(false));

    // The default squelch of 5 is closed, so no noise is marked; NoiseMarkTest covers the values
    // around the limit.
    EXPECT_EQ(copy->sounds.sounds.noise_mark(), 0);
    // The start writes nothing but the lock file; the configuration comes with the shutdown.
    EXPECT_EQ(names_in(data_folder()), (std::set<std::string>{"Tesmor.001"}));
}

TEST_F(StartSequenceTest, ASecondStartIsInstanceTwoWithItsOwnFiles) {
    // The two volumes differ and only instance 2 gets a log, so a copy that read the other one's
    // files would fail at least one check.
    write_file(config_path(1), "[CONTROLLER]\r\nVOL=3\r\n");
    write_file(config_path(2), "[CONTROLLER]\r\nVOL=7\r\n");
    // A bare Station is enough to write logs: the folder and the instance number decide which
    // files save_logs makes.
    Station writer;
    writer.dataFolder = data_folder().string();
    writer.instanceNumber = "2";
    insert_log_entry(writer.distressRxLog, sample_entry("211222220", 16));
    ASSERT_TRUE(save_logs(writer));

    // The first copy must stay alive while the second starts. If its lock were released, the
    // second would become instance 1 as well.
    const auto first = start();
    const auto second = start();
    ASSERT_EQ(second->instance.status, InstanceStart::Status::Started);
    EXPECT_EQ(first->station.instanceNumber, "1");
    EXPECT_EQ(first->station.settings.volume, 3);
    EXPECT_EQ(second->station.instanceNumber, "2");
    EXPECT_EQ(second->station.settings.volume, 7);
    EXPECT_EQ(second->station.distressRxLog[0].call.sender, "211222220");
    EXPECT_FALSE(first->station.distressRxLog[0].is_used());
}

TEST_F(StartSequenceTest, AThirdStartIsRefusedAndWritesNothing) {
    const auto first = start();
    const auto second = start();
    // The listing is taken while both copies run, so a later difference can only come from the
    // third start.
    const std::set<std::string> before = names_in(data_folder());
    const auto third = start();
    EXPECT_EQ(third->instance.status, InstanceStart::Status::TwoCopiesRunning);
    EXPECT_FALSE(third->instance.lock);
    EXPECT_EQ(names_in(data_folder()), before);
    EXPECT_EQ(kTwoCopiesMessage, "Programm ist bereits zweimal gestartet.");
}

TEST_F(StartSequenceTest, ADataFolderThatCannotBeMadeIsReported) {
    // With a regular file in place of the parent, no folder can be made below it, and this holds
    // for root too, which permission bits would not stop.
    write_file(temp_.path() / "blocker", "a file where the folder should be");
    ScopedEnvironment xdg("XDG_DATA_HOME", (temp_.path() / "blocker").string());
    Station station;
    const InstanceStart start = start_instance(station);
    EXPECT_EQ(start.status, InstanceStart::Status::NoDataFolder);
    EXPECT_FALSE(start.error.empty());
    EXPECT_FALSE(start.lock);
}

// ---- a data folder this user cannot write ----

// The start as another user in a child process: the status it came to (its exit code), or
// -1 when it did not end normally.
int start_status_as(uid_t user, gid_t group) {
    // A child process is needed because giving up root rights is final for the process; the test
    // itself goes on as root.
    const pid_t child = fork();
    if (child == 0) {
        // The group has to change first: after setuid the process no longer has the right to
        // change its group. Exit code 100 marks a failed switch, so it is not mistaken for an
        // expected status.
        if (setgid(group) != 0 || setuid(user) != 0) _exit(100);
        Station station;
        const InstanceStart start = start_instance(station);
        // _exit ends the child without running exit handlers or returning into the test, so the
        // child cannot report results of its own.
        _exit(static_cast<int>(start.status));
    }
    int status = 0;
    // Waiting here also means that the child and any lock it held are gone before the next start
    // is tried.
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(StartSequenceTest, AFolderOfAnotherUserIsNotTakenForTwoRunningCopies) {
    const passwd* other = getpwnam("nobody");
    // Only root may hand files to one user and then start as another, so an ordinary user skips
    // this test.
    if (getuid() != 0 || other == nullptr) {
        GTEST_SKIP() << "needs root and the user nobody to start as a second user";
    }
    // The folder a `sudo brelvan-sim` left: root's, readable by everyone on the way to it.
    const auto make_roots_folder = [&](fs::perms lockFiles) {
        // The folder is built anew for each case, so nothing left by an earlier start or mode
        // affects the next one.
        fs::remove_all(data_folder());
        fs::create_directories(data_folder());
        // Another user needs search permission on each folder along the path to reach the lock
        // files. The modes are set explicitly because the umask could have removed those bits.
        for (const fs::path& p : {temp_.path(), app_data(), data_folder()})
            fs::permissions(p, fs::perms(0755));
        // Both lock files exist, so the start meets the same obstacle whichever instance number it
        // tries.
        for (const char* name : {"Tesmor.001", "Tesmor.002"}) {
            write_file(data_folder() / name, "");
            fs::permissions(data_folder() / name, lockFiles);
        }
    };
    const auto as_nobody = [&] { return start_status_as(other->pw_uid, other->pw_gid); };
    constexpr int kNotWritable = static_cast<int>(InstanceStart::Status::DataFolderNotWritable);

    make_roots_folder(fs::perms(0644));
    EXPECT_EQ(as_nobody(), kNotWritable) << "the lock files cannot be opened";
    // Here opening a lock file succeeds, so the start must also find out that the folder itself,
    // still 0755 and owned by root, takes no new files.
    make_roots_folder(fs::perms(0666));
    EXPECT_EQ(as_nobody(), kNotWritable) << "the lock files open, the folder takes no file";
    // Only the folder's mode changes; the lock files stay at 0666. The start now succeeds, which
    // shows that the refusal just before came from the folder.
    fs::permissions(data_folder(), fs::perms(0777));
    EXPECT_EQ(as_nobody(), static_cast<int>(InstanceStart::Status::Started));
}

TEST_F(StartSequenceTest, ALockFileThatCannotBeOpenedIsNotASecondCopy) {
    fs::create_directories(data_folder() / "Tesmor.001");  // no file can be opened there
    Station station;
    InstanceStart start = start_instance(station);
    EXPECT_EQ(start.status, InstanceStart::Status::DataFolderNotWritable);
    // Opening a directory for writing fails with EISDIR, and the start passes on the system's own
    // text for it. This works for root as well, so the test needs no skip.
    EXPECT_EQ(start.error, std::generic_category().message(EISDIR));
    EXPECT_FALSE(start.lock);
    EXPECT_EQ(not_writable_message(station.dataFolder, start.error),
              "Der Datenordner \"" + data_folder().string() +
                  "\" kann nicht beschrieben werden: " + start.error);

    // The same behind a first copy that holds instance 1.
    fs::remove(data_folder() / "Tesmor.001");
    fs::create_directories(data_folder() / "Tesmor.002");
    Station first;
    const InstanceStart held = start_instance(first);
    ASSERT_EQ(held.status, InstanceStart::Status::Started);
    // Instance 1 is held and the file of instance 2 cannot be opened. Counting both as taken would
    // wrongly give TwoCopiesRunning; held must stay in scope for this check.
    start = start_instance(station);
    EXPECT_EQ(start.status, InstanceStart::Status::DataFolderNotWritable);
}

TEST_F(StartSequenceTest, WithoutAnyApplicationDataFolderTheStartStops) {
    ScopedEnvironment xdg("XDG_DATA_HOME", "");
    ScopedEnvironment home("HOME", "");
    Station station;
    const InstanceStart start = start_instance(station);
    EXPECT_EQ(start.status, InstanceStart::Status::NoDataFolder);
    EXPECT_FALSE(start.error.empty());
}

// One row holds the arguments after the program name, the stored value and the expected visibility
// of the extras.
struct ExtrasCase {
    std::vector<std::string> arguments;
    std::string stored;  // [OPTIONS] EXTRAS, empty: no key
    bool shown;
};

class ExtrasSwitchTest : public StartSequenceTest,
                         public ::testing::WithParamInterface<ExtrasCase> {};

TEST_P(ExtrasSwitchTest, TheExtrasMenuFollowsTheKeyOrTheExactSwitch) {
    const ExtrasCase& c = GetParam();
    // Without a stored value no file is written at all, so those cases run on a folder without a
    // configuration.
    if (!c.stored.empty()) write_file(config_path(1), "[OPTIONS]\r\nEXTRAS=" + c.stored + "\r\n");
    const auto copy = start(c.arguments);
    EXPECT_EQ(copy->station.settings.extrasVisible, c.shown);
}

// The switch counts only in capitals, without a trailing space and as the first argument: "-x"
// before it hides it. Switch and key are joined by "or", so "/EXTRAS" wins over a stored "Nein",
// and "Ja" needs no switch.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtrasSwitchTest,
    ::testing::Values(ExtrasCase{{"/EXTRAS"}, "", true}, ExtrasCase{{"/extras"}, "", false},
                      ExtrasCase{{"/Extras"}, "", false}, ExtrasCase{{"/EXTRAS "}, "", false},
                      ExtrasCase{{"-x", "/EXTRAS"}, "", false}, ExtrasCase{{}, "", false},
                      ExtrasCase{{}, "Ja", true}, ExtrasCase{{"/extras"}, "Ja", true},
                      ExtrasCase{{}, "Nein", false}, ExtrasCase{{"/EXTRAS"}, "Nein", true}));

// The mark and the number of plays are separate expectations, because a noise can be marked
// without being played.
struct NoiseCase {
    int squelch;
    bool otherBeeps;
    int mark;
    int plays;
};

class NoiseMarkTest : public StartSequenceTest, public ::testing::WithParamInterface<NoiseCase> {};

TEST_P(NoiseMarkTest, AnOpenSquelchMakesTheNoiseAudible) {
    const NoiseCase& c = GetParam();
    // Both keys are written in each case, so no result depends on a default.
    write_file(config_path(1), "[CONTROLLER]\r\nSQL=" + std::to_string(c.squelch) +
                                   "\r\nOTHERBEEP=" + (c.otherBeeps ? "Ja" : "Nein") + "\r\n");
    auto copy = start();
    EXPECT_EQ(copy->sounds.sounds.noise_mark(), c.mark);
    EXPECT_EQ(copy->sounds.player(SoundId::Noise).plays, c.plays);
}

// The limit lies between 1 and 2: squelch 1, 0 and even -3 set the mark, while 2 and 5 do not.
// With OTHERBEEP=Nein, squelch 1 still sets the mark but starts no playback.
INSTANTIATE_TEST_SUITE_P(Cases, NoiseMarkTest,
                         ::testing::Values(NoiseCase{0, true, 1, 1}, NoiseCase{1, true, 1, 1},
                                           NoiseCase{1, false, 1, 0}, NoiseCase{2, true, 0, 0},
                                           NoiseCase{5, true, 0, 0}, NoiseCase{-3, true, 1, 1}));

TEST_F(StartSequenceTest, SoundFilesBesideTheProgramAreFoundWithoutRegardToCase) {
    // Each name is spelled differently from the table's name or equal to it, and the path that is
    // opened must keep the spelling found on disk.
    write_file(program_folder() / "RAUSCHEN.MP3", "noise");
    write_file(program_folder() / "alarm.mp3", "alarm");
    write_file(program_folder() / "KeyBeep.Mp3", "beep");
    fs::create_directories(program_folder() / "Aqua.mp3");  // a folder is no sound
    auto copy = start();
    RecordingSounds& sounds = copy->sounds;
    EXPECT_EQ(sounds.player(SoundId::Noise).openedPath,
              (program_folder() / "RAUSCHEN.MP3").string());
    EXPECT_EQ(sounds.player(SoundId::Alarm).openedPath, (program_folder() / "alarm.mp3").string());
    EXPECT_EQ(sounds.player(SoundId::KeyBeep).openedPath,
              (program_folder() / "KeyBeep.Mp3").string());
    // An empty path stands for a sound that was not opened. Aqua has a matching name but is a
    // directory; the two after it have no file.
    EXPECT_EQ(sounds.player(SoundId::Aqua).openedPath, "");
    EXPECT_EQ(sounds.player(SoundId::SternBeep).openedPath, "");
    EXPECT_EQ(sounds.player(SoundId::Distress).openedPath, "");
}

// An installed program: the files beside it come first, then those of its data folder.
TEST_F(StartSequenceTest, SoundFilesNotBesideTheProgramAreFoundInTheInstalledDataFolder) {
    const fs::path installed = temp_.path() / "share" / "brelvan-sim";
    write_file(program_folder() / "alarm.mp3", "beside");
    write_file(installed / "ALARM.mp3", "installed");
    write_file(installed / "Rauschen.mp3", "installed");
    RecordingSounds sounds;
    // This calls open_sounds directly because the two folders have to be given separately.
    // ALARM.mp3 in the second folder must lose although its spelling differs from the file beside
    // the program.
    open_sounds(sounds.sounds, program_folder().string(), installed.string());
    EXPECT_EQ(sounds.player(SoundId::Alarm).openedPath, (program_folder() / "alarm.mp3").string());
    EXPECT_EQ(sounds.player(SoundId::Noise).openedPath, (installed / "Rauschen.mp3").string());
    EXPECT_EQ(sounds.player(SoundId::KeyBeep).openedPath, "");
}

// Each sound of the table has its file beside the program.
TEST_F(StartSequenceTest, EverySoundOpensItsOwnFile) {
    const std::pair<SoundId, const char*> files[] = {
        {SoundId::Noise, "Rauschen.mp3"},      {SoundId::Alarm, "alarm.mp3"},
        {SoundId::KeyBeep, "keybeep.mp3"},     {SoundId::Aqua, "Aqua.mp3"},
        {SoundId::SternBeep, "SternBeep.mp3"}, {SoundId::Distress, "distress1.mp3"},
    };
    // The files need no real audio here: the recording players only note which path they were
    // given.
    for (const auto& [id, name] : files)
        write_file(program_folder() / name, name);
    auto copy = start();
    for (const auto& [id, name] : files) {
        EXPECT_EQ(copy->sounds.player(id).openedPath, (program_folder() / name).string()) << name;
    }
}

TEST_F(StartSequenceTest, FindProgramFilePrefersTheExactName) {
    // The two names differ only in case, so this test needs a file system that keeps them apart.
    write_file(program_folder() / "alarm.mp3", "a");
    write_file(program_folder() / "ALARM.MP3", "b");
    EXPECT_EQ(find_program_file(program_folder().string(), "alarm.mp3"),
              (program_folder() / "alarm.mp3").string());
    // "Alarm.mp3" equals neither file, and both match without regard to case. The result is fixed
    // to ALARM.MP3, so it must not depend on the order in which the directory lists its entries,
    // which is unspecified.
    EXPECT_EQ(find_program_file(program_folder().string(), "Alarm.mp3"),
              (program_folder() / "ALARM.MP3").string());
    // A shortened name must not match as a prefix, and a folder that does not exist gives an empty
    // result instead of an exception.
    EXPECT_EQ(find_program_file(program_folder().string(), "alarm.mp"), "");
    EXPECT_EQ(find_program_file((temp_.path() / "nowhere").string(), "alarm.mp3"), "");
    EXPECT_EQ(find_program_file("", "alarm.mp3"), "");
}

struct WarmUpCase {
    int hour, minute, second;
    int draws;
};

class WarmUpTest : public ::testing::TestWithParam<WarmUpCase> {};

TEST_P(WarmUpTest, DrawsMinutesTimesHundredPlusSeconds) {
    const WarmUpCase& c = GetParam();
    const FakeClock clock(encode_date_time({2024, 1, 2, c.hour, c.minute, c.second, 0}));
    ScriptedRandom random;
    // The function is called without a station or a folder, so the count holds its draws alone.
    warm_up_random(random, clock);
    EXPECT_EQ(random.draws(), c.draws);
}

// The hour plays no part: 12:34:56 gives 34 * 100 + 56 = 3456, 23:59:59 gives 5959, and 7:00:09
// gives just 9.
INSTANTIATE_TEST_SUITE_P(Cases, WarmUpTest,
                         ::testing::Values(WarmUpCase{0, 0, 0, 0}, WarmUpCase{12, 34, 56, 3456},
                                           WarmUpCase{23, 59, 59, 5959}, WarmUpCase{7, 0, 9, 9}));

TEST_F(StartSequenceTest, TheStartDrawsOnlyTheWarmUp) {
    start();  // at 12:34:56
    // The count is exact, so a further draw anywhere in the start would change it and with it the
    // sequence of random values that follows.
    EXPECT_EQ(random_.draws(), 3456);
}

// The ratio is the resolution divided by 96, and the display scale is checked beside it as a value
// of its own.
struct RatioCase {
    double dpi;
    double ratio;
    double scale;
};

class ScreenRatioTest : public ::testing::TestWithParam<RatioCase> {};

TEST_P(ScreenRatioTest, RatioAndDisplayScale) {
    Station station;
    set_screen_ratio(station, GetParam().dpi);
    EXPECT_DOUBLE_EQ(station.screenRatio, GetParam().ratio);
    EXPECT_DOUBLE_EQ(station.displayScale, GetParam().scale);
}

// The scale does not simply follow the ratio: 120 / 96 = 1.25 goes with a scale of 1.33, but 144 /
// 96 = 1.5 goes with 1.0. A resolution of 0 gives 1.0 for both instead of a ratio of 0.
INSTANTIATE_TEST_SUITE_P(Cases, ScreenRatioTest,
                         ::testing::Values(RatioCase{96, 1.0, 1.0}, RatioCase{120, 1.25, 1.33},
                                           RatioCase{144, 1.5, 1.0}, RatioCase{0, 1.0, 1.0}));

TEST_F(StartSequenceTest, AStoredExchangeDirectoryIsKept) {
    write_file(config_path(1), "[Computer]\r\nAeterPath=/srv/ether/\r\n");
    // The stored path replaces the default below the application data folder and is taken over
    // unchanged, including its final slash.
    EXPECT_EQ(start()->station.exchangeDirectory, "/srv/ether/");
}

// ---- shutdown ----

void change_everything(Station& station) {
    // The values differ from the defaults of a first start, for example volume 3 instead of 10, so
    // a setting that is lost on the way shows up as a default. A new setting that is saved needs a
    // line here and in expect_same_start_values.
    StationSettings& s = station.settings;
    s.individualBook[0] = AddressEntry{"211000010", "ALPHA"};
    s.individualBook[1] = AddressEntry{"211000020", "BRAVO"};
    s.groupBook[0] = AddressEntry{"021100000", "FLEET"};
    s.volume = 3;
    s.squelch = 1;
    s.backlight = 2;
    s.displayContrast = 4;
    s.utcOffset = -130;
    s.noiseCancelRx = 2;
    s.noiseCancelTx = 3;
    s.rxSpeakerVolume = 6;
    s.controllerVersion = 2;
    s.gpsPresent = true;
    s.channelGroup = GROUP_INT;
    s.lastChannelSlot = 20;
    s.highPower = false;
    s.callChannelNumber = 8;
    s.watchOn = true;
    s.watchMode = 1;
    s.favourite[4] = false;
    s.channelName[2] = "HAFEN";
    s.callChannelSlot = {20, 17, 11};
    station.ownMmsi = "211555550";
    // Each log gets another sender, so logs written to or read from the wrong file would not
    // compare equal.
    insert_log_entry(station.txLog, sample_entry("211555550", 72));
    insert_log_entry(station.otherRxLog, sample_entry("211333330", 6));
    insert_log_entry(station.distressRxLog, sample_entry("211444440", 16));
}

// No two windows share a value at the same position, so places stored under the wrong window would
// be noticed.
const WindowPlaces kPlaces{{10, 20, 500, 600}, {7, 8, 300, 560}, {300, 9, 200, 500}};

void expect_same_start_values(const Station& a, const Station& b) {
    // Power, call channel number, watch and own MMSI are left out on purpose: they are read by
    // read_activation_config, and the caller checks them after that call.
    const StationSettings& x = a.settings;
    const StationSettings& y = b.settings;
    EXPECT_EQ(x.individualBook, y.individualBook);
    EXPECT_EQ(x.groupBook, y.groupBook);
    EXPECT_EQ(x.volume, y.volume);
    EXPECT_EQ(x.squelch, y.squelch);
    EXPECT_EQ(x.backlight, y.backlight);
    EXPECT_EQ(x.displayContrast, y.displayContrast);
    EXPECT_EQ(x.utcOffset, y.utcOffset);
    EXPECT_EQ(x.noiseCancelRx, y.noiseCancelRx);
    EXPECT_EQ(x.noiseCancelTx, y.noiseCancelTx);
    EXPECT_EQ(x.rxSpeakerVolume, y.rxSpeakerVolume);
    EXPECT_EQ(x.controllerVersion, y.controllerVersion);
    EXPECT_EQ(x.gpsPresent, y.gpsPresent);
    EXPECT_EQ(x.channelGroup, y.channelGroup);
    EXPECT_EQ(x.lastChannelSlot, y.lastChannelSlot);
    EXPECT_EQ(x.favourite, y.favourite);
    EXPECT_EQ(x.channelName, y.channelName);
    EXPECT_EQ(x.callChannelSlot, y.callChannelSlot);
    EXPECT_EQ(a.txLog, b.txLog);
    EXPECT_EQ(a.otherRxLog, b.otherRxLog);
    EXPECT_EQ(a.distressRxLog, b.distressRxLog);
}

TEST_F(StartSequenceTest, TheNextStartReadsBackWhatTheShutdownWrote) {
    auto first = start();
    change_everything(first->station);
    const ShutdownResult result = save_at_close(first->station, kPlaces);
    EXPECT_TRUE(result.configurationSaved);
    EXPECT_TRUE(result.logsSaved);
    // The station is copied because the next line destroys the original together with its Copy.
    const Station closed = first->station;
    // This has to come before the next start. With the lock still held, that start would become
    // instance 2 and read other files, which the assertion on the number would catch.
    first.reset();  // the first copy ends

    auto next = start();
    ASSERT_EQ(next->station.instanceNumber, "1");
    expect_same_start_values(closed, next->station);

    // The keys read at activation and the window places.
    Station activated = next->station;
    read_activation_config(next->config, activated);
    EXPECT_FALSE(activated.settings.highPower);
    EXPECT_EQ(activated.settings.callChannelNumber, 8);
    EXPECT_EQ(activated.ownMmsi, "211555550");
    EXPECT_TRUE(activated.settings.watchOn);
    EXPECT_EQ(activated.settings.watchMode, 1);
    // All three places start from their defaults and are filled from the configuration that the
    // second start loaded.
    WindowPlaces places;
    read_window_place(next->config, "MAIN", places.main);
    read_window_place(next->config, "CONTROLLER", places.controller);
    read_window_place(next->config, "TEXT", places.text);
    for (const auto& [read, written] : {std::pair{places.main, kPlaces.main},
                                        {places.controller, kPlaces.controller},
                                        {places.text, kPlaces.text}}) {
        EXPECT_EQ(read.top, written.top);
        EXPECT_EQ(read.left, written.left);
        EXPECT_EQ(read.height, written.height);
        EXPECT_EQ(read.width, written.width);
    }
}

TEST_F(StartSequenceTest, TheShutdownKeepsKeysItDoesNotWrite) {
    // The planted file mixes a comment line, sections and keys that the shutdown has to carry over
    // while it adds its own.
    write_file(config_path(1),
               "; kept\r\n[Computer]\r\nAeterPath=/srv/ether/\r\n[OPTIONS]\r\nEXTRAS=Ja\r\n"
               "[FENSTER]\r\nKTEXT=WSMINIMIZED\r\n[CONTROLLER]\r\nCOLOR=1\r\nKEYBEEP=Nein\r\n");
    auto copy = start();
    // The file has COLOR=1 and the station now 0, so the unchanged 1 further down shows that the
    // shutdown neither overwrites nor removes the key.
    copy->station.settings.displayColour = 0;  // "S/W" unchecked: not stored
    ASSERT_TRUE(save_at_close(copy->station, kPlaces).configurationSaved);
    // A fresh object reads the file from disk, so the checks do not see values left in memory by
    // the start.
    IniFile file;
    file.load(config_path(1));
    EXPECT_EQ(file.get("Computer", "AeterPath"), "/srv/ether/");
    EXPECT_EQ(file.get("OPTIONS", "EXTRAS"), "Ja");
    EXPECT_EQ(file.get("FENSTER", "KTEXT"), "WSMINIMIZED");
    EXPECT_EQ(file.get("CONTROLLER", "COLOR"), "1");
    EXPECT_EQ(file.get("CONTROLLER", "KEYBEEP"), "Nein");
    EXPECT_TRUE(read_file(config_path(1)).starts_with("; kept\r\n"));
    // This key was not in the planted file. Finding it proves that the shutdown really wrote, and
    // that the other keys did not survive merely because nothing was saved.
    EXPECT_EQ(file.get("CONTROLLER", "CALLCH_ATIS"), "10");
}

TEST_F(StartSequenceTest, AVanishedDataFolderIsMadeAgainAtShutdown) {
    auto copy = start();
    change_everything(copy->station);
    // This removes the lock file too, while the copy is still running; the shutdown must work
    // without anything left in the folder.
    fs::remove_all(data_folder());
    const ShutdownResult result = save_at_close(copy->station, kPlaces);
    EXPECT_TRUE(result.configurationSaved);
    EXPECT_TRUE(result.logsSaved);
    EXPECT_TRUE(fs::is_regular_file(config_path(1)));
    // The log file has a fixed size of 50 entries, although only one entry of this log was filled.
    EXPECT_EQ(fs::file_size(data_folder() / "OTHER1.TX"), 50u * kCallLogEntrySize);
}

// The usual umask of a desktop session for the life of the object.
class ScopedUmask {
  public:
    // umask returns the previous mask while it sets the new one, so one call both stores and
    // changes it.
    explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
    // The mask belongs to the whole process; without this, later tests would create their files
    // under it too.
    ~ScopedUmask() { ::umask(old_); }
    // A copy would restore the mask a second time, at a moment nobody expects.
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

  private:
    mode_t old_;
};

fs::perms mode_of(const fs::path& path) {
    // The mask drops the set-user, set-group and sticky bits, so a folder that inherits the
    // set-group bit still compares equal to 0700.
    return fs::status(path).permissions() & fs::perms::all;
}

// These are the files of instance 1, so the tests that use the list must run as the first copy.
const char* const kDataFiles[] = {"Tesmor.001", "Kolvra_1.ini", "DISTR1.RX", "OTHER1.RX",
                                  "OTHER1.TX"};

TEST_F(StartSequenceTest, TheDataFolderAndTheFilesItMakesAreForTheUserOnly) {
    // With this mask alone, new folders would get 0755 and new files 0644. Finding 0700 and 0600
    // therefore shows that the program restricts them itself.
    const ScopedUmask usual(022);
    auto copy = start();
    ASSERT_EQ(copy->instance.status, InstanceStart::Status::Started);
    EXPECT_EQ(mode_of(data_folder()), fs::perms(0700));
    EXPECT_EQ(mode_of(app_data()), fs::perms(0755)) << "the folders above are made as usual";
    // Only the lock file exists after the start; the other four files of the list appear with this
    // call.
    ASSERT_TRUE(save_at_close(copy->station, kPlaces).configurationSaved);
    for (const char* name : kDataFiles) {
        SCOPED_TRACE(name);
        EXPECT_EQ(mode_of(data_folder() / name), fs::perms(0600));
    }
}

TEST_F(StartSequenceTest, ModesTheUserGaveTheFolderAndItsFilesStay) {
    const ScopedUmask usual(022);
    fs::create_directories(data_folder());
    fs::permissions(data_folder(), fs::perms(0750));
    Station old;
    old.dataFolder = data_folder().string();
    old.instanceNumber = "1";
    // This makes the three log files, so that all five files exist before the start and can be
    // given a mode.
    ASSERT_TRUE(save_logs(old));
    write_file(config_path(1), "[CONTROLLER]\r\nVOL=4\r\n");
    write_file(data_folder() / "Tesmor.001", "");
    for (const char* name : kDataFiles)
        fs::permissions(data_folder() / name, fs::perms(0644));

    auto copy = start();
    ASSERT_EQ(copy->instance.status, InstanceStart::Status::Started);
    ASSERT_TRUE(save_at_close(copy->station, kPlaces).configurationSaved);
    // Start and shutdown both ran over the existing folder and rewrote its files. Modes wider than
    // the program's own must stay, so a save that swaps in a new file has to carry the old mode
    // over.
    EXPECT_EQ(mode_of(data_folder()), fs::perms(0750));
    for (const char* name : kDataFiles) {
        SCOPED_TRACE(name);
        EXPECT_EQ(mode_of(data_folder() / name), fs::perms(0644));
    }
}

TEST_F(StartSequenceTest, AConfigurationThatCannotBeReadIsNotReplaced) {
    write_file(config_path(1), "[CONTROLLER]\r\nKEYBEEP=Nein\r\n");
    auto copy = start();
    // The rights are taken away only after the start has read the file, so just the shutdown meets
    // the obstacle.
    fs::permissions(config_path(1), fs::perms::none);
    {
        // Root can open a file whatever its mode, so the test tries it out instead of asking for
        // the user.
        std::ifstream probe(config_path(1));
        if (probe) GTEST_SKIP() << "the file stays readable for this user (root)";
    }
    const ShutdownResult result = save_at_close(copy->station, kPlaces);
    // The shutdown cannot learn which keys it has to keep, so it leaves the file alone and reports
    // the failure. The logs are saved independently of that.
    EXPECT_FALSE(result.configurationSaved);
    EXPECT_TRUE(result.logsSaved);
    // The test needs read permission again to compare the content, which must be unchanged to the
    // last byte.
    fs::permissions(config_path(1), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(read_file(config_path(1)), "[CONTROLLER]\r\nKEYBEEP=Nein\r\n");
}

TEST_F(StartSequenceTest, StoringTheExtrasKeepsTheRestOfTheFile) {
    write_file(config_path(1), "[CONTROLLER]\r\nVOL=4\r\n");
    auto copy = start();
    copy->station.settings.extrasVisible = true;
    ASSERT_TRUE(store_extras(copy->station));
    IniFile file;
    file.load(config_path(1));
    EXPECT_EQ(file.get("OPTIONS", "EXTRAS"), "Ja");
    EXPECT_EQ(file.get("CONTROLLER", "VOL"), "4");
    // Switching the extras off writes "Nein" over the stored "Ja"; the key is not removed. The
    // same IniFile is loaded again, so the second load must replace the earlier value.
    copy->station.settings.extrasVisible = false;
    ASSERT_TRUE(store_extras(copy->station));
    file.load(config_path(1));
    EXPECT_EQ(file.get("OPTIONS", "EXTRAS"), "Nein");
}

// ---- the display font ----

class DisplayFontTest : public DataFolderTest {
  protected:
    // Qt's font database needs an application object, so it has to exist before a font is loaded
    // or registered.
    DisplayFontTest() { shell_test_application(); }

    // A real font file under the name the program looks for (in another spelling).
    bool put_font_file() {
        // The object must be made before the copy below, because the source path lies in the
        // embedded resources.
        const LcdFonts fonts;  // makes the embedded fonts known
        fs::create_directories(program_folder());
        const QString target =
            QString::fromStdString((program_folder() / "brelvansim.TTF").string());
        // QFile::copy does not overwrite and returns false on failure; the tests then skip instead
        // of failing.
        return QFile::copy(QStringLiteral(":/lcd_fonts/sans-regular.ttf"), target);
    }

    Station station_;
    // Each test gets a new object, so registered() starts from the same state and reflects only
    // that test's choice.
    OwnDisplayFont ownFont_;
};

TEST_F(DisplayFontTest, BothSymbolFontsAreUsedWhenInstalled) {
    if (!put_font_file()) GTEST_SKIP() << "no font file to copy";
    // The own font file is present here, yet the installed symbol fonts take precedence.
    // "wingdings 3" in small letters shows that family names are compared without regard to case.
    const DisplayFontChoice choice = choose_display_font(
        {QStringLiteral("Arial"), QStringLiteral("Wingdings 2"), QStringLiteral("wingdings 3")},
        program_folder().string(), station_, ownFont_);
    EXPECT_EQ(choice, DisplayFontChoice::SymbolFonts);
    EXPECT_EQ(station_.glyphTable, wingdings_glyph_table());
    EXPECT_FALSE(ownFont_.registered());
}

TEST_F(DisplayFontTest, OneSymbolFontMissingRegistersTheOwnFont) {
    if (!put_font_file()) GTEST_SKIP() << "no font file to copy";
    // One of the two symbol fonts is not enough: the glyph table changes as a whole, together with
    // the font.
    const DisplayFontChoice choice = choose_display_font(
        {QStringLiteral("Wingdings 2")}, program_folder().string(), station_, ownFont_);
    EXPECT_EQ(choice, DisplayFontChoice::OwnFont);
    EXPECT_EQ(station_.glyphTable, "A         B         DCFEHG   ");
    EXPECT_TRUE(ownFont_.registered());
    // Registration reaches beyond this object into the application's font database, so the test
    // takes it back and checks that the state follows.
    ownFont_.unregister();
    EXPECT_FALSE(ownFont_.registered());
}

TEST_F(DisplayFontTest, WithoutAFontFileTheSymbolFontTableStays) {
    // The table is first set to the other one, so the check below proves that the fallback writes
    // the symbol font table and does not just leave a default in place.
    station_.glyphTable = own_font_glyph_table();
    const DisplayFontChoice choice = choose_display_font(
        {QStringLiteral("Wingdings 3")}, program_folder().string(), station_, ownFont_);
    EXPECT_EQ(choice, DisplayFontChoice::Fallback);
    EXPECT_EQ(station_.glyphTable, wingdings_glyph_table());
    EXPECT_FALSE(ownFont_.registered());
}

TEST_F(DisplayFontTest, AFontFileThatHoldsNoFontIsIgnored) {
    // The name matches but the content cannot be loaded, so the outcome must be the same as
    // without a file, with nothing left registered.
    write_file(program_folder() / "BrelvanSim.ttf", "this is not a font");
    const DisplayFontChoice choice =
        choose_display_font({}, program_folder().string(), station_, ownFont_);
    EXPECT_EQ(choice, DisplayFontChoice::Fallback);
    EXPECT_EQ(station_.glyphTable, wingdings_glyph_table());
    EXPECT_FALSE(ownFont_.registered());
}

}  // namespace
}  // namespace brelvan
