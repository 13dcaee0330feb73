#include "shell/program_windows.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

namespace brelvan {

ProgramWindows::ProgramWindows(Station& station, Sounds& sounds, RandomSource& random,
                               const Clock& clock, const StartEnvironment& environment,
                               const std::string& screenCopyFile)
    : mainWindow(station, sounds, random, clock, environment, screenCopyFile),
      settings(station, &mainWindow),
      surface(fonts, images.pictures()),
      lcd(surface, station),
      host(random, mainWindow),
      controller(station, lcd, clock, random, sounds, host),
      controllerWindow(controller, surface, images),
      reset(station, controller, &mainWindow),
      info(&mainWindow) {
    if (QApplication::windowIcon().isNull()) {
        QApplication::setWindowIcon(QIcon(QPixmap::fromImage(images.skin())));
    }
    host.attach(controllerWindow);
    mainWindow.set_info_dialog(info);
    mainWindow.set_settings_dialog(settings);
    settings.set_reset_dialog(reset);
    mainWindow.add_controller_window(controllerWindow, controller, surface);
}

void ProgramWindows::show() {
    mainWindow.show();
    mainWindow.activate_controller_window();
}

}  // namespace brelvan
