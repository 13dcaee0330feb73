// The picture of the on-screen keyboard: title bar, prompt and value with its cursor, the
// character table with its grid, the bottom row and the soft-key labels.
#pragma once

#include <string>

#include "controller/editor/editor_state.h"

namespace brelvan {

class Controller;
class Lcd;

// Draws the editor for the state and copies it to the display.
void draw_editor(Lcd& lcd, const EditorState& editor, const std::string& title);
// The same with the controller's title: the screen title, or for the position input of a
// call the selection title of the screen that opened it.
void draw_editor(Controller& c);

}  // namespace brelvan
