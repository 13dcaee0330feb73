/*
 * Translates a Qt key code into the controller's PcKey with a single switch. The modifiers matter
 * for the letter keys alone; F1 with Ctrl held is still F1.
 */
#include "panel/qt/pc_keys.h"

namespace brelvan {

PcKey pc_key_of(int qtKey, Qt::KeyboardModifiers modifiers) {
    const bool ctrlAlt =
        modifiers.testFlag(Qt::ControlModifier) && modifiers.testFlag(Qt::AltModifier);
    switch (qtKey) {
        case Qt::Key_F1:
            return PcKey::F1;
        case Qt::Key_F2:
            return PcKey::F2;
        case Qt::Key_F3:
            return PcKey::F3;
        case Qt::Key_F4:
            return PcKey::F4;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return PcKey::Enter;
        case Qt::Key_M:
            // Ctrl or Alt alone does not change the result; only both together turn M and C into
            // Other. E works the other way round and counts only with both held.
            return ctrlAlt ? PcKey::Other : PcKey::M;
        case Qt::Key_C:
            return ctrlAlt ? PcKey::Other : PcKey::C;
        case Qt::Key_E:
            return ctrlAlt ? PcKey::CtrlAltE : PcKey::Other;
        case Qt::Key_Left:
            return PcKey::Left;
        case Qt::Key_Right:
            return PcKey::Right;
        case Qt::Key_Up:
            return PcKey::Up;
        case Qt::Key_Down:
            return PcKey::Down;
        case Qt::Key_F12:
            return PcKey::F12;
        default:
            return PcKey::Other;
    }
}

}  // namespace brelvan
