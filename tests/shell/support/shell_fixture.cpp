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

class ApplicationEnvironment final : public ::testing::Environment {
  public:
    QApplication& application() {
        if (application_ == nullptr) {
            const char* platform = std::getenv("QT_QPA_PLATFORM");
            if (platform != nullptr && std::string(platform) == "offscreen") {
                screenFile_ = std::make_unique<TempFolder>();
                const std::filesystem::path config = screenFile_->path() / "screen.json";
                std::ofstream(config) << kTestScreen;
                platformOption_ = "offscreen:configfile=" + config.string();
                args_ = {name_, platformSwitch_, platformOption_.data(), nullptr};
                argc_ = 3;
            }
            application_ = std::make_unique<QApplication>(argc_, args_.data());
        }
        return *application_;
    }
    void TearDown() override {
        application_.reset();
        screenFile_.reset();
    }

  private:
    char name_[20] = "brelvan_shell_tests";
    char platformSwitch_[10] = "-platform";
    std::string platformOption_;
    std::vector<char*> args_{name_, nullptr};
    int argc_ = 1;
    std::unique_ptr<TempFolder> screenFile_;
    std::unique_ptr<QApplication> application_;
};

ApplicationEnvironment* const kEnvironment = static_cast<ApplicationEnvironment*>(
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment));

}  // namespace

QApplication& test_application() {
    return kEnvironment->application();
}

TempFolder::TempFolder() {
    std::random_device seed;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (;;) {
        path_ = base / ("brelvan-shell-" + std::to_string(seed()));
        if (std::filesystem::create_directory(path_)) break;
    }
}

TempFolder::~TempFolder() {
    std::error_code error;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(path_, error);
}

ScopedEnvironment::ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
}

ScopedEnvironment::~ScopedEnvironment() {
    if (old_) {
        ::setenv(name_.c_str(), old_->c_str(), 1);
    } else {
        ::unsetenv(name_.c_str());
    }
}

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
              players[i] = player.get();
              owned[i] = std::move(player);
          }
          return owned;
      }()) {}

int ScriptedRandom::random(int n) {
    ++draws_;
    ranges_.push_back(n);
    if (n <= 0) return 0;
    if (values_.empty()) return 0;
    const int value = values_.front();
    values_.pop_front();
    return value < 0 ? 0 : (value >= n ? n - 1 : value);
}

}  // namespace brelvan
