// The program's sound players: a missing or broken file leaves a silent player, and nothing a
// silent player is asked to do stops the program.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>

#include "shell/qt_sound_player.h"
#include "shell/start_sequence.h"
#include "shell/support/shell_fixture.h"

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

TEST_F(QtSoundPlayerTest, AProgramWithoutSoundFilesHasSixSilentSounds) {
    Sounds sounds(make_qt_sound_players());
    open_sounds(sounds, program_folder().string());
    for (std::size_t i = 0; i < kSoundCount; ++i) {
        SoundPlayer& player = sounds.player(static_cast<SoundId>(i));
        use(player);
        EXPECT_EQ(player.length(), 0) << sound_file_name(static_cast<SoundId>(i));
        EXPECT_FALSE(has_ended(player));
    }
}

}  // namespace
}  // namespace brelvan
