#include "panel/qt/tfrm_controller.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <cstring>

#include "panel/qt/brightness.h"

namespace brelvan {
namespace {

constexpr QRgb kKnobPointerFill = qRgb(128, 128, 128);     // grey
constexpr QRgb kKnobPointerOutline = qRgb(192, 192, 192);  // silver
constexpr QRgb kSeeThrough = qRgb(255, 255, 255);          // white shows the skin's knob

QRect to_qrect(const PanelRect& r) {
    return {r.left, r.top, r.width, r.height};
}

bool in_table(int index) {
    return index >= 0 && index < kRectangleTableSize;
}

std::size_t slot(int index) {
    return static_cast<std::size_t>(index);
}

// The pictures whose own bitmap is a pressed look: every picture but the display, the
// distress cover and the knob.
bool shows_pressed_look(int index) {
    return is_panel_picture(index) && index != PICTURE_DISPLAY && index != PICTURE_DISTRESS_COVER &&
           index != PICTURE_KNOB;
}

}  // namespace

Tfrm_controller::Tfrm_controller(Controller& controller, QtLcdSurface& surface,
                                 const Tfrm_Images& images, QWidget* parent)
    : QWidget(parent),
      controller_(controller),
      surface_(surface),
      keyInput_(controller, *this),
      skin_(images.skin().convertToFormat(QImage::Format_RGB32)),
      Display_Image(surface.image().convertToFormat(QImage::Format_RGB32)),
      displayShown_(controller.state().powered) {
    setWindowTitle(QStringLiteral("Controller"));
    // Qt paints every widget double-buffered; the skin covers the whole client area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(kPanelMinimumWidth, kPanelMinimumHeight);

    // The scan is off; its step time counts from the window's creation.
    controller.state().scanOn = false;
    controller.state().scanStepTime = controller.now();

    // Every picture starts where the designer put it.
    for (int index = 0; index < kRectangleTableSize; ++index)
        current_[slot(index)] = designer_rectangle(index);

    QImage cover = images.distress_cover();
    Helligkeit_aendern(cover, kDistressCoverDelta);
    bitmaps_[PICTURE_DISTRESS_COVER] = cover;

    for (int index = 0; index < kRectangleTableSize; ++index) {
        if (is_panel_picture(index)) save_Rect(index);
    }

    SessionTimer.setInterval(kSessionTimerInterval);
    SessionTimer.setTimerType(Qt::PreciseTimer);
    connect(&SessionTimer, &QTimer::timeout, this, [this] { controller_.SessionTimerTimer(); });
    surface_.set_present_callback([this] { present_lcd(); });

    // The start size, once the rectangle table is filled. On a screen of exactly 1.25 times
    // 96 dpi the window is enlarged by 1.25. Qt lays the display out in device-independent
    // pixels, so unlike the window the display picture needs no correction and keeps its
    // designer rectangle. The pictures take their places at once, not only when the window
    // is first shown.
    const PanelSize start = start_client_size(controller.station().screenRatio);
    resize(start.width, start.height);
    lay_out_window();
}

Tfrm_controller::~Tfrm_controller() {
    surface_.set_present_callback({});
    SessionTimer.stop();
}

// ---- what the controller asks of the window ----

void Tfrm_controller::show_display_picture(bool visible) {
    if (displayShown_ == visible) return;
    displayShown_ = visible;
    update(scaled_rect(PICTURE_DISPLAY));
}

void Tfrm_controller::fill_display_picture() {
    const Rgb brush = surface_.brush_colour();
    Display_Image.fill(qRgb(brush.r, brush.g, brush.b));
    update(scaled_rect(PICTURE_DISPLAY));
}

// Every picture back to its place at the client size (pressed looks and the knob pointer
// go), then the LCD surface copied to the display picture again.
void Tfrm_controller::lay_out_window() {
    for (int index = 0; index < kRectangleTableSize; ++index) {
        if (is_panel_picture(index)) set_position(index, table_.rect(index));
    }
    controller_.lcd().aktualisiere_display();
    update();
}

void Tfrm_controller::start_session_timer() {
    SessionTimer.start();
}

void Tfrm_controller::restore_pointer() {
    if (testAttribute(Qt::WA_SetCursor)) unsetCursor();
}

QRect Tfrm_controller::design_rect(int index) const {
    return to_qrect(table_.rect(index));
}

QRect Tfrm_controller::scaled_rect(int index) const {
    return in_table(index) ? to_qrect(current_[slot(index)]) : QRect();
}

QImage Tfrm_controller::picture_bitmap(int index) const {
    return in_table(index) ? bitmaps_[slot(index)] : QImage();
}

// ---- the pictures ----

void Tfrm_controller::save_Rect(int picture) {
    table_.save_Rect(picture, current_[slot(picture)]);
}

void Tfrm_controller::set_position(int picture, const PanelRect& rect) {
    if (picture != PICTURE_DISTRESS_COVER) bitmaps_[slot(picture)] = QImage();
    current_[slot(picture)] = scale_to_client(rect, client_size());
}

// The skin under the picture's design rectangle, at design size, as the picture's bitmap.
void Tfrm_controller::create_Button(int picture) {
    bitmaps_[slot(picture)] = skin_.copy(to_qrect(table_.rect(picture)));
}

void Tfrm_controller::set_pressed_look(int picture, bool pressed) {
    if (!shows_pressed_look(picture)) return;
    if (pressed) {
        create_Button(picture);
        Helligkeit_aendern(bitmaps_[slot(picture)], kPressedLookDelta);
    } else {
        bitmaps_[slot(picture)] = QImage();
    }
    update(scaled_rect(picture));
}

void Tfrm_controller::show_distress_cover(bool shown) {
    if (coverShown_ == shown) return;
    coverShown_ = shown;
    update(scaled_rect(PICTURE_DISTRESS_COVER));
}

// The pointer of the knob, drawn on white at the knob's current size; white is see-through.
void Tfrm_controller::paint_knob(int p) {
    const PanelRect& knob = current_[PICTURE_KNOB];
    if (knob.empty()) return;
    QImage pointer(knob.width, knob.height, QImage::Format_ARGB32);
    pointer.fill(kSeeThrough);
    const PanelPoint centre = knob_pointer_centre(knob.width, knob.height, p);
    {
        QPainter painter(&pointer);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QColor(kKnobPointerOutline));
        painter.setBrush(QColor(kKnobPointerFill));
        // (x - 4, y - 4) to (x + 4, y + 4), the right and bottom edge excluded.
        painter.drawEllipse(QRect(centre.x - 4, centre.y - 4, 7, 7));
    }
    for (int y = 0; y < pointer.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(pointer.scanLine(y));
        for (int x = 0; x < pointer.width(); ++x) {
            if (line[x] == kSeeThrough) line[x] = qRgba(0, 0, 0, 0);
        }
    }
    bitmaps_[PICTURE_KNOB] = pointer;
    update(scaled_rect(PICTURE_KNOB));
}

void Tfrm_controller::toggle_extras() {
    emit extrasToggled();
}

// The screens redraw the LCD on every 10-ms pass; the window repaints the display only when
// a pixel has changed, so that a still screen costs next to nothing.
void Tfrm_controller::present_lcd() {
    const QImage& lcd = surface_.image();
    if (Display_Image.size() == lcd.size() && Display_Image.format() == lcd.format()) {
        const auto bytes = static_cast<std::size_t>(lcd.sizeInBytes());
        if (std::memcmp(Display_Image.constBits(), lcd.constBits(), bytes) == 0) return;
        std::memcpy(Display_Image.bits(), lcd.constBits(), bytes);
    } else {
        Display_Image = lcd.convertToFormat(QImage::Format_RGB32);
    }
    ++displayFrames_;
    if (displayShown_) update(scaled_rect(PICTURE_DISPLAY));
}

// ---- painting ----

void Tfrm_controller::paintEvent(QPaintEvent* event) {
    if (scaledSkin_.size() != size()) {
        scaledSkin_ = QPixmap::fromImage(
            skin_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawPixmap(0, 0, scaledSkin_);
    if (displayShown_) {
        // Nearest neighbour: every LCD pixel stays a sharp block.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(scaled_rect(PICTURE_DISPLAY), Display_Image);
        if (!lcdPainted_ && displayFrames_ > 0) {
            lcdPainted_ = true;
            emit firstLcdPainted();
        }
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (int index = 0; index < kRectangleTableSize; ++index) {
        const QImage& bitmap = bitmaps_[slot(index)];
        if (bitmap.isNull() || !shows_pressed_look(index)) continue;
        painter.drawImage(scaled_rect(index), bitmap);
    }
    if (!bitmaps_[PICTURE_KNOB].isNull())
        painter.drawImage(scaled_rect(PICTURE_KNOB).topLeft(), bitmaps_[PICTURE_KNOB]);
    if (coverShown_)
        painter.drawImage(scaled_rect(PICTURE_DISTRESS_COVER), bitmaps_[PICTURE_DISTRESS_COVER]);
}

void Tfrm_controller::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    lay_out_window();
}

// ---- activation ----

bool Tfrm_controller::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange) follow_mdi_activation();
    return QWidget::event(event);
}

// As a child window of the main window the window is activated by its sub-window; on its
// own, by the window system.
void Tfrm_controller::follow_mdi_activation() {
    disconnect(mdiActivation_);
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (sub == nullptr) return;
    mdiActivation_ =
        connect(sub, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates before, Qt::WindowStates now) {
                    if (!before.testFlag(Qt::WindowActive) && now.testFlag(Qt::WindowActive))
                        emit activated();
                });
}

void Tfrm_controller::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isWindow() && isActiveWindow())
        emit activated();
    QWidget::changeEvent(event);
}

}  // namespace brelvan
