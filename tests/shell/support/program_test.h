// One copy of the program with its windows, made as the program entry makes it, in a test with
// its own data folder; and the helpers for its menus and modal dialogs.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/program_windows.h"
#include "shell/support/shell_fixture.h"

namespace brelvan {

struct RunningCopy {
    Station station;
    InstanceStart instance;
    RecordingSounds sounds;
    SeededRandom random{7};
    FakeClock clock{encode_date_time({2024, 5, 6, 12, 0, 0, 0})};
    std::unique_ptr<ProgramWindows> windows;

    Tfrm_main& main() { return windows->mainWindow; }
};

class ProgramTest : public DataFolderTest {
  protected:
    ProgramTest() { shell_test_application(); }

    std::unique_ptr<RunningCopy> start(std::vector<std::string> arguments = {},
                                       const std::string& screenCopyFile = {}) {
        auto copy = std::make_unique<RunningCopy>();
        copy->instance = start_instance(copy->station);
        EXPECT_EQ(copy->instance.status, InstanceStart::Status::Started);
        StartEnvironment environment{program_folder().string(), std::move(arguments), 96.0};
        copy->windows =
            std::make_unique<ProgramWindows>(copy->station, copy->sounds.sounds, copy->random,
                                             copy->clock, environment, screenCopyFile);
        copy->windows->show();
        QApplication::processEvents();
        return copy;
    }

    std::filesystem::path config_path(int instance = 1) const {
        return data_folder() / ("Kolvra_" + std::to_string(instance) + ".ini");
    }

    // Runs the action while a modal dialog will be open, and hands that dialog to inspect.
    static void with_modal_dialog(const std::function<void(QWidget*)>& inspect,
                                  const std::function<void()>& action) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            seen = modal != nullptr;
            if (modal != nullptr) inspect(modal);
        });
        action();
        EXPECT_TRUE(seen) << "no modal dialog was shown";
    }

    static QStringList texts_of(const QList<QAction*>& actions) {
        QStringList texts;
        for (const QAction* a : actions)
            texts << a->text();
        return texts;
    }

    static QMenu* menu_named(QMenuBar* bar, const QString& title) {
        for (QAction* a : bar->actions()) {
            if (a->text() == title) return a->menu();
        }
        return nullptr;
    }
};

}  // namespace brelvan
