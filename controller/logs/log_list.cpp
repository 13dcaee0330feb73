#include "controller/logs/log_list.h"

#include <string>

#include "controller/controller.h"
#include "controller/logs/log_items.h"
#include "controller/menus/menu_keys.h"
#include "panel/core/writers.h"

namespace brelvan {
namespace {

constexpr char kEmptyLogItem[] = "No Message";
constexpr char kBandWithEntries[] = "EXIT|BACK||ENT|";
constexpr char kBandWithoutEntries[] = "EXIT|BACK|||";

// Copies the entry under the cursor out of its log for the detail screen. Where the list has
// no entry (the "No Message" row) nothing happens.
void open_entry(Controller& c, LogKind kind) {
    ControllerState& s = c.state();
    CallLog& log = call_log(c.station(), kind);
    const int index = log_entry_of_row(log, s.menuView.cursor);
    if (index < 0) return;
    CallLogEntry& entry = log[static_cast<std::size_t>(index)];
    c.station().incomingCall = entry.call;
    c.station().callTimeText = entry.time;
    if (kind != LogKind::Transmitted) entry.read = 1;
    s.logs.openedLog = kind;
    s.logs.openedEntry = index;
    std::string path = c.path().text();
    path.pop_back();  // the list's "A"
    c.path().set(path);
    c.path().push_mask(kLogDetailMask);
}

}  // namespace

void build_log_list(Controller& c, LogKind kind, std::string_view title, MenuStyle style) {
    MenuView& menu = c.state().menuView;
    menu.title = title;
    menu.items = log_items(call_log(c.station(), kind), kind);
    menu.cursor = 0;
    if (!menu.items.empty()) {
        menu.style = style;
        c.texts().bandText = kBandWithEntries;
    } else {
        menu.items = kEmptyLogItem;
        menu.style = MenuStyle::Standard;
        c.texts().bandText = kBandWithoutEntries;
    }
    menu.itemCount = menu_item_count(menu.items);
    // The list, which follows in this pass, draws the labels over its frame.
    c.state().passKey = KEY_CONSUMED;
    c.path().extend("A");
}

void log_list(Controller& c, LogKind kind, std::string_view backPath) {
    ControllerState& s = c.state();
    MenuView& menu = s.menuView;
    const std::string listPath = c.path().text();
    s.knobMode = 1;
    switch (s.passKey) {
        case KEY_SOFT1:
            c.path().clear();
            break;
        case KEY_SOFT2:
        case KEY_CLEAR:
            c.path().set(backPath);
            break;
        case KEY_DOWN:
            menu.bounded_step_down();
            break;
        case KEY_UP:
            menu.bounded_step_up();
            break;
        case KEY_ENT:
        case KEY_SOFT4:
            open_entry(c, kind);  // nothing to open in an empty log
            break;
        default:
            break;
    }
    s.passKey = KEY_CONSUMED;
    if (c.path() != listPath) return;
    // The empty list ("No Message", a standard menu) shows EXIT and BACK alone.
    draw_list(c);
}

}  // namespace brelvan
