// The text handler of the editor: names and the MMSIs of the address book, on every path
// that ends with "|INPUT".
#pragma once

#include <string_view>

namespace brelvan {

class Controller;

inline constexpr std::string_view kTextInputMask = "INPUT";

// The state block: walks the grid, enters characters by the template, SPACE, DELETE,
// FINISH (appends the completion suffix), table switching, EXIT and BACK, and the PC digit
// keys where the template takes their digit; redraws.
void text_input(Controller& c);

}  // namespace brelvan
