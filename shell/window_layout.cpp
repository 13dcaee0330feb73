/*
 * Works out window places as plain numbers: each function takes a place, a screen size or an
 * instance number and returns a new value, so no window is touched and no state is shared. A
 * WindowPlace lists top, left, height and width in that order, and the bare brace initialisers
 * depend on it.
 */
#include "shell/window_layout.h"

#include <algorithm>

#include "station/station.h"

namespace brelvan {
namespace {

constexpr int kSmallScreenHeight = 630;
constexpr int kSmallScreenMargin = 20;
constexpr int kNarrowScreenWidth = 700;

}  // namespace

WindowPlaces standard_layout(const std::string& instanceNumber, int screenHeight) {
    WindowPlaces places;
    places.main.top = 1;
    places.main.left = instanceNumber == "2" ? 655 : 1;
    places.main.width = 593;
    // A screen 600 high gives 580, while one 631 high already gets the full 627.
    places.main.height =
        screenHeight <= kSmallScreenHeight ? screenHeight - kSmallScreenMargin : 627;
    places.controller = WindowPlace{5, 5, 302, 563};
    // The controller ends at 5 + 302 = 307, so top 312 leaves a gap of 5 below it.
    places.text = WindowPlace{312, 5, 240, 563};
    return places;
}

WindowPlace text_window_start_place(int screenWidth) {
    if (screenWidth < kNarrowScreenWidth) return WindowPlace{200, 264, 222, 375};
    return WindowPlace{330, 5, 305, 352};
}

WindowPlace designed_main_place(const std::string& instanceNumber) {
    WindowPlace place = kDesignedMainPlace;
    // Only the left edge is used. The height passed in affects main.height alone, so its value
    // does not matter here.
    if (instanceNumber == "2") place.left = standard_layout(instanceNumber, place.height).main.left;
    return place;
}

WindowPlace fitted_to_height(const WindowPlace& frame, int areaTop, int areaHeight) {
    WindowPlace fitted = frame;
    fitted.height = std::min(frame.height, areaHeight);
    // The height must be cut first: that keeps the upper bound at or above areaTop, as std::clamp
    // requires. In an area 700 high from 30, a frame 848 high at 100 becomes 700 high at 30.
    fitted.top = std::clamp(frame.top, areaTop, areaTop + areaHeight - fitted.height);
    return fitted;
}

WindowPlace reachable_in_frame(const WindowPlace& place, int areaWidth, int areaHeight,
                               int titleHeight) {
    const bool reachable = place.top >= 0 && place.top + titleHeight <= areaHeight &&
                           place.left + place.width >= kReachablePart &&
                           place.left <= areaWidth - kReachablePart;
    if (reachable) return place;
    WindowPlace inside = place;
    // max keeps the bounds in order when the window is wider than the frame; it then goes to 0. In
    // a frame 593 wide, a window 240 wide at left 560 is out of reach (560 > 553) and moves to
    // 353.
    inside.left = std::clamp(place.left, 0, std::max(0, areaWidth - place.width));
    inside.top = std::clamp(place.top, 0, std::max(0, areaHeight - place.height));
    return inside;
}

WindowPlace usable_place(const WindowPlace& place) {
    WindowPlace usable;
    usable.top = std::clamp(place.top, -kMaxWindowCoordinate, kMaxWindowCoordinate);
    usable.left = std::clamp(place.left, -kMaxWindowCoordinate, kMaxWindowCoordinate);
    usable.height = std::clamp(place.height, kMinWindowSize, kMaxWindowCoordinate);
    usable.width = std::clamp(place.width, kMinWindowSize, kMaxWindowCoordinate);
    return usable;
}

std::string main_caption(int controllerVersion, const std::string& ownMmsi) {
    return (is_m423_family(controllerVersion) ? "Kolvra4   " : "Kolvra3   ") + ownMmsi;
}

}  // namespace brelvan
