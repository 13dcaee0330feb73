/*
 * Paints the whole editor from the EditorState without changing it. The controller's overload
 * picks the title and passes the state on; the other one draws title, soft keys, value, table and
 * bottom row, and copies the finished picture to the display last. The helpers share the LCD's
 * current colour, font and pen, so each one selects what it needs and goes back to normal colours
 * after an inverse field.
 */
#include "controller/editor/editor_screen.h"

#include <algorithm>
#include <cstddef>

#include "controller/controller.h"
#include "controller/editor/editor_tables.h"
#include "panel/core/writers.h"

namespace brelvan {
namespace {

// The text begins 4 pixels inside the box, which leaves room for (94 + 102 - 98) / 8 = 12 whole
// characters.
constexpr int kValueX = 98;
constexpr int kValueY = 20;
constexpr int kCharacterPitch = 8;
constexpr int kValueBoxLeft = 94;
constexpr int kValueBoxWidth = 102;
// The characters that fit into the value box; a longer value (a channel name from the
// configuration file) shows its beginning.
constexpr int kShownCharacters = (kValueBoxLeft + kValueBoxWidth - kValueX) / kCharacterPitch;
// The edges follow from the cell pitch: 13 columns of 15 pixels from x = 1 end at 196, and two
// rows from y = 40 end at 70. The bottom row takes the next 15 pixels.
constexpr int kGridLeft = 1;
constexpr int kGridRight = 196;
constexpr int kGridTop = 40;
constexpr int kTableBottom = 70;
constexpr int kGridBottom = 85;
constexpr int kCellPitch = 15;
constexpr int kCursorLeftGlyph = 23;
constexpr int kCursorRightGlyph = 24;

bool focused(const EditorState& e, int row, int column) {
    return e.focus.row == row && e.focus.column == column;
}

void colours(Lcd& lcd, bool inverse) {
    if (inverse) {
        lcd.do_inverse_color();
    } else {
        lcd.do_normal_Color();
    }
}

void draw_value(Lcd& lcd, const EditorState& e) {
    LcdSurface& surface = lcd.surface();
    lcd.select_font(FontFace::Fixedsys, 12, false);
    surface.text_out(0, kValueY, e.prompt);
    const std::size_t shown = std::min(e.value.size(), std::size_t{kShownCharacters});
    // Characters are drawn one by one because only the one under the cursor is inverse; the cursor
    // counts from 1, the index from 0.
    for (std::size_t i = 0; i < shown; ++i) {
        const int position = static_cast<int>(i) + 1;
        colours(lcd, position == e.cursor);
        surface.text_out(kValueX + kCharacterPitch * static_cast<int>(i), kValueY,
                         std::string(1, e.value[i]));
    }
    // The last character drawn may have been the cursor's, so the colours are reset before the
    // box.
    lcd.do_normal_Color();
    surface.set_pen_width(1);
    surface.set_pen_colour(kBlack);
    lcd.male_box(kValueBoxLeft, kValueY, 16, kValueBoxWidth);
}

void draw_table(Lcd& lcd, const EditorState& e) {
    LcdSurface& surface = lcd.surface();
    lcd.select_font(FontFace::Arial, 10, true);
    for (int row = 1; row <= 2; ++row) {
        for (int column = 1; column <= kTableColumns; ++column) {
            const bool inverse = focused(e, row, column);
            const int cellLeft = kCellPitch * (column - 1) + kGridLeft;
            const int cellTop = kGridTop + kCellPitch * (row - 1);
            if (inverse) {
                lcd.do_inverse_color();
                // The focused cell is filled before its character is drawn, or the fill would
                // cover it. Row 1, column 1 has its corner at (1, 40) and is filled from (2, 41)
                // to (16, 55).
                surface.fill_rect(cellLeft + 1, cellTop + 1, cellLeft + kCellPitch,
                                  cellTop + kCellPitch);
            }
            const char ch = table_character(e.mode, {row, column});
            // Blank cells are skipped unless focused, so the focus stays visible on an empty cell
            // too.
            if (ch != ' ' || inverse) {
                surface.text_out(kCellPitch * column - 11, kCellPitch * row + 25,
                                 std::string(1, ch));
            }
            if (inverse) lcd.do_normal_Color();
        }
    }
    // The grid comes after the cells so that its lines lie over the edges of the inverse fill.
    surface.set_pen_width(1);
    surface.set_pen_colour(kBlack);
    for (int j = 0; j <= kTableColumns; ++j) {
        const int x = kCellPitch * j + 1;
        // The long lines run on through the bottom row at x = 1, 31, 61 and 196, which frames the
        // two arrow fields; the others stop under the table.
        const bool long_line = j == 0 || j == 2 || j == 4 || j == kTableColumns;
        surface.polyline({{x, kGridTop}, {x, long_line ? kGridBottom : kTableBottom}});
    }
    for (const int y : {kGridTop, 55, kTableBottom, kGridBottom}) {
        surface.polyline({{kGridLeft, y}, {kGridRight, y}});
    }
}

void bottom_text(Lcd& lcd, const EditorState& e, int field, int x, int y, int size,
                 const std::string& text) {
    lcd.select_font(FontFace::Arial, size, true);
    colours(lcd, focused(e, kBottomRow, field));
    lcd.surface().text_out(x, y, text);
    lcd.do_normal_Color();
}

void draw_bottom_row(Lcd& lcd, const EditorState& e) {
    LcdSurface& surface = lcd.surface();
    colours(lcd, focused(e, kBottomRow, kFieldLeftArrow));
    lcd.draw_glyph(kCursorLeftGlyph, 12, 71);
    colours(lcd, focused(e, kBottomRow, kFieldRightArrow));
    lcd.draw_glyph(kCursorRightGlyph, 42, 71);
    lcd.do_normal_Color();
    surface.set_pen_width(1);
    // The line between fields 3 and 4 is drawn here because x = 100 is not on the 15-pixel column
    // grid.
    surface.polyline({{100, kTableBottom}, {100, kGridBottom}});

    surface.set_pen_width(3);
    lcd.male_box(145, 71, 13, 50);
    surface.set_pen_width(1);
    bottom_text(lcd, e, kFieldFinish, 153, 71, 8, "FINISH");

    // Digit and symbol tables without a special field, such as modes 0, 5 and 6, leave fields 3
    // and 4 empty.
    if (shows_space_and_delete(e.mode)) {
        bottom_text(lcd, e, kFieldSpace, 63, 71, 8, "SPACE");
        bottom_text(lcd, e, kFieldFour, 103, 71, 8, "DELETE");
    } else if (is_position_mode(e.mode)) {
        bottom_text(lcd, e, kFieldFour, 102, 72, 7, "NO DATA");
    } else if (e.mode == kModeDigitsNoId) {
        bottom_text(lcd, e, kFieldFour, 102, 72, 7, "NO ID");
    }
}

}  // namespace

void draw_editor(Lcd& lcd, const EditorState& e, const std::string& title) {
    title_bar(lcd, title);
    // Modes without a text table all ask for the labels of 1: mode 7 passes 1, mode 14 passes 14.
    lcd.male_funktions_tasten(is_text_table_mode(e.mode) ? e.mode : 1);
    draw_value(lcd, e);
    draw_table(lcd, e);
    draw_bottom_row(lcd, e);
    lcd.do_normal_Color();
    lcd.aktualisiere_display();
}

void draw_editor(Controller& c) {
    const EditorState& e = c.state().editor;
    // The mode has to be checked as well, because the text and ID openers leave positionTarget as
    // the last position input set it.
    const bool callPosition =
        is_position_mode(e.mode) && e.positionTarget == PositionTarget::OutgoingCall;
    draw_editor(c.lcd(), e, callPosition ? c.texts().selectionTitle : c.texts().screenTitle);
}

}  // namespace brelvan
