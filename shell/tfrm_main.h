// The main window: the frame that holds the controller window and the plain-text window as
// child windows, its menu, the caption, the channel's state in the status bar, the window
// places and the shutdown.
// Creating it runs the start sequence from the sounds on (the data folder and the instance
// are fixed before, since either can end the program).
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QRect>
#include <functional>
#include <string>

#include "controller/sound.h"
#include "ether/simulated_stations.h"
#include "shell/display_font.h"
#include "shell/failed_save.h"
#include "shell/start_sequence.h"
#include "station/clock.h"
#include "station/config_file.h"
#include "station/random.h"
#include "station/station.h"

class QAction;
class QCloseEvent;
class QLabel;
class QShowEvent;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace brelvan {

class Controller;
class GuideWindow;
class QtLcdSurface;
class ShellLogSaver;
class ShellEther;
class Tfrm_controller;
class Tfrm_Einstellungen;
class Tfrm_info;
class Tfrm_text;

class Tfrm_main final : public QMainWindow {
    Q_OBJECT

  public:
    // The start sequence: sounds, configuration, books, settings, logs, Extras menu, font.
    // screenCopyFile: when not empty, every screen copy is also saved there as a PNG file.
    Tfrm_main(Station& station, Sounds& sounds, RandomSource& random, const Clock& clock,
              const StartEnvironment& environment, std::string screenCopyFile = {});
    ~Tfrm_main() override;

    // The controller window becomes a child window at its stored place. Its first activation
    // runs the controller start-up; a later one (a return from another child window) is no
    // new start: the controller goes on where it was, with the caption set again and the
    // ether on the exchange folder the settings dialog may have changed meanwhile.
    void add_controller_window(Tfrm_controller& window, Controller& controller,
                               const QtLcdSurface& surface);
    // The ether the controller window's returns move to a changed exchange folder; none
    // before it exists and once it has ended.
    void set_ether(ShellEther* ether) { ether_ = ether; }
    // Makes the controller window the active child window (which runs its activation).
    void activate_controller_window();
    // The plain-text window becomes a child window; its start places it (its standard place
    // for the screen, then [FENSTER], normal or minimised). Every activation puts it at the
    // place stored under [WINDOWS]; the main window's end stores its [FENSTER] keys.
    void add_text_window(Tfrm_text& window);
    void activate_text_window();
    void set_info_dialog(Tfrm_info& info) { info_ = &info; }
    void set_settings_dialog(Tfrm_Einstellungen& settings) { settings_ = &settings; }

    // The caption (cp1252 text).
    void set_caption(const std::string& caption);
    // The channel's state in the status bar, where the trainee sees it.
    void show_channel_state(const QString& text);
    QString channel_state_text() const;

    // Window places in screen pixels: the main window's frame position and client size, the
    // child windows' places inside the frame.
    WindowPlaces places() const;
    WindowPlace controller_place() const;
    void set_controller_place(const WindowPlace& place);
    // The plain-text window's normal place (also while it is minimised).
    WindowPlace text_place() const;
    void set_text_place(const WindowPlace& place);

    // "&Rufe", the simulated calls: the reception poll enables it outside the ATIS group.
    void enable_calls_menu(bool enabled);
    bool calls_menu_enabled() const;
    // An item of "&Rufe" or "&Antworten": the simulated station's call made and delivered.
    SimulationResult simulate(SimulatedCall call);

    // Menu operations.
    void ask_to_quit();         // "Beenden"
    void reset_layout();        // "Fenster" > "Auf Standard setzen"
    void screen_copy();         // "E&xtras" > "&Bildschirmcopy"
    void toggle_extras();       // Ctrl+Alt+E in the controller window
    void show_keyboard_help();  // "&Hilfe" > "Tastatur und Bedienung"
    void show_info();           // "&Hilfe" > "&Info"
    // "&Hilfe" > "&Anleitung": the guide's one window, made at the first call (in the
    // desktop's language), shown and raised.
    void show_guide();
    GuideWindow* guide_window() const { return guide_; }  // null until first shown
    // "&Einstellungen": the settings dialog; afterwards the caption, and the receiver noise
    // follows the signal tones while it is meant to be audible.
    void show_settings();

    bool extras_shown() const;
    bool black_white() const;   // "S/W"
    bool font_test_on() const;  // "Font-Test": the configuration menu offers "Display-Test"
    DisplayFontChoice display_font() const { return fontChoice_; }
    bool own_font_registered() const { return ownFont_.registered(); }
    bool shut_down_done() const { return shutDown_; }
    QMdiArea* frame() const { return Frame; }
    QMdiSubWindow* controller_sub_window() const { return controllerSub_; }
    QMdiSubWindow* text_sub_window() const { return textSub_; }
    // Writes the call logs while the program runs, once a second when they changed.
    ShellLogSaver& log_saver() const { return *logSaver_; }

    // Shutdown: the call logs' writing while running ends, then the keys written at close
    // with the three window places, the call logs, and the own font unregistered. Runs once;
    // closing the window runs it. When saving fails, the failed-save question decides whether to
    // try again.
    ShutdownResult shut_down();
    // Every file was saved by the shutdown; a configuration its owner write-protected counts
    // as saved, since it stays as the owner wants it.
    bool saved_at_close() const;

    // Runs first in the shutdown, before anything is saved (an exercise puts the trainee's
    // state back, the journal closes).
    void set_before_shut_down(std::function<void()> before) { beforeShutDown_ = std::move(before); }
    // "&Einstellungen" offered or not (not while an exercise runs).
    void set_settings_enabled(bool enabled);

    // Asked when saving at the close failed; by default the message box of failed_save.h.
    using FailedSaveQuestion = std::function<FailedSaveAnswer(const ShutdownResult&)>;
    void set_failed_save_question(FailedSaveQuestion question);
    // The system asks the program to end: the shutdown without the question "Programm
    // beenden", a failed save told on the error output, and the end of the event loop with
    // kExitNotSaved when saving failed.
    void end_on_signal();

  protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build_menu();
    void retranslate();
    void child_activated(QMdiSubWindow* child);
    void controller_returned();
    void apply_main_place(const WindowPlace& place);
    void text_window_activated();
    void end_text_window();
    void fit_to_screen();
    int controller_title_height() const;
    // The question "Programm beenden": true for Yes.
    bool quit_confirmed();
    void set_black_white(bool white);
    int screen_height() const;
    int screen_width() const;

    Station& station_;
    Sounds& sounds_;
    RandomSource& random_;
    const Clock& clock_;
    std::string screenCopyFile_;
    QMdiArea* Frame = nullptr;
    QMdiSubWindow* controllerSub_ = nullptr;
    const QtLcdSurface* lcd_ = nullptr;
    Tfrm_info* info_ = nullptr;
    Tfrm_Einstellungen* settings_ = nullptr;
    QMdiSubWindow* lastActiveChild_ = nullptr;
    QRect controllerNormal_;  // the controller's place while it is neither minimised nor maximised
    std::function<void()> startUp_;  // the controller start-up (FormActivate)
    bool controllerStarted_ = false;
    ShellEther* ether_ = nullptr;
    QLabel* channelLabel_ = nullptr;  // the channel state in the status bar
    QMdiSubWindow* textSub_ = nullptr;
    QRect textNormal_;          // the plain-text window's place while it is not minimised
    WindowPlace textPlace_;     // the plain-text window's place while there is none
    bool placingText_ = false;  // a minimised plain-text window is being moved

    QMenu* Extras1 = nullptr;
    QAction* Beenden1 = nullptr;
    QMenu* Rufe1 = nullptr;
    QMenu* Antworten1 = nullptr;
    QAction* Einstellungen1 = nullptr;
    QMenu* Fenster1 = nullptr;
    QMenu* Hilfe1 = nullptr;
    QAction* AufStandardsetzen1 = nullptr;
    QAction* Bildschirmcopy1 = nullptr;
    QAction* SW1 = nullptr;
    QAction* FontTest1 = nullptr;
    QAction* Tastatur1 = nullptr;
    QAction* Info1 = nullptr;
    QAction* Anleitung1 = nullptr;
    GuideWindow* guide_ = nullptr;  // a window of its own, a child of this one

    ShellLogSaver* logSaver_ = nullptr;  // a child of this window
    OwnDisplayFont ownFont_;
    DisplayFontChoice fontChoice_ = DisplayFontChoice::Fallback;
    bool shutDown_ = false;
    bool fittedWhenShown_ = false;
    bool awaitingFrame_ = false;  // shown, but the window manager's frame is not known yet
    ShutdownResult lastShutdown_;
    FailedSaveQuestion failedSaveQuestion_;
    std::function<void()> beforeShutDown_;
};

}  // namespace brelvan
