// What the three call log lists share: the building pass that loads a log into the menu view
// (its used entries newest first, or the single row "No Message" when there is none), and
// the list itself, in which UP and DOWN move the cursor, EXIT leaves for the channel screen,
// BACK returns to the screen the list came from, and ENT opens the entry under the cursor.
#pragma once

#include <string_view>

#include "controller/logs/logs_state.h"
#include "controller/menus/menu_view.h"

namespace brelvan {

class Controller;

inline constexpr char kLogDetailMask[] = "RCVLOG-INFO";

// Loads the list of a log with its title, layout and soft-key labels (EXIT, BACK and ENT;
// EXIT and BACK alone for an empty log), takes the key and extends the last mask by "A", so
// that the list follows in the same pass.
void build_log_list(Controller& c, LogKind kind, std::string_view title, MenuStyle style);

// One pass of the list of a log; BACK or CLEAR set the path to backPath. Opening an entry
// copies its call into the incoming call and its time into the call time text, marks a
// received entry read and hands over to the detail screen: the path loses its final "A" and
// gets "RCVLOG-INFO" pushed.
void log_list(Controller& c, LogKind kind, std::string_view backPath);

}  // namespace brelvan
