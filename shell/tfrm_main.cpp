#include "shell/tfrm_main.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <utility>

#include "controller/controller.h"
#include "guide/qt/guide_window.h"
#include "panel/qt/qt_lcd_surface.h"
#include "panel/qt/tfrm_controller.h"
#include "shell/program_language.h"
#include "shell/shell_ether.h"
#include "shell/shell_log_saver.h"
#include "shell/simulated_station_menus.h"
#include "shell/tfrm_einstellungen.h"
#include "shell/tfrm_info.h"
#include "shell/tfrm_tastatur.h"
#include "shell/tfrm_text.h"
#include "shell/window_layout.h"

namespace brelvan {
namespace {

constexpr int kDefaultScreenHeight = 768;
constexpr int kDefaultScreenWidth = 1024;
constexpr std::string_view kNormalState = "WSNORMAL";
constexpr std::string_view kMinimizedState = "WSMINIMIZED";
constexpr int kAssumedTitleHeight = 24;
const QColor kScreenCopyFrame = Qt::black;

WindowPlace place_of(const QRect& r) {
    return WindowPlace{r.top(), r.left(), r.height(), r.width()};
}

QRect rect_of(const WindowPlace& place) {
    const WindowPlace usable = usable_place(place);
    return QRect(usable.left, usable.top, usable.width, usable.height);
}

// A child window cannot be closed, only minimised: it lives as long as the program does.
QMdiSubWindow* new_child_window(QMdiArea* frame, const QString& name) {
    auto* sub =
        new QMdiSubWindow(frame, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                     Qt::WindowMinMaxButtonsHint);
    sub->setObjectName(name);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    return sub;
}

}  // namespace

Tfrm_main::Tfrm_main(Station& station, Sounds& sounds, RandomSource& random, const Clock& clock,
                     const StartEnvironment& environment, std::string screenCopyFile)
    : station_(station),
      sounds_(sounds),
      random_(random),
      clock_(clock),
      screenCopyFile_(std::move(screenCopyFile)) {
    setObjectName(QStringLiteral("frm_main"));
    setWindowTitle(QStringLiteral("Brelvan-Sim"));
    Frame = new QMdiArea(this);
    Frame->setObjectName(QStringLiteral("Frame"));
    setCentralWidget(Frame);
    connect(Frame, &QMdiArea::subWindowActivated, this, &Tfrm_main::child_activated);
    build_menu();
    channelLabel_ = new QLabel(this);
    channelLabel_->setObjectName(QStringLiteral("ChannelState"));
    statusBar()->addWidget(channelLabel_, 1);
    failedSaveQuestion_ = [this](const ShutdownResult& result) {
        return ask_after_failed_save(this, result, station_.dataFolder);
    };

    const IniFile config = load_station(environment, station_, sounds_, random, clock);
    logSaver_ = new ShellLogSaver(station_, this);

    WindowPlace main = designed_main_place(station_.instanceNumber);
    read_window_place(config, "MAIN", main);
    apply_main_place(main);
    textPlace_ = standard_layout(station_.instanceNumber, screen_height()).text;
    read_window_place(config, "TEXT", textPlace_);

    SW1->setChecked(station_.settings.displayColour == 1);
    set_black_white(SW1->isChecked());
    Extras1->menuAction()->setVisible(station_.settings.extrasVisible);

    fontChoice_ = choose_display_font(QFontDatabase::families(), environment.programFolder,
                                      station_, ownFont_, environment.installedDataFolder);
}

// The frame and its child windows end after this object: they must not call it any more.
// The plain-text window's end comes first: it stores its own state.
Tfrm_main::~Tfrm_main() {
    end_text_window();
    Frame->disconnect(this);
    if (controllerSub_ != nullptr) controllerSub_->removeEventFilter(this);
    if (textSub_ != nullptr) textSub_->removeEventFilter(this);
}

void Tfrm_main::build_menu() {
    QMenuBar* bar = menuBar();
    Beenden1 = bar->addAction(QString());
    connect(Beenden1, &QAction::triggered, this, &Tfrm_main::ask_to_quit);

    // The calls and answers of simulated stations, for a trainee working alone.
    Rufe1 = bar->addMenu(QString());
    Rufe1->setObjectName(QStringLiteral("Rufe1"));
    Antworten1 = bar->addMenu(QString());
    Antworten1->setObjectName(QStringLiteral("Antworten1"));
    fill_simulated_station_menus(*Rufe1, *Antworten1,
                                 [this](SimulatedCall call) { simulate(call); });

    Einstellungen1 = bar->addAction(QString());
    connect(Einstellungen1, &QAction::triggered, this, &Tfrm_main::show_settings);

    Fenster1 = bar->addMenu(QString());
    Fenster1->setObjectName(QStringLiteral("Fenster1"));
    AufStandardsetzen1 = Fenster1->addAction(QString());
    connect(AufStandardsetzen1, &QAction::triggered, this, &Tfrm_main::reset_layout);

    Extras1 = bar->addMenu(QString());
    Extras1->setObjectName(QStringLiteral("Extras1"));
    Bildschirmcopy1 = Extras1->addAction(QString());
    Bildschirmcopy1->setShortcut(QKeySequence(Qt::Key_F12));
    connect(Bildschirmcopy1, &QAction::triggered, this, &Tfrm_main::screen_copy);
    SW1 = Extras1->addAction(QString());
    SW1->setCheckable(true);
    connect(SW1, &QAction::toggled, this, &Tfrm_main::set_black_white);
    FontTest1 = Extras1->addAction(QString());
    FontTest1->setCheckable(true);

    Hilfe1 = bar->addMenu(QString());
    Hilfe1->setObjectName(QStringLiteral("Hilfe1"));
    Tastatur1 = Hilfe1->addAction(QString());
    connect(Tastatur1, &QAction::triggered, this, &Tfrm_main::show_keyboard_help);
    Anleitung1 = Hilfe1->addAction(QString());
    connect(Anleitung1, &QAction::triggered, this, &Tfrm_main::show_guide);
    Info1 = Hilfe1->addAction(QString());
    connect(Info1, &QAction::triggered, this, &Tfrm_main::show_info);
    retranslate();
}

// The menu's texts in the language shown, access keys included.
void Tfrm_main::retranslate() {
    Beenden1->setText(tr("Beenden"));
    Rufe1->setTitle(tr("&Rufe"));
    Antworten1->setTitle(tr("&Antworten"));
    retranslate_simulated_station_menus(*Rufe1, *Antworten1);
    Einstellungen1->setText(tr("&Einstellungen"));
    Fenster1->setTitle(tr("Fenster"));
    AufStandardsetzen1->setText(tr("Auf Standard setzen"));
    Extras1->setTitle(tr("E&xtras"));
    Bildschirmcopy1->setText(tr("&Bildschirmcopy"));
    SW1->setText(tr("S/W"));
    FontTest1->setText(tr("Font-Test"));
    Hilfe1->setTitle(tr("&Hilfe"));
    Tastatur1->setText(QCoreApplication::translate("brelvan::Tfrm_tastatur", kKeyboardHelpTitle));
    Anleitung1->setText(tr("&Anleitung"));
    Info1->setText(tr("&Info"));
    if (guide_ != nullptr) guide_->set_language(shown_language());
    if (ether_ != nullptr) ether_->show_channel_state();
}

void Tfrm_main::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QMainWindow::changeEvent(event);
}

void Tfrm_main::add_controller_window(Tfrm_controller& window, Controller& controller,
                                      const QtLcdSurface& surface) {
    lcd_ = &surface;
    QMdiSubWindow* sub = new_child_window(Frame, QStringLiteral("ControllerSubWindow"));
    sub->setWidget(&window);
    sub->installEventFilter(this);
    controllerSub_ = sub;
    Frame->addSubWindow(sub);
    set_controller_place(standard_layout(station_.instanceNumber, screen_height()).controller);

    startUp_ = [&controller] { controller.FormActivate(); };
    connect(&window, &Tfrm_controller::extrasToggled, this, &Tfrm_main::toggle_extras);
    sub->show();
}

// A child window's activation is its becoming the active one among the child windows. The
// frame also deactivates and reactivates its active child when the whole program loses and
// regains the focus; that is no activation of the child at all.
void Tfrm_main::child_activated(QMdiSubWindow* child) {
    if (child == nullptr || child == lastActiveChild_ || placingText_) return;
    lastActiveChild_ = child;
    if (child == controllerSub_ && startUp_) {
        if (controllerStarted_) {
            controller_returned();
        } else {
            controllerStarted_ = true;
            startUp_();
        }
    }
    if (child == textSub_) text_window_activated();
}

// A click into the controller after one into the plain-text window: the screen, the channel,
// a running distress alert, unread calls and the reader's place stay as they are. Only what
// the settings dialog changed meanwhile (MMSI, version, exchange folder) takes effect.
void Tfrm_main::controller_returned() {
    set_caption(main_caption(station_.settings.controllerVersion, station_.ownMmsi));
    if (ether_ != nullptr) ether_->follow_exchange_directory();
}

void Tfrm_main::activate_controller_window() {
    if (controllerSub_ != nullptr) Frame->setActiveSubWindow(controllerSub_);
}

// The window start: cleared, at its standard place for the screen, then at the place of
// [FENSTER] (KTEXTT and KTEXTL as their absolute values), minimised unless KTEXT is exactly
// "WSNORMAL".
void Tfrm_main::add_text_window(Tfrm_text& window) {
    QMdiSubWindow* sub = new_child_window(Frame, QStringLiteral("TextSubWindow"));
    sub->setWidget(&window);
    sub->setWindowTitle(window.windowTitle());
    sub->installEventFilter(this);
    textSub_ = sub;
    Frame->addSubWindow(sub);

    window.clear_output();
    const WindowPlace start = text_window_start_place(screen_width());
    TextWindowFrame frame{start.top, start.left, start.width, start.height,
                          std::string(kNormalState)};
    IniFile config;
    config.load(std::filesystem::path(station_.configuration_file()));
    read_text_window_frame(config, frame);
    set_text_place(WindowPlace{frame.top, frame.left, frame.height, frame.width});
    sub->show();
    if (frame.windowState != kNormalState) sub->showMinimized();
}

void Tfrm_main::activate_text_window() {
    if (textSub_ != nullptr) Frame->setActiveSubWindow(textSub_);
}

// Every activation puts the window back at the place stored under [WINDOWS] (the stored
// place changes only at the shutdown).
void Tfrm_main::text_window_activated() {
    IniFile config;
    config.load(std::filesystem::path(station_.configuration_file()));
    WindowPlace place = text_place();
    read_window_place(config, "TEXT", place);
    set_text_place(place);
}

// The window's end: its state and its normal place under [FENSTER].
void Tfrm_main::end_text_window() {
    if (textSub_ == nullptr) return;
    const WindowPlace place = text_place();
    const bool minimised = textSub_->isMinimized();
    store_text_window_frame(
        station_, TextWindowFrame{place.top, place.left, place.width, place.height,
                                  std::string(minimised ? kMinimizedState : kNormalState)});
}

bool Tfrm_main::eventFilter(QObject* watched, QEvent* event) {
    QMdiSubWindow* child = nullptr;
    QRect* normal = nullptr;
    if (watched == controllerSub_) {
        child = controllerSub_;
        normal = &controllerNormal_;
    } else if (watched == textSub_) {
        child = textSub_;
        normal = &textNormal_;
    }
    if (child != nullptr && event->type() == QEvent::Close) {
        event->ignore();
        child->showMinimized();
        return true;
    }
    if (child != nullptr && (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
        !child->isMinimized() && !child->isMaximized()) {
        *normal = child->geometry();
    }
    return QMainWindow::eventFilter(watched, event);
}

void Tfrm_main::set_caption(const std::string& caption) {
    setWindowTitle(cp1252_to_qstring(caption));
}

void Tfrm_main::show_channel_state(const QString& text) {
    if (channelLabel_->text() != text) channelLabel_->setText(text);
}

QString Tfrm_main::channel_state_text() const {
    return channelLabel_->text();
}

WindowPlaces Tfrm_main::places() const {
    WindowPlaces result;
    result.main = WindowPlace{y(), x(), height(), width()};
    result.controller = controller_place();
    result.text = text_place();
    return result;
}

WindowPlace Tfrm_main::controller_place() const {
    if (controllerSub_ == nullptr) {
        return standard_layout(station_.instanceNumber, screen_height()).controller;
    }
    // A minimised or maximised window stands for the place it returns to, not for its small
    // title bar or the whole frame.
    if ((controllerSub_->isMinimized() || controllerSub_->isMaximized()) &&
        controllerNormal_.isValid()) {
        return place_of(controllerNormal_);
    }
    return place_of(controllerSub_->geometry());
}

// A stored place takes the smallest size the panel may have (larger than its skin, as a
// resize allows), and a place outside the frame comes back into it.
void Tfrm_main::set_controller_place(const WindowPlace& place) {
    if (controllerSub_ == nullptr) return;
    WindowPlace usable = usable_place(place);
    const QSize minimum = controllerSub_->minimumSizeHint();
    usable.width = std::max(usable.width, minimum.width());
    usable.height = std::max(usable.height, minimum.height());
    const QWidget* area = Frame->viewport();
    if (area->isVisible() && !area->size().isEmpty()) {
        usable =
            reachable_in_frame(usable, area->width(), area->height(), controller_title_height());
    }
    controllerSub_->setGeometry(usable.left, usable.top, usable.width, usable.height);
}

WindowPlace Tfrm_main::text_place() const {
    if (textSub_ == nullptr) return textPlace_;
    if (textSub_->isMinimized() && textNormal_.isValid()) return place_of(textNormal_);
    return place_of(textSub_->geometry());
}

// A minimised window gets the place it returns to.
void Tfrm_main::set_text_place(const WindowPlace& place) {
    if (textSub_ == nullptr) {
        textPlace_ = place;
        return;
    }
    const QRect rect = rect_of(place);
    if (textSub_->isMinimized()) {
        // Restoring it for a moment makes it the active child window: that is no activation,
        // and the window that was active stays so.
        QMdiSubWindow* active = Frame->activeSubWindow();
        placingText_ = true;
        textSub_->showNormal();
        textSub_->setGeometry(rect);
        textSub_->showMinimized();
        if (active != nullptr) Frame->setActiveSubWindow(active);
        placingText_ = false;
    } else {
        textSub_->setGeometry(rect);
    }
    textNormal_ = rect;
}

void Tfrm_main::enable_calls_menu(bool enabled) {
    Rufe1->menuAction()->setEnabled(enabled);
}

bool Tfrm_main::calls_menu_enabled() const {
    return Rufe1->menuAction()->isEnabled();
}

// The height of the child window's title bar and frame above and below its panel.
int Tfrm_main::controller_title_height() const {
    const QWidget* panel = controllerSub_->widget();
    const int frame = panel != nullptr ? controllerSub_->height() - panel->height() : 0;
    return frame > 0 ? frame : kAssumedTitleHeight;
}

SimulationResult Tfrm_main::simulate(SimulatedCall call) {
    if (ether_ != nullptr) return simulate_call(call, station_, random_, clock_, ether_->carrier());
    return simulate_call(call, station_, random_, clock_);
}

void Tfrm_main::apply_main_place(const WindowPlace& place) {
    const WindowPlace usable = usable_place(place);
    QPoint topLeft(usable.left, usable.top);
    // A place stored on a larger desktop would leave the window out of reach.
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (!screens.isEmpty() && QGuiApplication::screenAt(topLeft + QPoint(20, 10)) == nullptr) {
        topLeft = QGuiApplication::primaryScreen()->availableGeometry().topLeft();
    }
    move(topLeft);
    resize(usable.width, usable.height);
    fit_to_screen();
}

// A main window higher than the screen's room for windows (848 pixels on a 768-pixel laptop)
// is made to fit, frame included, and one that sticks out below is moved up.
void Tfrm_main::fit_to_screen() {
    const QScreen* on = QGuiApplication::screenAt(frameGeometry().topLeft() + QPoint(20, 10));
    if (on == nullptr) on = QGuiApplication::primaryScreen();
    if (on == nullptr) return;
    const QRect room = on->availableGeometry();
    const QRect frame = frameGeometry();
    const WindowPlace fitted = fitted_to_height(place_of(frame), room.top(), room.height());
    if (fitted.height != frame.height())
        resize(width(), fitted.height - (frame.height() - height()));
    if (fitted.top != frame.top()) move(frame.left(), fitted.top);
}

// The frame's size is known once the window is shown: the fit is made again then.
void Tfrm_main::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (fittedWhenShown_) return;
    fittedWhenShown_ = true;
    awaitingFrame_ = true;
    fit_to_screen();
    QTimer::singleShot(0, this, &Tfrm_main::fit_to_screen);
}

// A window manager puts its frame (title bar and border) round the window only after the
// window is mapped, and tells of it with the first move, resize or activation it makes: the
// fit is made once more then, with the real frame, so that the frame's bottom stays on the
// screen.
bool Tfrm_main::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    if (!awaitingFrame_) return handled;
    const QEvent::Type type = event->type();
    if (type != QEvent::Move && type != QEvent::Resize && type != QEvent::WindowActivate)
        return handled;
    if (frameGeometry().size() == geometry().size()) return handled;
    awaitingFrame_ = false;
    fit_to_screen();
    return handled;
}

int Tfrm_main::screen_height() const {
    const QScreen* s = screen();
    if (s == nullptr) s = QGuiApplication::primaryScreen();
    return s != nullptr ? s->geometry().height() : kDefaultScreenHeight;
}

int Tfrm_main::screen_width() const {
    const QScreen* s = screen();
    if (s == nullptr) s = QGuiApplication::primaryScreen();
    return s != nullptr ? s->geometry().width() : kDefaultScreenWidth;
}

bool Tfrm_main::quit_confirmed() {
    QMessageBox question(QMessageBox::Question, tr("Bestätigung"), tr("Programm beenden"),
                         QMessageBox::Yes | QMessageBox::No, this);
    question.setObjectName(QStringLiteral("QuitQuestion"));
    question.button(QMessageBox::Yes)->setText(tr("&Ja"));
    question.button(QMessageBox::No)->setText(tr("&Nein"));
    question.setDefaultButton(QMessageBox::Yes);
    return question.exec() == QMessageBox::Yes;
}

void Tfrm_main::ask_to_quit() {
    if (quit_confirmed()) close();
}

// The controller comes back as a normal window at the standard place, also from minimised
// or maximised.
void Tfrm_main::reset_layout() {
    const WindowPlaces standard = standard_layout(station_.instanceNumber, screen_height());
    apply_main_place(standard.main);
    if (controllerSub_ != nullptr &&
        (controllerSub_->isMinimized() || controllerSub_->isMaximized())) {
        controllerSub_->showNormal();
    }
    set_controller_place(standard.controller);
    set_text_place(standard.text);
}

void Tfrm_main::screen_copy() {
    if (lcd_ == nullptr) return;
    QImage picture = lcd_->image().convertToFormat(QImage::Format_RGB32);
    const int w = picture.width();
    const int h = picture.height();
    if (w == 0 || h == 0) return;
    // The frame goes on the copy: the display itself is not touched.
    for (int x = 0; x < w; ++x) {
        picture.setPixelColor(x, 0, kScreenCopyFrame);
        picture.setPixelColor(x, h - 1, kScreenCopyFrame);
    }
    for (int y = 0; y < h; ++y) {
        picture.setPixelColor(0, y, kScreenCopyFrame);
        picture.setPixelColor(w - 1, y, kScreenCopyFrame);
    }
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setImage(picture);
    if (!screenCopyFile_.empty()) picture.save(QString::fromStdString(screenCopyFile_), "PNG");
}

void Tfrm_main::toggle_extras() {
    station_.settings.extrasVisible = !station_.settings.extrasVisible;
    Extras1->menuAction()->setVisible(station_.settings.extrasVisible);
    store_extras(station_);
}

void Tfrm_main::show_keyboard_help() {
    Tfrm_tastatur help(this);
    help.exec();
}

void Tfrm_main::show_info() {
    if (info_ != nullptr) {
        info_->exec();
        return;
    }
    Tfrm_info info(this);
    info.exec();
}

void Tfrm_main::show_guide() {
    if (guide_ == nullptr) guide_ = new GuideWindow(this);
    guide_->set_language(shown_language());
    guide_->setWindowState(guide_->windowState() & ~Qt::WindowMinimized);
    guide_->show();
    guide_->raise();
    guide_->activateWindow();
}

void Tfrm_main::show_settings() {
    if (settings_ != nullptr && settings_->exec_on(black_white())) {
        SW1->setChecked(station_.settings.displayColour == 1);
    }
    set_caption(main_caption(station_.settings.controllerVersion, station_.ownMmsi));
    if (sounds_.noise_mark() == 1) {
        if (station_.settings.otherBeeps) {
            sounds_.noise().play();
        } else {
            sounds_.noise().stop();
        }
    }
}

bool Tfrm_main::extras_shown() const {
    return Extras1->menuAction()->isVisible();
}

bool Tfrm_main::black_white() const {
    return SW1->isChecked();
}

bool Tfrm_main::font_test_on() const {
    return FontTest1->isChecked();
}

void Tfrm_main::set_black_white(bool white) {
    station_.settings.displayColour = white ? 1 : 0;
}

ShutdownResult Tfrm_main::shut_down() {
    if (shutDown_) return lastShutdown_;
    shutDown_ = true;
    if (beforeShutDown_) beforeShutDown_();
    logSaver_->finish();
    lastShutdown_ = save_at_close(station_, places());
    while (lastShutdown_.failed() &&
           failedSaveQuestion_(lastShutdown_) == FailedSaveAnswer::Retry) {
        lastShutdown_ = save_at_close(station_, places());
    }
    ownFont_.unregister();
    return lastShutdown_;
}

void Tfrm_main::set_settings_enabled(bool enabled) {
    Einstellungen1->setEnabled(enabled);
}

bool Tfrm_main::saved_at_close() const {
    return shutDown_ && !lastShutdown_.failed();
}

void Tfrm_main::set_failed_save_question(FailedSaveQuestion question) {
    failedSaveQuestion_ = std::move(question);
}

void Tfrm_main::end_on_signal() {
    failedSaveQuestion_ = [this](const ShutdownResult& result) {
        const QByteArray message = failed_save_message(result, station_.dataFolder).toLocal8Bit();
        std::fprintf(stderr, "%s\n", message.constData());
        return FailedSaveAnswer::EndWithoutSaving;
    };
    close();
    QCoreApplication::exit(saved_at_close() ? 0 : kExitNotSaved);
}

// The window's close button asks as "Beenden" does, so that an exercise is not lost by a
// slip; a close the program itself asks for (after "Beenden") does not ask again.
void Tfrm_main::closeEvent(QCloseEvent* event) {
    if (!shutDown_ && event->spontaneous() && !quit_confirmed()) {
        event->ignore();
        return;
    }
    shut_down();
    event->accept();
}

}  // namespace brelvan
