// The program's sound players: a missing or broken file leaves a silent player, and nothing a
// silent player is asked to do stops the program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <filesystem>

#include "shell/program_sound_player.h"
#include "shell/qt_sound_player.h"
#include "shell/start_sequence.h"
#include "shell/support/shell_fixture.h"
#include "tools/sound_generator/sound_design.h"

namespace brelvan {
namespace {

namespace fs = std::filesystem;

class QtSoundPlayerTest : public DataFolderTest {
  protected:
    QtSoundPlayerTest() { shell_test_application(); }

    // Everything the controller does with a player, twice over.
    static void use(SoundPlayer& player) {
        for (int i = 0; i < 2; ++i) {
            player.play();
            player.rewind();
            player.play();
            player.stop();
        }
    }
};

TEST_F(QtSoundPlayerTest, AMissingFileGivesASilentPlayer) {
    QtSoundPlayer player;
    EXPECT_FALSE(player.open((program_folder() / "alarm.mp3").string()));
    EXPECT_TRUE(player.failed());
    use(player);
    EXPECT_EQ(player.position(), 0);
    EXPECT_EQ(player.length(), 0);
    EXPECT_FALSE(has_ended(player));
}

TEST_F(QtSoundPlayerTest, AFolderInPlaceOfTheFileGivesASilentPlayer) {
    fs::create_directories(program_folder() / "alarm.mp3");
    QtSoundPlayer player;
    EXPECT_FALSE(player.open((program_folder() / "alarm.mp3").string()));
    use(player);
    EXPECT_EQ(player.length(), 0);
}

TEST_F(QtSoundPlayerTest, AFileThePlayerCannotDecodeStaysSilent) {
    const fs::path file = program_folder() / "keybeep.mp3";
    write_file(file, "this is no sound at all, only text that claims to be an mp3 file");
    QtSoundPlayer player;
    player.open(file.string());
    use(player);
    // Whatever the back end has found out about the file by now, the player stays usable.
    QApplication::processEvents();
    use(player);
    QApplication::processEvents();
    EXPECT_EQ(player.position(), 0);
    EXPECT_EQ(player.length(), 0);
    EXPECT_FALSE(has_ended(player));
}

TEST_F(QtSoundPlayerTest, AProgramWithoutSoundFilesPlaysTheBuiltInSounds) {
    std::int64_t now = 0;
    Sounds sounds(make_program_sound_players([&now] { return now; }));
    open_sounds(sounds, program_folder().string());
    for (const sound_design::BuiltInSound& design : sound_design::kBuiltInSounds) {
        SCOPED_TRACE(std::string(design.resource));
        SoundPlayer& player = sounds.player(design.id);
        EXPECT_EQ(player.length(), design.lengthMs);
        player.play();
        now += design.lengthMs - 1;
        EXPECT_FALSE(has_ended(player));
        now += 1;
        EXPECT_TRUE(has_ended(player));
        player.play();  // again from the start
        EXPECT_EQ(player.position(), 0);
        player.stop();
    }
}

// Files with each name that the decoder cannot use, each broken in its own way: the program
// carries on, and every sound is the built-in one or silent, before and after the decoder
// has given up on its file.
TEST_F(QtSoundPlayerTest, UndecodableFilesLeaveTheBuiltInSoundsOrSilence) {
    const std::string id3Only = std::string("ID3\x04\0\0\0\0\0\0", 10);
    const std::string mp3FrameHeaders = std::string(400, '\xff');
    const std::string riffWithoutData = std::string("RIFF\x24\0\0\0WAVEfmt ", 16);
    std::string random(4096, '\0');
    for (std::size_t i = 0; i < random.size(); ++i)
        random[i] = static_cast<char>((i * 7919 + 13) % 251);
    const std::string contents[kSoundCount] = {"",      "this is no sound at all", random,
                                               id3Only, mp3FrameHeaders,           riffWithoutData};
    for (std::size_t i = 0; i < kSoundCount; ++i)
        write_file(program_folder() / std::string(sound_file_name(static_cast<SoundId>(i))),
                   contents[i]);

    std::int64_t now = 0;
    Sounds sounds(make_program_sound_players([&now] { return now; }));
    open_sounds(sounds, program_folder().string());
    auto check = [&](const char* when) {
        for (std::size_t i = 0; i < kSoundCount; ++i) {
            const auto id = static_cast<SoundId>(i);
            SCOPED_TRACE(std::string(sound_file_name(id)) + " " + when);
            SoundPlayer& player = sounds.player(id);
            use(player);
            player.play();
            const long length = player.length();
            EXPECT_TRUE(length == 0 || length == sound_design::built_in_sound(id).lengthMs)
                << length;
            player.stop();
        }
    };
    check("at once");
    // Until the back end has made up its mind on every file (bounded, so a back end that
    // never answers fails the test instead of hanging it).
    auto examining = [&] {
        for (std::size_t i = 0; i < kSoundCount; ++i) {
            const auto& player =
                dynamic_cast<const ProgramSoundPlayer&>(sounds.player(static_cast<SoundId>(i)));
            if (player.file().examining()) return true;
        }
        return false;
    };
    QElapsedTimer waited;
    waited.start();
    while (examining() && waited.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_FALSE(examining());
    check("once the back end has looked at the files");
}

// A file that plays (a 60-ms beep under the alarm's name): with a sound device it is the
// alarm; without one it cannot sound, and the built-in alarm takes over, so the alarm still
// ends and repeats. Never a crash on playing it.
TEST_F(QtSoundPlayerTest, APlayableFileIsTheSoundOrWithoutASoundDeviceTheBuiltInOne) {
    const std::vector<std::uint8_t> wav = sound_design::wav_bytes(
        sound_design::make_sound(SoundId::KeyBeep), sound_design::kSampleRate);
    write_file(program_folder() / "alarm.mp3", std::string(wav.begin(), wav.end()));
    std::int64_t now = 0;
    Sounds sounds(make_program_sound_players([&now] { return now; }));
    open_sounds(sounds, program_folder().string());
    auto& alarm = dynamic_cast<ProgramSoundPlayer&>(sounds.alarm());
    alarm.play();
    QElapsedTimer waited;
    waited.start();
    while (alarm.file().examining() && waited.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    alarm.play();
    QApplication::processEvents();
    if (alarm.plays_file()) {
        EXPECT_NEAR(static_cast<double>(alarm.length()), sound_design::kKeyBeepMs, 5.0);
    } else {
        EXPECT_EQ(alarm.length(), sound_design::built_in_sound(SoundId::Alarm).lengthMs);
        now += alarm.length();
        EXPECT_TRUE(has_ended(alarm));
    }
    alarm.stop();
}

}  // namespace
}  // namespace brelvan
