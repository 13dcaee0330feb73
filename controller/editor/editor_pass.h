// The frame every handler of the on-screen keyboard shares: EXIT leaves for the main
// screen, BACK or CLEAR goes one step back, every other key is the handler's own; the key is
// used up, and while the editor stays open it is drawn again.
#pragma once

#include <string>

#include "controller/controller.h"
#include "controller/editor/editor_screen.h"
#include "controller/keys.h"

namespace brelvan {

template <class GoBack, class OwnKeys>
void editor_pass(Controller& c, GoBack go_back, OwnKeys own_keys) {
    const std::string startPath = c.path().text();
    const char key = c.state().passKey;
    if (key == KEY_SOFT1) {
        c.path().clear();
    } else if (key == KEY_SOFT2 || key == KEY_CLEAR) {
        go_back(c.path());
    } else {
        own_keys(key);
    }
    c.state().passKey = KEY_CONSUMED;
    if (c.path() == startPath) draw_editor(c);
}

}  // namespace brelvan
