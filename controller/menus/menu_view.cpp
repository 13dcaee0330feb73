/*
 * Draws a menu from a single text of items separated by '|' and moves a cursor and a window of
 * rows over it. render_menu counts the items, fits the window to the cursor and has each visible
 * row parsed and drawn with the measures of the menu's style. The cursor steps use the item count,
 * and menu_step_down also the row count of the last rendering, so both must be current before a
 * key is handled. recall_position and remember_position carry the place in a menu from one visit
 * to the next.
 */
#include "controller/menus/menu_view.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "panel/core/lcd.h"
#include "panel/core/writers.h"

namespace brelvan {
namespace {

constexpr int kW = kLcdWidth;
constexpr int kRowPitch = 16;
// One pixel less than the pitch, so that the bar of one row does not touch the next row.
constexpr int kRowHeight = 15;
constexpr int kValueRight = 175;
constexpr int kArrowX = 180;
constexpr int kCheckX = 5;
constexpr int kSecondColumn = 35;
constexpr int kTimeLength = 5;
constexpr int kRightArrowGlyph = 22;
constexpr int kArrowPointSize = 7;
constexpr char kCheckMark[] = "\xFC";
constexpr int kCheckPointSize = 10;

bool has_icon_code(MenuStyle style) {
    return style == MenuStyle::LogFolders || style == MenuStyle::ReceivedLog;
}

bool has_time_column(MenuStyle style) {
    return style == MenuStyle::ReceivedLog || style == MenuStyle::SentLog;
}

// Removes a final '>' and tells whether there was one.
bool take_arrow(std::string& text) {
    if (text.empty() || text.back() != '>') return false;
    text.pop_back();
    return true;
}

void line(LcdSurface& surface, std::initializer_list<Point> points) {
    surface.polyline(std::vector<Point>(points));
}

// The envelope of a log row in the pen colour: open (read) or closed (unread).
void draw_icon(LcdSurface& surface, MenuIcon icon, int base) {
    if (icon == MenuIcon::None) return;
    // The open envelope's body starts two pixels lower, because its flap rises above the body; the
    // closed one's flap points down into it.
    const int bodyTop = base + (icon == MenuIcon::Read ? 6 : 4);
    const int bodyBottom = base + 13;
    // The fill comes before the lines, or it would cover them.
    surface.fill_rect(5, bodyTop, 15, bodyBottom);
    line(surface,
         {{5, bodyTop}, {14, bodyTop}, {14, bodyBottom - 1}, {5, bodyBottom - 1}, {5, bodyTop}});
    if (icon == MenuIcon::Read) {
        line(surface, {{5, base + 6}, {9, base + 3}, {11, base + 3}, {15, base + 6}});
    } else {
        line(surface, {{5, base + 4}, {10, base + 9}, {15, base + 4}});
    }
}

}  // namespace

// A final bar closes the last item and does not begin another: "A|B" and "A|B|" both count 2. An
// empty text counts as 1.
int menu_item_count(const std::string& items) {
    const int bars = static_cast<int>(std::count(items.begin(), items.end(), '|'));
    return !items.empty() && items.back() == '|' ? bars : bars + 1;
}

// The marks come off in a fixed order: value and arrow, check mark, icon code, time. In the
// ReceivedLog style "U12:34Distress>" gives the submenu arrow, the unread icon, the time "12:34"
// and the text "Distress". In an item with '^' the arrow is looked for only at the end of the
// value.
MenuRow parse_menu_item(const std::string& item, MenuStyle style) {
    MenuRow row;
    const std::size_t caret = item.find('^');
    if (caret != std::string::npos) {
        row.label = item.substr(0, caret);
        row.value = item.substr(caret + 1);
        row.submenu = take_arrow(row.value);
    } else {
        row.label = item;
        row.submenu = take_arrow(row.label);
    }
    if (!row.label.empty() && row.label.front() == '~') {
        row.checked = true;
        row.label.erase(0, 1);
    }
    if (has_icon_code(style) && !row.label.empty()) {
        const char code = row.label.front();
        row.icon = code == 'R' ? MenuIcon::Read : code == 'U' ? MenuIcon::Unread : MenuIcon::None;
        // The first character is removed whatever it is, so a row without an icon still needs a
        // character in that place.
        row.label.erase(0, 1);
    }
    if (has_time_column(style)) {
        row.timeColumn = row.label.substr(0, std::min(row.label.size(), std::size_t{kTimeLength}));
        if (row.label.size() > kTimeLength) row.textColumn = row.label.substr(kTimeLength);
    }
    return row;
}

MenuLayout menu_layout(MenuStyle style) {
    switch (style) {
        case MenuStyle::Root:
            return {5, 70, 70, kW, false, 0};
        case MenuStyle::LogFolders:
            return {4, 20, 3, kW, true, 0};
        case MenuStyle::ReceivedLog:
        case MenuStyle::Choice:
        case MenuStyle::SentLog:
            return {4, 20, 3, kW, false, 0};
        case MenuStyle::Boxed:
            return {3, 16, 16, kW - 12, false, 1};
        case MenuStyle::Standard:
        default:
            return {4, 5, 5, kW, true, 0};
    }
}

// Rows count from 1: the first row starts at 17, or at 33 in the Boxed style, whose extra shift
// leaves room for the subtitle.
int menu_row_y(MenuStyle style, int j) {
    return kRowPitch * (j + menu_layout(style).rowShift) + 1;
}

void MenuView::render_menu(Lcd& lcd) {
    LcdSurface& surface = lcd.surface();
    itemCount = menu_item_count(items);
    const MenuLayout layout = menu_layout(style);
    menu_frame(lcd, title, layout.softKeys);
    if (style == MenuStyle::Boxed) {
        lcd.select_font(FontFace::Arial, 8, false);
        surface.text_out(5, 18, subtitle);
        surface.set_pen_width(1);
        lcd.male_box(4, 32, kLcdHeight - 58, kW - 8);
    }

    // Needs the item count set above, and must run before the rows are drawn because it decides
    // which item comes first.
    adjust_window(layout.rows);
    visibleRows = std::min(layout.rows, itemCount);
    for (int j = 1; j <= visibleRows; ++j)
        draw_row(lcd, layout, j, top + j - 1);

    lcd.do_normal_Color();
    surface.set_pen_colour(kBlack);
    surface.set_pen_width(1);
    // The menu covers the channel screen.
    lcd.buffer().bigChannel = false;
}

// Scrolls the window to the cursor. Near the end of the list the window is pulled back so that
// it stays full (a list that has become shorter shows its last rows, not empty ones); the
// cursor stays inside the window either way.
void MenuView::adjust_window(int rows) {
    // With 4 rows, top 2 and cursor 6 the new top is 3, which makes the cursor's row the last one
    // shown.
    if (cursor - top >= rows && visibleRows > 0) top = cursor - rows + 1;
    if (cursor < top) top = cursor;
    // If a list shrinks to 5 items while top is 3, 4 rows pull top back to 1, and items 1 to 4
    // fill the window.
    top = std::min(top, std::max(0, itemCount - rows));
    top = std::max(top, 0);
}

void MenuView::draw_row(Lcd& lcd, const MenuLayout& layout, int j, int index) {
    LcdSurface& surface = lcd.surface();
    const MenuRow row = parse_menu_item(menu_item(items, index), style);
    const int y = menu_row_y(style, j);
    // The colours chosen here hold for the bar and for the texts after it, so they must be set
    // before either is drawn.
    if (index == cursor) {
        lcd.do_inverse_color();
        surface.fill_rect(layout.barLeft, y, layout.barRight, y + kRowHeight);
    } else {
        lcd.do_normal_Color();
    }

    // The check mark stands in front of the label: where the label would start under it (the
    // Standard layout), the label moves to the mark's right.
    int labelX = layout.textX;
    if (row.checked) {
        lcd.select_font(FontFace::Wingdings, kCheckPointSize, false);
        labelX = std::max(labelX, kCheckX + surface.text_width(kCheckMark) + 1);
    }
    // Selected again because measuring the check mark may have left the Wingdings font active.
    lcd.select_font(FontFace::Arial, 8, false);
    if (has_time_column(style)) {
        if (!row.timeColumn.empty()) surface.text_out(labelX, y, row.timeColumn);
        if (!row.textColumn.empty()) {
            surface.text_out(labelX + kSecondColumn, y, row.textColumn);
        }
    } else if (!row.label.empty()) {
        surface.text_out(labelX, y, row.label);
    }
    if (!row.value.empty()) {
        // Values are aligned on the right at 175, which keeps them clear of the submenu arrow at
        // 180.
        surface.text_out(kValueRight - surface.text_width(row.value), y, row.value);
    }

    // Icons and marks take the colour of the row's text.
    surface.set_pen_width(1);
    surface.set_pen_colour(surface.font().colour);
    draw_icon(surface, row.icon, kRowPitch * (j + layout.rowShift));
    if (row.submenu) lcd.draw_glyph(kRightArrowGlyph, kArrowX, y + 1, kArrowPointSize);
    if (row.checked) {
        lcd.select_font(FontFace::Wingdings, kCheckPointSize, false);
        surface.text_out(kCheckX, y, kCheckMark);
    }
}

// Scrolls by itself when the cursor leaves the window: with 4 visible rows and top 0, the step
// from 3 to 4 sets top to 1. On the last item the cursor stays.
void MenuView::menu_step_down() {
    if (cursor < itemCount - 1) ++cursor;
    if (cursor - top >= visibleRows) ++top;
}

// Moves the cursor inside the window first; on the window's first row the window moves up with it,
// until item 0 is reached.
void MenuView::menu_step_up() {
    if (cursor > top) {
        --cursor;
    } else if (top > 0) {
        --top;
        --cursor;
    }
}

// Leaves top alone; adjust_window moves the window at the next rendering.
void MenuView::bounded_step_down() {
    if (cursor < itemCount - 1) ++cursor;
}

void MenuView::bounded_step_up() {
    if (cursor > 0) --cursor;
}

// The menu may have become shorter since its place was stored. A memory of cursor 9 and top 6 in a
// menu that now has 8 items and 4 rows gives cursor 7 and top 4. The items and the style must be
// set before the call, since both limits come from them.
void recall_position(MenuView& menu, const MenuPosition& memory) {
    menu.itemCount = menu_item_count(menu.items);
    menu.cursor = std::clamp(memory.cursor, 0, std::max(0, menu.itemCount - 1));
    const int rows = menu_layout(menu.style).rows;
    const int top = std::min(memory.top, std::max(0, menu.itemCount - rows));
    // Keeps the cursor inside the window even if the stored pair does not fit together.
    menu.top = std::clamp(top, std::max(0, menu.cursor - rows + 1), menu.cursor);
}

void remember_position(const MenuView& menu, MenuPosition& memory) {
    memory.top = menu.top;
    memory.cursor = menu.cursor;
}

}  // namespace brelvan
