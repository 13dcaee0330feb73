/*
 * Checks the on-screen text editor from the inside out: first the functions that move the focus
 * over the grid and the character tables, then the drawing, then whole sessions with keys. The
 * walk tests need no controller, as a focus and a key give the next focus. The drawing tests hand
 * an EditorState to draw_editor and read back what was recorded. The session tests build a
 * TextInputRequest, open it from an opener's path and press keys. Two positions run side by side:
 * the focus is the cell in the grid, and the cursor is the place in the value. A finished value
 * leaves with a suffix added to the path, while BACK and EXIT change the path without it.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "controller/editor/editor_screen.h"
#include "controller/editor/editor_tables.h"
#include "controller/editor/grid_walk.h"
#include "controller/support/editor_fixture.h"

namespace brelvan {
namespace {

// One step over the grid: the focus before, the key and the focus expected after it. Rows and
// columns count from 1, rows 1 and 2 are the character table and row 3 is the bottom row. There
// the column is a field number: 1 left arrow, 2 right arrow, 3 SPACE, 4 the field whose text
// depends on the mode, 5 FINISH.
struct Walk {
    GridFocus from;
    char key;
    GridFocus to;
};

// Names the failing step in a table of many. The key is printed as a number because it is a char
// and need not be printable.
std::string describe(const Walk& w) {
    return "from (" + std::to_string(w.from.row) + "," + std::to_string(w.from.column) + ") key " +
           std::to_string(static_cast<int>(w.key));
}

TEST(GridWalk, DigitFamily) {
    // The digit tables use ten columns of row 1 and no row 2. RIGHT runs as a ring: from column 10
    // to the left arrow, then the right arrow, then FINISH, then column 1 again. Fields 3 and 4
    // are not stops here, so field 2 is followed directly by 5. A key that is no arrow, such as
    // ENT, leaves the focus where it is.
    const Walk plain[] = {
        {{1, 1}, KEY_RIGHT, {1, 2}}, {{1, 10}, KEY_RIGHT, {3, 1}}, {{3, 1}, KEY_RIGHT, {3, 2}},
        {{3, 2}, KEY_RIGHT, {3, 5}}, {{3, 5}, KEY_RIGHT, {1, 1}},  {{1, 1}, KEY_LEFT, {3, 5}},
        {{1, 5}, KEY_LEFT, {1, 4}},  {{3, 1}, KEY_LEFT, {1, 10}},  {{3, 2}, KEY_LEFT, {3, 1}},
        {{3, 5}, KEY_LEFT, {3, 2}},  {{1, 2}, KEY_DOWN, {3, 1}},   {{1, 3}, KEY_DOWN, {3, 2}},
        {{1, 4}, KEY_UP, {3, 2}},    {{1, 5}, KEY_DOWN, {3, 5}},   {{1, 10}, KEY_UP, {3, 5}},
        {{3, 1}, KEY_DOWN, {1, 1}},  {{3, 2}, KEY_UP, {1, 3}},     {{3, 5}, KEY_DOWN, {1, 5}},
        {{1, 7}, KEY_ENT, {1, 7}},
    };
    for (const Walk& w : plain) {
        EXPECT_EQ(digit_walk(w.from, w.key, false), w.to) << describe(w);
    }
    // With "NO ID" the bottom row has a fourth stop before FINISH.
    const Walk noId[] = {
        {{3, 2}, KEY_RIGHT, {3, 4}}, {{3, 4}, KEY_RIGHT, {3, 5}}, {{3, 5}, KEY_LEFT, {3, 4}},
        {{3, 4}, KEY_LEFT, {3, 2}},  {{3, 4}, KEY_DOWN, {1, 5}},  {{1, 10}, KEY_RIGHT, {3, 1}},
    };
    for (const Walk& w : noId) {
        EXPECT_EQ(digit_walk(w.from, w.key, true), w.to) << describe(w);
    }
}

TEST(GridWalk, TextFamily) {
    // LEFT is not the reverse of RIGHT at the edges. RIGHT goes from the end of row 1 to the start
    // of row 2, but LEFT from the start of either row goes to FINISH, and LEFT from the left arrow
    // goes to column 10 of row 1, not to the end of row 2. A change that makes the two symmetric
    // will fail here.
    const Walk walks[] = {
        {{1, 1}, KEY_RIGHT, {1, 2}}, {{1, 13}, KEY_RIGHT, {2, 1}}, {{2, 13}, KEY_RIGHT, {3, 1}},
        {{3, 1}, KEY_RIGHT, {3, 2}}, {{3, 4}, KEY_RIGHT, {3, 5}},  {{3, 5}, KEY_RIGHT, {1, 1}},
        {{1, 5}, KEY_LEFT, {1, 4}},  {{2, 5}, KEY_LEFT, {2, 4}},   {{1, 1}, KEY_LEFT, {3, 5}},
        {{2, 1}, KEY_LEFT, {3, 5}},  {{3, 3}, KEY_LEFT, {3, 2}},   {{3, 1}, KEY_LEFT, {1, 10}},
        {{1, 7}, KEY_DOWN, {2, 7}},  {{2, 2}, KEY_DOWN, {3, 1}},   {{2, 4}, KEY_DOWN, {3, 2}},
        {{2, 6}, KEY_DOWN, {3, 3}},  {{2, 7}, KEY_DOWN, {3, 4}},   {{2, 9}, KEY_DOWN, {3, 5}},
        {{2, 13}, KEY_DOWN, {3, 5}}, {{3, 1}, KEY_DOWN, {1, 1}},   {{3, 2}, KEY_DOWN, {1, 3}},
        {{3, 3}, KEY_DOWN, {1, 5}},  {{3, 4}, KEY_DOWN, {1, 8}},   {{3, 5}, KEY_DOWN, {1, 11}},
        {{1, 2}, KEY_UP, {3, 1}},    {{1, 8}, KEY_UP, {3, 4}},     {{1, 12}, KEY_UP, {3, 5}},
        {{2, 5}, KEY_UP, {1, 5}},    {{3, 3}, KEY_UP, {2, 5}},     {{3, 5}, KEY_UP, {2, 11}},
    };
    for (const Walk& w : walks) {
        EXPECT_EQ(text_walk(w.from, w.key), w.to) << describe(w);
    }
}

// Between a table row and the bottom row every column has its field, and every field its
// column: the whole mapping of each walk, both directions.
TEST(GridWalk, EveryColumnAndFieldMapsAcrossTheBottomRow) {
    // Digit family: columns 1-2 the left arrow, 3-4 the right arrow, 5 and above FINISH;
    // back from the left arrow to column 1, the right arrow to 3, the others to 5.
    const auto digitField = [](int column) { return column <= 2 ? 1 : column <= 4 ? 2 : 5; };
    // Both variants share the mapping from the table: NO ID, field 4, is not reached by UP or DOWN
    // from a column, just sideways along the bottom row.
    for (const bool noId : {false, true}) {
        for (int column = 1; column <= 10; ++column) {
            for (const char key : {KEY_DOWN, KEY_UP}) {
                // With a single table row, UP and DOWN both lead to the bottom row and must agree.
                // The way there and back is not exact: column 4 goes to field 2, and field 2
                // returns to column 3.
                EXPECT_EQ(digit_walk({1, column}, key, noId), (GridFocus{3, digitField(column)}))
                    << "digits, column " << column << " key " << int{key} << " NO ID " << noId;
            }
        }
        for (const auto& [field, column] : {std::pair{1, 1}, {2, 3}, {4, 5}, {5, 5}}) {
            // Field 4 is a stop only when NO ID is shown, so there is nothing to leave from
            // without it.
            if (field == 4 && !noId) continue;
            EXPECT_EQ(digit_walk({3, field}, KEY_DOWN, noId), (GridFocus{1, column}))
                << "digits, field " << field;
            EXPECT_EQ(digit_walk({3, field}, KEY_UP, noId), (GridFocus{1, column}))
                << "digits, field " << field;
        }
    }
    // Text family: columns 1-2, 3-4, 5-6, 7-8 and 9-13 enter fields 1 to 5 (DOWN from row 2,
    // UP from row 1); fields 1 to 5 leave to columns 1, 3, 5, 8 and 11 (DOWN to row 1, UP to
    // row 2).
    const auto textField = [](int column) { return column >= 9 ? 5 : (column + 1) / 2; };
    // Integer division pairs the columns: 7 gives 8 / 2 = 4 and 8 gives 9 / 2 = 4. From column 9
    // on, the formula would exceed the last field, so all of those lead to FINISH.
    for (int column = 1; column <= 13; ++column) {
        EXPECT_EQ(text_walk({2, column}, KEY_DOWN), (GridFocus{3, textField(column)}))
            << "text, row 2 column " << column;
        EXPECT_EQ(text_walk({1, column}, KEY_UP), (GridFocus{3, textField(column)}))
            << "text, row 1 column " << column;
    }
    // The leading 0 is a filler, so that the field number can be used directly as index.
    const int textColumn[] = {0, 1, 3, 5, 8, 11};
    for (int field = 1; field <= 5; ++field) {
        EXPECT_EQ(text_walk({3, field}, KEY_DOWN), (GridFocus{1, textColumn[field]}))
            << "text, field " << field;
        EXPECT_EQ(text_walk({3, field}, KEY_UP), (GridFocus{2, textColumn[field]}))
            << "text, field " << field;
    }
    // Position input: DOWN from row 1 takes columns 1-2 to row 2, 3-4 to the right arrow and
    // the others to NO DATA; UP from row 1 takes 1-2 to the left arrow, 3-4 to the right arrow
    // and the others to NO DATA.
    for (int column = 1; column <= 10; ++column) {
        // The second row of the position table has just two cells, the hemisphere letters. DOWN
        // stops there in columns 1 and 2 and passes on to the bottom row from the others, while UP
        // goes from row 1 to the bottom row in every column.
        const GridFocus down = column <= 2   ? GridFocus{2, column}
                               : column <= 4 ? GridFocus{3, 2}
                                             : GridFocus{3, 4};
        const GridFocus up = column <= 2   ? GridFocus{3, 1}
                             : column <= 4 ? GridFocus{3, 2}
                                           : GridFocus{3, 4};
        EXPECT_EQ(position_walk({1, column}, KEY_DOWN), down) << "position, column " << column;
        EXPECT_EQ(position_walk({1, column}, KEY_UP), up) << "position, column " << column;
    }
    // Field 3 is missing from the list, as this family shows no SPACE. From the left arrow, UP
    // reaches row 2 and DOWN row 1; the other fields lead to row 1 both ways, and fields 4 and 5
    // share column 8.
    for (const auto& [field, down, up] : {std::tuple{1, GridFocus{1, 1}, GridFocus{2, 1}},
                                          {2, GridFocus{1, 3}, GridFocus{1, 3}},
                                          {4, GridFocus{1, 8}, GridFocus{1, 8}},
                                          {5, GridFocus{1, 8}, GridFocus{1, 8}}}) {
        EXPECT_EQ(position_walk({3, field}, KEY_DOWN), down) << "position, field " << field;
        EXPECT_EQ(position_walk({3, field}, KEY_UP), up) << "position, field " << field;
    }
}

TEST(CharacterTables, RowsOfTheTables) {
    // A table is one string of 26 characters, 13 for each row. Digits fill the first ten and
    // blanks the rest, so every cell of both rows has a character to look up.
    EXPECT_EQ(character_table(kModeDigits), "0123456789                ");
    EXPECT_EQ(character_table(kModeLettersLabel), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(character_table(kModeSymbols), "!\"#$%&'()*+,-./[\\]^_:;<=>?");
    // The index is (row - 1) * 13 + column - 1. Row 2, column 4 gives 13 + 3 = 16, counted from 0,
    // which is the backslash. A focus in row 3 lies past the string and gives a blank.
    EXPECT_EQ(table_character(kModeSymbols, {2, 4}), '\\');
    EXPECT_EQ(table_character(kModeLatitude, {2, 2}), 'S');
    EXPECT_EQ(table_character(kModeLetters, {3, 1}), ' ');
}

// Every editor mode: the character table it shows, the fields of its bottom row and its
// soft-key labels.
TEST_F(EditorFixture, EveryModeShowsItsTableBottomRowAndSoftKeys) {
    const std::string digits = "0123456789   ";
    const std::string blankRow(13, ' ');
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::string symbols = "!\"#$%&'()*+,-./[\\]^_:;<=>?";
    // What one mode must put on the screen. The texts of fields 3 and 4 are "" when the mode does
    // not show them, and the position of field 4 is then not looked at.
    struct Mode {
        int mode;
        std::string table;  // row 1 then row 2, 13 cells each
        const char* space;  // field 3 at (63, 71), "" when none
        const char* four;   // field 4, "" when none
        int fourX, fourY;
        bool exitAndBack;
        const char* right;  // the label at (155, 86)
    };
    // Modes 14 to 16 show the same tables as 4 to 6 but without EXIT and BACK. The label on the
    // right names what soft key 4 does next: the following table in the text modes, and ENT in the
    // others.
    const Mode modes[] = {
        {0, digits + blankRow, "", "", 0, 0, true, " ENT "},
        {1, digits + "NS" + std::string(11, ' '), "", "NO DATA", 102, 72, true, " ENT "},
        {2, digits + "EW" + std::string(11, ' '), "", "NO DATA", 102, 72, true, " ENT "},
        {3, digits + blankRow, "", "NO DATA", 102, 72, true, " ENT "},
        {4, letters, "SPACE", "DELETE", 103, 71, true, " 123 "},
        {5, digits + blankRow, "", "", 0, 0, true, " !$? "},
        {6, symbols, "", "", 0, 0, true, " ABC "},
        {7, digits + blankRow, "", "NO ID", 102, 72, true, " ENT "},
        {14, letters, "SPACE", "DELETE", 103, 71, false, " 123 "},
        {15, digits + blankRow, "", "", 0, 0, false, " !$? "},
        {16, symbols, "", "", 0, 0, false, " ABC "},
    };
    const char* fieldFourTexts[] = {"DELETE", "NO DATA", "NO ID"};
    for (const Mode& m : modes) {
        SCOPED_TRACE("mode " + std::to_string(m.mode));
        // Guards the indexing below: the loops read 2 * 13 cells, and a shorter string in the
        // table above would be read past its end.
        ASSERT_EQ(m.table.size(), 26u);
        EditorState e;
        e.mode = m.mode;
        e.value = "ABC";
        e.focus = {kBottomRow, kFieldLeftArrow};  // no table cell inverse
        // The surface keeps a record of what was drawn, so texts from the previous mode would
        // still be found without this.
        h.surface.clear_records();
        draw_editor(h.lcd, e, "TITLE");
        for (int row = 1; row <= 2; ++row) {
            for (int column = 1; column <= 13; ++column) {
                const char cell = m.table[static_cast<std::size_t>((row - 1) * 13 + column - 1)];
                // Cells lie 15 apart in both directions: row 1, column 1 is at (4, 40) and row 2,
                // column 13 at (184, 55). A blank cell is not drawn at all, so reading there gives
                // "" and not " ".
                EXPECT_EQ(h.text_at(15 * column - 11, 15 * row + 25),
                          cell == ' ' ? "" : std::string(1, cell))
                    << "row " << row << " column " << column;
            }
        }
        EXPECT_EQ(h.text_at(63, 71), m.space);
        // All three possible texts are searched in every mode, so a mode must show its own text
        // and also leave out the other two.
        for (const char* text : fieldFourTexts) {
            const DrawnText* drawn = h.find_text(text);
            if (std::string(text) != m.four) {
                EXPECT_EQ(drawn, nullptr) << text;
                continue;
            }
            ASSERT_NE(drawn, nullptr) << text;
            EXPECT_EQ(drawn->x, m.fourX) << text;
            EXPECT_EQ(drawn->y, m.fourY) << text;
            // DELETE is set in 8 point at y 71; the two longer labels take 7 point and sit one
            // lower, at y 72.
            EXPECT_EQ(drawn->font.pointSize, m.fourY == 72 ? 7 : 8) << text;
        }
        EXPECT_EQ(h.text_at(153, 71), "FINISH");
        // The arrows are special characters, so the check asks for some text at their places and
        // does not fix which one.
        EXPECT_NE(h.text_at(12, 71), "") << "left arrow";
        EXPECT_NE(h.text_at(42, 71), "") << "right arrow";
        EXPECT_EQ(h.text_at(20, 86), m.exitAndBack ? "EXIT " : "");
        EXPECT_EQ(h.text_at(60, 86), m.exitAndBack ? "BACK " : "");
        EXPECT_EQ(h.text_at(155, 86), m.right);
    }
}

// The grid under the table: fourteen column lines (four of them down through the bottom
// row), four row lines, the line before field 4, the value's box and FINISH's box.
TEST_F(EditorFixture, GridLinesAndBoxes) {
    EditorState e;
    e.mode = kModeLetters;
    e.value = "ABC";
    h.surface.clear_records();
    draw_editor(h.lcd, e, "TITLE");
    struct Line {
        std::vector<std::pair<int, int>> points;
        int penWidth;
    };
    // Each expected line holds its points in drawing order and its pen width, as the surface
    // records them.
    std::vector<Line> expected;
    for (int j = 0; j <= 13; ++j) {
        // Column lines stand at x = 15 * j + 1. Those for j 0, 2, 4 and 13, at x 1, 31, 61 and
        // 196, run on to y 85 and so also frame the two arrow fields; the others end at y 70,
        // under the table.
        const bool longLine = j == 0 || j == 2 || j == 4 || j == 13;
        expected.push_back({{{15 * j + 1, 40}, {15 * j + 1, longLine ? 85 : 70}}, 1});
    }
    for (const int y : {40, 55, 70, 85})
        expected.push_back({{{1, y}, {196, y}}, 1});
    expected.push_back({{{100, 70}, {100, 85}}, 1});
    expected.push_back({{{94, 20}, {196, 20}, {196, 36}, {94, 36}, {94, 20}}, 1});
    expected.push_back({{{145, 71}, {195, 71}, {195, 84}, {145, 84}, {145, 71}}, 3});
    for (const Line& want : expected) {
        bool found = false;
        for (const DrawnLine& line : h.surface.lines()) {
            std::vector<std::pair<int, int>> points;
            for (const Point& p : line.points)
                points.emplace_back(p.x, p.y);
            // A match needs the same points in the same order and the same pen width. The order in
            // which the lines themselves are drawn does not matter.
            found = found || (points == want.points && line.penWidth == want.penWidth);
        }
        EXPECT_TRUE(found) << "line from " << want.points.front().first << ","
                           << want.points.front().second << " to " << want.points.back().first
                           << "," << want.points.back().second << " pen " << want.penWidth;
    }
}

class TextEditor : public EditorFixture {
  protected:
    // Request for an MMSI. In the template "9" takes a digit, and a character such as "X" marks a
    // fixed position; "-" in the value stands for a place not yet filled. The cursor counts from
    // 1.
    TextInputRequest mmsi_request(const std::string& value, const std::string& tmpl, int cursor) {
        TextInputRequest r;
        r.mode = kModeDigits;
        r.value = value;
        r.charTemplate = tmpl;
        r.cursor = cursor;
        r.prompt = "MMSI";
        r.screenTitle = "Individual ID";
        r.completionSuffix = "|A";
        return r;
    }
    // Request for a name of nine characters, where "C" takes any character. A shorter value is
    // filled with blanks up to the template's length when the editor opens.
    TextInputRequest name_request(int mode, const std::string& value, int cursor) {
        TextInputRequest r;
        r.mode = mode;
        r.value = value;
        r.charTemplate = std::string(9, 'C');
        r.cursor = cursor;
        r.prompt = "NAME";
        r.screenTitle = "Individual ID";
        r.completionSuffix = "|V";
        return r;
    }

    // Walks the digit row to the digit and presses ENT on it.
    void enter_digit_by_grid(char digit) {
        // In the digit family the focus is either in row 1 or in the bottom row, so one DOWN is
        // enough to be back in the table. The column found there depends on the field that was
        // left, hence the two loops after it, of which at most one runs. Digit 0 is in column 1,
        // so 7 is in column 8.
        if (focus().row != 1) keys(kDown);
        const int column = digit - '0' + 1;
        while (focus().column < column)
            keys(kRight);
        while (focus().column > column)
            keys(kLeft);
        keys(kEnt);
    }
    // Walks the text family's grid to a bottom field and presses ENT on it.
    void press_field(int field) {
        // From row 1 this takes two DOWN, through row 2. The walk along the bottom row then goes
        // one field at a time, which suits the letter tables, where all five fields are stops.
        while (focus().row != kBottomRow)
            keys(kDown);
        while (focus().column < field)
            keys(kRight);
        while (focus().column > field)
            keys(kLeft);
        keys(kEnt);
    }
};

TEST_F(TextEditor, NinthDigitOfMmsiMovesFocusToFinish) {
    open_text("M1|IIDA|ADD", mmsi_request("---------", "999999999", 1));
    ASSERT_EQ(h.path(), "M1|IIDA|ADD|INPUT");
    // Eight digits bring the cursor from 1 to 9. The last of them, 6, leaves the focus on column
    // 7, as entering a digit does not move the focus.
    for (const char digit : std::string("21123456")) {
        enter_digit_by_grid(digit);
    }
    EXPECT_EQ(editor().cursor, 9);
    EXPECT_EQ(focus(), (GridFocus{1, 7})) << "the focus stays on the digit until the last one";

    enter_digit_by_grid('7');
    EXPECT_EQ(editor().value, "211234567");
    // There is no tenth position, so the cursor stays on 9 and the focus moves to FINISH instead.
    // The ninth character is drawn at x 98 + 8 * 8 = 162 and must still be inverse.
    EXPECT_EQ(editor().cursor, 9);
    EXPECT_EQ(focus(), (GridFocus{kBottomRow, kFieldFinish}));
    EXPECT_TRUE(inverse("FINISH")) << h.dump();
    EXPECT_TRUE(h.surface.text_at(98 + 8 * 8, 20)->inverse) << "the cursor stays on 9";
    EXPECT_EQ(h.path(), "M1|IIDA|ADD|INPUT") << "FINISH is only focused, not pressed";
}

TEST_F(TextEditor, GroupMmsiKeepsItsFixedFirstPosition) {
    // The template's "X" protects the leading 0 of a group MMSI, so the editor is opened with the
    // cursor on position 2.
    open_text("M1|GIDA|ADD", mmsi_request("0--------", "X99999999", 2));
    enter_digit_by_grid('4');
    EXPECT_EQ(editor().value, "04-------");
    EXPECT_EQ(editor().cursor, 3);

    // Digit 4 was entered in column 5. Four LEFT lead to column 1, and DOWN from there reaches the
    // left arrow.
    keys(repeat(kLeft, 4) + kDown);  // the left arrow under the "0"
    ASSERT_EQ(focus(), (GridFocus{kBottomRow, kFieldLeftArrow}));
    // The cursor stands on 3, so the first ENT moves it to 2 and the other two must have no
    // effect.
    keys(kEnt + kEnt + kEnt);
    EXPECT_EQ(editor().cursor, 2) << "the left arrow stops before the fixed position";
    EXPECT_EQ(editor().value[0], '0');
}

TEST_F(TextEditor, TemplateDecidesWhatMayBeEntered) {
    TextInputRequest r = name_request(kModeLetters, "---", 1);
    // Three kinds of position in one template: "9" a digit, "C" any character, "-" fixed.
    r.charTemplate = "9C-";
    open_text("M1|IIDA|ADD|INPUT|A", r);
    // A refused character changes neither the value nor the cursor; moving on would leave a gap in
    // the value.
    keys(kEnt);  // "A" on a digit position
    EXPECT_EQ(editor().value, "---");
    EXPECT_EQ(editor().cursor, 1);

    keys(kSoft4);                                             // the digit table
    // Switching the table puts the focus back to row 1, column 1, which is "0", so five RIGHT
    // reach "5".
    keys(kRight + kRight + kRight + kRight + kRight + kEnt);  // "5"
    EXPECT_EQ(editor().value, "5--");
    EXPECT_EQ(editor().cursor, 2);

    // The tables follow each other in a ring, so from the digits two steps lead through the
    // symbols back to the letters, again with the focus on the first cell.
    keys(kSoft4 + kSoft4);  // letters again
    keys(kRight + kEnt);    // "B" on an any-character position
    EXPECT_EQ(editor().value, "5B-");
    EXPECT_EQ(editor().cursor, 3);

    // The focus is still on "B", so LEFT moves it to "A". The cursor already stands on the last
    // position, which takes nothing.
    keys(kLeft + kEnt);  // "A" on the fixed position
    EXPECT_EQ(editor().value, "5B-");
    EXPECT_EQ(editor().cursor, 3);

    // SPACE writes a blank where any character is allowed, nowhere else.
    press_field(kFieldSpace);
    EXPECT_EQ(editor().value, "5B-");
    // The left arrow moves the cursor back from the fixed position to the "C" position. SPACE
    // there overwrites the "B" with a blank and moves on like any other character.
    press_field(kFieldLeftArrow);
    ASSERT_EQ(editor().cursor, 2);
    press_field(kFieldSpace);
    EXPECT_EQ(editor().value, "5 -");
    EXPECT_EQ(editor().cursor, 3);
}

TEST_F(TextEditor, DeleteAtPositionOneAndFive) {
    open_text("M1|IIDA|EDIT|INPUT|A", name_request(kModeLetters, "ABCDEFGHI", 1));
    // DELETE works on the character before the cursor, so at position 1 there is nothing to remove
    // and both value and cursor stay.
    press_field(kFieldFour);
    EXPECT_EQ(editor().value, "ABCDEFGHI");
    EXPECT_EQ(editor().cursor, 1);

    open_text("M1|IIDA|EDIT|INPUT|A", name_request(kModeLetters, "ABCDEFGHI", 5));
    press_field(kFieldFour);
    // With the cursor on 5, the fourth character, "D", goes. The rest moves left, a blank fills
    // the end so that the length stays nine, and the cursor moves to 4.
    EXPECT_EQ(editor().value, "ABCEFGHI ");
    EXPECT_EQ(editor().cursor, 4);
}

TEST_F(TextEditor, SoftKey4SwitchesTheTable) {
    struct Case {
        int mode, next;
        const char* label;  // the label of the new table on KEY_SOFT4
        const char* cell;   // what row 1 column 1 shows then
    };
    // Each group of three modes is a ring of its own: letters, digits, symbols, letters. Switching
    // must not lead from one group to the other, as that would make EXIT and BACK appear or vanish
    // while editing.
    const Case cases[] = {
        {kModeLetters, kModeTextDigits, " !$? ", "0"},
        {kModeTextDigits, kModeSymbols, " ABC ", "!"},
        {kModeSymbols, kModeLetters, " 123 ", "A"},
        {kModeLettersLabel, kModeTextDigitsLabel, " !$? ", "0"},
        {kModeTextDigitsLabel, kModeSymbolsLabel, " ABC ", "!"},
        {kModeSymbolsLabel, kModeLettersLabel, " 123 ", "A"},
    };
    for (const Case& c : cases) {
        open_text("CHANNAME", name_request(c.mode, "SHIP", 1));
        // Moves the focus away from the first cell, so that its return to row 1, column 1 after
        // the switch can be seen.
        keys(kRight + kRight + kRight);
        keys(kSoft4);
        EXPECT_EQ(editor().mode, c.next) << c.mode;
        EXPECT_EQ(focus(), (GridFocus{1, 1})) << c.mode;
        EXPECT_EQ(h.text_at(155, 86), c.label) << c.mode;
        EXPECT_EQ(h.text_at(4, 40), c.cell) << c.mode;
        EXPECT_TRUE(h.surface.text_at(4, 40)->inverse) << c.mode;
        // In this table the modes without EXIT and BACK are those numbered from kModeLettersLabel
        // up, which the comparison relies on.
        EXPECT_EQ(h.has_text("EXIT"), c.next < kModeLettersLabel) << c.mode;
        EXPECT_EQ(editor().value, "SHIP     ") << "switching enters nothing";
    }
}

TEST_F(TextEditor, SpaceAndDeleteShowInTheLetterTables) {
    // SPACE and DELETE belong to the letter tables, so a user on digits or symbols has to switch
    // back to reach them. FINISH is there in each mode tried.
    const struct {
        int mode;
        bool shown;
    } cases[] = {{kModeLetters, true},
                 {kModeLettersLabel, true},
                 {kModeTextDigits, false},
                 {kModeSymbols, false},
                 {kModeDigits, false}};
    for (const auto& c : cases) {
        open_text("CHANNAME", name_request(c.mode, "SHIP", 1));
        EXPECT_EQ(h.text_at(63, 71) == "SPACE", c.shown) << c.mode;
        EXPECT_EQ(h.text_at(103, 71) == "DELETE", c.shown) << c.mode;
        EXPECT_EQ(h.text_at(153, 71), "FINISH") << c.mode;
    }
}

TEST_F(TextEditor, ArrowsFollowTheFamilyOfTheMode) {
    const struct {
        int mode;
        GridFocus afterDown;
    } cases[] = {{kModeDigits, {3, 5}},
                 {kModeTextDigits, {3, 5}},
                 {kModeTextDigitsLabel, {3, 5}},
                 {kModeLetters, {2, 5}},
                 {kModeSymbolsLabel, {2, 5}}};
    for (const auto& c : cases) {
        open_text("CHANNAME", name_request(c.mode, "SHIP", 1));
        // Four RIGHT reach column 5 in both families. DOWN then tells them apart: the digit family
        // has no second row and goes straight to FINISH, while letters and symbols go to row 2 in
        // the same column.
        keys(repeat(kRight, 4) + kDown);
        EXPECT_EQ(focus(), c.afterDown) << c.mode;
    }
}

TEST_F(TextEditor, ScreenShowsPromptValueCursorAndFocus) {
    open_text("CHANNAME", name_request(kModeLetters, "ABC", 2));
    EXPECT_EQ(h.text_at(0, 20), "NAME");
    for (int i = 1; i <= 9; ++i) {
        const DrawnText* drawn = h.surface.text_at(98 + 8 * (i - 1), 20);
        ASSERT_NE(drawn, nullptr) << i;
        // Unlike blank table cells, the blanks of the value are drawn, each as its own text 8
        // apart, because the cursor must be able to show on an empty place.
        EXPECT_EQ(drawn->text, std::string(1, "ABC      "[i - 1])) << i;
        EXPECT_EQ(drawn->inverse, i == 2) << i;
    }
    // Row 2, column 2 is character 13 + 1 = 14 counted from 0, which is "O". The cell is drawn
    // inverse, and the first cell must have lost its marking.
    keys(kDown + kRight);  // row 2 column 2: "O"
    const DrawnText* cell = h.surface.text_at(15 * 2 - 11, 15 * 2 + 25);
    ASSERT_NE(cell, nullptr) << h.dump();
    EXPECT_EQ(cell->text, "O");
    EXPECT_TRUE(cell->inverse);
    EXPECT_FALSE(h.surface.text_at(4, 40)->inverse);
    EXPECT_EQ(h.text_at(20, 86), "EXIT ");
    EXPECT_TRUE(h.has_text("Individual ID"));
}

TEST_F(TextEditor, FinishHandsTheValueOnWithTheSuffix) {
    TextInputRequest r = name_request(kModeLettersLabel, "SHIP", 1);
    // Ten positions here instead of nine, so the value handed on below has ten characters: "XHIP"
    // and six blanks.
    r.charTemplate = std::string(10, 'C');
    // The suffix is added to the path as it stands, without a separator, so "V" gives
    // "CHANNAME|INPUTV"; a request that wants a new path part brings its own "|".
    r.completionSuffix = "V";
    r.knobLevel = true;
    open_text("CHANNAME", r);
    EXPECT_EQ(h.state().knobMode, 2);
    // 12 RIGHT reach the end of row 1, the 13th row 2, and ten more its column 11: character 23
    // counted from 0, "X". It replaces the "S" at cursor 1.
    keys(repeat(kRight, 23) + kEnt);  // "X"
    // Ten LEFT come back to column 1 of row 2, and the eleventh goes from there directly to
    // FINISH.
    keys(repeat(kLeft, 10) + kLeft);  // from row 2 column 11 to FINISH
    ASSERT_EQ(focus(), (GridFocus{kBottomRow, kFieldFinish}));
    keys(kEnt);
    EXPECT_EQ(h.path(), "CHANNAME|INPUTV");
    EXPECT_EQ(editor_value(h.controller), "XHIP      ");

    // An untouched MMSI is handed on as it is: checking it is the opener's business.
    open_text("M1|IIDA|ADD", mmsi_request("---------", "999999999", 1));
    // LEFT from the first digit goes straight to FINISH, so nothing has been entered when ENT
    // hands the value on.
    keys(kLeft + kEnt);
    EXPECT_EQ(h.path(), "M1|IIDA|ADD|INPUT|A");
    EXPECT_EQ(editor_value(h.controller), "---------");
}

TEST_F(TextEditor, BackAndExitLeaveWithoutAValue) {
    const struct {
        const char* opener;
        char key;
        const char* after;
    } cases[] = {
        {"M1|IIDA|ADD", KEY_SOFT2, "M1|IID"},               // MMSI step back to the book list
        {"M1|GIDA|EDIT", KEY_CLEAR, "M1|GID"},              //
        {"M1|IIDA|ADD|INPUT|A", KEY_SOFT2, "M1|IIDA|ADD"},  // name step back to the MMSI step
        {"CHANNAME", KEY_SOFT2, ""},                        // channel name back to the main screen
        {"CHANNAME", KEY_CLEAR, ""},                        //
        {"M1|IIDA|ADD", KEY_SOFT1, ""},                     // EXIT
    };
    for (const auto& c : cases) {
        open_text(c.opener, name_request(kModeLetters, "ABCDEFGHI", 1));
        // A character is entered first, so the editor is left in the middle of an edit and the
        // suffix must still not appear on the path.
        keys(kEnt);  // "A" typed, then left
        h.press(c.key);
        EXPECT_EQ(h.path(), c.after) << c.opener << " key " << static_cast<int>(c.key);
    }
}

// A PC digit key enters its digit where the template takes one, as the grid's cell does.
TEST_F(TextEditor, PcDigitsAreEnteredAsOnTheGridAndShortValuesAreFilled) {
    // The value has two characters but the cursor asks for position 9. The value must be filled up
    // to the template's length first, or writing there would go past its end.
    TextInputRequest r = mmsi_request("12", "999999999", 9);
    open_text("M1|IIDA|EDIT", r);
    EXPECT_EQ(editor().value, "12       ");
    // The digit comes without any walk over the grid, yet it obeys the same rules, including the
    // jump of the focus to FINISH after the last position.
    h.controller.put_digit('5');
    EXPECT_EQ(editor().value, "12      5") << "the last position exists although the value "
                                              "was shorter";
    EXPECT_EQ(focus(), (GridFocus{kBottomRow, kFieldFinish}));
    EXPECT_EQ(h.path(), "M1|IIDA|EDIT|INPUT");

    r = name_request(kModeLetters, "---", 1);
    r.charTemplate = "9C-";
    open_text("M1|IIDA|ADD|INPUT|A", r);
    // The letter table is showing, and the digits are still taken without switching: 4 on the
    // digit position, 7 on the any-character position. The 3 meets the fixed position and is
    // dropped, with the cursor left on 3.
    for (const char digit : std::string("473"))
        h.controller.put_digit(digit);
    EXPECT_EQ(editor().value, "47-") << "the fixed position takes nothing";
    EXPECT_EQ(editor().cursor, 3);
}

}  // namespace
}  // namespace brelvan
