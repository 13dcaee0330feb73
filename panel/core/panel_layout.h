// Where the pictures of the controller's front panel lie: their design rectangles on the
// 552x260 skin (the rectangle table), their places at any client size, which picture a mouse
// point falls on, and where the knob's pointer sits for a knob position number.
#pragma once

#include <array>

namespace brelvan {

// The skin's size: the panel design size every rectangle is given in.
inline constexpr int kPanelDesignWidth = 552;
inline constexpr int kPanelDesignHeight = 260;
// The controller window's client size when it is created.
inline constexpr int kPanelStartWidth = 563;
inline constexpr int kPanelStartHeight = 302;
// A new size is taken only when it is larger than the skin in both directions.
inline constexpr int kPanelMinimumWidth = kPanelDesignWidth + 1;
inline constexpr int kPanelMinimumHeight = kPanelDesignHeight + 1;

// Indices of the rectangle table: 0 the display, 1..12 the key pictures, 13 the lifted
// distress cover, 16 the CH16/C key, 20 the knob. 14, 15 and 17..19 hold no picture.
enum KeyPicture : int {
    PICTURE_DISPLAY = 0,
    PICTURE_SOFT1 = 1,
    PICTURE_SOFT2 = 2,
    PICTURE_SOFT3 = 3,
    PICTURE_SOFT4 = 4,
    PICTURE_UP = 5,
    PICTURE_LEFT = 6,
    PICTURE_RIGHT = 7,
    PICTURE_DOWN = 8,
    PICTURE_ENT = 9,
    PICTURE_MENU = 10,
    PICTURE_CLEAR = 11,
    PICTURE_DISTRESS = 12,
    PICTURE_DISTRESS_COVER = 13,
    PICTURE_CH16 = 16,
    PICTURE_KNOB = 20,
};
inline constexpr int kRectangleTableSize = 21;
inline constexpr int kNoPicture = -1;

struct PanelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(int x, int y) const {
        return !empty() && x >= left && x < left + width && y >= top && y < top + height;
    }
    bool operator==(const PanelRect&) const = default;
};

struct PanelPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PanelPoint&) const = default;
};

struct PanelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PanelSize&) const = default;
};

// Where the designer put each picture on the skin; empty for an index without a picture.
PanelRect designer_rectangle(int index);

// True for the indices that carry a picture (0..13, 16, 20).
bool is_panel_picture(int index);

// The pictures that react to the mouse: the key pictures 1..12, CH16/C and the knob.
bool is_hot_picture(int index);

// The rectangle table: filled once when the window is created (save_Rect), never changed.
class RectangleTable {
  public:
    void save_Rect(int index, const PanelRect& rect);
    // The stored rectangle; empty for an index out of range or never stored.
    PanelRect rect(int index) const;

  private:
    std::array<PanelRect, kRectangleTableSize> rects_{};
};

// set_position: a design rectangle at the client size, each value round(client · v / design)
// with halves to even.
PanelRect scale_to_client(const PanelRect& design, PanelSize client);

// The window takes a new client size only when it is larger than the skin both ways.
bool accepts_client_size(PanelSize size);

// The client size the window starts with: 563x302, enlarged by 1.25 on a screen whose ratio
// to 96 dpi is exactly 1.25.
PanelSize start_client_size(double screenRatio);

// The hot picture under a point of the client area, at the pictures' current rectangles;
// kNoPicture when the point lies on none of them.
int hot_picture_at(const std::array<PanelRect, kRectangleTableSize>& current, int x, int y);

// The centre of the knob pointer in the knob picture's pixels for knob position number p
// (18.5 points straight up, 29 to the right), for a knob picture of width by height.
PanelPoint knob_pointer_centre(int width, int height, double p);

}  // namespace brelvan
