#include "shell/program_windows.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

namespace brelvan {

ProgramWindows::ProgramWindows(Station& station, Sounds& sounds, RandomSource& random,
                               const Clock& clock, const StartEnvironment& environment,
                               const std::string& screenCopyFile)
    : mainWindow(station, sounds, random, clock, environment, screenCopyFile),
      surface(fonts, images.pictures()),
      frames(surface),
      lcd(frames, station),
      host(random, mainWindow),
      controller(station, lcd, clock, random, sounds, host),
      controllerWindow(controller, surface, images),
      info(&mainWindow) {
    if (QApplication::windowIcon().isNull()) {
        QApplication::setWindowIcon(QIcon(QPixmap::fromImage(images.skin())));
    }
    host.attach(controllerWindow);
    mainWindow.set_info_dialog(info);
    mainWindow.add_controller_window(controllerWindow, controller, surface);
}

void ProgramWindows::show() {
    mainWindow.show();
    mainWindow.activate_controller_window();
}

}  // namespace brelvan
