// Shared pieces of the shell tests: the application object, a temporary data folder that
// the program finds through XDG_DATA_HOME, sound players and random sources that record
// what they were asked.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "common/test_application.h"
#include "controller/sound.h"
#include "station/random.h"

namespace brelvan {

// The test program's one application object, made on first use and destroyed after the
// last test.
QApplication& shell_test_application();

// Sets an environment variable for the life of the object, then restores it.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const std::string& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    std::string name_;
    std::optional<std::string> old_;
};

// A test with its own application-data folder: <temp>/data, so the program's data folder is
// <temp>/data/Brelvan-Sim (not yet there).
class DataFolderTest : public ::testing::Test {
  protected:
    DataFolderTest();
    std::filesystem::path app_data() const { return temp_.path() / "data"; }
    std::filesystem::path data_folder() const { return app_data() / "Brelvan-Sim"; }
    std::filesystem::path program_folder() const { return temp_.path() / "program"; }
    // Writes a file with the given text (folders made as needed).
    static void write_file(const std::filesystem::path& path, const std::string& text);
    static std::string read_file(const std::filesystem::path& path);

    TempFolder temp_;
    ScopedEnvironment xdg_;
};

class RecordingSoundPlayer final : public SoundPlayer {
  public:
    bool open(const std::string& path) override {
        openedPath = path;
        return true;
    }
    void play() override { ++plays; }
    void rewind() override {}
    void stop() override { ++stops; }
    long position() const override { return 0; }
    long length() const override { return 0; }

    std::string openedPath;
    int plays = 0;
    int stops = 0;
};

// Six recording players and the Sounds that own them.
struct RecordingSounds {
    RecordingSounds();
    RecordingSoundPlayer& player(SoundId id) { return *players[static_cast<std::size_t>(id)]; }
    std::array<RecordingSoundPlayer*, kSoundCount> players{};
    Sounds sounds;
};

// Hands out the scripted values first (each clamped to 0..n-1), then 0; counts every draw.
class ScriptedRandom final : public RandomSource {
  public:
    explicit ScriptedRandom(std::vector<int> values = {}) : values_(values.begin(), values.end()) {}
    int random(int n) override;
    int draws() const { return draws_; }
    const std::vector<int>& ranges() const { return ranges_; }

  private:
    std::deque<int> values_;
    std::vector<int> ranges_;
    int draws_ = 0;
};

}  // namespace brelvan
