// The question the radio asks before it deletes anything: the menu's title bar and frame, a
// box, "ARE YOU SURE?" and the two wide keys OK (soft keys 1 and 2) and CANCEL (soft keys 3
// and 4).
#pragma once

#include <string>

namespace brelvan {

class Lcd;

// Draws the question under the title; the caller shows the display.
void are_you_sure_screen(Lcd& lcd, const std::string& title);

}  // namespace brelvan
