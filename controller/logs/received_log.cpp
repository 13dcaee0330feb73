/*
 * Runs the folder screen of the received calls and leads on to the list of the chosen folder. The
 * mask path is the state: each function acts only on its own exact paths and moves on by extending
 * them, for example M0A6, M0A6A, M0A6A1, M0A6A1A. A second route starts at RCVDLOG and runs
 * through the same functions. The prepare steps fill the shared menu view before the screen that
 * reads it, and consume the key so that it does not act again there.
 */
#include "controller/logs/received_log.h"

#include <string>

#include "controller/controller.h"
#include "controller/logs/log_items.h"
#include "controller/logs/log_list.h"

namespace brelvan {
namespace {

constexpr char kTitle[] = "RCVD CALL LOG";
constexpr char kMenuRoute[] = "M0A6";  // DSC CALLS, Received Call Log
constexpr char kLogKeyRoute[] = "RCVDLOG";
constexpr int kLastFolder = 1;  // 0 Distress, 1 Others

bool is_one_of(const MaskPath& path, const char* a, const char* b) {
    return path == a || path == b;
}

}  // namespace

void received_log_prepare(Controller& c) {
    if (!is_one_of(c.path(), kMenuRoute, kLogKeyRoute)) return;
    MenuView& menu = c.state().menuView;
    menu.style = MenuStyle::LogFolders;
    menu.title = kTitle;
    // The folder icons are worked out only here, so the folder screen shows new read states after
    // its path has gone back through this step.
    menu.items = log_folder_items(c.station());
    menu.itemCount = menu_item_count(menu.items);
    menu.top = 0;
    menu.cursor = 0;
    c.state().passKey = KEY_CONSUMED;
    c.path().extend(c.path() == kMenuRoute ? "A" : "2");
}

void received_log_folders(Controller& c) {
    if (!is_one_of(c.path(), "M0A6A", "RCVDLOG2")) return;
    ControllerState& s = c.state();
    MenuView& menu = s.menuView;
    const bool menuRoute = c.path() == "M0A6A";
    s.knobMode = 1;
    switch (s.passKey) {
        case KEY_UP:
            if (menu.cursor > 0) --menu.cursor;
            break;
        case KEY_DOWN:
            if (menu.cursor < kLastFolder) ++menu.cursor;
            break;
        case KEY_SOFT1:
            c.path().clear();
            break;
        case KEY_SOFT2:
        case KEY_CLEAR:
            if (menuRoute) {
                c.path().set("M0");
            } else {
                c.path().clear();
            }
            break;
        case KEY_ENT:
        case KEY_SOFT4: {
            // The folder number becomes the next path character, which picks the prepare function:
            // cursor 1 turns RCVDLOG2 into RCVDLOG21, the path other_log_prepare waits for.
            const int folder = menu.cursor > 0 ? kLastFolder : 0;
            c.path().extend(std::string(1, static_cast<char>('0' + folder)));
            break;
        }
        default:
            break;
    }
    s.passKey = KEY_CONSUMED;
    // A key above may have left this screen; drawing now would put the folders over whatever the
    // new path shows.
    if (!is_one_of(c.path(), "M0A6A", "RCVDLOG2")) return;
    menu.render_menu(c.lcd());
    c.lcd().aktualisiere_display();
}

void distress_log_prepare(Controller& c) {
    if (!is_one_of(c.path(), "M0A6A0", "RCVDLOG20")) return;
    build_log_list(c, LogKind::Distress, kTitle, MenuStyle::ReceivedLog);
}

void other_log_prepare(Controller& c) {
    if (!is_one_of(c.path(), "M0A6A1", "RCVDLOG21")) return;
    build_log_list(c, LogKind::Other, kTitle, MenuStyle::ReceivedLog);
}

void received_log_list(Controller& c) {
    if (is_one_of(c.path(), "M0A6A0A", "RCVDLOG20A")) {
        // Both routes return to the folders of the menu route.
        log_list(c, LogKind::Distress, kMenuRoute);
    } else if (is_one_of(c.path(), "M0A6A1A", "RCVDLOG21A")) {
        // BACK goes to the start of the route, not to the folder screen itself, so that
        // received_log_prepare reloads the menu view, which still holds the list's items.
        log_list(c, LogKind::Other, c.path().starts_with(kMenuRoute) ? kMenuRoute : kLogKeyRoute);
    }
}

}  // namespace brelvan
