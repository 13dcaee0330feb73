/*
 * Builds one QApplication on the first request and hands the same one to later callers. The
 * environment is registered with GoogleTest during static initialisation, so its TearDown runs
 * after the last test. A screen description has to be set before that first request, since later
 * calls return early.
 */
#include "common/test_application.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <fstream>
#include <memory>
#include <vector>

#include "shell/sound_back_end.h"

namespace brelvan {
namespace {

class ApplicationEnvironment final : public ::testing::Environment {
  public:
    QApplication& application() {
        if (application_ != nullptr) return *application_;
        choose_sound_back_end();
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // On another platform the screen description is ignored.
        if (!screenJson_.empty() && qgetenv("QT_QPA_PLATFORM") == "offscreen") {
            screenFolder_ = std::make_unique<QTemporaryDir>();
            const std::string config =
                QDir(screenFolder_->path()).filePath("screen.json").toStdString();
            // The temporary stream closes at the end of this statement, so the file is complete
            // before QApplication starts.
            std::ofstream(config) << screenJson_;
            platformOption_ = "offscreen:configfile=" + config;
            args_ = {name_, platformSwitch_, platformOption_.data(), nullptr};
            argc_ = 3;
        }
        application_ = std::make_unique<QApplication>(argc_, args_.data());
        return *application_;
    }
    void set_screen(const std::string& json) { screenJson_ = json; }
    void TearDown() override {
        application_.reset();
        screenFolder_.reset();
    }

  private:
    char name_[16] = "brelvan_tests";
    char platformSwitch_[10] = "-platform";
    std::string screenJson_;
    std::string platformOption_;
    // QApplication keeps references to argc and argv, so these members are declared before it and
    // outlive it.
    std::vector<char*> args_{name_, nullptr};
    int argc_ = 1;
    std::unique_ptr<QTemporaryDir> screenFolder_;
    std::unique_ptr<QApplication> application_;
};

ApplicationEnvironment* const kEnvironment = static_cast<ApplicationEnvironment*>(
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment));

}  // namespace

void set_test_screen(const std::string& json) {
    kEnvironment->set_screen(json);
}

QApplication& test_application() {
    return kEnvironment->application();
}

}  // namespace brelvan
