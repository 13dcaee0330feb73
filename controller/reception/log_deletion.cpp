#include "controller/reception/log_deletion.h"

#include <array>
#include <string_view>

#include "controller/controller.h"
#include "controller/logs/log_items.h"
#include "panel/core/writers.h"

namespace brelvan {
namespace {

constexpr std::string_view kDeleteMask = "DODELETE";

struct RouteRow {
    std::string_view firstMask;
    std::string_view detailMask;
    DeletionRoute route;
};

constexpr std::array<RouteRow, 6> kRoutes{{
    {"M0A6A0", "RCVLOG-INFO2", {LogKind::Distress, false, "M0A6A0"}},
    {"RCVDLOG20", "RCVLOG-INFO2", {LogKind::Distress, false, "RCVDLOG20"}},
    {"M0A6A1", "RCVLOG-INFO2", {LogKind::Other, false, "M0A6A1"}},
    {"RCVDLOG21", "RCVLOG-INFO2", {LogKind::Other, false, "RCVDLOG21"}},
    {"M0A7", "RCVLOG-INFO2", {LogKind::Transmitted, false, "M0A7"}},
    {"RECEIVE_TEST", "RECEIVE-INFO2", {LogKind::Other, true, ""}},
}};

// The entry of the log that holds the call on display: for the test call the newest one, for
// a logged call the one opened from its list. Should the log have changed since, the entry
// holding the same call is taken, and none when the call is no longer there, so that a
// deletion never removes another call than the one shown.
int entry_shown(const Controller& c, const DeletionRoute& route) {
    const Station& station = c.station();
    const CallLog& log = call_log(station, route.log);
    const LogsState& opened = c.state().logs;
    const auto holds_call = [&](int i) {
        const CallLogEntry& entry = log[static_cast<std::size_t>(i)];
        return entry.is_used() && entry.call == station.incomingCall;
    };
    const int expected = route.newest ? 0 : opened.openedLog == route.log ? opened.openedEntry : -1;
    if (expected >= 0 && expected < kLogEntries && holds_call(expected)) return expected;
    for (int i = 0; i < kLogEntries; ++i) {
        if (holds_call(i)) return i;
    }
    return -1;
}

void draw_confirmation(Controller& c) {
    Lcd& lcd = c.lcd();
    menu_frame(lcd, c.texts().screenTitle, false);
    lcd.male_box(4, 17, kLcdHeight - 34, kLcdWidth - 8);
    two_soft_keys(lcd, "OK", "CANCEL");
    lcd.select_font(FontFace::Arial, 12, lcd.surface().font().bold);
    lcd.surface().text_out(32, 42, "ARE YOU SURE?");
    lcd.aktualisiere_display();
}

}  // namespace

std::optional<DeletionRoute> deletion_route(const std::string& path) {
    const std::size_t second = path.find(kMaskSeparator);
    if (second == std::string::npos) return std::nullopt;
    const std::size_t third = path.find(kMaskSeparator, second + 1);
    if (third == std::string::npos || std::string_view(path).substr(third + 1) != kDeleteMask)
        return std::nullopt;
    const std::string_view first = std::string_view(path).substr(0, second);
    const std::string_view detail = std::string_view(path).substr(second + 1, third - second - 1);
    for (const RouteRow& row : kRoutes) {
        if (row.firstMask == first && row.detailMask == detail) return row.route;
    }
    return std::nullopt;
}

void remove_log_entry(CallLog& log, int index, bool receivedLog) {
    if (index < 0 || index >= kLogEntries) return;
    for (int i = index; i + 1 < kLogEntries; ++i)
        log[static_cast<std::size_t>(i)] = log[static_cast<std::size_t>(i + 1)];
    // Unused, and in a received log marked read like every unused entry, so that no unread
    // envelope stays for a call that is gone.
    log.back() = empty_call_log(receivedLog).back();
}

void delete_confirmation(Controller& c) {
    if (c.last_masken_weg() != "AREYOUSURE") return;
    ControllerState& s = c.state();
    switch (s.passKey) {
        case KEY_SOFT1:
        case KEY_SOFT2:
            c.path().pop_mask();
            c.path().push_mask(kDeleteMask);
            break;
        case KEY_SOFT3:
        case KEY_SOFT4:
            c.path().pop_mask();
            break;
        default:
            draw_confirmation(c);
            return;
    }
    s.passKey = KEY_CONSUMED;
}

void delete_log_entry(Controller& c) {
    if (!c.path().path_ends_with("|DODELETE")) return;
    const std::optional<DeletionRoute> route = deletion_route(c.path().text());
    if (!route) {
        // Nothing is deleted from where no deletion is offered: back to the details.
        c.path().pop_mask();
        return;
    }
    CallLog& log = call_log(c.station(), route->log);
    remove_log_entry(log, entry_shown(c, *route), route->log != LogKind::Transmitted);
    c.state().logs.openedEntry = -1;
    c.path().set(route->pathAfter);
}

}  // namespace brelvan
