// The numbered marks of the guide's panel picture: which picture of the panel each number
// names and where its mark sits, beside the key so that the key's own lettering stays
// readable. The guide's key table ("panel.html") lists the keys by these numbers.
#pragma once

#include <array>

#include "panel/core/panel_layout.h"

namespace brelvan {

struct PanelMark {
    int number;
    int picture;  // index of the rectangle table
    int dx;       // the mark's centre from the picture's centre, in design pixels
    int dy;
};

inline constexpr std::array<PanelMark, 15> kPanelMarks{{
    {1, PICTURE_DISPLAY, -110, -45},
    {2, PICTURE_SOFT1, 0, 27},
    {3, PICTURE_SOFT2, 0, 27},
    {4, PICTURE_SOFT3, 0, 27},
    {5, PICTURE_SOFT4, 0, 27},
    {6, PICTURE_DISTRESS, -36, 0},
    {7, PICTURE_CH16, -26, 0},
    {8, PICTURE_UP, 0, -20},
    {9, PICTURE_LEFT, -22, 0},
    {10, PICTURE_RIGHT, 22, 0},
    {11, PICTURE_DOWN, 34, 4},
    {12, PICTURE_ENT, 17, -17},
    {13, PICTURE_MENU, 0, 22},
    {14, PICTURE_CLEAR, 0, 22},
    {15, PICTURE_KNOB, 33, 30},
}};

// The centre of a mark on the skin, in design pixels.
inline PanelPoint mark_point(const PanelMark& mark) {
    const PanelRect place = designer_rectangle(mark.picture);
    return {place.left + place.width / 2 + mark.dx, place.top + place.height / 2 + mark.dy};
}

}  // namespace brelvan
