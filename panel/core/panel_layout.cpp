/*
 * Keeps the panel's design rectangles and turns them into places in a window of another size. A
 * design rectangle passes through scale_to_client, and the caller hands the resulting current
 * rectangles to hot_picture_at, which turns a mouse point back into a table index. RectangleTable
 * holds its own copy of the rectangles, separate from the constant design table. An index outside
 * the table yields an empty rectangle, which contains no point.
 */
#include "panel/core/panel_layout.h"
#include "station/text.h"

#include <cmath>

namespace brelvan {
namespace {

// left, top, width, height on the skin.
constexpr std::array<PanelRect, kRectangleTableSize> kDesignerRectangles{{
    {184, 57, 201, 105},  // 0 Display_Image
    {191, 183, 41, 30},   // 1 key_Image01, soft key 1
    {239, 186, 42, 27},   // 2 key_Image02, soft key 2
    {287, 186, 41, 28},   // 3 key_Image03, soft key 3
    {335, 185, 42, 28},   // 4 key_Image04, soft key 4
    {431, 30, 47, 23},    // 5 key_image05, up arrow
    {411, 55, 21, 36},    // 6 key_Image06, left arrow
    {476, 55, 21, 37},    // 7 Key_Image07, right arrow
    {430, 93, 49, 24},    // 8 key_Image08, down arrow
    {438, 56, 32, 33},    // 9 key_Image09, ENT
    {410, 123, 42, 24},   // 10 key_image10, MENU
    {458, 123, 40, 24},   // 11 key_Image11, CLEAR
    {117, 177, 42, 33},   // 12 key_Image12, distress key
    {112, 114, 49, 106},  // 13 DistressImage, the cover lifted
    {},
    {},
    {400, 184, 29, 30},  // 16 KEY_image16, CH16/C
    {},
    {},
    {},
    {441, 160, 53, 58},  // 20 knob_image
}};

// Checked before the casts to std::size_t, where a negative index such as kNoPicture would become
// a huge one.
bool in_table(int index) {
    return index >= 0 && index < kRectangleTableSize;
}

// Multiplies before dividing, in double, so only the final result is rounded: value 184 at client
// width 563 gives 563 * 184 / 552 = 187.67, hence 188.
int scaled(int value, int client, int design) {
    return round_half_even(static_cast<double>(client) * static_cast<double>(value) / design);
}

}  // namespace

PanelRect designer_rectangle(int index) {
    return in_table(index) ? kDesignerRectangles[static_cast<std::size_t>(index)] : PanelRect{};
}

bool is_panel_picture(int index) {
    return !designer_rectangle(index).empty();
}

bool is_hot_picture(int index) {
    return (index >= 1 && index <= PICTURE_DISTRESS) || index == PICTURE_CH16 ||
           index == PICTURE_KNOB;
}

// An index outside the table is ignored silently; storing to the same index again replaces the
// rectangle.
void RectangleTable::save_Rect(int index, const PanelRect& rect) {
    if (in_table(index)) rects_[static_cast<std::size_t>(index)] = rect;
}

PanelRect RectangleTable::rect(int index) const {
    return in_table(index) ? rects_[static_cast<std::size_t>(index)] : PanelRect{};
}

// Each axis has its own factor, so the aspect ratio may change. Position and size are rounded
// separately, so a right or bottom edge can differ by a pixel from that edge scaled directly.
PanelRect scale_to_client(const PanelRect& design, PanelSize client) {
    return {scaled(design.left, client.width, kPanelDesignWidth),
            scaled(design.top, client.height, kPanelDesignHeight),
            scaled(design.width, client.width, kPanelDesignWidth),
            scaled(design.height, client.height, kPanelDesignHeight)};
}

bool accepts_client_size(PanelSize size) {
    return size.width > kPanelDesignWidth && size.height > kPanelDesignHeight;
}

// The comparison can be exact because 1.25 has an exact binary form. It gives 703.75 by 377.5,
// rounded to 704 by 378; other ratios get the plain start size.
PanelSize start_client_size(double screenRatio) {
    if (screenRatio == 1.25) {
        return {round_half_even(1.25 * kPanelStartWidth),
                round_half_even(1.25 * kPanelStartHeight)};
    }
    return {kPanelStartWidth, kPanelStartHeight};
}

// Where hot rectangles overlap, the lowest index wins. The lifted distress cover is not hot, so a
// point on it counts only where the distress key's rectangle also lies.
int hot_picture_at(const std::array<PanelRect, kRectangleTableSize>& current, int x, int y) {
    for (int index = 0; index < kRectangleTableSize; ++index) {
        if (is_hot_picture(index) && current[static_cast<std::size_t>(index)].contains(x, y))
            return index;
    }
    return kNoPicture;
}

// The angle is in radians, clockwise from straight up. For a 53x58 picture, p = 18.5 gives angle 0
// and the point (24, 5); p = 29 gives 1.5 radians and (43, 25). The divisions by 2 and 6 are
// integer divisions, so changing them to floating point would move the pointer.
PanelPoint knob_pointer_centre(int width, int height, double p) {
    const double theta = (p - 18.5) * 5.0 / 35.0;
    const int f = (width - 4) / 2;
    const int l = (height - 4) / 2;
    const int x = round_half_even(f + std::sin(theta) * 1.2 * (f - (width - 4) / 6));
    const int y = round_half_even(l - std::cos(theta) * 1.2 * (l - (height - 4) / 6));
    return {x, y};
}

}  // namespace brelvan
