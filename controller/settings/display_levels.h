// The level screens of CONFIGURATION: "BACKLIGHT" (0 to 7) and "DISPLAYCONTRAST" (0 to 8),
// last mask. UP or RIGHT raise the level, DOWN or LEFT lower it; ENT, BACK or soft key 4
// return to the configuration menu, CLEAR or EXIT to the channel screen. The levels are only
// shown and kept; the display looks the same at every level.
#pragma once

namespace brelvan {

class Controller;

inline constexpr int kBacklightMaximum = 7;
inline constexpr int kDisplayContrastMaximum = 8;

void display_level_screen(Controller& c);

}  // namespace brelvan
