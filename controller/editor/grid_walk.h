// Walking the keyboard grid with the arrow keys (and the knob). Each walk takes the focused
// field and an arrow key and gives the field focused next; any other key keeps the focus.
#pragma once

#include "controller/editor/editor_state.h"

namespace brelvan {

// The digit family (modes 0, 5, 15 and the ID entry): the digits 0 to 9 on row 1 and the
// bottom row of left arrow, right arrow and FINISH, with "NO ID" before FINISH when withNoId.
// UP and DOWN toggle between row 1 and the bottom row.
GridFocus digit_walk(GridFocus focus, char key, bool withNoId);

// The text family (modes 4, 6, 14, 16): two table rows of 13 and the five bottom fields.
GridFocus text_walk(GridFocus focus, char key);

// The position input: the digits on row 1, two hemisphere letters on row 2, and the bottom
// row of left arrow, right arrow, NO DATA and FINISH.
GridFocus position_walk(GridFocus focus, char key);

}  // namespace brelvan
