// The controller window offscreen: where its pictures lie at any size, which key a mouse
// press reaches, the pressed looks, the knob pointer, the distress cover, the PC keys and the
// LCD in its display window.
#include <gtest/gtest.h>

#include <QApplication>

#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPixmap>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include "common/test_application.h"

#include "controller/controller.h"
#include "controller/key_input.h"
#include "panel/core/lcd.h"
#include "panel/core/panel_layout.h"
#include "panel/core/recording_surface.h"
#include "panel/qt/brightness.h"
#include "panel/qt/lcd_fonts.h"
#include "panel/qt/qt_lcd_surface.h"
#include "panel/qt/tfrm_controller.h"
#include "panel/qt/tfrm_images.h"
#include "station/clock.h"
#include "station/random.h"
#include "station/station.h"

namespace brelvan {
namespace {

// A state block that writes the code of every key of a pass at (0, 0), so that a test reads
// which keys reached the controller.
void echo_block(Controller& c) {
    // Consuming the key matters: if the block runs again before another key arrives, passKey no
    // longer holds the code and nothing is written twice. The text at (0, 0) is the marker that
    // PanelRig::keys() searches for.
    const char key = c.state().passKey;
    if (key == KEY_NONE || key == KEY_CONSUMED) return;
    c.surface().text_out(0, 0, std::to_string(static_cast<int>(key)));
    c.state().passKey = KEY_CONSUMED;
}
constexpr StateBlock kEchoBlocks[] = {{"echo", echo_block}};
const Catalogue kEchoCatalogue{kEchoBlocks, {}};

// A controller and its window, shown offscreen.
struct PanelRig {
    // The order here is fixed. The window takes its start size from station.screenRatio and its
    // display state from state().powered, so both are set before it is created. Setting either one
    // afterwards would leave the window with the old values.
    explicit PanelRig(const Catalogue& catalogue = kEchoCatalogue, double screenRatio = 1.0,
                      bool powered = true) {
        station.screenRatio = screenRatio;
        controller =
            std::make_unique<Controller>(station, lcd, clock, random, sounds, host, catalogue);
        controller->state().powered = powered;
        window = std::make_unique<Tfrm_controller>(*controller, surface, images);
        window->show();
        // Delivers the events that show() has queued, so that a test starts with a window that is
        // laid out and painted.
        QApplication::processEvents();
    }

    // The key codes that reached the controller since the last call.
    std::vector<int> keys() {
        // Reads the decimal codes that echo_block wrote. std::stoi throws on text that is not a
        // number, so this suits the echo catalogue and not one whose screens draw words at (0, 0).
        std::vector<int> seen;
        for (const DrawnText& t : recorder.texts()) {
            if (t.x == 0 && t.y == 0) seen.push_back(std::stoi(t.text));
        }
        // Emptying the recorder makes each call report only what came after the previous one.
        // Tests also call keys() just to discard earlier codes.
        recorder.clear_records();
        return seen;
    }

    void resize(int width, int height) {
        window->resize(width, height);
        QApplication::processEvents();
    }

    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        // Follows Qt's convention: buttons() on a release no longer contains the released button,
        // while on a press it does. The set is worked out from this one event and is not tracked
        // from call to call.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
        // A move carries NoButton as its cause and always reports the left button as held, so a
        // move made here counts as a drag.
        QMouseEvent event(type, QPointF(at), QPointF(window->mapToGlobal(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : button,
                          type == QEvent::MouseMove ? Qt::MouseButtons(Qt::LeftButton) : held,
                          Qt::NoModifier);
        // sendEvent runs the handlers before it returns, so a test can check the controller's
        // state on the very next line.
        QApplication::sendEvent(window.get(), &event);
    }
    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        mouse(QEvent::MouseButtonPress, at, button);
    }
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        mouse(QEvent::MouseButtonRelease, at, button);
    }
    void click(QPoint at) {
        press(at);
        release(at);
    }
    // Read from the window at each call, so the point follows a resize. QRect::center() rounds
    // down: for CH16 at (800, 368) with 58x60 it gives (828, 397).
    QPoint centre_of(int picture) const { return window->scaled_rect(picture).center(); }

    void key(QEvent::Type type, int qtKey, const QString& text = {}, bool autoRepeat = false,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier, quint64 timestamp = 0) {
        QKeyEvent event(type, qtKey, modifiers, text, autoRepeat);
        // The time stamp lets a test imitate the keyboard repeats of X11, where a release and the
        // next press share one stamp. Calls that do not care leave it at 0.
        event.setTimestamp(timestamp);
        QApplication::sendEvent(window.get(), &event);
    }
    void tap(int qtKey, const QString& text = {}) {
        key(QEvent::KeyPress, qtKey, text);
        key(QEvent::KeyRelease, qtKey, text);
    }

    // Members are built in this order and destroyed in reverse, so each one must come after those
    // it is constructed from.
    QApplication& application = test_application();  // first: the window parts need it
    Station station;
    FakeClock clock{45000.5};
    SeededRandom random{3};
    Sounds sounds;
    NullControllerHost host;
    LcdFonts fonts;
    Tfrm_Images images;
    // Needs the fonts and the pictures above it, and is itself the surface that the window shows.
    QtLcdSurface surface{fonts, images.pictures()};
    // Sits between the LCD and the real surface: drawing passes from controller to lcd to recorder
    // to surface. This way a test can read the texts while the window still gets the pixels.
    RecordingSurface recorder{surface};
    Lcd lcd{recorder, station};
    // Held by pointer because it is made in the constructor body, after the station has its screen
    // ratio.
    std::unique_ptr<Controller> controller;
    // Declared last so that it is destroyed first, while the controller, surface and images it was
    // given still exist. Some tests reset it early to create a second window on the same
    // controller.
    std::unique_ptr<Tfrm_controller> window;
};

// Sets alpha to 255 so that two colours compare by red, green and blue alone. For example
// 0x00FFFF00 becomes 0xFFFFFF00, which equals qRgb(255, 255, 0).
QRgb opaque(QRgb colour) {
    return colour | 0xFF000000u;
}

// The delta is added, so it takes a negative value to darken. Each channel is clamped to 0..255:
// with -100, a channel of 200 becomes 100 and one of 50 becomes 0. The result has full alpha, so
// compare it with an opaque() colour.
QRgb darkened(QRgb colour, int delta) {
    auto channel = [delta](int c) { return std::clamp(c + delta, 0, 255); };
    return qRgb(channel(qRed(colour)), channel(qGreen(colour)), channel(qBlue(colour)));
}

// ---- geometry ----

// The rectangle table: every picture's design rectangle on the 552x260 skin, by its index.
TEST(PanelLayout, EveryPictureHasItsDesignRectangle) {
    // Indices left out of this table, such as 14, 15 and 17 to 19, are expected to have an empty
    // rectangle and to be no picture.
    const std::pair<int, PanelRect> table[] = {
        {0, {184, 57, 201, 105}}, {1, {191, 183, 41, 30}},   {2, {239, 186, 42, 27}},
        {3, {287, 186, 41, 28}},  {4, {335, 185, 42, 28}},   {5, {431, 30, 47, 23}},
        {6, {411, 55, 21, 36}},   {7, {476, 55, 21, 37}},    {8, {430, 93, 49, 24}},
        {9, {438, 56, 32, 33}},   {10, {410, 123, 42, 24}},  {11, {458, 123, 40, 24}},
        {12, {117, 177, 42, 33}}, {13, {112, 114, 49, 106}}, {16, {400, 184, 29, 30}},
        {20, {441, 160, 53, 58}},
    };
    int pictures = 0;
    // Runs from -1 up to and including the table size, so that an index just outside either end is
    // also shown to give an empty rectangle.
    for (int index = -1; index <= kRectangleTableSize; ++index) {
        PanelRect expected;
        for (const auto& [i, rect] : table) {
            if (i == index) expected = rect;
        }
        EXPECT_EQ(designer_rectangle(index), expected) << "index " << index;
        EXPECT_EQ(is_panel_picture(index), !expected.empty()) << "index " << index;
        pictures += is_panel_picture(index) ? 1 : 0;
    }
    // Catches an entry of the table above whose index the loop never reached, since such an entry
    // would otherwise go unchecked.
    EXPECT_EQ(pictures, 16);
}

TEST(PanelLayout, PlacesAtTwiceTheDesignSizeAndTheStartSize) {
    const PanelSize twice{2 * kPanelDesignWidth, 2 * kPanelDesignHeight};
    EXPECT_EQ(scale_to_client(designer_rectangle(PICTURE_CH16), twice),
              (PanelRect{800, 368, 58, 60}));
    EXPECT_EQ(scale_to_client(designer_rectangle(PICTURE_DISPLAY), twice),
              (PanelRect{368, 114, 402, 210}));
    EXPECT_EQ(start_client_size(1.0), (PanelSize{563, 302}));
    EXPECT_EQ(start_client_size(1.5), (PanelSize{563, 302}));
    // Of these ratios only 1.25 enlarges the window: 563 * 1.25 = 703.75 gives 704 and 302 * 1.25
    // = 377.5 gives 378. A ratio of 1.5 keeps the plain start size.
    EXPECT_EQ(start_client_size(1.25), (PanelSize{704, 378}));
}

TEST(PanelLayout, TakesOnlySizesLargerThanTheSkinBothWays) {
    const struct {
        PanelSize size;
        bool accepted;
    } cases[] = {{{553, 261}, true},  {{552, 261}, false}, {{553, 260}, false},
                 {{552, 260}, false}, {{100, 900}, false}, {{1200, 700}, true}};
    // Both sides must be strictly larger than 552x260, so 553x261 is the smallest size taken.
    // 100x900 shows that a large height does not make up for a small width.
    for (const auto& c : cases) {
        EXPECT_EQ(accepts_client_size(c.size), c.accepted) << c.size.width << "x" << c.size.height;
    }
}

TEST(PanelLayout, KnobPointerStraightUpAndToTheRight) {
    // 53x58: f = 24, l = 27; radii 1.2 * 16 across and 1.2 * 18 down.
    EXPECT_EQ(knob_pointer_centre(53, 58, 18.5), (PanelPoint{24, 5}));
    // To the right, 24 + 1.2 * 16 = 43.2 gives x = 43. The y of 25 is 2 above l = 27, so at 29 the
    // pointer is not quite level. Straight up, 27 - 1.2 * 18 = 5.4 gives y = 5.
    EXPECT_EQ(knob_pointer_centre(53, 58, 29), (PanelPoint{43, 25}));
    // At twice the size the pointer keeps its place on the knob.
    EXPECT_EQ(knob_pointer_centre(106, 116, 18.5), (PanelPoint{51, 10}));
}

TEST(PanelWindow, ResizePlacesEveryPictureOnTheScaledSkin) {
    PanelRig rig;
    EXPECT_EQ(rig.window->windowTitle(), QStringLiteral("Controller"));
    EXPECT_EQ(rig.window->size(), QSize(563, 302));
    // Exactly twice the 552x260 skin, so each scaled rectangle is the design rectangle doubled,
    // while design_rect() must not change with the size.
    rig.resize(1104, 520);
    EXPECT_EQ(rig.window->scaled_rect(PICTURE_CH16), QRect(800, 368, 58, 60));
    EXPECT_EQ(rig.window->scaled_rect(PICTURE_DISPLAY), QRect(368, 114, 402, 210));
    EXPECT_EQ(rig.window->design_rect(PICTURE_KNOB), QRect(441, 160, 53, 58));
    EXPECT_EQ(rig.window->design_rect(PICTURE_DISTRESS_COVER), QRect(112, 114, 49, 106));
    // The hot area ends exactly at the scaled rectangle.
    rig.press(QPoint(799, 380));
    rig.release(QPoint(799, 380));
    EXPECT_EQ(rig.controller->state().ch16KeyState, 0);
    // x = 800 is the first column of the scaled key, and the press at 799 above was one pixel too
    // far left. ch16KeyState tells the two apart because it becomes 1 as soon as the key is
    // pressed.
    rig.press(QPoint(800, 368));
    EXPECT_EQ(rig.controller->state().ch16KeyState, 1);
    rig.release(QPoint(800, 368));
}

TEST(PanelWindow, RefusesToShrinkToTheSkinOrBelow) {
    PanelRig rig;
    // The second and third sizes are large enough in one direction only, and the window must still
    // end up above the limit in both.
    const QSize attempts[] = {{552, 260}, {552, 400}, {700, 260}, {300, 120}};
    for (const QSize& attempt : attempts) {
        rig.resize(attempt.width(), attempt.height());
        EXPECT_GT(rig.window->width(), 552) << attempt.width() << "x" << attempt.height();
        EXPECT_GT(rig.window->height(), 260) << attempt.width() << "x" << attempt.height();
    }
    rig.resize(553, 261);
    EXPECT_EQ(rig.window->size(), QSize(553, 261));
}

TEST(PanelWindow, OnAScreenOfRatio125StartsLargerWithTheDisplayInItsWindow) {
    PanelRig rig(kEchoCatalogue, 1.25);
    EXPECT_EQ(rig.window->size(), QSize(704, 378));
    EXPECT_EQ(rig.window->design_rect(PICTURE_DISPLAY), QRect(184, 57, 201, 105));
    // Each axis has its own factor and is rounded to the nearest pixel: 184 * 704 / 552 = 234.7
    // gives 235, and 57 * 378 / 260 = 82.9 gives 83. Width and height follow in the same way,
    // 256.3 to 256 and 152.7 to 153.
    EXPECT_EQ(rig.window->scaled_rect(PICTURE_DISPLAY), QRect(235, 83, 256, 153));
}

// ---- key pictures ----

TEST(PanelWindow, APressOnEachKeyReachesTheControllerAsThatKey) {
    PanelRig rig;
    // Not a whole multiple of the skin, so the scaled rectangles are rounded and the corner clicks
    // below test the rounded edges.
    rig.resize(777, 333);
    const struct {
        int picture;
        char key;
    } cases[] = {{1, KEY_SOFT1}, {2, KEY_SOFT2}, {3, KEY_SOFT3}, {4, KEY_SOFT4},
                 {5, KEY_UP},    {6, KEY_LEFT},  {7, KEY_RIGHT}, {8, KEY_DOWN},
                 {9, KEY_ENT},   {10, KEY_MENU}, {11, KEY_CLEAR}};
    for (const auto& c : cases) {
        // Drops whatever was recorded before, so the check below sees this key's two clicks and
        // nothing else.
        rig.keys();
        const QRect area = rig.window->scaled_rect(c.picture);
        // Both corners of the scaled rectangle belong to the key.
        rig.click(area.topLeft());
        rig.click(area.bottomRight());
        // Two clicks give two codes, so a press gives the key once and its release adds none.
        EXPECT_EQ(rig.keys(), (std::vector<int>{c.key, c.key})) << "picture " << c.picture;
    }
    // The display and the bare panel are no keys.
    rig.click(rig.centre_of(PICTURE_DISPLAY));
    rig.click(QPoint(20, 20));
    EXPECT_TRUE(rig.keys().empty());
}

TEST(PanelWindow, Ch16KeyOnTheMainScreenGivesItsKeyOnRelease) {
    PanelRig rig;
    rig.press(rig.centre_of(PICTURE_CH16));
    // On this screen the press alone gives no code, unlike the keys in the test above. Only the
    // pressed look shows that the key is down.
    EXPECT_TRUE(rig.keys().empty());
    EXPECT_FALSE(rig.window->picture_bitmap(PICTURE_CH16).isNull());
    rig.release(rig.centre_of(PICTURE_CH16));
    EXPECT_EQ(rig.keys(), std::vector<int>{KEY_CH16});
    EXPECT_TRUE(rig.window->picture_bitmap(PICTURE_CH16).isNull());
}

TEST(PanelWindow, PressedLookIsTheSkinUnderTheKeyDarkenedBy100) {
    PanelRig rig;
    rig.resize(900, 400);
    rig.press(rig.centre_of(PICTURE_MENU));
    const QImage look = rig.window->picture_bitmap(PICTURE_MENU);
    ASSERT_EQ(look.size(), QSize(42, 24));  // the design size, stretched when painted
    const QImage& skin = rig.window->skin();
    // The first pixel, the middle and the last pixel of the 42x24 picture. (410, 123) is the key's
    // design origin, so p is the same spot on the unscaled skin.
    for (const QPoint p : {QPoint(0, 0), QPoint(21, 12), QPoint(41, 23)}) {
        EXPECT_EQ(opaque(look.pixel(p)), darkened(skin.pixel(QPoint(410, 123) + p), -100));
    }
    // Painted over the key at its current size.
    const QImage shown = rig.window->grab().toImage();
    const QRect area = rig.window->scaled_rect(PICTURE_MENU);
    rig.release(rig.centre_of(PICTURE_MENU));
    EXPECT_TRUE(rig.window->picture_bitmap(PICTURE_MENU).isNull());
    const QImage bare = rig.window->grab().toImage();
    EXPECT_LT(qGray(shown.pixel(area.center())), qGray(bare.pixel(area.center())));
}

TEST(PanelWindow, ResizingWhileAKeyIsHeldRemovesItsPressedLookOnly) {
    PanelRig rig;
    rig.press(rig.centre_of(PICTURE_SOFT1));
    ASSERT_FALSE(rig.window->picture_bitmap(PICTURE_SOFT1).isNull());
    // The resize discards the pressed bitmap but must leave the controller's held state alone, or
    // the key would count as released under the user's finger.
    rig.resize(800, 400);
    EXPECT_TRUE(rig.window->picture_bitmap(PICTURE_SOFT1).isNull());
    EXPECT_TRUE(rig.controller->state().softKeyHeld[0]);
    // The release still reaches the key that was pressed.
    rig.release(QPoint(5, 5));
    EXPECT_FALSE(rig.controller->state().softKeyHeld[0]);
}

TEST(PanelWindow, FurtherButtonsWhileAKeyIsHeldAreIgnored) {
    PanelRig rig;
    rig.press(rig.centre_of(PICTURE_SOFT3));
    rig.press(rig.centre_of(PICTURE_SOFT4), Qt::RightButton);
    // This right-button release must neither end the hold of SOFT3 nor count for SOFT4. Only the
    // left release further down ends the hold.
    rig.release(rig.centre_of(PICTURE_SOFT4), Qt::RightButton);
    EXPECT_EQ(rig.keys(), std::vector<int>{KEY_SOFT3});
    EXPECT_TRUE(rig.controller->state().softKeyHeld[2]);
    rig.release(rig.centre_of(PICTURE_SOFT3));
    EXPECT_FALSE(rig.controller->state().softKeyHeld[2]);
}

// ---- brightness ----

TEST(Brightness, EachChannelMovesByDeltaWithinZeroTo255) {
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(0, 50, 100));
    picture.setPixel(1, 0, qRgb(200, 255, 10));
    const struct {
        int delta;
        QRgb first, second;
    } cases[] = {{-100, qRgb(0, 0, 0), qRgb(100, 155, 0)},
                 {-50, qRgb(0, 0, 50), qRgb(150, 205, 0)},
                 {100, qRgb(100, 150, 200), qRgb(255, 255, 110)},
                 {0, qRgb(0, 50, 100), qRgb(200, 255, 10)},
                 {-300, qRgb(0, 0, 0), qRgb(0, 0, 0)},
                 {300, qRgb(255, 255, 255), qRgb(255, 255, 255)}};
    for (const auto& c : cases) {
        // Each case starts from a fresh copy, so the deltas do not add up. With -100 the second
        // pixel (200, 255, 10) becomes (100, 155, 0), its blue stopping at 0.
        QImage changed = picture;
        Helligkeit_aendern(changed, c.delta);
        EXPECT_EQ(changed.format(), QImage::Format_RGB32);
        EXPECT_EQ(opaque(changed.pixel(0, 0)), c.first) << "delta " << c.delta;
        EXPECT_EQ(opaque(changed.pixel(1, 0)), c.second) << "delta " << c.delta;
    }
}

// ---- knob ----

TEST(PanelWindow, TurningTheKnobDrawsItsPointer) {
    PanelRig rig;
    rig.resize(553, 261);  // the knob at its design size 53x58
    const QRect knob = rig.window->scaled_rect(PICTURE_KNOB);
    ASSERT_EQ(knob.size(), QSize(53, 58));
    // Half of 53x58, rounded down. The drag goes from the top of the rim to its right side, a
    // quarter turn in a single move event.
    const QPoint centre = knob.topLeft() + QPoint(26, 29);
    rig.press(centre + QPoint(0, -26));                    // on the rim: turning
    rig.mouse(QEvent::MouseMove, centre + QPoint(26, 0));  // p = 29
    rig.release(centre + QPoint(26, 0));
    EXPECT_EQ(rig.window->key_input().knob_position(), 29);
    const QImage pointer = rig.window->picture_bitmap(PICTURE_KNOB);
    ASSERT_EQ(pointer.size(), QSize(53, 58));
    // (43, 25) is the place knob_pointer_centre(53, 58, 29) gives, so the drawn dot agrees with
    // the knob position checked above. (24, 5) is its place at 18.5 and must be clear.
    EXPECT_EQ(pointer.pixel(43, 25), qRgb(128, 128, 128));
    EXPECT_EQ(qAlpha(pointer.pixel(24, 5)), 0);  // white is see-through
    EXPECT_EQ(qAlpha(pointer.pixel(0, 0)), 0);
    // The first step from the main screen opens the volume screen in select mode.
    EXPECT_EQ(rig.controller->path().text(), "|VOLUME");
    EXPECT_EQ(rig.keys(), std::vector<int>{KEY_DOWN});
    // A resize removes the pointer.
    rig.resize(700, 300);
    // The pointer bitmap is made for one knob size, and like the pressed looks of the keys it is
    // dropped when the size changes.
    EXPECT_TRUE(rig.window->picture_bitmap(PICTURE_KNOB).isNull());
}

TEST(PanelWindow, KnobCentreOpensTheVolumeScreenAndHoldsPower) {
    PanelRig rig(kEchoCatalogue);
    rig.resize(1104, 520);
    rig.press(rig.centre_of(PICTURE_KNOB));
    EXPECT_EQ(rig.controller->path().text(), "|VOLUME");
    // A press on the centre does two things at once: it opens the volume screen and starts the
    // power hold. The release must end the hold and leave no knob action pending.
    EXPECT_TRUE(rig.controller->state().powerHold);
    rig.release(rig.centre_of(PICTURE_KNOB));
    EXPECT_FALSE(rig.controller->state().powerHold);
    EXPECT_EQ(rig.window->key_input().knob_action(), 0);
}

// ---- distress key ----

TEST(PanelWindow, DistressKeyShowsTheDarkenedCoverWhileHeld) {
    PanelRig rig;
    // The cover picture exists before any press, already darkened by 50. Whether it is visible is
    // a separate state, read through distress_cover_shown().
    const QImage cover = rig.window->picture_bitmap(PICTURE_DISTRESS_COVER);
    ASSERT_EQ(cover.size(), QSize(49, 106));
    const QImage& stored = rig.images.distress_cover();
    for (const QPoint p : {QPoint(2, 2), QPoint(24, 60), QPoint(48, 105)})
        EXPECT_EQ(opaque(cover.pixel(p)), darkened(stored.pixel(p), -50));

    rig.resize(800, 380);
    rig.press(rig.centre_of(PICTURE_DISTRESS));
    EXPECT_TRUE(rig.window->distress_cover_shown());
    EXPECT_EQ(rig.controller->last_masken_weg(), "DISTRESS");
    EXPECT_TRUE(rig.window->picture_bitmap(PICTURE_DISTRESS).isNull());  // no look of its own
    rig.resize(820, 390);                                                // keeps the cover
    // Unlike a key's pressed look, the cover bitmap and its shown state survive a resize.
    EXPECT_FALSE(rig.window->picture_bitmap(PICTURE_DISTRESS_COVER).isNull());
    EXPECT_TRUE(rig.window->distress_cover_shown());
    rig.release(rig.centre_of(PICTURE_DISTRESS));
    EXPECT_FALSE(rig.window->distress_cover_shown());
    EXPECT_EQ(rig.controller->path().text(), "");
}

// ---- PC keys ----

TEST(PanelWindow, PcKeysReachTheControllerAsTheirKeys) {
    PanelRig rig;
    const struct {
        int qtKey;
        const char* text;
        char key;
    } cases[] = {{Qt::Key_F1, "", KEY_SOFT1},     {Qt::Key_F4, "", KEY_SOFT4},
                 {Qt::Key_Return, "\r", KEY_ENT}, {Qt::Key_Enter, "\r", KEY_ENT},
                 {Qt::Key_M, "m", KEY_MENU},      {Qt::Key_C, "c", KEY_CLEAR},
                 {Qt::Key_Left, "", KEY_LEFT},    {Qt::Key_Right, "", KEY_RIGHT},
                 {Qt::Key_Up, "", KEY_UP},        {Qt::Key_Down, "", KEY_DOWN},
                 {Qt::Key_7, "7", KEY_7},         {Qt::Key_0, "0", KEY_0}};
    for (const auto& c : cases) {
        rig.tap(c.qtKey, QString::fromLatin1(c.text));
        // One code for press and release together, and both Return and Enter must give KEY_ENT.
        EXPECT_EQ(rig.keys(), std::vector<int>{c.key}) << "Qt key " << c.qtKey;
    }
    // A letter without a panel key must be ignored and not passed on as some code.
    rig.tap(Qt::Key_A, QStringLiteral("a"));
    EXPECT_TRUE(rig.keys().empty());
}

TEST(PanelWindow, HeldF2WithKeyboardRepeatGivesOneKey) {
    PanelRig rig;
    rig.key(QEvent::KeyPress, Qt::Key_F2);
    // A PC key gives the same pressed look as a mouse press on the picture.
    EXPECT_FALSE(rig.window->picture_bitmap(PICTURE_SOFT2).isNull());
    for (int repeat = 0; repeat < 5; ++repeat) {
        // Qt reports a marked repeat as a release followed by a press, both flagged as
        // auto-repeat. Taking the release as real would end the hold, and the press after it would
        // give a second key.
        rig.key(QEvent::KeyRelease, Qt::Key_F2, {}, true);
        rig.key(QEvent::KeyPress, Qt::Key_F2, {}, true);
    }
    // Repeats that X11 delivers unmarked: a release and a press with one time stamp.
    for (quint64 t = 700; t < 1000; t += 40) {
        rig.key(QEvent::KeyRelease, Qt::Key_F2, {}, false, Qt::NoModifier, t);
        rig.key(QEvent::KeyPress, Qt::Key_F2, {}, false, Qt::NoModifier, t);
    }
    // The five marked pairs and the eight stamped pairs, 700 to 980 in steps of 40, must add
    // nothing to the single first press.
    EXPECT_EQ(rig.keys(), std::vector<int>{KEY_SOFT2});
    EXPECT_TRUE(rig.controller->state().softKeyHeld[1]);
    EXPECT_FALSE(rig.window->picture_bitmap(PICTURE_SOFT2).isNull());
    rig.key(QEvent::KeyRelease, Qt::Key_F2);
    EXPECT_TRUE(rig.window->picture_bitmap(PICTURE_SOFT2).isNull());
    // After a real release the next press must count again, which shows that filtering the repeats
    // does not leave the key stuck.
    rig.key(QEvent::KeyPress, Qt::Key_F2);
    EXPECT_EQ(rig.keys(), std::vector<int>{KEY_SOFT2});
    rig.key(QEvent::KeyRelease, Qt::Key_F2);
}

TEST(PanelWindow, F12ReturnsToTheMainScreenAndCtrlAltETogglesTheExtras) {
    PanelRig rig;
    int toggles = 0;
    QObject::connect(rig.window.get(), &Tfrm_controller::extrasToggled, [&toggles] { ++toggles; });
    // Puts the controller on some other screen first, so that the empty path after F12 proves a
    // return to the main screen.
    rig.controller->path().set("M0A");
    rig.tap(Qt::Key_F12);
    EXPECT_EQ(rig.controller->path().text(), "");
    EXPECT_TRUE(rig.keys().empty());
    // With Ctrl held the event's text is the control character 5 and not the letter e, so the text
    // alone would not identify this key.
    rig.key(QEvent::KeyPress, Qt::Key_E, QStringLiteral("\x05"), false,
            Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(toggles, 1);
    rig.tap(Qt::Key_E, QStringLiteral("e"));
    EXPECT_EQ(toggles, 1);
}

// ---- display, timer, activation ----

TEST(PanelWindow, DisplayPictureFollowsTheSurfaceAndHidesWhenOff) {
    PanelRig rig;
    rig.resize(1104, 520);
    rig.surface.set_brush_colour(kBlack);
    rig.surface.fill_rect(0, 0, kLcdWidth, kLcdHeight);
    rig.surface.set_brush_colour(kWhite);
    // The last two arguments are the right and bottom edges and are not filled themselves, so
    // (100, 50, 101, 51) covers one pixel.
    rig.surface.fill_rect(100, 50, 101, 51);  // one white LCD pixel
    rig.surface.present();
    EXPECT_EQ(rig.window->display_picture(), rig.surface.image());
    QApplication::processEvents();
    QImage shown = rig.window->grab().toImage();
    // Nearest neighbour: the LCD pixel (100, 50) is the 2x2 block at (368+200, 114+100).
    EXPECT_EQ(opaque(shown.pixel(568, 214)), qRgb(255, 255, 255));
    EXPECT_EQ(opaque(shown.pixel(569, 215)), qRgb(255, 255, 255));
    EXPECT_EQ(opaque(shown.pixel(567, 214)), qRgb(0, 0, 0));
    EXPECT_EQ(opaque(shown.pixel(570, 216)), qRgb(0, 0, 0));

    rig.window->show_display_picture(false);
    EXPECT_FALSE(rig.window->display_picture_shown());
    shown = rig.window->grab().toImage();
    // Scales the skin smoothly to the client size, as the window does, so that with the display
    // hidden the pixel can be compared exactly.
    const QImage skin = rig.window->skin().scaled(QSize(1104, 520), Qt::IgnoreAspectRatio,
                                                  Qt::SmoothTransformation);
    EXPECT_EQ(opaque(shown.pixel(568, 214)), opaque(skin.pixel(568, 214)));

    // Filled with the surface's brush at start-up.
    rig.surface.set_brush_colour(kYellow);
    // Uses whatever brush colour the surface has at that moment, so the colour is set first. The
    // picture is filled even though it is hidden here.
    rig.window->fill_display_picture();
    EXPECT_EQ(opaque(rig.window->display_picture().pixel(100, 50)), qRgb(255, 255, 0));
}

// The screens present the LCD on every 10-ms pass: the window repaints its display only for
// a picture whose pixels changed.
TEST(PanelWindow, AStillPictureIsNotPaintedAgain) {
    PanelRig rig;
    int paints = 0;
    struct PaintCounter : QObject {
        int* count;
        explicit PaintCounter(int* c) : count(c) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) ++*count;
            // Returning false lets the event go on to the window. The filter counts paints and
            // does not block them.
            return false;
        }
    } counter(&paints);
    rig.surface.set_brush_colour(kYellow);
    rig.surface.fill_rect(0, 0, kLcdWidth, kLcdHeight);
    rig.surface.present();
    // Finishes the painting of the first yellow picture before the filter is installed, otherwise
    // that paint would be counted as a repeat.
    QApplication::processEvents();
    rig.window->installEventFilter(&counter);
    const int frames = rig.window->display_frames();
    for (int pass = 0; pass < 10; ++pass) {
        // Draws the same yellow over itself. The pixels end up equal, so present() must cause
        // neither a paint nor a new frame.
        rig.surface.fill_rect(0, 0, kLcdWidth, kLcdHeight);
        rig.surface.present();
        QApplication::processEvents();
    }
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(rig.window->display_frames(), frames);

    rig.surface.set_brush_colour(kBlack);
    rig.surface.fill_rect(100, 50, 101, 51);
    rig.surface.present();
    QApplication::processEvents();
    // The platform may split or add paint events, so only a minimum is checked here. The frame
    // count is the window's own and must rise by exactly one.
    EXPECT_GE(paints, 1);
    EXPECT_EQ(rig.window->display_frames(), frames + 1);
    EXPECT_EQ(rig.window->display_picture(), rig.surface.image());
    rig.window->removeEventFilter(&counter);
}

TEST(PanelWindow, SessionTimerRunsEvery10MsOnceStarted) {
    PanelRig rig;
    // Creating the window does not start the timer. The other tests therefore decide themselves
    // when the controller runs a pass.
    EXPECT_FALSE(rig.window->session_timer().isActive());
    rig.window->start_session_timer();
    EXPECT_TRUE(rig.window->session_timer().isActive());
    EXPECT_EQ(rig.window->session_timer().interval(), 10);
}

TEST(PanelWindow, AWindowKnowsItsPlacesBeforeItIsShown) {
    PanelRig rig(kEchoCatalogue, 1.0, false);
    EXPECT_FALSE(rig.window->display_picture_shown());  // the controller is still off
    // Removes the rig's own window first, so that only one window at a time is attached to the
    // controller and the surface.
    rig.window.reset();
    Tfrm_controller hidden(*rig.controller, rig.surface, rig.images);
    EXPECT_FALSE(hidden.isVisible());
    EXPECT_EQ(hidden.design_rect(PICTURE_CH16), QRect(400, 184, 29, 30));
    // Worked out at the start size 563x302 without the window ever being shown: 400 * 563 / 552 =
    // 407.97 gives 408, and 184 * 302 / 260 = 213.7 gives 214.
    EXPECT_EQ(hidden.scaled_rect(PICTURE_CH16), QRect(408, 214, 30, 35));
}

TEST(PanelWindow, CreationTurnsTheScanOffWithItsStepTimeAtNow) {
    PanelRig rig;
    rig.window.reset();
    ControllerState& state = rig.controller->state();
    state.scanOn = true;
    state.scanStepTime = 0.0;
    // Moves the clock on from the time of the rig's first window, so only a stamp taken by the new
    // window can match now().
    rig.clock.advance_seconds(30);
    const Tfrm_controller created(*rig.controller, rig.surface, rig.images);
    EXPECT_FALSE(state.scanOn);
    EXPECT_EQ(state.scanStepTime, rig.clock.now());
}

TEST(PanelWindow, BecomingTheActiveWindowIsReported) {
    PanelRig rig;
    rig.window->hide();
    QWidget other;
    other.show();
    // Another window has to be active first, otherwise showing the controller window might be no
    // change of activation.
    other.activateWindow();
    QApplication::processEvents();
    int activations = 0;
    QObject::connect(rig.window.get(), &Tfrm_controller::activated,
                     [&activations] { ++activations; });
    rig.window->show();
    rig.window->activateWindow();
    QApplication::processEvents();
    EXPECT_TRUE(rig.window->isActiveWindow());
    EXPECT_EQ(activations, 1);
}

TEST(PanelWindow, BecomingTheActiveChildWindowIsReported) {
    PanelRig rig;
    rig.window->hide();
    QMdiArea area;
    int activations = 0;
    QObject::connect(rig.window.get(), &Tfrm_controller::activated,
                     [&activations] { ++activations; });
    QMdiSubWindow* controllerWindow = area.addSubWindow(rig.window.get());
    auto* other = new QWidget;
    QMdiSubWindow* otherWindow = area.addSubWindow(other);
    area.resize(1200, 800);
    area.show();
    controllerWindow->show();
    otherWindow->show();
    area.setActiveSubWindow(otherWindow);
    QApplication::processEvents();
    // Showing the two child windows may already have activated the controller window, so the test
    // counts from here and not from zero.
    const int before = activations;
    area.setActiveSubWindow(controllerWindow);
    QApplication::processEvents();
    EXPECT_EQ(activations, before + 1);
    // Away and back with no event processing in between must still be reported as a further
    // activation.
    area.setActiveSubWindow(otherWindow);
    area.setActiveSubWindow(controllerWindow);
    QApplication::processEvents();
    EXPECT_EQ(activations, before + 2);
    // The area owns the window now; give it back before the area goes.
    area.removeSubWindow(rig.window.get());
    // Locals are destroyed in reverse order, so the area goes before the rig. A window still
    // parented inside it would be deleted there and then a second time by rig.window.
    rig.window->setParent(nullptr);
}

// ---- the whole panel ----

// With BRELVAN_PANEL_SNAPSHOT_DIR set, the panel pictures are kept there for a look.
void save_snapshot(const QImage& picture, const char* name) {
    // An unset variable gives an empty folder name and nothing is written. The result of save() is
    // not checked, so a folder that cannot be written does not fail a test.
    const QString folder = QString::fromLocal8Bit(qgetenv("BRELVAN_PANEL_SNAPSHOT_DIR"));
    if (!folder.isEmpty()) picture.save(folder + QLatin1Char('/') + QLatin1String(name));
}

TEST(PanelWindow, ShowsTheMainChannelScreenInTheDisplayWindow) {
    PanelRig rig(standard_catalogue());
    rig.window->resize(kPanelStartWidth, kPanelStartHeight);
    // Activation and the timer passes are called by hand, since the session timer is not running.
    // The passes let the real screens of the standard catalogue draw the LCD.
    rig.controller->FormActivate();
    for (int tick = 0; tick < 5; ++tick)
        rig.controller->SessionTimerTimer();
    QApplication::processEvents();
    const QImage shown = rig.window->grab().toImage();
    save_snapshot(shown, "panel_main.png");
    // The LCD's yellow and its black text fill the display window, nothing outside it.
    const QRect display = rig.window->scaled_rect(PICTURE_DISPLAY);
    int yellow = 0, black = 0;
    for (int y = display.top(); y <= display.bottom(); ++y) {
        for (int x = display.left(); x <= display.right(); ++x) {
            // Exact colours can be counted because the LCD is enlarged by nearest neighbour, which
            // never mixes yellow and black into new shades.
            const QRgb c = opaque(shown.pixel(x, y));
            if (c == qRgb(255, 255, 0)) ++yellow;
            if (c == qRgb(0, 0, 0)) ++black;
        }
    }
    EXPECT_GT(yellow, display.width() * display.height() / 2);
    EXPECT_GT(black, 100);
    // A point three pixels left of the display at half its height, where yellow would mean that
    // the LCD spills over its window.
    EXPECT_NE(opaque(shown.pixel(display.left() - 3, display.center().y())), qRgb(255, 255, 0));
}

TEST(PanelWindow, HeldKeyKnobPointerAndLiftedCoverShowOverThePanel) {
    PanelRig rig(standard_catalogue());
    rig.resize(1104, 520);
    rig.controller->FormActivate();
    rig.controller->SessionTimerTimer();
    // The reference picture, taken before any key is touched. Everything differing() counts later
    // is a change against it.
    const QImage bare = rig.window->grab().toImage();
    const QRect knob = rig.window->scaled_rect(PICTURE_KNOB);
    const QPoint centre = knob.topLeft() + QPoint(knob.width() / 2, knob.height() / 2);
    // The knob is 106x116 at this size, so 40 pixels from the centre is on the rim and not on its
    // middle. The drag runs from the left side to the right.
    rig.press(centre + QPoint(-40, 0));
    rig.mouse(QEvent::MouseMove, centre + QPoint(40, 0));
    rig.release(centre + QPoint(40, 0));
    rig.key(QEvent::KeyPress, Qt::Key_F3);
    // F3 is held by the keyboard and the distress key by the mouse, so both show in one grab. The
    // grab has to come before the two releases.
    rig.press(rig.centre_of(PICTURE_DISTRESS));
    QApplication::processEvents();
    const QImage held = rig.window->grab().toImage();
    save_snapshot(held, "panel_held.png");
    rig.release(rig.centre_of(PICTURE_DISTRESS));
    rig.key(QEvent::KeyRelease, Qt::Key_F3);

    auto differing = [&](const QRect& area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                count += opaque(bare.pixel(x, y)) != opaque(held.pixel(x, y)) ? 1 : 0;
        }
        return count;
    };
    const QRect soft3 = rig.window->scaled_rect(PICTURE_SOFT3);
    // Darkening must change every single pixel of the key, which also shows that the pressed look
    // fills the scaled rectangle to its edges.
    EXPECT_EQ(differing(soft3), soft3.width() * soft3.height());
    EXPECT_GT(differing(rig.window->scaled_rect(PICTURE_DISTRESS_COVER)), 1000);
    // The pointer is a small dot; the rest of the knob shows the skin.
    const int knobChanges = differing(knob);
    EXPECT_GT(knobChanges, 20);
    EXPECT_LT(knobChanges, 200);
    // The top left corner holds no picture, so any change there would mean painting outside the
    // keys.
    EXPECT_EQ(differing(QRect(0, 0, 100, 100)), 0);
}

// Beside the knob the skin shows that holding its centre switches the set on and off.
TEST(ImageContainer, TheSkinMarksTheKnobsPowerFunction) {
    test_application();
    const Tfrm_Images images;
    const QImage& skin = images.skin();
    int marked = 0;
    // Covers x from 503 to 527 and y from 170 to 201, the same 25x32 area as the QRect tested
    // below. Pixels with a grey value above 150 count as the mark.
    for (int y = 170; y < 202; ++y) {
        for (int x = 503; x < 528; ++x)
            marked += qGray(skin.pixel(x, y)) > 150;
    }
    EXPECT_GT(marked, 30) << "no mark beside the knob";
    // The mark lies outside every hot area, so a click on it does nothing.
    for (int index = 0; index < kRectangleTableSize; ++index) {
        if (!is_hot_picture(index)) continue;
        // The nearest picture is the knob, whose last column is 441 + 53 - 1 = 493, so nine
        // columns lie between it and the mark.
        const PanelRect r = designer_rectangle(index);
        EXPECT_FALSE(QRect(r.left, r.top, r.width, r.height).intersects(QRect(503, 170, 25, 32)))
            << index;
    }
}

TEST(ImageContainer, HoldsEveryPictureAtItsDesignSize) {
    const Tfrm_Images images;
    EXPECT_TRUE(images.complete());
    EXPECT_EQ(images.skin().size(), QSize(552, 260));
    EXPECT_EQ(images.distress_cover().size(), QSize(49, 106));
    const struct {
        const char* name;
        QSize size;
    } pictures[] = {{"Lautsprecher_Image", {50, 56}},      {"Regler_image", {278, 46}},
                    {"Lautspecher_Menue_Image", {45, 38}}, {"PA_Image", {81, 81}},
                    {"aquaquake_Image", {173, 72}},        {"Horn_Image", {226, 141}}};
    for (const auto& p : pictures) {
        const QImage* picture = images.pictures().find(p.name);
        // find() gives a null pointer for a name it does not know. ASSERT ends the test here,
        // before the pointer is used.
        ASSERT_NE(picture, nullptr) << p.name;
        EXPECT_EQ(picture->size(), p.size) << p.name;
        // Black line art on white.
        int blackPixels = 0, whitePixels = 0;
        for (int y = 0; y < picture->height(); ++y) {
            for (int x = 0; x < picture->width(); ++x) {
                const QRgb c = opaque(picture->pixel(x, y));
                // Only pure black and pure white are counted. Grey pixels, as smoothed edges would
                // have, belong to neither and are allowed.
                blackPixels += c == qRgb(0, 0, 0) ? 1 : 0;
                whitePixels += c == qRgb(255, 255, 255) ? 1 : 0;
            }
        }
        EXPECT_GT(blackPixels, 0) << p.name;
        EXPECT_GT(whitePixels, blackPixels) << p.name;
    }
}

}  // namespace
}  // namespace brelvan
