// The plain-text window "Klartextausgabe": read-only lines, its start, activation and end
// places, and the calls the program transmits into it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <array>
#include <filesystem>

#include "shell/support/running_copy.h"
#include "shell/window_layout.h"
#include "station/config_file.h"
#include "station/ini_file.h"

namespace brelvan {
namespace {

namespace fs = std::filesystem;

// Pins down where the plain-text window sits and how its place survives a restart. The tests write
// a configuration file, start a copy of the program on it, move, minimise or activate the window,
// and compare the place with the expected one. Places are compared in the order left, top, width,
// height, so a failure shows all four numbers at once. Two sections of the configuration take
// part: FENSTER gives the place and state at the start, WINDOWS the corner the window goes to when
// it is activated.
std::array<int, 4> ltwh(const WindowPlace& p) {
    return {p.left, p.top, p.width, p.height};
}

TEST(TextWindowStartPlace, FollowsTheScreenWidth) {
    // The limit lies at 700 pixels: 700 and 1024 give the same place, 699 the other one.
    EXPECT_EQ(ltwh(text_window_start_place(1024)), (std::array{5, 330, 352, 305}));
    EXPECT_EQ(ltwh(text_window_start_place(700)), (std::array{5, 330, 352, 305}));
    EXPECT_EQ(ltwh(text_window_start_place(699)), (std::array{264, 200, 375, 222}));
}

class TextWindowTest : public RunningCopyTest {
  protected:
    static QMdiSubWindow* sub(RunningCopy& copy) { return copy.main().text_sub_window(); }
    static Tfrm_text& text(RunningCopy& copy) { return copy.windows->textWindow; }
    // Reads the file afresh from disk, so a test sees what the program has really written and not
    // a value held in memory.
    IniFile stored() const {
        IniFile file;
        file.load(config_path());
        return file;
    }
};

TEST_F(TextWindowTest, ItIsAChildWindowWhoseLinesCanNeitherBeTypedNorSelected) {
    auto copy = start();
    ASSERT_NE(sub(*copy), nullptr);
    EXPECT_EQ(sub(*copy)->windowTitle(), QStringLiteral("Klartextausgabe"));
    EXPECT_EQ(sub(*copy)->mdiArea(), copy->main().frame());
    EXPECT_EQ(copy->main().frame()->activeSubWindow(), copy->main().controller_sub_window());

    text(*copy).add_line("MMSI .............: 211234560");
    QPlainTextEdit* area = text(*copy).text_area();
    EXPECT_TRUE(area->isReadOnly());
    EXPECT_EQ(area->textInteractionFlags(), Qt::NoTextInteraction);
    EXPECT_EQ(area->contextMenuPolicy(), Qt::NoContextMenu);
    // Ctrl+A would select all lines and X would type a letter. Both go straight to the area with
    // sendEvent, which needs no keyboard focus and has run its course when it returns.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"));
    QApplication::sendEvent(area, &key);
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(area, &typed);
    EXPECT_FALSE(area->textCursor().hasSelection());
    EXPECT_EQ(text(*copy).lines(), QStringList{QStringLiteral("MMSI .............: 211234560")});

    EXPECT_FALSE(sub(*copy)->close()) << "closing only minimises it";
    EXPECT_TRUE(sub(*copy)->isMinimized());
}

TEST_F(TextWindowTest, WithoutStoredKeysItStartsAtItsStandardPlace) {
    auto copy = start();
    EXPECT_EQ(ltwh(copy->main().text_place()), (std::array{5, 330, 352, 305}));
    EXPECT_FALSE(sub(*copy)->isMinimized());
}

TEST_F(TextWindowTest, TheStartTakesFensterAndTheFirstActivationTakesWindows) {
    // The stored top is -120 and the window is expected at 120, so the sign is dropped. Without
    // WINDOWS keys the activation leaves the FENSTER place as it is.
    write_file(config_path(),
               "[FENSTER]\r\nKTEXTT=-120\r\nKTEXTL=40\r\nKTEXTw=400\r\nKTEXTh=200\r\n"
               "KTEXT=WSNORMAL\r\n");
    auto fenster = start();
    EXPECT_EQ(ltwh(fenster->main().text_place()), (std::array{40, 120, 400, 200}));
    EXPECT_FALSE(sub(*fenster)->isMinimized());
    fenster.reset();

    // Now both sections give a corner. The WINDOWS corner (30, 250) wins over the FENSTER corner
    // (40, 120), while width and height still come from FENSTER.
    write_file(config_path(),
               "[FENSTER]\r\nKTEXTT=120\r\nKTEXTL=40\r\nKTEXTw=400\r\nKTEXTh=200\r\n"
               "[WINDOWS]\r\nTEXT_TOP=250\r\nTEXT_left=30\r\n");
    auto windows = start();
    EXPECT_EQ(ltwh(windows->main().text_place()), (std::array{30, 250, 400, 200}));
}

TEST_F(TextWindowTest, EveryActivationPutsItBackAtTheStoredPlace) {
    write_file(config_path(), "[WINDOWS]\r\nTEXT_TOP=320\r\nTEXT_left=10\r\n");
    auto copy = start();
    // WindowPlace is filled in the order top, left, height, width: these numbers mean top 100,
    // left 200, height 150, width 300, which ltwh() turns into 200, 100, 300, 150.
    copy->main().set_text_place(WindowPlace{100, 200, 150, 300});  // moved by the user
    QMdiArea* frame = copy->main().frame();
    frame->setActiveSubWindow(copy->main().controller_sub_window());
    EXPECT_EQ(ltwh(copy->main().text_place()), (std::array{200, 100, 300, 150}));
    // Activating the controller left the text window where the user put it. Its own activation
    // takes it back to the stored left 10 and top 320 but keeps the size 300 by 150.
    frame->setActiveSubWindow(sub(*copy));
    EXPECT_EQ(ltwh(copy->main().text_place()), (std::array{10, 320, 300, 150}));
}

TEST_F(TextWindowTest, MinimisedAtTheEndItStartsMinimisedAtItsNormalPlace) {
    auto copy = start();
    copy->main().set_text_place(WindowPlace{300, 20, 210, 330});
    sub(*copy)->showMinimized();
    // The minimising has to be processed before the program closes, as the state at the end is
    // what gets stored.
    QApplication::processEvents();
    copy->main().close();
    copy.reset();
    const IniFile file = stored();
    EXPECT_EQ(file.get("FENSTER", "KTEXT"), "WSMINIMIZED");
    // The stored numbers are those of the normal place, top 300, left 20, width 330 and height
    // 210, not those of the minimised window.
    EXPECT_EQ(file.get("FENSTER", "KTEXTT"), "300");
    EXPECT_EQ(file.get("FENSTER", "KTEXTL"), "20");
    EXPECT_EQ(file.get("FENSTER", "KTEXTw"), "330");
    EXPECT_EQ(file.get("FENSTER", "KTEXTh"), "210");
    EXPECT_EQ(file.get("WINDOWS", "TEXT_TOP"), "300");
    EXPECT_EQ(file.get("WINDOWS", "TEXT_WIDTH"), "330");

    auto next = start();
    EXPECT_TRUE(sub(*next)->isMinimized());
    EXPECT_EQ(ltwh(next->main().text_place()), (std::array{20, 300, 330, 210}));
    sub(*next)->showNormal();
    EXPECT_EQ(ltwh(next->main().text_place()), (std::array{20, 300, 330, 210}));
}

TEST_F(TextWindowTest, AnyStateButExactlyWsnormalStartsMinimised) {
    // The state is compared with its case: the lower-case spelling does not count as WSNORMAL.
    write_file(config_path(), "[FENSTER]\r\nKTEXT=wsnormal\r\n");
    auto copy = start();
    EXPECT_TRUE(sub(*copy)->isMinimized());
}

TEST_F(TextWindowTest, TheLayoutResetMovesItToItsStandardPlace) {
    auto copy = start();
    copy->main().reset_layout();
    // The place after a reset is not the one used at a start without stored keys, which is 5, 330,
    // 352, 305.
    EXPECT_EQ(ltwh(copy->main().text_place()), (std::array{5, 312, 563, 240}));
}

TEST_F(TextWindowTest, AMinimisedWindowTakesItsNewPlaceWithoutBecomingActive) {
    auto copy = start();
    sub(*copy)->showMinimized();
    copy->main().activate_controller_window();
    // The typed "M" serves as a marker: a restart of the controller would lose it, so finding it
    // later shows that neither the reset nor the activation restarted the controller.
    copy->windows->controller.path().set("M");
    copy->main().reset_layout();
    EXPECT_EQ(copy->main().frame()->activeSubWindow(), copy->main().controller_sub_window());
    EXPECT_TRUE(sub(*copy)->isMinimized());
    copy->main().frame()->setActiveSubWindow(copy->main().controller_sub_window());
    EXPECT_EQ(copy->windows->controller.path().text(), "M") << "the controller was not restarted";
    // The reset's place was taken while the window was minimised and shows once it is back to
    // normal.
    sub(*copy)->showNormal();
    EXPECT_EQ(ltwh(copy->main().text_place()), (std::array{5, 312, 563, 240}));
}

}  // namespace
}  // namespace brelvan
