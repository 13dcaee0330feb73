// The controller window: the radio's front panel, its skin stretched to the window, with the
// LCD in its display window, the darkened look of a held key, the knob's pointer and the
// lifted distress cover. Mouse presses on the keys, the knob and the distress key and the PC
// keys go to KeyInput, which holds every rule; the 10-ms SessionTimer drives the controller.
#pragma once

#include <QImage>
#include <QMetaObject>
#include <QPixmap>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <array>

#include "controller/controller.h"
#include "controller/key_input.h"
#include "panel/core/panel_layout.h"
#include "panel/qt/qt_lcd_surface.h"
#include "panel/qt/tfrm_images.h"

namespace brelvan {

inline constexpr int kSessionTimerInterval = 10;  // ms
inline constexpr int kPressedLookDelta = -100;
inline constexpr int kDistressCoverDelta = -50;

class Tfrm_controller final : public QWidget, public PanelView {
    Q_OBJECT

  public:
    // The controller, the surface and the images must outlive the window.
    Tfrm_controller(Controller& controller, QtLcdSurface& surface, const Tfrm_Images& images,
                    QWidget* parent = nullptr);
    ~Tfrm_controller() override;

    // What the controller asks of its window (the shell's ControllerHost forwards here).
    void show_display_picture(bool visible);
    void fill_display_picture();
    void lay_out_window();
    void start_session_timer();
    void restore_pointer();

    // The rectangle table entry of a picture, and where the picture lies now (client pixels).
    QRect design_rect(int index) const;
    QRect scaled_rect(int index) const;

    // What the window shows.
    bool display_picture_shown() const { return displayShown_; }
    const QImage& display_picture() const { return Display_Image; }
    // LCD pictures that changed the display picture (and asked for a repaint) so far.
    int display_frames() const { return displayFrames_; }
    // The picture's own bitmap (pressed look, knob pointer, distress cover); null when none.
    QImage picture_bitmap(int index) const;
    const QImage& skin() const { return skin_; }
    KeyInput& key_input() { return keyInput_; }
    const QTimer& session_timer() const { return SessionTimer; }

    // PanelView: what key input asks the window to show.
    void set_pressed_look(int picture, bool pressed) override;
    void show_distress_cover(bool shown) override;
    bool distress_cover_shown() const override { return coverShown_; }
    void paint_knob(int p) override;
    void toggle_extras() override;

  signals:
    // The window became the active window (or the active child window of the main window).
    void activated();
    // Ctrl+Alt+E: the main window shows or hides its Extras menu.
    void extrasToggled();
    // The first LCD picture has been painted on the screen (once in the window's life).
    void firstLcdPainted();

  protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    void create_Button(int picture);
    void save_Rect(int picture);
    void set_position(int picture, const PanelRect& rect);
    void present_lcd();
    void follow_mdi_activation();
    PanelSize client_size() const { return {width(), height()}; }

    Controller& controller_;
    QtLcdSurface& surface_;
    KeyInput keyInput_;
    QTimer SessionTimer;

    QImage skin_;                                      // Background_Image
    QPixmap scaledSkin_;                               // the skin at the client size
    QImage Display_Image;                              // the visible LCD picture, 201x105
    bool displayShown_;                                // hidden while the controller is off
    std::array<QImage, kRectangleTableSize> bitmaps_;  // each picture's own bitmap
    std::array<PanelRect, kRectangleTableSize> current_{};
    RectangleTable table_;
    bool coverShown_ = false;
    int displayFrames_ = 0;
    bool lcdPainted_ = false;

    // The picture a mouse press went to, which receives the moves and the release.
    int captured_ = kNoPicture;
    Qt::MouseButton captureButton_ = Qt::NoButton;
    QMetaObject::Connection mdiActivation_;
};

}  // namespace brelvan
