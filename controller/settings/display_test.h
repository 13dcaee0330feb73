// The display test ("DISPLAYTEST", last mask), offered by CONFIGURATION while the main
// window's Font-Test is ticked: letters, digits and the display's symbols in the character
// grid. Any soft key returns to the configuration menu.
#pragma once

namespace brelvan {

class Controller;

void display_test_screen(Controller& c);

}  // namespace brelvan
