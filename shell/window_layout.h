// The places of the main window and its child windows: the standard layout of "Auf Standard
// setzen", the designed start place, keeping stored places usable, and the caption.
#pragma once

#include <string>

#include "station/config_file.h"

namespace brelvan {

// The main window as designed: 635 x 848 at the screen's top left.
inline constexpr WindowPlace kDesignedMainPlace{0, 0, 848, 635};

// The main window's place before one is stored: the designed place, for instance "2" with the
// left edge of the standard layout (655), so that a second copy opens beside the first.
WindowPlace designed_main_place(const std::string& instanceNumber);

// A window's frame (frame included) fitted into the height of the area of its screen that
// windows may use (areaTop, areaHeight): no higher than the area, and moved up or down into
// it where it sticks out. Left and width stay as they are.
WindowPlace fitted_to_height(const WindowPlace& frame, int areaTop, int areaHeight);

// A child window's place inside the main window's frame of areaWidth x areaHeight pixels. A
// place whose title bar (titleHeight high) cannot be reached, at least kReachablePart pixels
// of it inside the frame, is brought back into the frame as far as the window fits.
inline constexpr int kReachablePart = 40;
WindowPlace reachable_in_frame(const WindowPlace& place, int areaWidth, int areaHeight,
                               int titleHeight);

// "Auf Standard setzen": the main window at 1, 1, 593 wide and 627 high (the screen height
// minus 20 on a screen at most 630 high), its left edge at 655 for instance "2" so that
// two copies stand side by side; the controller and the plain-text window one above the
// other inside it.
WindowPlaces standard_layout(const std::string& instanceNumber, int screenHeight);

// The plain-text window's place at its start, before its stored keys: 352 x 305 at left 5,
// top 330; on a screen narrower than 700 pixels 375 x 222 at left 264, top 200.
WindowPlace text_window_start_place(int screenWidth);

// A stored place as a window can take it: width and height within kMinWindowSize..
// kMaxWindowCoordinate, top and left within +-kMaxWindowCoordinate.
inline constexpr int kMinWindowSize = 50;
inline constexpr int kMaxWindowCoordinate = 32000;
WindowPlace usable_place(const WindowPlace& place);

// "Kolvra4   " + MMSI for the M423 family (versions 4..6), "Kolvra3   " + MMSI otherwise.
std::string main_caption(int controllerVersion, const std::string& ownMmsi);

}  // namespace brelvan
