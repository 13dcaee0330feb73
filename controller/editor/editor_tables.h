// The character tables of the on-screen keyboard and the properties of its modes.
#pragma once

#include <string_view>

#include "controller/editor/editor_state.h"

namespace brelvan {

inline constexpr int kTableCells = 2 * kTableColumns;

// The table of a mode as 26 characters, row 1 then row 2; blank cells are spaces. A mode
// the editor does not know shows an empty table.
std::string_view character_table(int mode);
// The character of a table cell (rows 1 and 2, columns 1 to 13); a space elsewhere.
char table_character(int mode, GridFocus cell);

// Letters, digits and symbols of a name (modes 4 to 6 and 14 to 16).
bool is_text_table_mode(int mode);
// The text family walks the grid over two table rows and five bottom fields (modes 4, 6, 14,
// 16); the digit family over the digit row and the bottom row (all other modes).
bool is_text_family(int mode);
// The position input: latitude, longitude, time.
bool is_position_mode(int mode);
// Modes 4 and 14 show "SPACE" and "DELETE" in the bottom row.
bool shows_space_and_delete(int mode);
// The table KEY_SOFT4 switches to: 4 -> 5 -> 6 -> 4, 14 -> 15 -> 16 -> 14; other modes keep.
int next_table_mode(int mode);

}  // namespace brelvan
