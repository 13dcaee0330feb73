// The controller's one menu object: every menu and every selectable list on the radio is a
// MenuView with a title, the text of all its items, a layout, a window of visible rows and a
// cursor. The item text separates items by '|'; an item may carry a value after '^', a
// submenu arrow ('>' at its end) and a check mark ('~' in front of its label).
#pragma once

#include <string>

namespace brelvan {

class Lcd;

enum class MenuStyle : int {
    Root = 0,         // the root menu: title bar, five rows, no soft keys
    Standard = 1,     // DSC CALLS, the settings menus, the ACK lists: EXIT / BACK / ENT
    LogFolders = 2,   // RCVD CALL LOG folders: an icon code before each label
    ReceivedLog = 3,  // received calls: icon code, time of day and text
    Choice = 4,       // choice lists of the settings
    Boxed = 5,        // DISTRESS RELAY list: subtitle and box, three rows
    SentLog = 6,      // transmitted calls: time of day and text
};

// Icons of the log lists, from the first character of the label.
enum class MenuIcon { None, Read, Unread };

// One item as a row shows it.
struct MenuRow {
    std::string label;  // without '~', icon code and arrow
    std::string value;  // right-aligned; empty when the item has no '^'
    bool submenu = false;
    bool checked = false;
    MenuIcon icon = MenuIcon::None;
    // ReceivedLog and SentLog: the label split into its first five characters (the time of
    // day) and the rest from the sixth on.
    std::string timeColumn;
    std::string textColumn;
};

// Number of items of an items text: one more than its separators, a trailing one adding none.
int menu_item_count(const std::string& items);
// Reads one item in the given layout.
MenuRow parse_menu_item(const std::string& item, MenuStyle style);

// Geometry of a layout.
struct MenuLayout {
    int rows;
    int textX;
    int barLeft;
    int barRight;
    bool softKeys;  // the frame draws EXIT / BACK / ENT
    int rowShift;   // rows below the first row of the list area (Boxed: one, for the subtitle)
};
MenuLayout menu_layout(MenuStyle style);

// Row top of drawn row j (1-based) in a layout.
int menu_row_y(MenuStyle style, int j);

struct MenuView {
    std::string title;
    std::string subtitle;  // drawn by Boxed only
    std::string items;
    MenuStyle style = MenuStyle::Root;
    int top = 0;     // item shown in the first row, 0-based
    int cursor = 0;  // selected item, 0-based
    int itemCount = 0;
    int visibleRows = 0;  // rows of the last rendering

    // Draws the whole menu into the display model, adjusting the window so that the cursor
    // is visible; the caller shows the display afterwards.
    void render_menu(Lcd& lcd);
    // Cursor moves that scroll the window with them.
    void menu_step_up();
    void menu_step_down();
    // Cursor moves within the items that leave the window to the next rendering.
    void bounded_step_up();
    void bounded_step_down();

  private:
    void adjust_window(int rows);
    void draw_row(Lcd& lcd, const MenuLayout& layout, int j, int index);
};

// The remembered window and cursor of a menu that is left and entered again.
struct MenuPosition {
    int top = 0;
    int cursor = 0;
};

// One pair per menu that remembers its place; they live as long as the controller window and
// are not saved.
struct MenuMemories {
    MenuPosition root;  // shared by the root menu with and without DSC
    MenuPosition dscCalls;
    MenuPosition dscSettings;
    MenuPosition radioSettings;
    MenuPosition configuration;  // a setting's screen returns to its item
};

// Copies a remembered pair into the view, whose items text is already set: a cursor beyond
// the last item is taken as the last item, and the window is moved to hold the cursor.
void recall_position(MenuView& menu, const MenuPosition& memory);
void remember_position(const MenuView& menu, MenuPosition& memory);

}  // namespace brelvan
