// The PC keys the controller window knows, from Qt's key codes.
#pragma once

#include <Qt>

#include "controller/key_input.h"

namespace brelvan {

// F1..F4, Enter (either one), M, C, the four cursor keys, F12 and Ctrl+Alt+E; every other
// key is PcKey::Other.
PcKey pc_key_of(int qtKey, Qt::KeyboardModifiers modifiers);

}  // namespace brelvan
