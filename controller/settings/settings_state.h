// The state the settings screens keep between passes: the UTC offset being edited. The menus
// and choice lists themselves live in the one menu view and the menu memories.
#pragma once

#include <string>

namespace brelvan {

// The UTC offset editor shows six characters: sign, two hour digits, ':', two minute digits.
inline constexpr int kUtcEditLength = 6;

struct SettingsState {
    std::string utcEditValue = " 00:00";  // positions 1..6
    int utcCursor = 1;                    // 1..6, never 4 (the ':')
};

}  // namespace brelvan
