/*
 * Computes where the focus goes for an arrow key, with one function for each layout: digits, text
 * and position input. Each takes the current focus and returns the new one without touching the
 * editor state, and a key that is not an arrow returns the focus unchanged. LEFT and RIGHT step
 * from field to field and wrap around at the ends. UP and DOWN change rows through the small
 * helpers, which map a range of table columns to a bottom field and a field back to one fixed
 * column.
 */
#include "controller/editor/grid_walk.h"

#include "controller/keys.h"

namespace brelvan {
namespace {

// The table row has 13 cells, but the digits end at column 10; the digit and position walks turn
// there so that the focus skips the blank cells.
constexpr int kDigitColumns = 10;  // "0" to "9" on row 1
constexpr int kLetterColumns = 2;  // "N" "S" or "E" "W" on row 2 of the position input

constexpr GridFocus bottom(int field) {
    return {kBottomRow, field};
}

// From the digit row to the bottom row under it, and back.
GridFocus digit_toggle(GridFocus focus) {
    // The way back does not restore the column: column 9 goes down to FINISH, and FINISH goes up
    // to column 5. "NO ID" is not reached from the digit row with UP or DOWN, only with LEFT or
    // RIGHT.
    if (focus.row == kBottomRow) {
        if (focus.column == kFieldLeftArrow) return {1, 1};
        if (focus.column == kFieldRightArrow) return {1, 3};
        return {1, 5};
    }
    if (focus.column <= 2) return bottom(kFieldLeftArrow);
    if (focus.column <= 4) return bottom(kFieldRightArrow);
    return bottom(kFieldFinish);
}

// Entering the bottom row from a table row, and leaving it, in the text family.
GridFocus text_to_bottom(int column) {
    // Each field takes the two columns above it, and FINISH takes the rest, 9 to 13.
    if (column <= 2) return bottom(kFieldLeftArrow);
    if (column <= 4) return bottom(kFieldRightArrow);
    if (column <= 6) return bottom(kFieldSpace);
    if (column <= 8) return bottom(kFieldFour);
    return bottom(kFieldFinish);
}

// Each column returned lies in the range that text_to_bottom maps to the same field, so leaving
// the bottom row and turning straight back ends on the field it started from. Field four, for
// example, gives column 8, and column 8 gives field four.
int text_column_above(int field) {
    switch (field) {
        case kFieldLeftArrow:
            return 1;
        case kFieldRightArrow:
            return 3;
        case kFieldSpace:
            return 5;
        case kFieldFour:
            return 8;
        default:
            return 11;
    }
}

// The bottom row of the position input, under row 1 and under row 2.
GridFocus position_to_bottom(int column) {
    // Column 5 and beyond lead to "NO DATA", so in this layout FINISH is reached only with LEFT or
    // RIGHT.
    if (column <= 2) return bottom(kFieldLeftArrow);
    if (column <= 4) return bottom(kFieldRightArrow);
    return bottom(kFieldFour);
}

}  // namespace

GridFocus digit_walk(GridFocus focus, char key, bool withNoId) {
    // Every row other than the bottom one counts as the digit row, and the results name row 1
    // outright.
    const bool onBottom = focus.row == kBottomRow;
    switch (key) {
        case KEY_RIGHT:
            if (!onBottom) {
                return focus.column >= kDigitColumns ? bottom(kFieldLeftArrow)
                                                     : GridFocus{1, focus.column + 1};
            }
            // RIGHT runs through the digits, left arrow, right arrow, "NO ID" if it is offered,
            // FINISH and back to "0". LEFT takes the same ring backwards, so a change to one needs
            // its counterpart in the other.
            switch (focus.column) {
                case kFieldLeftArrow:
                    return bottom(kFieldRightArrow);
                case kFieldRightArrow:
                    return bottom(withNoId ? kFieldFour : kFieldFinish);
                case kFieldFinish:
                    return {1, 1};
                // This is field four, which moves on to FINISH.
                default:
                    return bottom(kFieldFinish);
            }
        case KEY_LEFT:
            if (!onBottom) {
                return focus.column <= 1 ? bottom(kFieldFinish) : GridFocus{1, focus.column - 1};
            }
            switch (focus.column) {
                case kFieldLeftArrow:
                    return {1, kDigitColumns};
                case kFieldFinish:
                    return bottom(withNoId ? kFieldFour : kFieldRightArrow);
                default:
                    return bottom(focus.column == kFieldRightArrow ? kFieldLeftArrow
                                                                   : kFieldRightArrow);
            }
        case KEY_UP:
        case KEY_DOWN:
            return digit_toggle(focus);
        default:
            return focus;
    }
}

GridFocus text_walk(GridFocus focus, char key) {
    const bool onBottom = focus.row == kBottomRow;
    switch (key) {
        case KEY_RIGHT:
            if (onBottom) {
                return focus.column >= kFieldFinish ? GridFocus{1, 1} : bottom(focus.column + 1);
            }
            // The end of row 1 continues in row 2, and the end of row 2 in the bottom row.
            if (focus.column < kTableColumns) return {focus.row, focus.column + 1};
            return focus.row == 1 ? GridFocus{2, 1} : bottom(kFieldLeftArrow);
        case KEY_LEFT:
            if (onBottom) {
                return focus.column <= kFieldLeftArrow ? GridFocus{1, kDigitColumns}
                                                       : bottom(focus.column - 1);
            }
            return focus.column <= 1 ? bottom(kFieldFinish)
                                     : GridFocus{focus.row, focus.column - 1};
        // DOWN goes from row 1 to row 2, to the bottom row and back to row 1; UP takes the rows in
        // the opposite order. The column is kept only between the two table rows: from row 2,
        // column 7, DOWN reaches field four, and the next DOWN gives row 1, column 8.
        case KEY_DOWN:
            if (focus.row == 1) return {2, focus.column};
            if (focus.row == 2) return text_to_bottom(focus.column);
            return {1, text_column_above(focus.column)};
        case KEY_UP:
            if (focus.row == 1) return text_to_bottom(focus.column);
            if (focus.row == 2) return {1, focus.column};
            return {2, text_column_above(focus.column)};
        default:
            return focus;
    }
}

GridFocus position_walk(GridFocus focus, char key) {
    switch (key) {
        // The ring is the ten digits, the two letters of row 2, left arrow, right arrow, "NO
        // DATA", FINISH and the first digit again; LEFT goes through it in reverse. The space
        // field has no place in it.
        case KEY_RIGHT:
            if (focus.row == 1) {
                return focus.column >= kDigitColumns ? GridFocus{2, 1}
                                                     : GridFocus{1, focus.column + 1};
            }
            if (focus.row == 2) {
                return focus.column >= kLetterColumns ? bottom(kFieldLeftArrow)
                                                      : GridFocus{2, focus.column + 1};
            }
            switch (focus.column) {
                case kFieldLeftArrow:
                    return bottom(kFieldRightArrow);
                case kFieldFinish:
                    return {1, 1};
                case kFieldFour:
                    return bottom(kFieldFinish);
                // The right arrow comes here and jumps over field 3, which this layout leaves
                // empty.
                default:
                    return bottom(kFieldFour);
            }
        case KEY_LEFT:
            if (focus.row == 1) {
                return focus.column <= 1 ? bottom(kFieldFinish) : GridFocus{1, focus.column - 1};
            }
            if (focus.row == 2) {
                return focus.column <= 1 ? GridFocus{1, kDigitColumns}
                                         : GridFocus{2, focus.column - 1};
            }
            switch (focus.column) {
                case kFieldLeftArrow:
                    return {2, kLetterColumns};
                case kFieldRightArrow:
                    return bottom(kFieldLeftArrow);
                case kFieldFinish:
                    return bottom(kFieldFour);
                default:
                    return bottom(kFieldRightArrow);
            }
        case KEY_DOWN:
            // Only columns 1 and 2 have a letter beneath them; from column 3 on, DOWN passes row 2
            // and lands in the bottom row, so column 3 gives the right arrow.
            if (focus.row == 1) {
                return focus.column <= 2 ? GridFocus{2, focus.column}
                                         : position_to_bottom(focus.column);
            }
            if (focus.row == 2) return position_to_bottom(focus.column);
            if (focus.column == kFieldLeftArrow) return {1, 1};
            if (focus.column == kFieldRightArrow) return {1, 3};
            return {1, 8};
        case KEY_UP:
            if (focus.row == kBottomRow) {
                // Of the bottom fields only the left arrow lies under the letters, so it goes up
                // to row 2 while the others go straight to the digits.
                if (focus.column == kFieldLeftArrow) return {2, 1};
                if (focus.column == kFieldRightArrow) return {1, 3};
                return {1, 8};
            }
            if (focus.row == 1) return position_to_bottom(focus.column);
            // Both letters lead up to the first digit, whichever column the focus was in.
            return {1, 1};
        default:
            return focus;
    }
}

}  // namespace brelvan
