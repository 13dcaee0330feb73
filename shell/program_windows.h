// The program's windows and what they draw with, in their creation order: the main window
// (whose creation runs the start sequence), the settings dialog, the image store, the
// plain-text window, the controller window with the LCD and the controller, the ether, the
// reset dialog, the info dialog, the journal and the exercises. Members are made in this order and
// end in the reverse one, so every window goes before the objects it uses.
#pragma once

#include <string>

#include "controller/controller.h"
#include "controller/sound.h"
#include "panel/core/frame_filter_surface.h"
#include "panel/core/lcd.h"
#include "panel/qt/lcd_fonts.h"
#include "panel/qt/qt_lcd_surface.h"
#include "panel/qt/tfrm_controller.h"
#include "panel/qt/tfrm_images.h"
#include "shell/shell_controller_host.h"
#include "shell/shell_ether.h"
#include "shell/shell_exercise.h"
#include "shell/shell_journal.h"
#include "shell/start_sequence.h"
#include "shell/tfrm_einstellungen.h"
#include "shell/tfrm_info.h"
#include "shell/tfrm_main.h"
#include "shell/tfrm_reset.h"
#include "shell/tfrm_text.h"
#include "station/clock.h"
#include "station/random.h"
#include "station/station.h"

namespace brelvan {

class ProgramLanguage;

struct ProgramWindows {
    // The station's data folder and instance are fixed (start_instance). language: the
    // translators the settings dialog's "Sprache" applies; none: the choice is only stored.
    ProgramWindows(Station& station, Sounds& sounds, RandomSource& random, const Clock& clock,
                   const StartEnvironment& environment, const std::string& screenCopyFile = {},
                   ProgramLanguage* language = nullptr);
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    // Shows the main window; the plain-text window is activated first, then the controller
    // window, which stays the active child window.
    void show();

    Tfrm_main mainWindow;
    Tfrm_Einstellungen settings;
    Tfrm_Images images;
    Tfrm_text textWindow;
    LcdFonts fonts;
    QtLcdSurface surface;
    FrameFilterSurface frames;  // a still screen is not drawn again
    Lcd lcd;
    ShellControllerHost host;
    Controller controller;
    Tfrm_controller controllerWindow;
    ShellEther ether;
    Tfrm_reset reset;
    Tfrm_info info;
    ShellJournal journal;     // the session's journal, from the controller's first pass on
    ShellExercise exercises;  // the "Übungen" menu and the exercise that runs
};

}  // namespace brelvan
