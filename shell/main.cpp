// The program entry: creates the objects in their order and runs the event loop. The data
// folder and the instance come first, since either can end the program before anything is
// shown or saved.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "controller/sound.h"
#include "shell/program_language.h"
#include "shell/program_sound_player.h"
#include "shell/program_windows.h"
#include "shell/sound_back_end.h"
#include "shell/start_sequence.h"
#include "shell/termination_signals.h"
#include "station/clock.h"
#include "station/random.h"
#include "station/station.h"

namespace {

constexpr int kExitTwoCopiesRunning = 1;
constexpr int kExitNoDataFolder = 2;
// 3 is kExitNotSaved.
constexpr int kExitDataFolderNotWritable = 4;

QString message_title() {
    return QStringLiteral("Brelvan-Sim");
}

std::string environment_text(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

}  // namespace

int main(int argc, char* argv[]) {
    using namespace brelvan;
    QElapsedTimer sinceStart;
    sinceStart.start();
    choose_sound_back_end();
    QApplication app(argc, argv);
    // The desktop entry the windows belong to (their icon in the task bar under Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral(BRELVAN_APP_ID));

    SystemClock clock;
    SeededRandom random(std::random_device{}());
    Station station;
    Sounds sounds(make_program_sound_players());
    // From here on the system's request to end (shutdown, logout) saves like a close.
    TerminationSignals termination;

    // The language of the windows: the copy's stored choice, the desktop's before a copy is
    // known (its refusals below). The error output stays German, as scripts read it.
    ProgramLanguage language;
    const InstanceStart started = start_instance(station);
    language.apply(started.status == InstanceStart::Status::Started
                       ? stored_language_choice(station.configuration_file())
                       : LanguageChoice::Automatic);
    if (started.status == InstanceStart::Status::NoDataFolder) {
        QMessageBox::critical(
            nullptr, message_title(),
            QCoreApplication::translate("brelvan::ProgramStart",
                                        "Der Datenordner \"%1\" kann nicht angelegt werden:\n%2")
                .arg(QString::fromStdString(station.dataFolder),
                     QString::fromStdString(started.error)));
        return kExitNoDataFolder;
    }
    if (started.status == InstanceStart::Status::DataFolderNotWritable) {
        const std::string message = not_writable_message(station.dataFolder, started.error);
        std::fprintf(stderr, "%s\n", message.c_str());
        QMessageBox::critical(
            nullptr, message_title(),
            QCoreApplication::translate("brelvan::ProgramStart",
                                        "Der Datenordner \"%1\" kann nicht beschrieben werden: %2")
                .arg(QString::fromStdString(station.dataFolder),
                     QString::fromStdString(started.error)));
        return kExitDataFolderNotWritable;
    }
    if (started.status == InstanceStart::Status::TwoCopiesRunning) {
        std::fprintf(stderr, "%s\n", kTwoCopiesMessage.data());
        QMessageBox::critical(nullptr, message_title(), two_copies_message());
        return kExitTwoCopiesRunning;
    }

    StartEnvironment environment;
    environment.programFolder = QCoreApplication::applicationDirPath().toStdString();
    environment.installedDataFolder =
        QDir::cleanPath(QCoreApplication::applicationDirPath() +
                        QStringLiteral("/" BRELVAN_DATA_FOLDER_FROM_PROGRAM))
            .toStdString();
    environment.exerciseLibrary = environment.installedDataFolder + "/exercises";
#if defined(BRELVAN_SOURCE_EXERCISES)
    if (!QDir(QString::fromStdString(environment.exerciseLibrary)).exists())
        environment.exerciseLibrary = BRELVAN_SOURCE_EXERCISES;
#endif
    // Qt has taken its own options out of argv.
    for (int i = 1; i < argc; ++i)
        environment.arguments.emplace_back(argv[i]);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        environment.horizontalDpi = screen->logicalDotsPerInchX();
    }

    // A screen copy also goes to this file when it is set (for checking the display).
    ProgramWindows windows(station, sounds, random, clock, environment,
                           environment_text("BRELVAN_SCREEN_COPY_FILE"), &language);
    // For measuring the start: the time to the first LCD picture on the screen, then the end
    // at once, without saving anything.
    if (!environment_text("BRELVAN_EXIT_AT_FIRST_LCD").empty()) {
        QObject::connect(&windows.controllerWindow, &Tfrm_controller::firstLcdPainted,
                         [&sinceStart] {
                             std::fprintf(stderr, "first LCD picture drawn after %lld ms\n",
                                          static_cast<long long>(sinceStart.elapsed()));
                             std::fflush(stderr);
                             std::_Exit(0);
                         });
    }
    windows.show();
    termination.on_signal([&windows] { windows.mainWindow.end_on_signal(); });
    const int code = QApplication::exec();
    return windows.mainWindow.saved_at_close() ? code : kExitNotSaved;
}
