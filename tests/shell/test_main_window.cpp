// The main window: caption, menu, Extras menu, S/W, screen copy, info dialog, layout reset,
// the question before closing and the shutdown that the next start reads back.
#include <gtest/gtest.h>

#include <QtTest/qtestspontaneevent.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "controller/controller.h"
#include "panel/core/panel_layout.h"
#include "panel/qt/lcd_fonts.h"
#include "shell/failed_save.h"
#include "shell/program_windows.h"
#include "shell/support/program_test.h"
#include "shell/support/shell_fixture.h"
#include "shell/window_layout.h"
#include "station/config_file.h"
#include "station/log_files.h"

namespace brelvan {
namespace {

namespace fs = std::filesystem;

// ---- the rules without windows ----

struct CaptionCase {
    int version;
    std::string caption;
};

// Carries one version and the caption expected for it, so a failure is reported for the version at
// fault.
class CaptionRule : public ::testing::TestWithParam<CaptionCase> {};

// The version picks the family name and the MMSI follows after exactly three blanks. Versions 1 to
// 3 share one name and 4 to 6 the other, so the cases at 3 and 4 hold the boundary.
TEST_P(CaptionRule, FamilyNameThreeBlanksAndTheMmsi) {
    EXPECT_EQ(main_caption(GetParam().version, "211234560"), GetParam().caption);
}

INSTANTIATE_TEST_SUITE_P(Versions, CaptionRule,
                         ::testing::Values(CaptionCase{1, "Kolvra3   211234560"},
                                           CaptionCase{2, "Kolvra3   211234560"},
                                           CaptionCase{3, "Kolvra3   211234560"},
                                           CaptionCase{4, "Kolvra4   211234560"},
                                           CaptionCase{5, "Kolvra4   211234560"},
                                           CaptionCase{6, "Kolvra4   211234560"}));

// One start situation: which copy of the program runs, how high its screen is, and the left edge
// and height the main window must get from that.
struct LayoutCase {
    std::string instance;
    int screenHeight;
    int mainLeft;
    int mainHeight;
};

class StandardLayout : public ::testing::TestWithParam<LayoutCase> {};

// Checks what the layout reset uses. The copy and the screen height affect only the main window
// here: top, width and both child windows are expected to be the same in all cases.
TEST_P(StandardLayout, MainWindowAndChildWindows) {
    const LayoutCase& c = GetParam();
    const WindowPlaces p = standard_layout(c.instance, c.screenHeight);
    EXPECT_EQ(p.main.top, 1);
    EXPECT_EQ(p.main.left, c.mainLeft);
    EXPECT_EQ(p.main.width, 593);
    EXPECT_EQ(p.main.height, c.mainHeight);
    // Each place is compared as one array, so that a failure prints all four numbers together. The
    // parentheses around the arrays are needed: without them the preprocessor would split the
    // braces at their commas into extra macro arguments.
    EXPECT_EQ(
        (std::array{p.controller.left, p.controller.top, p.controller.width, p.controller.height}),
        (std::array{5, 5, 563, 302}));
    // The text window starts 5 pixels below the controller window: 5 + 302 = 307, and its top is
    // 312. Its left edge and width are those of the controller window.
    EXPECT_EQ((std::array{p.text.left, p.text.top, p.text.width, p.text.height}),
              (std::array{5, 312, 563, 240}));
}

// The height does not simply shrink with the screen. Up to 630 it is the screen height less 20
// (600 gives 580, 630 gives 610), and from 631 on it is the full 627, though 631 - 20 would be
// 611. The last two cases hold that jump. The second copy opens at 655, to the right of the first.
INSTANTIATE_TEST_SUITE_P(Cases, StandardLayout,
                         ::testing::Values(LayoutCase{"1", 1024, 1, 627},
                                           LayoutCase{"2", 1024, 655, 627},
                                           LayoutCase{"2", 600, 655, 580},
                                           LayoutCase{"1", 630, 1, 610},
                                           LayoutCase{"1", 631, 1, 627}));

TEST(UsablePlace, StoredPlacesAreKeptWithinReason) {
    // The values of a WindowPlace stand in the order top, left, height, width. The position is cut
    // to the limit on the side it exceeds, so -99999 becomes the negative limit, while a height of
    // 0 and a width of -5 are both raised to the smallest size.
    const WindowPlace odd = usable_place(WindowPlace{-99999, 99999, 0, -5});
    EXPECT_EQ(odd.top, -kMaxWindowCoordinate);
    EXPECT_EQ(odd.left, kMaxWindowCoordinate);
    EXPECT_EQ(odd.height, kMinWindowSize);
    EXPECT_EQ(odd.width, kMinWindowSize);
    // Values within the limits must come back unchanged, or a stored layout would drift from start
    // to start.
    const WindowPlace normal = usable_place(WindowPlace{10, 20, 300, 400});
    EXPECT_EQ((std::array{normal.top, normal.left, normal.height, normal.width}),
              (std::array{10, 20, 300, 400}));
}

TEST(WindowRules, FramesFitTheScreenAndChildWindowsStayReachable) {
    // 848 high with its frame on a 768-pixel laptop (a 40-pixel panel at the bottom).
    const WindowPlace tall = fitted_to_height(WindowPlace{0, 655, 852, 639}, 0, 728);
    EXPECT_EQ((std::array{tall.top, tall.left, tall.height, tall.width}),
              (std::array{0, 655, 728, 639}));
    // The last two arguments are the top and the height of the usable room, so it ends at 24 + 744
    // = 768. A window 400 high at 500 would reach 900; it keeps its height and moves up to 768 -
    // 400 = 368.
    const WindowPlace low = fitted_to_height(WindowPlace{500, 10, 400, 600}, 24, 744);
    EXPECT_EQ((std::array{low.top, low.height}), (std::array{368, 400}));
    // This window ends at 30 + 400 = 430, inside the room, so nothing moves it to the room's own
    // top of 24.
    const WindowPlace fits = fitted_to_height(WindowPlace{30, 10, 400, 600}, 24, 744);
    EXPECT_EQ(fits.top, 30);

    // A stored place and the top and left expected for it. The size has no expected value of its
    // own because it must come back as given.
    struct Case {
        WindowPlace place;
        int top, left;
    };
    // The frame is 635 wide and 829 high. A window pushed back stops where it just fits: 829 - 302
    // = 527 for the top and 635 - 563 = 72 for the left. A window that hangs out but can still be
    // grasped stays: at left 560 there are 75 pixels inside, at left -500 there are 63, both more
    // than the 28 asked for. At -600 the right edge lies at -37, so it is moved to 0.
    const Case cases[] = {
        {{99999, 5, 302, 563}, 527, 5},      // far below the frame: back into it
        {{-40, 5, 302, 563}, 0, 5},          // title bar above the frame
        {{5, -600, 302, 563}, 5, 0},         // off to the left
        {{5, 99999, 302, 563}, 5, 72},       // off to the right
        {{5, 560, 302, 563}, 5, 560},        // hanging out to the right, title bar reachable
        {{400, -500, 302, 563}, 400, -500},  // partly out to the left, reachable
    };
    for (const Case& c : cases) {
        const WindowPlace p = reachable_in_frame(c.place, 635, 829, 28);
        EXPECT_EQ((std::array{p.top, p.left, p.height, p.width}),
                  (std::array{c.top, c.left, c.place.height, c.place.width}))
            << c.place.top << "," << c.place.left;
    }

    // The designed place is not the place of the layout reset: the first copy has left 0 here, but
    // left 1 in standard_layout. The height of 848 exceeds many screens, which is why it has to
    // pass through fitted_to_height.
    EXPECT_EQ(designed_main_place("1").left, 0);
    EXPECT_EQ(designed_main_place("2").left, 655);
    EXPECT_EQ(designed_main_place("2").height, 848);
}

// ---- the windows ----

class MainWindowTest : public ProgramTest {
  protected:
    // The clipboard belongs to the application and outlives a test, so it is emptied after each
    // one. Otherwise the picture of the screen copy could still be there for a later test.
    ~MainWindowTest() override { QGuiApplication::clipboard()->clear(); }
};

TEST_F(MainWindowTest, TheActivationSetsTheCaptionWithTheStoredMmsi) {
    // Version 2 gives the Kolvra3 caption, and the stored MMSI must be taken over instead of a
    // drawn one. The test relies on start() having gone through the activation by the time it
    // returns.
    write_file(config_path(), "[CONTROLLER]\r\nMMSI=211555550\r\nVersion=2\r\n");
    auto copy = start();
    EXPECT_EQ(copy->main().windowTitle(), QStringLiteral("Kolvra3   211555550"));
    EXPECT_EQ(copy->station.ownMmsi, "211555550");
    EXPECT_TRUE(copy->windows->controller.state().powered);
    EXPECT_EQ(copy->windows->controller.path().text(), "");
}

TEST_F(MainWindowTest, WithoutAStoredMmsiTheActivationDrawsOne) {
    auto copy = start();
    const std::string& mmsi = copy->station.ownMmsi;
    // The drawn number has nine digits and starts with 211; the other six are left open, so the
    // caption below is built from the number itself. The Kolvra4 name shows which family a start
    // without a stored version gets.
    ASSERT_EQ(mmsi.size(), 9u);
    EXPECT_TRUE(mmsi.starts_with("211"));
    EXPECT_EQ(copy->main().windowTitle(), QString::fromStdString("Kolvra4   " + mmsi));
}

// Makes another child window active and then the controller window again: an activation.
void return_to_controller(RunningCopy& copy) {
    QMdiArea* frame = copy.main().frame();
    // This widget lives on the stack, yet adding it to the frame makes the sub window its parent.
    // The parent must give it up again before it is deleted.
    QWidget otherWindow;
    QMdiSubWindow* other = frame->addSubWindow(&otherWindow);
    other->show();
    // The controller window has to lose its active state first. Making the window active that
    // already is would change nothing and cause no activation.
    frame->setActiveSubWindow(other);
    frame->setActiveSubWindow(copy.main().controller_sub_window());
    // Takes the widget out of its sub window. If the sub window were deleted with the widget still
    // inside, it would also delete the widget, which is a local object.
    frame->removeSubWindow(&otherWindow);
    delete other;
}

// Loads the file anew at each call, so the result is what is on disk and not what the running copy
// holds in memory. A missing key gives an empty optional, which compares unequal to any MMSI.
std::optional<std::string> stored_mmsi(const fs::path& config) {
    IniFile stored;
    stored.load(config);
    return stored.get("CONTROLLER", "MMSI");
}

TEST_F(MainWindowTest, TheDrawnMmsiIsStoredAtOnceAndKeptAcrossActivationsAndStarts) {
    auto copy = start();
    const std::string drawn = copy->station.ownMmsi;
    ASSERT_EQ(drawn.size(), 9u);
    EXPECT_EQ(stored_mmsi(config_path()), drawn) << "written at once, before any close";
    // The MMSI is drawn in the activation, so each return to the controller window is a chance to
    // draw again. The number must stay the same through all of them.
    for (int i = 0; i < 3; ++i) {
        return_to_controller(*copy);
        EXPECT_EQ(copy->station.ownMmsi, drawn);
    }
    EXPECT_EQ(copy->main().windowTitle(), QString::fromStdString("Kolvra4   " + drawn));
    copy.reset();  // ended without a close, as by a crash

    auto next = start();
    EXPECT_EQ(next->station.ownMmsi, drawn);
    // The second copy took its number from the file. One more activation shows that a number read
    // from there is kept just like a drawn one.
    return_to_controller(*next);
    EXPECT_EQ(next->station.ownMmsi, drawn);
}

TEST_F(MainWindowTest, AnMmsiThatCannotBeStoredIsStillKeptWhileTheCopyRuns) {
    // The file has no MMSI, so the activation draws one, and the write protection keeps it from
    // being stored. The number then exists only in the station, and an activation that looked only
    // at the file would draw a new one each time.
    write_file(config_path(), "[CONTROLLER]\r\nVOL=4\r\n");
    fs::permissions(config_path(), fs::perms(0444));
    auto copy = start();
    const std::string drawn = copy->station.ownMmsi;
    ASSERT_EQ(drawn.size(), 9u);
    for (int i = 0; i < 3; ++i) {
        return_to_controller(*copy);
        EXPECT_EQ(copy->station.ownMmsi, drawn);
    }
    // The file must be unchanged to the byte, with no MMSI line added by the attempt to store one.
    EXPECT_EQ(read_file(config_path()), "[CONTROLLER]\r\nVOL=4\r\n");
}

TEST_F(MainWindowTest, TheControllersKeyBeepGoesIntoTheConfigurationFileAtOnce) {
    // The comment line, the order of the keys and the line ends are there to be preserved. The
    // MMSI is given so that the activation draws none, which would add a line of its own to the
    // file.
    const std::string before =
        "; the instructor's notes\r\n[CONTROLLER]\r\nVOL=4\r\nKEYBEEP=Ja\r\nMMSI=211555550\r\n"
        "[OPTIONS]\r\nEXTRAS=Nein\r\n";
    write_file(config_path(), before);
    auto copy = start();
    Controller& controller = copy->windows->controller;
    // Runs the session timer by hand until the controller has taken all waiting keys. The loop
    // tests at its end, so one tick happens even with an empty buffer.
    const auto tick = [&] {
        do {
            controller.SessionTimerTimer();
        } while (!controller.state().keyBuffer.empty());
    };
    tick();
    // Presets the remembered position in the configuration menu, so that the path M3 opens on the
    // entry wanted and the test need not walk there key by key.
    controller.state().menuMemories.configuration = {0, 2};  // "Key Beep:"
    controller.path().set("M3");
    tick();
    // The keys are put in one at a time with a tick after each, so every key meets the page that
    // the one before it left behind.
    for (const char key : {KEY_ENT, KEY_DOWN, KEY_ENT}) {
        controller.put_buffer(key);
        tick();
    }
    // Stops here if the keys did not switch the beep off; the comparison of the file below would
    // then say nothing about the writing.
    ASSERT_FALSE(copy->station.settings.keyBeep);
    std::string expected = before;
    // The 10 is the length of "KEYBEEP=Ja". The new value is two characters longer, so the lines
    // behind it must move and still keep their text.
    expected.replace(expected.find("KEYBEEP=Ja"), 10, "KEYBEEP=Nein");
    EXPECT_EQ(read_file(config_path()), expected) << "KEYBEEP changed, every other line kept";
}

TEST_F(MainWindowTest, TheMenuHasItsCaptionsAndShortcut) {
    auto copy = start({"/EXTRAS"});
    QMenuBar* bar = copy->main().menuBar();
    EXPECT_EQ(texts_of(bar->actions()),
              (QStringList{QStringLiteral("Beenden"), QStringLiteral("&Rufe"),
                           QStringLiteral("&Antworten"), QStringLiteral("&Einstellungen"),
                           QStringLiteral("Fenster"), QStringLiteral("E&xtras"),
                           QStringLiteral("Ü&bungen"), QStringLiteral("&Hilfe")}));
    QMenu* fenster = menu_named(bar, QStringLiteral("Fenster"));
    QMenu* extras = menu_named(bar, QStringLiteral("E&xtras"));
    QMenu* hilfe = menu_named(bar, QStringLiteral("&Hilfe"));
    // The menus are used through these pointers below, so the test ends here if one was not found.
    // Each is looked up by its full text, the ampersand of the shortcut letter included.
    ASSERT_TRUE(fenster && extras && hilfe);
    EXPECT_EQ(texts_of(fenster->actions()), QStringList{QStringLiteral("Auf Standard setzen")});
    EXPECT_EQ(texts_of(hilfe->actions()),
              (QStringList{QStringLiteral("Tastatur und Bedienung"), QStringLiteral("&Anleitung"),
                           QStringLiteral("&Info")}));
    const QList<QAction*> items = extras->actions();
    // The size is checked before the entries are used by index. Other tests rely on this order
    // too: entry 1 is S/W and entry 2 is Font-Test.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(texts_of(items), (QStringList{QStringLiteral("&Bildschirmcopy"),
                                            QStringLiteral("S/W"), QStringLiteral("Font-Test")}));
    EXPECT_EQ(items[0]->shortcut(), QKeySequence(Qt::Key_F12));
    EXPECT_FALSE(items[0]->isCheckable());
    EXPECT_TRUE(items[1]->isCheckable());
    EXPECT_TRUE(items[2]->isCheckable());
}

TEST_F(MainWindowTest, TheExtrasMenuIsHiddenUnlessAsked) {
    auto copy = start();
    EXPECT_FALSE(copy->main().extras_shown());
    // The copy must be gone before the next start, which would otherwise become the second copy
    // beside it.
    copy.reset();
    auto shown = start({"/EXTRAS"});
    EXPECT_TRUE(shown->main().extras_shown());
    shown.reset();
    // The switch is compared with its case, so the small letters do nothing. It also shows that
    // the switch of the copy before left no stored key behind, as that copy ended without a close.
    auto lower = start({"/extras"});
    EXPECT_FALSE(lower->main().extras_shown());
}

TEST_F(MainWindowTest, CtrlAltEInTheControllerWindowTogglesAndStoresAtOnce) {
    auto copy = start();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
    // The event is delivered within this call, so the result can be checked at once without
    // running the event loop. It goes to the controller window because that is where the keys
    // arrive in use.
    QApplication::sendEvent(&copy->windows->controllerWindow, &press);
    EXPECT_TRUE(copy->main().extras_shown());
    IniFile file;
    file.load(config_path());
    EXPECT_EQ(file.get("OPTIONS", "EXTRAS"), "Ja");
    EXPECT_FALSE(copy->main().shut_down_done());  // stored at once, not at the close

    copy.reset();
    auto next = start();  // no switch: the stored key shows it
    EXPECT_TRUE(next->main().extras_shown());
    next->main().toggle_extras();
    EXPECT_FALSE(next->main().extras_shown());
    file.load(config_path());
    EXPECT_EQ(file.get("OPTIONS", "EXTRAS"), "Nein");
}

TEST_F(MainWindowTest, BlackAndWhiteFollowsColourAndIsNotStored) {
    write_file(config_path(), "[CONTROLLER]\r\nCOLOR=1\r\n");
    auto copy = start({"/EXTRAS"});
    // The S/W entry and the display colour are two views of one setting: 1 is black and white, 0
    // is yellow. The stored colour therefore decides the check mark at the start.
    EXPECT_TRUE(copy->main().black_white());
    EXPECT_EQ(copy->station.settings.displayColour, 1);
    QMenu* extras = menu_named(copy->main().menuBar(), QStringLiteral("E&xtras"));
    ASSERT_NE(extras, nullptr);
    extras->actions()[1]->trigger();  // "S/W" off: yellow
    EXPECT_FALSE(copy->main().black_white());
    EXPECT_EQ(copy->station.settings.displayColour, 0);
    EXPECT_EQ(copy->windows->lcd.background(), kYellow);
    // The close writes the settings, yet the colour must stay out of it: the file still holds the
    // 1 it began with although the running copy is at 0.
    copy->main().close();
    IniFile file;
    file.load(config_path());
    EXPECT_EQ(file.get("CONTROLLER", "COLOR"), "1");
}

TEST_F(MainWindowTest, FontTestIsACheckMarkTheControllerCanRead) {
    auto copy = start({"/EXTRAS"});
    EXPECT_FALSE(copy->main().font_test_on());
    QMenu* extras = menu_named(copy->main().menuBar(), QStringLiteral("E&xtras"));
    ASSERT_NE(extras, nullptr);
    // The entry is checkable, so a trigger flips its mark, and font_test_on() must follow it both
    // ways.
    extras->actions()[2]->trigger();
    EXPECT_TRUE(copy->main().font_test_on());
    extras->actions()[2]->trigger();
    EXPECT_FALSE(copy->main().font_test_on());
}

TEST_F(MainWindowTest, TheScreenCopyFramesTheDisplayOnTheClipboard) {
    const fs::path shotFile = temp_.path() / "shot.png";
    auto copy = start({"/EXTRAS"}, shotFile.string());
    // A deep copy taken before the screen copy, so that drawing the frame into the live display
    // would show up in the comparison below.
    const QImage display = copy->windows->surface.image().copy();
    copy->main().screen_copy();
    // Pictures of different formats compare as unequal even with the same colours, so all of them
    // are brought to one format before they are compared.
    const QImage clip = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(clip.size(), QSize(kLcdWidth, kLcdHeight));
    const QRgb black = qRgb(0, 0, 0);
    int wrong = 0;
    // The four edges are counted in one number, top and bottom here and left and right below, so
    // that a faulty frame gives one message and not hundreds. The corners are met twice, which
    // does no harm as the count must be zero.
    for (int x = 0; x < clip.width(); ++x)
        wrong += (clip.pixel(x, 0) != black) + (clip.pixel(x, clip.height() - 1) != black);
    for (int y = 0; y < clip.height(); ++y)
        wrong += (clip.pixel(0, y) != black) + (clip.pixel(clip.width() - 1, y) != black);
    EXPECT_EQ(wrong, 0) << "frame pixels that are not black";
    // Leaves out one pixel on each side, the width of the frame. Within it the copy must equal the
    // display exactly.
    const QRect inside(1, 1, kLcdWidth - 2, kLcdHeight - 2);
    EXPECT_EQ(clip.copy(inside), display.convertToFormat(QImage::Format_RGB32).copy(inside));
    EXPECT_EQ(copy->windows->surface.image(), display) << "the display itself is not framed";
    // The second argument of start() named this file, and the screen copy writes the picture there
    // as well. PNG loses nothing, so it can be compared pixel by pixel with the clipboard.
    EXPECT_EQ(
        QImage(QString::fromStdString(shotFile.string())).convertToFormat(QImage::Format_RGB32),
        clip);
}

TEST_F(MainWindowTest, TheInfoDialogShowsNameVersionAndOk) {
    auto copy = start();
    with_modal_dialog(
        [](QWidget* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Info"));
            QStringList labels;
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                labels << label->text();
            EXPECT_TRUE(labels.contains(QStringLiteral("Brelvan-Sim 423/323")));
            EXPECT_TRUE(labels.contains(QStringLiteral("1.50")));
            auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("BitBtn1"));
            ASSERT_NE(ok, nullptr);
            EXPECT_EQ(ok->text(), QStringLiteral("OK"));
            // The dialog is modal and holds up the call that opened it, so the checks run while it
            // is open and have to end it themselves.
            ok->click();
        },
        [&] { copy->main().show_info(); });
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A new user learns from "&Hilfe" how the set is switched on and which PC keys work.
TEST_F(MainWindowTest, TheKeyboardHelpTellsTheKeysTheKnobTheDistressKeyAndTheCopies) {
    auto copy = start();
    QMenu* hilfe = menu_named(copy->main().menuBar(), QStringLiteral("&Hilfe"));
    ASSERT_NE(hilfe, nullptr);
    with_modal_dialog(
        [](QWidget* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Tastatur und Bedienung"));
            auto* text = dialog->findChild<QLabel*>(QStringLiteral("HelpText"));
            ASSERT_NE(text, nullptr);
            // The label holds HTML. Turning it into plain text first keeps tags and entities
            // inside a phrase from hiding it from the search below.
            QTextDocument document;
            document.setHtml(text->text());
            const QString plain = document.toPlainText();
            for (const char* fact :
                 {"F1 bis F4", "F12", "Strg+Alt+E", "Eingabetaste", "MENU", "CLEAR", "1,5 s halten",
                  "einschalten", "Notruftaste", "Klappe", "zweimal",
                  "Programm ist bereits zweimal gestartet."}) {
                EXPECT_TRUE(plain.contains(QString::fromUtf8(fact))) << fact;
            }
            auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("BitBtn1"));
            ASSERT_NE(ok, nullptr);
            ok->click();
        },
        [&] { hilfe->actions()[0]->trigger(); });
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MainWindowTest, BeendenAsksAndNoKeepsTheProgramRunning) {
    auto copy = start();
    with_modal_dialog(
        [](QWidget* dialog) {
            // The cast gives null for any other kind of dialog, so the test does not press a
            // button in a window it did not expect.
            auto* box = qobject_cast<QMessageBox*>(dialog);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), QStringLiteral("Programm beenden"));
            ASSERT_NE(box->button(QMessageBox::No), nullptr);
            box->button(QMessageBox::No)->click();
        },
        [&] { copy->main().ask_to_quit(); });
    EXPECT_TRUE(copy->main().isVisible());
    EXPECT_FALSE(copy->main().shut_down_done());
    // Only the MMSI drawn at the activation is there: none of the keys of the close.
    IniFile stored;
    stored.load(config_path());
    EXPECT_EQ(stored.get("CONTROLLER", "MMSI"), copy->station.ownMmsi);
    // The volume and the window places are written at the close, so their absence shows that a
    // refused question did not start the shutdown halfway.
    EXPECT_FALSE(stored.get("CONTROLLER", "VOL"));
    EXPECT_FALSE(stored.get("WINDOWS", "MAIN_TOP"));
    EXPECT_FALSE(fs::exists(data_folder() / "OTHER1.TX"));
}

TEST_F(MainWindowTest, BeendenWithYesClosesAndSaves) {
    auto copy = start();
    with_modal_dialog(
        [](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            ASSERT_NE(box, nullptr);
            box->button(QMessageBox::Yes)->click();
        },
        [&] { copy->main().ask_to_quit(); });
    EXPECT_FALSE(copy->main().isVisible());
    EXPECT_TRUE(copy->main().shut_down_done());
    EXPECT_TRUE(fs::is_regular_file(config_path()));
    // No call was made, yet the log is there: the close writes the logs whether or not they
    // changed.
    EXPECT_TRUE(fs::is_regular_file(data_folder() / "OTHER1.TX"));
}

TEST_F(MainWindowTest, TheLayoutResetInInstanceTwoOnASmallScreen) {
    const int screenHeight = QGuiApplication::primaryScreen()->geometry().height();
    // The expected height of 580 comes from a screen 600 high (600 - 20), so on another screen the
    // numbers below would not hold.
    if (screenHeight != 600) GTEST_SKIP() << "the test screen is " << screenHeight << " high";
    Station first;
    // Takes the place of the first copy without opening any window. The holder must stay alive
    // until the end of the test, so that the program started next is given number 2.
    const InstanceStart holder = start_instance(first);
    auto copy = start();
    ASSERT_EQ(copy->station.instanceNumber, "2");
    copy->main().reset_layout();
    EXPECT_EQ(copy->main().x(), 655);
    EXPECT_EQ(copy->main().y(), 1);
    EXPECT_EQ(copy->main().width(), 593);
    EXPECT_EQ(copy->main().height(), 580);
    const WindowPlace controller = copy->main().controller_place();
    EXPECT_EQ((std::array{controller.left, controller.top, controller.width, controller.height}),
              (std::array{5, 5, 563, 302}));
    const WindowPlace text = copy->main().places().text;
    EXPECT_EQ((std::array{text.left, text.top, text.width, text.height}),
              (std::array{5, 312, 563, 240}));
}

TEST_F(MainWindowTest, TheControllerWindowCannotBeClosed) {
    auto copy = start();
    QMdiSubWindow* sub = copy->main().controller_sub_window();
    ASSERT_NE(sub, nullptr);
    // The sub window refuses the close and is minimised instead, so close() returns false. Without
    // this the controller would be gone while the program still runs.
    EXPECT_FALSE(sub->close());
    // Lets everything that the close has posted run first, so that a removal carried out later
    // would also be noticed.
    QApplication::processEvents();
    EXPECT_EQ(copy->main().controller_sub_window(), sub);
    EXPECT_EQ(sub->widget(), &copy->windows->controllerWindow);
    EXPECT_TRUE(sub->isMinimized());
}

// A minimised or maximised controller stands for the place it returns to, not for its small
// title bar or the whole frame.
TEST_F(MainWindowTest, AMinimisedOrMaximisedControllerKeepsItsNormalPlaceForTheNextStart) {
    for (const bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "maximised" : "minimised");
        auto copy = start();
        // Top, left, height and width, all different from the standard layout, so a fallback to
        // the standard place cannot pass for the stored one.
        copy->main().set_controller_place(WindowPlace{20, 25, 310, 590});
        QMdiSubWindow* sub = copy->main().controller_sub_window();
        if (maximised) {
            sub->showMaximized();
        } else {
            sub->showMinimized();
        }
        // The change of state has to take effect before the close reads the place; otherwise the
        // close might still see the normal window.
        QApplication::processEvents();
        copy->main().close();
        // Ends the first copy before the next start, so that the new one is again copy 1 and reads
        // the places just saved.
        copy.reset();

        auto next = start();
        const WindowPlace controller = next->main().controller_place();
        EXPECT_EQ(
            (std::array{controller.top, controller.left, controller.height, controller.width}),
            (std::array{20, 25, 310, 590}));
        EXPECT_FALSE(next->main().controller_sub_window()->isMaximized());
        next->main().close();
    }
}

TEST_F(MainWindowTest, StoredControllerPlacesAreMadeUsable) {
    write_file(config_path(),
               "[WINDOWS]\r\nCONTROLLER_TOP=10\r\nCONTROLLER_left=10\r\nCONTROLLER_HEIGHT=10\r\n"
               "CONTROLLER_WIDTH=0\r\n");
    auto copy = start();
    const QWidget& panel = copy->windows->controllerWindow;
    // The stored height of 10 and width of 0 would leave nothing to operate, so the panel is made
    // larger than its design size. The top and left of 10 were usable and are kept.
    EXPECT_GT(panel.width(), kPanelDesignWidth);
    EXPECT_GT(panel.height(), kPanelDesignHeight);
    const WindowPlace small = copy->main().controller_place();
    EXPECT_EQ((std::array{small.top, small.left}), (std::array{10, 10}));
    // The close stores the places again. The second configuration is therefore written only after
    // it, or these values would replace it.
    copy->main().close();
    copy.reset();

    write_file(config_path(),
               "[WINDOWS]\r\nCONTROLLER_TOP=99999\r\nCONTROLLER_left=-5000\r\n"
               "CONTROLLER_HEIGHT=302\r\nCONTROLLER_WIDTH=563\r\n");
    auto next = start();
    const QRect frame = next->main().frame()->viewport()->rect();
    const QRect placed = next->main().controller_sub_window()->geometry();
    EXPECT_EQ(placed.left(), 0);
    EXPECT_GE(placed.top(), 0);
    // At least this much of the window must lie above the lower edge of the frame, so that it can
    // be dragged back by its title bar. The size was usable and stays.
    EXPECT_LE(placed.top() + kReachablePart, frame.height()) << "its title bar is out of reach";
    EXPECT_EQ(placed.size(), QSize(563, 302));
}

TEST_F(MainWindowTest, TheLayoutResetBringsBackAMinimisedOrMaximisedController) {
    auto copy = start();
    QMdiSubWindow* sub = copy->main().controller_sub_window();
    for (const bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "maximised" : "minimised");
        // Set again in each round, because the reset of the round before has left the window at
        // the standard place, where a reset that does nothing would go unnoticed.
        copy->main().set_controller_place(WindowPlace{40, 30, 320, 580});
        if (maximised) {
            sub->showMaximized();
        } else {
            sub->showMinimized();
        }
        QApplication::processEvents();
        copy->main().reset_layout();
        QApplication::processEvents();
        EXPECT_FALSE(sub->isMinimized());
        EXPECT_FALSE(sub->isMaximized());
        // The numbers are left, top, width and height, the same as standard_layout gives for the
        // controller. A reset that set only the geometry would leave the window minimised or
        // maximised.
        EXPECT_EQ(sub->geometry(), QRect(5, 5, 563, 302));
        EXPECT_TRUE(copy->windows->controllerWindow.isVisible());
    }
}

// The close button of the main window (a close that comes from the window system) asks the
// question "Beenden" asks.
TEST_F(MainWindowTest, TheCloseButtonAsksBeforeQuitting) {
    auto copy = start();
    const auto press_close_button = [&] {
        QCloseEvent event;
        QSpontaneKeyEvent::setSpontaneous(&event);  // as the window system delivers it
        // notify() is called directly because sendEvent() would clear the mark set above. The
        // window would then take the event for a close from the program itself, which does not
        // ask.
        QApplication::instance()->notify(&copy->main(), &event);
    };
    with_modal_dialog(
        [](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), QStringLiteral("Programm beenden"));
            box->button(QMessageBox::No)->click();
        },
        press_close_button);
    // After No the window must have refused the event. The second round uses the same copy, so it
    // also shows that the question comes again.
    EXPECT_TRUE(copy->main().isVisible());
    EXPECT_FALSE(copy->main().shut_down_done());

    with_modal_dialog(
        [](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            ASSERT_NE(box, nullptr);
            box->button(QMessageBox::Yes)->click();
        },
        press_close_button);
    EXPECT_TRUE(copy->main().shut_down_done());
    EXPECT_TRUE(fs::is_regular_file(config_path()));
}

// A second copy opens beside the first; a main window higher than the screen is fitted to it,
// frame included.
TEST_F(MainWindowTest, ASecondCopyOpensBesideTheFirstAndBothFitTheScreen) {
    // The available area leaves out panels and task bars, so the limits checked below can be
    // tighter than the whole screen.
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    auto first = start();
    ASSERT_EQ(first->station.instanceNumber, "1");
    auto second = start();
    ASSERT_EQ(second->station.instanceNumber, "2");
    EXPECT_EQ(first->main().frameGeometry().left(), 0);
    EXPECT_EQ(second->main().frameGeometry().left(), 655);
    // The designed height is 848, so on a lower screen both copies have to be fitted. The frame
    // geometry is checked, as the title bar must be on the screen too.
    for (RunningCopy* copy : {first.get(), second.get()}) {
        const QRect frame = copy->main().frameGeometry();
        EXPECT_LE(frame.height(), room.height());
        EXPECT_GE(frame.top(), room.top());
        EXPECT_LE(frame.bottom(), room.bottom());
    }
}

TEST_F(MainWindowTest, WindowPlacesAndSettingsComeBackAfterTheShutdown) {
    write_file(config_path(),
               "[WINDOWS]\r\nMAIN_TOP=20\r\nMAIN_left=30\r\nMAIN_HEIGHT=560\r\n"
               "MAIN_WIDTH=610\r\n");
    auto copy = start();
    // The file names top before left, while the array here starts with x. MAIN_left=30 and
    // MAIN_TOP=20 therefore appear as 30, 20.
    EXPECT_EQ((std::array{copy->main().x(), copy->main().y(), copy->main().width(),
                          copy->main().height()}),
              (std::array{30, 20, 610, 560}));
    copy->main().move(12, 14);
    copy->main().resize(590, 570);
    // Set through the same call the other tests use, in the order top, left, height, width. The
    // main window above is moved and resized as a user would do it.
    copy->main().set_controller_place(WindowPlace{20, 25, 300, 570});
    copy->station.settings.volume = 4;
    copy->station.settings.highPower = false;
    const std::string mmsi = copy->station.ownMmsi;
    copy->main().close();
    EXPECT_TRUE(copy->main().shut_down_done());
    copy.reset();

    auto next = start();
    EXPECT_EQ((std::array{next->main().x(), next->main().y(), next->main().width(),
                          next->main().height()}),
              (std::array{12, 14, 590, 570}));
    const WindowPlace controller = next->main().controller_place();
    EXPECT_EQ((std::array{controller.top, controller.left, controller.height, controller.width}),
              (std::array{20, 25, 300, 570}));
    EXPECT_EQ(next->station.settings.volume, 4);
    EXPECT_FALSE(next->station.settings.highPower);
    EXPECT_EQ(next->station.ownMmsi, mmsi);  // the MMSI drawn once stays
}

TEST_F(MainWindowTest, TheOwnFontIsUnregisteredAtShutdown) {
    const QStringList families = QFontDatabase::families();
    // With both symbol fonts installed the choice would not fall on the program's own font, and
    // there would be nothing to see being unregistered.
    if (families.contains(QStringLiteral("Wingdings 2")) &&
        families.contains(QStringLiteral("Wingdings 3"))) {
        GTEST_SKIP() << "the symbol fonts are installed";
    }
    {
        const LcdFonts fonts;  // makes the embedded fonts known
        // QFile::copy() creates no folders and fails without this one. The file must be in place
        // before the start, because the display font is chosen then.
        fs::create_directories(program_folder());
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(":/lcd_fonts/sans-regular.ttf"),
                        QString::fromStdString((program_folder() / "BrelvanSim.ttf").string())));
    }
    auto copy = start();
    EXPECT_EQ(copy->main().display_font(), DisplayFontChoice::OwnFont);
    // The glyph table must go with the chosen font, as a table made for another font would name
    // the wrong characters.
    EXPECT_EQ(copy->station.glyphTable, own_font_glyph_table());
    EXPECT_TRUE(copy->main().own_font_registered());
    copy->main().close();
    EXPECT_FALSE(copy->main().own_font_registered());
}

// ---- a shutdown whose saving fails ----

// The data folder replaced by a file: nothing can be saved there until it is a folder again.
void block_data_folder(const fs::path& folder) {
    fs::remove_all(folder);
    // The stream is a temporary, so it is closed and its text is on disk when this line is done.
    // The text is compared later to show that nothing overwrote the file.
    std::ofstream(folder) << "not a folder";
}

TEST_F(MainWindowTest, AFailedSaveAsksAndRetrySavesOnceThereIsRoomAgain) {
    auto copy = start();
    block_data_folder(data_folder());
    std::vector<ShutdownResult> asked;
    // Replaces the dialog by a function that gives the answer, so the close runs through without a
    // window waiting. It keeps a copy of each result, to be checked after the close.
    copy->main().set_failed_save_question([&](const ShutdownResult& result) {
        asked.push_back(result);
        fs::remove(data_folder());  // the trainee makes room and tries again
        return FailedSaveAnswer::Retry;
    });
    copy->main().close();
    // One question means that the retry succeeded; a second failure would have asked again. The
    // saving must have created the folder itself, as the function only removed the file.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(asked[0].configurationSaved);
    EXPECT_FALSE(asked[0].logsSaved);
    EXPECT_TRUE(copy->main().saved_at_close());
    EXPECT_TRUE(fs::is_regular_file(config_path()));
    // A log file has a fixed size however few calls it holds: 50 entries of 144 bytes are 7200.
    EXPECT_EQ(fs::file_size(data_folder() / "OTHER1.TX"), 7200u);
}

TEST_F(MainWindowTest, EndingWithoutSavingLeavesEverythingAsItWas) {
    auto copy = start();
    block_data_folder(data_folder());
    int asked = 0;
    copy->main().set_failed_save_question([&](const ShutdownResult&) {
        ++asked;
        return FailedSaveAnswer::EndWithoutSaving;
    });
    copy->main().close();
    EXPECT_EQ(asked, 1);
    // Two separate answers: the shutdown is done because the program has ended, but
    // saved_at_close() stays false because nothing reached the disk.
    EXPECT_TRUE(copy->main().shut_down_done());
    EXPECT_FALSE(copy->main().saved_at_close());
    EXPECT_FALSE(copy->main().isVisible());
    EXPECT_EQ(read_file(data_folder()), "not a folder");
}

TEST_F(MainWindowTest, TheFailedSaveQuestionNamesWhatWasLostAndOffersBothWays) {
    auto copy = start();
    block_data_folder(data_folder());
    // No function is set for the question here, so the real dialog appears.
    with_modal_dialog(
        [&](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->objectName(), QStringLiteral("FailedSaveQuestion"));
            EXPECT_TRUE(box->text().startsWith(QStringLiteral(
                "Die Einstellungen und die Anruflisten konnten nicht gespeichert werden.")));
            // The message ends with the data folder, so the user can see where room or access is
            // missing.
            EXPECT_TRUE(box->text().endsWith(QString::fromStdString(data_folder().string())));
            ASSERT_NE(box->button(QMessageBox::Retry), nullptr);
            EXPECT_EQ(box->button(QMessageBox::Retry)->text(), QStringLiteral("&Wiederholen"));
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Retry));
            ASSERT_NE(box->button(QMessageBox::Abort), nullptr);
            EXPECT_EQ(box->button(QMessageBox::Abort)->text(),
                      QStringLiteral("&Ohne Speichern beenden"));
            // The folder is still blocked, so Retry would fail and bring the question back. Abort
            // is the answer that lets the close finish.
            box->button(QMessageBox::Abort)->click();
        },
        [&] { copy->main().close(); });
    EXPECT_FALSE(copy->main().saved_at_close());
    EXPECT_FALSE(copy->main().isVisible());
}

// An exam PC: the instructor write-protected the configuration so that every trainee starts
// from the same settings.
TEST_F(MainWindowTest, AConfigurationItsOwnerLockedClosesWithoutTheQuestion) {
    const std::string locked = "[CONTROLLER]\r\nMMSI=211555550\r\nVOL=4\r\n";
    write_file(config_path(), locked);
    fs::permissions(config_path(), fs::perms(0444));
    auto copy = start();
    // Differs from the 4 in the file, so writing the settings in spite of the lock would change
    // the text compared below.
    copy->station.settings.volume = 9;
    CallLogEntry sent;
    sent.call.sender = "211555550";
    sent.call.destination = "211777770";
    insert_log_entry(copy->station.txLog, sent);
    int asked = 0;
    copy->main().set_failed_save_question([&](const ShutdownResult&) {
        ++asked;
        return FailedSaveAnswer::EndWithoutSaving;
    });
    copy->main().close();
    // The locked file is left as it is without counting as a failed save: there is no question,
    // and saved_at_close() is true although the new volume was not written.
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(copy->main().saved_at_close());
    EXPECT_EQ(read_file(config_path()), locked);
    CallLog onDisk = empty_call_log(false);
    ASSERT_TRUE(load_log(data_folder() / "OTHER1.TX", onDisk));
    // A new entry goes to the front of the log, so the call inserted above is at index 0.
    EXPECT_EQ(onDisk[0].call.destination, "211777770") << "the call logs are still saved";
}

TEST_F(MainWindowTest, ALockedConfigurationStillAsksWhenTheLogsFail) {
    write_file(config_path(), "[CONTROLLER]\r\nVOL=4\r\n");
    fs::permissions(config_path(), fs::perms(0444));
    auto copy = start();
    // A folder with the name of the log file stands in its way, while the rest of the data folder
    // stays usable. This makes the logs fail on their own.
    fs::create_directories(data_folder() / "OTHER1.TX");  // no log can be written there
    std::vector<ShutdownResult> asked;
    copy->main().set_failed_save_question([&](const ShutdownResult& result) {
        asked.push_back(result);
        return FailedSaveAnswer::EndWithoutSaving;
    });
    copy->main().close();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].configurationLocked);
    // The locked configuration must not be named as lost: the message speaks of the call logs
    // alone, though the settings were not written either.
    EXPECT_TRUE(failed_save_message(asked[0], copy->station.dataFolder)
                    .startsWith(QStringLiteral("Die Anruflisten konnten")));
    EXPECT_FALSE(copy->main().saved_at_close());
}

TEST(FailedSaveMessage, NamesThePartThatWasNotSaved) {
    // The two flags say what was saved, so false stands for the part that the message has to name.
    // Only the beginning is compared, as the folder follows later in the text.
    const auto starts = [](bool configuration, bool logs, const char* text) {
        return failed_save_message(ShutdownResult{configuration, logs}, "/data")
            .startsWith(QString::fromUtf8(text));
    };
    EXPECT_TRUE(starts(false, true, "Die Einstellungen konnten"));
    EXPECT_TRUE(starts(true, false, "Die Anruflisten konnten"));
    EXPECT_TRUE(starts(false, false, "Die Einstellungen und die Anruflisten konnten"));
}

// Closes a modal dialog that would wait for an answer, and remembers that there was one.
struct QuestionWatch {
    // Create this before the call under test. The timer runs out as soon as an event loop turns,
    // and a modal dialog brings its own loop, so an unexpected question is closed there instead of
    // blocking the test for good. Without a dialog the flag stays false.
    QuestionWatch() {
        timer.setSingleShot(true);
        // The function holds the address of this object. That is sound because the timer is a
        // member and its connection ends with it, and a QTimer cannot be copied, so the object
        // cannot be either.
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                questionShown = true;
                modal->close();
            }
        });
        timer.start(0);
    }
    QTimer timer;
    bool questionShown = false;
};

TEST_F(MainWindowTest, AnEndAskedForBySignalSavesWithoutAnyQuestion) {
    auto copy = start();
    copy->station.settings.volume = 3;
    QuestionWatch watch;
    // The same close as by the user but with nobody there to answer, so neither the question
    // before quitting nor one about a failed save may appear.
    copy->main().end_on_signal();
    EXPECT_FALSE(watch.questionShown);
    EXPECT_TRUE(copy->main().saved_at_close());
    EXPECT_FALSE(copy->main().isVisible());
    IniFile stored;
    stored.load(config_path());
    // The file holds the volume set just before, so the end by signal went through the normal
    // saving and did not merely stop the program.
    EXPECT_EQ(stored.get("CONTROLLER", "VOL"), "3");
}

TEST_F(MainWindowTest, AnEndAskedForBySignalThatCannotSaveDoesNotAsk) {
    auto copy = start();
    block_data_folder(data_folder());
    QuestionWatch watch;
    copy->main().end_on_signal();
    EXPECT_FALSE(watch.questionShown);
    // With the folder blocked the end goes on as if the answer had been to end without saving: the
    // failure is recorded, and the file in the folder's place keeps its text.
    EXPECT_FALSE(copy->main().saved_at_close());
    EXPECT_EQ(read_file(data_folder()), "not a folder");
}

}  // namespace
}  // namespace brelvan
