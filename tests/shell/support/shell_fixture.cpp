/*
 * Gives the shell tests surroundings they control, from screen and data folder to sounds and
 * random numbers, and puts the environment back afterwards.
 */
#include "shell/support/shell_fixture.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <system_error>

namespace brelvan {
namespace {

// The headless test screen: 1024 x 600, the small screen of the layout rules.
constexpr const char* kTestScreen =
    R"({"screens": [{"name": "Test", "x": 0, "y": 0, "width": 1024, "height": 600,)"
    R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";

}  // namespace

QApplication& shell_test_application() {
    set_test_screen(kTestScreen);
    return test_application();
}

ScopedEnvironment::ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    // The old value is copied before setenv, which may invalidate the pointer from getenv.
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
}

ScopedEnvironment::~ScopedEnvironment() {
    // A variable that was not set before is removed, not left empty.
    if (old_) {
        ::setenv(name_.c_str(), old_->c_str(), 1);
    } else {
        ::unsetenv(name_.c_str());
    }
}

// temp_ is declared before xdg_, so its path exists here.
DataFolderTest::DataFolderTest() : xdg_("XDG_DATA_HOME", (temp_.path() / "data").string()) {}

void DataFolderTest::write_file(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string DataFolderTest::read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

RecordingSounds::RecordingSounds()
    : sounds([this] {
          Sounds::Players owned;
          for (std::size_t i = 0; i < kSoundCount; ++i) {
              auto player = std::make_unique<RecordingSoundPlayer>();
              // The plain pointer is kept before ownership moves on. players is declared before
              // sounds, so its own initializer cannot clear these entries later.
              players[i] = player.get();
              owned[i] = std::move(player);
          }
          return owned;
      }()) {}

int ScriptedRandom::random(int n) {
    ++draws_;
    ranges_.push_back(n);
    // An empty range uses up no scripted value, though the draw is counted.
    if (n <= 0) return 0;
    if (values_.empty()) return 0;
    const int value = values_.front();
    values_.pop_front();
    // With n = 6, a scripted 9 becomes 5 and -2 becomes 0.
    return value < 0 ? 0 : (value >= n ? n - 1 : value);
}

}  // namespace brelvan
