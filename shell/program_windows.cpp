/*
 * Builds the windows and the objects behind them as members of one struct, then links those that
 * could not know each other at construction. The constructor first makes sure the application has
 * an icon, then passes the later members to the earlier ones, and adds the controller window last.
 * The destructor undoes the one link that would outlive its target.
 */
#include "shell/program_windows.h"

#include "shell/program_language.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace brelvan {
namespace {

// The program's icon (the one its desktop entry shows), drawn from the embedded picture.
QIcon program_icon() {
    QSvgRenderer renderer(QStringLiteral(":/program/brelvan-sim.svg"));
    if (!renderer.isValid()) return {};
    QIcon icon;
    // Each size is rendered from the vector drawing itself, so the small pictures are not shrunken
    // copies of a large one.
    for (int size : {16, 32, 48, 64, 128, 256}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}  // namespace

// Initialisers run in the order the members are declared, whatever the order here. Each may use
// only what stands before it: the controller takes lcd and host, and its window takes the
// controller.
ProgramWindows::ProgramWindows(Station& station, Sounds& sounds, RandomSource& random,
                               const Clock& clock, const StartEnvironment& environment,
                               const std::string& screenCopyFile, ProgramLanguage* language)
    : mainWindow(station, sounds, random, clock, environment, screenCopyFile),
      settings(station, &mainWindow),
      surface(fonts, images.pictures()),
      frames(surface),
      lcd(frames, station),
      host(random, mainWindow),
      controller(station, lcd, clock, random, sounds, host),
      controllerWindow(controller, surface, images),
      ether(station, clock, controller, sounds, mainWindow, textWindow),
      reset(station, controller, &mainWindow),
      info(&mainWindow),
      journal(station, clock, controller, textWindow),
      exercises(station, clock, controller, controllerWindow.key_input(), journal, mainWindow,
                textWindow, environment.exerciseLibrary) {
    // An icon set earlier is kept. If the embedded drawing gives none, the skin image serves
    // instead, which is why the same test stands twice.
    if (QApplication::windowIcon().isNull()) QApplication::setWindowIcon(program_icon());
    if (QApplication::windowIcon().isNull()) {
        QApplication::setWindowIcon(QIcon(QPixmap::fromImage(images.skin())));
    }
    exercises.set_debrief_tool(find_debrief_tool(environment.programFolder));
    exercises.set_ether(&ether);
    ether.set_random(&random);
    // The host is made before the controller window and the ether because the controller needs it,
    // so both are attached afterwards.
    host.attach(controllerWindow);
    host.attach(ether);
    mainWindow.set_ether(&ether);
    mainWindow.set_info_dialog(info);
    mainWindow.add_text_window(textWindow);
    mainWindow.set_settings_dialog(settings);
    settings.set_reset_dialog(reset);
    if (language != nullptr) {
        // The pointer is captured as it is, so the language object must live as long as the
        // settings dialog can call this.
        settings.set_language_chosen(
            [language](LanguageChoice choice) { language->apply(choice); });
    }
    mainWindow.add_controller_window(controllerWindow, controller, surface);
}

// The ether ends before the main window: no return to the controller may reach it then.
ProgramWindows::~ProgramWindows() {
    mainWindow.set_ether(nullptr);
}

void ProgramWindows::show() {
    mainWindow.show();
    mainWindow.activate_text_window();
    mainWindow.activate_controller_window();
}

}  // namespace brelvan
