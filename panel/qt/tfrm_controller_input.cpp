// The controller window's input: mouse presses, moves and releases on the key pictures, the
// knob and the distress key, and the PC keys, handed to KeyInput.
#include <QKeyEvent>
#include <QMouseEvent>

#include "panel/qt/pc_keys.h"
#include "panel/qt/tfrm_controller.h"

namespace brelvan {

// A press goes to the picture under the mouse, which then owns the mouse until that button
// is released; presses of further buttons meanwhile are ignored.
void Tfrm_controller::mousePressEvent(QMouseEvent* event) {
    if (captured_ != kNoPicture) return;
    const QPoint at = event->position().toPoint();
    const int picture = hot_picture_at(current_, at.x(), at.y());
    if (picture == kNoPicture) return;
    captured_ = picture;
    captureButton_ = event->button();
    if (picture == PICTURE_KNOB) {
        const QRect knob = scaled_rect(PICTURE_KNOB);
        keyInput_.knob_pressed(
            at.x() - knob.left(), at.y() - knob.top(), knob.width(), knob.height(),
            event->button() == Qt::LeftButton ? MouseButton::Left : MouseButton::Other);
    } else if (picture == PICTURE_DISTRESS) {
        keyInput_.distress_pressed();
    } else {
        keyInput_.picture_pressed(picture);
    }
}

void Tfrm_controller::mouseMoveEvent(QMouseEvent* event) {
    if (captured_ != PICTURE_KNOB) return;
    const QPoint at = event->position().toPoint();
    const QRect knob = scaled_rect(PICTURE_KNOB);
    keyInput_.knob_moved(at.x() - knob.left(), at.y() - knob.top(), knob.width(), knob.height());
}

void Tfrm_controller::mouseReleaseEvent(QMouseEvent* event) {
    if (captured_ == kNoPicture || event->button() != captureButton_) return;
    const int picture = captured_;
    captured_ = kNoPicture;
    captureButton_ = Qt::NoButton;
    if (picture == PICTURE_KNOB) {
        keyInput_.knob_released();
    } else if (picture == PICTURE_DISTRESS) {
        keyInput_.distress_released();
    } else {
        keyInput_.picture_released(picture);
    }
}

void Tfrm_controller::keyPressEvent(QKeyEvent* event) {
    keyInput_.key_down(pc_key_of(event->key(), event->modifiers()), event->isAutoRepeat(),
                       event->timestamp());
    // The character of the key follows the key itself: digits go to digit entry, other
    // characters are ignored there.
    const QString text = event->text();
    if (text.size() == 1 && text.at(0).unicode() < 0x80)
        keyInput_.character(static_cast<char>(text.at(0).unicode()));
    event->accept();
}

// A held key's keyboard repeat is a stream of presses; its releases in between (which some
// window systems send, not always marked as repeats) are not releases of the key.
void Tfrm_controller::keyReleaseEvent(QKeyEvent* event) {
    keyInput_.key_up(pc_key_of(event->key(), event->modifiers()), event->isAutoRepeat(),
                     event->timestamp());
    event->accept();
}

}  // namespace brelvan
