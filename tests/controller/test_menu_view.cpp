// The menu object: its item grammar, the seven layouts, the window adjustment of the renderer
// and the cursor steps. Drawn on a recording surface without pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/menus/menu_view.h"
#include "panel/core/lcd.h"
#include "panel/core/recording_surface.h"
#include "station/station.h"

namespace brelvan {
namespace {

// Joins the items with '|' between them and none at the end, so 3 gives "Item 0|Item 1|Item 2".
// The number in a text is the item's index, which lets a test read the window's top straight from
// the first row drawn.
std::string numbered_items(int count) {
    std::string items;
    for (int i = 0; i < count; ++i) {
        if (i > 0) items += '|';
        items += "Item " + std::to_string(i);
    }
    return items;
}

// Holds one menu and the surface it draws on. A test sets the menu's fields, renders, and then
// reads both the records of the drawing and the fields that rendering has adjusted, such as top,
// itemCount and visibleRows.
class MenuViewTest : public ::testing::Test {
  protected:
    // The records are cleared first, so the lookups see the latest rendering alone. Pointers got
    // from the surface before this call must not be used after it.
    void render() {
        surface.clear_records();
        menu.render_menu(lcd);
    }
    // Sets style, title, items and cursor, and leaves top and subtitle as they were. A test that
    // needs a fresh window assigns a new MenuView first; one that needs a subtitle can set it
    // before this call.
    void show(MenuStyle style, const std::string& items, int cursor = 0) {
        menu.style = style;
        menu.title = "TITLE";
        menu.items = items;
        menu.cursor = cursor;
        render();
    }
    // The item texts drawn inverse, the title bar and the soft keys left out.
    std::vector<std::string> inverse_rows() const {
        std::vector<std::string> rows;
        for (const DrawnText& t : surface.texts()) {
            // Rows lie 16 apart from y 17, so even the fifth row of the root layout, at 17 + 4 *
            // 16 = 81, is inside the limits. There is one entry per inverse text, not per row: an
            // item with a value or an arrow would add more than one.
            if (t.inverse && t.y > 16 && t.y < 86) rows.push_back(t.text);
        }
        return rows;
    }
    // Finds the cursor bar as the first black fill that starts below the title bar, or null when
    // no row is marked. The result points into the surface's records.
    const DrawnFill* black_bar() const {
        for (const DrawnFill& f : surface.fills()) {
            if (f.colour == kBlack && f.rect.y1 > 16) return &f;
        }
        return nullptr;
    }
    // Matches a whole polyline: the same number of points with the same coordinates in the same
    // order. A closed shape must therefore be given with its first point repeated at the end.
    bool has_line(const std::vector<Point>& points) const {
        for (const DrawnLine& l : surface.lines()) {
            if (l.points.size() != points.size()) continue;
            bool same = true;
            for (std::size_t i = 0; i < points.size(); ++i)
                same = same && l.points[i].x == points[i].x && l.points[i].y == points[i].y;
            if (same) return true;
        }
        return false;
    }

    // The order of these members matters: lcd is built from surface and station, so both must be
    // declared before it.
    Station station;
    RecordingSurface surface;
    Lcd lcd{surface, station};
    MenuView menu;
};

TEST(MenuItemGrammar, ItemsAreReadInOrderCaretArrowCheckIconTime) {
    struct Case {
        const char* item;
        MenuStyle style;
        const char* label;
        const char* value;
        bool submenu, checked;
        MenuIcon icon;
    };
    // Traced for "Individual ACK:^Manual>": the '>' at the end is taken off and sets submenu, then
    // the caret splits the rest into "Individual ACK:" and "Manual". A leading '~' is taken off
    // and sets checked. In the styles with icon codes the first character is removed whatever it
    // is, so 'X' vanishes without giving an icon.
    const Case cases[] = {
        {"Individual ACK:^Manual>", MenuStyle::Standard, "Individual ACK:", "Manual", true, false,
         MenuIcon::None},
        {"Test ACK:^Manual", MenuStyle::Standard, "Test ACK:", "Manual", false, false,
         MenuIcon::None},
        {"DSC-Calls>", MenuStyle::Root, "DSC-Calls", "", true, false, MenuIcon::None},
        {"~ON", MenuStyle::Choice, "ON", "", false, true, MenuIcon::None},
        {"~Auto>", MenuStyle::Choice, "Auto", "", true, true, MenuIcon::None},
        // Only the first caret splits; a label before it keeps its '>'.
        {"A^B^C", MenuStyle::Standard, "A", "B^C", false, false, MenuIcon::None},
        {"Menu>^Value", MenuStyle::Standard, "Menu>", "Value", false, false, MenuIcon::None},
        {"^", MenuStyle::Standard, "", "", false, false, MenuIcon::None},
        {"", MenuStyle::Standard, "", "", false, false, MenuIcon::None},
        // Icon codes only in the log folders and the received log.
        {"RDistress>", MenuStyle::LogFolders, "Distress", "", true, false, MenuIcon::Read},
        {"UOthers>", MenuStyle::LogFolders, "Others", "", true, false, MenuIcon::Unread},
        {"XOthers", MenuStyle::LogFolders, "Others", "", false, false, MenuIcon::None},
        {"UOthers", MenuStyle::Standard, "UOthers", "", false, false, MenuIcon::None},
        {"R", MenuStyle::ReceivedLog, "", "", false, false, MenuIcon::Read},
    };
    for (const Case& c : cases) {
        const MenuRow row = parse_menu_item(c.item, c.style);
        EXPECT_EQ(row.label, c.label) << c.item;
        EXPECT_EQ(row.value, c.value) << c.item;
        EXPECT_EQ(row.submenu, c.submenu) << c.item;
        EXPECT_EQ(row.checked, c.checked) << c.item;
        EXPECT_EQ(row.icon, c.icon) << c.item;
    }
}

TEST(MenuItemGrammar, LogListsSplitTheTimeOfDayFromTheText) {
    struct Case {
        const char* item;
        MenuStyle style;
        const char* time;
        const char* text;
        MenuIcon icon;
    };
    // The time column is simply the first five characters that remain after the icon code, with no
    // test that they look like a time: "No Message" splits into "No Me" and "ssage". A shorter
    // text such as "12:3" goes into the time column whole. The sent log has no icon code, so its
    // split starts at the first character.
    const Case cases[] = {
        {"U12:34 Distress", MenuStyle::ReceivedLog, "12:34", " Distress", MenuIcon::Unread},
        {"R08:05Routine", MenuStyle::ReceivedLog, "08:05", "Routine", MenuIcon::Read},
        {"09:15 Individual", MenuStyle::SentLog, "09:15", " Individual", MenuIcon::None},
        {"No Message", MenuStyle::SentLog, "No Me", "ssage", MenuIcon::None},
        {"12:3", MenuStyle::SentLog, "12:3", "", MenuIcon::None},
    };
    for (const Case& c : cases) {
        const MenuRow row = parse_menu_item(c.item, c.style);
        EXPECT_EQ(row.timeColumn, c.time) << c.item;
        EXPECT_EQ(row.textColumn, c.text) << c.item;
        EXPECT_EQ(row.icon, c.icon) << c.item;
    }
}

TEST(MenuItemGrammar, TrailingSeparatorAddsNoItem) {
    struct Case {
        const char* items;
        int count;
    };
    // One separator at the very end is dropped, and further ones still count: "a|b||" is "a", "b"
    // and an empty item. An empty item in the middle counts too, and a lone "|" is one empty item.
    for (const Case c : {Case{"a|b|c", 3}, Case{"a|b|", 2}, Case{"a", 1}, Case{"a||b", 3},
                         Case{"a|b||", 3}, Case{"|", 1}}) {
        EXPECT_EQ(menu_item_count(c.items), c.count) << c.items;
    }
}

TEST_F(MenuViewTest, EachStyleDrawsItsRowsTextAndCursorBar) {
    struct Case {
        MenuStyle style;
        int rows, textX, barLeft, barRight, firstY;
        bool softKeys;
    };
    // The columns are the number of visible rows, the x of the item text, the left and right edge
    // of the cursor bar, the y of the first row and whether the soft keys are drawn. Six items are
    // more than the largest window of five rows, so each layout has to cut its list.
    const Case cases[] = {
        {MenuStyle::Root, 5, 70, 70, 201, 17, false},
        {MenuStyle::Standard, 4, 5, 5, 201, 17, true},
        {MenuStyle::LogFolders, 4, 20, 3, 201, 17, true},
        {MenuStyle::ReceivedLog, 4, 20, 3, 201, 17, false},
        {MenuStyle::Choice, 4, 20, 3, 201, 17, false},
        {MenuStyle::Boxed, 3, 16, 16, 189, 33, false},
        {MenuStyle::SentLog, 4, 20, 3, 201, 17, false},
    };
    for (const Case& c : cases) {
        const int style = static_cast<int>(c.style);
        // A new menu for each style, so that no window position or row count from the layout
        // before can leak into this one.
        menu = MenuView{};
        // Icon code and time of day are part of the label in some styles; "XABCDE" reads as
        // "ABCDE" in the log folders and "XABCD" in the sent log.
        show(c.style, "XABCDE1|XABCDE2|XABCDE3|XABCDE4|XABCDE5|XABCDE6");
        EXPECT_EQ(menu.visibleRows, c.rows) << style;
        EXPECT_EQ(menu.itemCount, 6) << style;
        const DrawnText* first = surface.text_at(c.textX, c.firstY);
        ASSERT_NE(first, nullptr) << style << "\n" << surface.dump();
        EXPECT_TRUE(first->inverse) << style;
        EXPECT_EQ(first->font.face, FontFace::Arial) << style;
        EXPECT_EQ(first->font.pointSize, 8) << style;
        // The last visible row must be drawn and the place of the row after it must be empty. For
        // the root layout that is text at 17 + 16 * 4 = 81 and nothing at 97; for the boxed one,
        // text at 33 + 16 * 2 = 65 and nothing at 81.
        EXPECT_NE(surface.text_at(c.textX, c.firstY + 16 * (c.rows - 1)), nullptr) << style;
        EXPECT_EQ(surface.text_at(c.textX, c.firstY + 16 * c.rows), nullptr) << style;
        const DrawnFill* bar = black_bar();
        ASSERT_NE(bar, nullptr) << style;
        // The bar spans 15 of the 16 units of a row, so with a first row at 17 it ends at 32, just
        // before the next row's 33.
        EXPECT_EQ(bar->rect, (Rect{c.barLeft, c.firstY, c.barRight, c.firstY + 15})) << style;
        // Checks each text in the item area, not just the labels: a second column on the cursor
        // row must be inverse as well, and texts on the other rows must not be.
        for (const DrawnText& t : surface.texts()) {
            if (t.y > 16 && t.y < 86) {
                EXPECT_EQ(t.inverse, t.y == c.firstY) << style << t.text;
            }
        }
        EXPECT_EQ(surface.has_text("EXIT"), c.softKeys) << style;
        EXPECT_EQ(surface.has_text("ENT"), c.softKeys) << style;
    }
}

TEST_F(MenuViewTest, ValueEndsAt175ArrowAt180AndCheckMarkAt5) {
    // The first item has a value and an arrow, the second a check mark. The cursor is on the
    // second, so the mark can be checked for inverse colours.
    show(MenuStyle::Standard, "Individual ACK:^Manual>|~ON", 1);
    const DrawnText* label = surface.text_at(5, 17);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Individual ACK:");
    // Looked up by its text because the value is aligned on the right: its x depends on the text's
    // width, and the fixed edge is x + width = 175.
    const DrawnText* value = surface.find_text("Manual");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->y, 17);
    EXPECT_EQ(value->x + value->width, 175);
    // The arrow is drawn one unit below the row's text, at 18 for the row at 17. That is why the
    // check for an arrow on the second row looks at 34 and not at 33.
    const DrawnText* arrow = surface.text_at(180, 18);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->text, "u");
    EXPECT_EQ(arrow->font.face, FontFace::Wingdings3);
    EXPECT_EQ(arrow->font.pointSize, 7);

    // The check mark on the cursor row is drawn in the row's inverse colours.
    const DrawnText* check = surface.text_at(5, 33);
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->text, "\xFC");
    EXPECT_EQ(check->font.face, FontFace::Wingdings);
    EXPECT_EQ(check->font.pointSize, 10);
    EXPECT_TRUE(check->inverse);
    EXPECT_EQ(surface.text_at(180, 34), nullptr);  // "~ON" has no arrow
    // In this layout the label would start under the mark: it moves to the mark's right.
    const DrawnText* checkedLabel = surface.find_text("ON");
    ASSERT_NE(checkedLabel, nullptr);
    EXPECT_GT(checkedLabel->x, check->x + check->width);
    // The same mark in a layout whose text starts at 20 instead of 5: here the label keeps its
    // column and is not moved.
    show(MenuStyle::Choice, "~ON|OFF");
    ASSERT_NE(surface.find_text("ON"), nullptr);
    EXPECT_EQ(surface.find_text("ON")->x, 20) << "a choice list has room for the mark";
    show(MenuStyle::Standard, "Individual ACK:^Manual>|~ON", 1);

    // Changing the station's table is enough for the next rendering to use the other font. Place
    // and size of the arrow stay the same, so the layout does not depend on the table.
    station.glyphTable = own_font_glyph_table();
    render();
    const DrawnText* ownArrow = surface.text_at(180, 18);
    ASSERT_NE(ownArrow, nullptr);
    EXPECT_EQ(ownArrow->font.face, FontFace::BrelvanSim);
    EXPECT_EQ(ownArrow->font.pointSize, 7);
}

TEST_F(MenuViewTest, ReceivedLogDrawsEnvelopesAndTwoColumns) {
    show(MenuStyle::ReceivedLog, "U12:34 Distress|R08:05 Routine|X09:00 Other");
    EXPECT_EQ(surface.text_at(20, 17)->text, "12:34");
    EXPECT_EQ(surface.text_at(55, 17)->text, " Distress");
    EXPECT_EQ(surface.text_at(55, 49)->text, " Other");
    // Closed flap on row 1 (unread), open flap on row 2 (read), none on row 3.
    EXPECT_TRUE(has_line({{5, 20}, {10, 25}, {15, 20}}));
    EXPECT_TRUE(has_line({{5, 38}, {9, 35}, {11, 35}, {15, 38}}));
    // Row 3 starts at y 49. The flaps of both icons begin at x 5, so a line that begins there at y
    // 48 or lower on the screen could belong to no row but the third.
    for (const DrawnLine& l : surface.lines())
        EXPECT_FALSE(l.points.front().y >= 48 && l.points.front().x == 5) << "row 3 has an icon";
}

TEST_F(MenuViewTest, BoxedDrawsSubtitleAndBoxAndShiftsRowsDown) {
    // Set before the menu is shown, because show() renders at once and does not touch the
    // subtitle.
    menu.subtitle = "SUBTITLE";
    show(MenuStyle::Boxed, numbered_items(5));
    ASSERT_NE(surface.text_at(5, 18), nullptr);
    EXPECT_EQ(surface.text_at(5, 18)->text, "SUBTITLE");
    EXPECT_TRUE(has_line({{4, 32}, {197, 32}, {197, 79}, {4, 79}, {4, 32}}));
    EXPECT_EQ(surface.text_at(16, 33)->text, "Item 0");
    EXPECT_EQ(surface.text_at(16, 65)->text, "Item 2");
    EXPECT_EQ(menu.visibleRows, 3);
}

TEST_F(MenuViewTest, RenderingClearsTheBigChannelAndEndsInNormalColours) {
    // Set by hand beforehand, so that the false found afterwards must come from the rendering. The
    // cursor is on the last item, which makes the last row an inverse one; brush and font must
    // still be back to normal at the end.
    lcd.buffer().bigChannel = true;
    show(MenuStyle::Standard, "A|B", 1);
    EXPECT_FALSE(lcd.buffer().bigChannel);
    EXPECT_EQ(surface.brush_colour(), lcd.background());
    EXPECT_EQ(surface.font().colour, kBlack);
}

TEST_F(MenuViewTest, CursorOutsideTheItemsDrawsNoInvertedRow) {
    // One before the first item, one past the last (three items end at index 2) and one far
    // outside. The window must stay at the top and still show the items.
    for (const int cursor : {-1, 3, 40}) {
        menu = MenuView{};
        show(MenuStyle::Standard, "A|B|C", cursor);
        EXPECT_TRUE(inverse_rows().empty()) << cursor;
        EXPECT_EQ(black_bar(), nullptr) << cursor;
        EXPECT_EQ(surface.text_at(5, 17)->text, "A") << cursor;
    }
}

TEST_F(MenuViewTest, TenItemsScrollWithTheMenuSteps) {
    show(MenuStyle::Standard, numbered_items(10));
    for (int i = 0; i < 9; ++i) {
        menu.menu_step_down();
        render();
    }
    // Four rows are visible, so with the cursor on item 9 the window starts at 9 - 3 = 6.
    EXPECT_EQ(menu.cursor, 9);
    EXPECT_EQ(menu.top, 6);
    menu.menu_step_down();  // at the last item
    render();
    EXPECT_EQ(menu.cursor, 9);
    EXPECT_EQ(menu.top, 6);
    EXPECT_EQ(surface.text_at(5, 17)->text, "Item 6");
    EXPECT_EQ(inverse_rows(), std::vector<std::string>{"Item 9"});

    // Up moves within the window first, then scrolls it.
    for (int i = 0; i < 3; ++i)
        menu.menu_step_up();
    // Three steps take the cursor from 9 to 6, the first visible row, and top does not move. There
    // was no rendering in between: these steps move top themselves, unlike the bounded ones.
    EXPECT_EQ(menu.top, 6);
    EXPECT_EQ(menu.cursor, 6);
    menu.menu_step_up();
    EXPECT_EQ(menu.top, 5);
    EXPECT_EQ(menu.cursor, 5);
    // Five steps reach the first item; the other five must change nothing.
    for (int i = 0; i < 10; ++i)
        menu.menu_step_up();
    EXPECT_EQ(menu.top, 0);
    EXPECT_EQ(menu.cursor, 0);
}

TEST_F(MenuViewTest, BoundedStepsStayInTheItemsAndTheWindowFollowsOnRendering) {
    show(MenuStyle::Standard, numbered_items(10));
    // The bounded steps change the cursor alone. After five of them it is at 5, below the visible
    // rows 0 to 3, until rendering moves top to 5 - 3 = 2.
    for (int i = 0; i < 5; ++i)
        menu.bounded_step_down();
    EXPECT_EQ(menu.top, 0);  // left to the rendering
    render();
    EXPECT_EQ(menu.top, 2);
    EXPECT_EQ(inverse_rows(), std::vector<std::string>{"Item 5"});

    // Many more steps than there are items, to show that the cursor stops at the last one, index
    // 9.
    for (int i = 0; i < 20; ++i)
        menu.bounded_step_down();
    EXPECT_EQ(menu.cursor, 9);
    render();
    EXPECT_EQ(menu.top, 6);

    // Stepping back up, the window follows the cursor one row at a time and the cursor row
    // is always on the screen.
    for (int expected = 8; expected >= 0; --expected) {
        menu.bounded_step_up();
        render();
        EXPECT_EQ(menu.cursor, expected);
        // From 8 down to 6 the cursor is still inside the window that starts at 6, so top stays.
        // From 5 on, the cursor is on the first row and top goes down with it.
        EXPECT_EQ(menu.top, std::min(expected, 6));
        EXPECT_EQ(inverse_rows(), std::vector<std::string>{"Item " + std::to_string(expected)});
    }
    menu.bounded_step_up();
    EXPECT_EQ(menu.cursor, 0);
}

TEST_F(MenuViewTest, ListThatBecameShorterShowsItsLastRows) {
    show(MenuStyle::Standard, numbered_items(10));
    menu.top = 6;
    menu.cursor = 7;
    render();
    // The items are replaced directly, not through show(), so that cursor and top keep their
    // values from the longer list.
    menu.items = numbered_items(8);
    render();
    // A window at 6 would show two of the eight items and leave two rows empty. It moves back to 8
    // - 4 = 4, and the cursor stays on item 7, now the fourth row at y 65.
    EXPECT_EQ(menu.top, 4);
    EXPECT_EQ(surface.text_at(5, 17)->text, "Item 4");
    EXPECT_EQ(surface.text_at(5, 65)->text, "Item 7");
    EXPECT_EQ(inverse_rows(), std::vector<std::string>{"Item 7"});
}

TEST(MenuMemory, RecallTakesACursorBeyondTheItemsAsTheLastItem) {
    struct Case {
        int items, top, cursor;
        int wantTop, wantCursor;
    };
    // Traced for {8, 6, 9}: the cursor is cut to the last index, 7, and the window to 8 - 4 = 4,
    // which still shows it. For {10, 0, 7} the cursor is below rows 0 to 3, so top becomes 7 - 3 =
    // 4.
    const Case cases[] = {
        {5, 0, 3, 0, 3},   // as remembered
        {3, 0, 4, 0, 2},   // cursor beyond the last item
        {8, 6, 9, 4, 7},   // a shorter list: the window keeps the cursor
        {10, 6, 2, 2, 2},  // window after the cursor
        {10, 0, 7, 4, 7},  // cursor below the window
    };
    for (const Case& c : cases) {
        MenuView menu;
        // Style and items must be set before the recall, which needs the number of visible rows
        // and of items to fit the remembered place. It sets itemCount itself, without any
        // rendering.
        menu.style = MenuStyle::Standard;
        menu.items = numbered_items(c.items);
        recall_position(menu, MenuPosition{c.top, c.cursor});
        EXPECT_EQ(menu.top, c.wantTop) << c.items << " " << c.top << " " << c.cursor;
        EXPECT_EQ(menu.cursor, c.wantCursor) << c.items << " " << c.top << " " << c.cursor;
        EXPECT_EQ(menu.itemCount, c.items);
    }
}

}  // namespace
}  // namespace brelvan
