#include "controller/calls/category_step.h"

#include <algorithm>

#include "controller/calls/call_start.h"
#include "controller/controller.h"
#include "panel/core/writers.h"
#include "station/code_tables.h"

namespace brelvan {
namespace {

// Variant 0 (Safety, Urgency) has Safety in its first row; the others begin with Routine.
int category_of_row(int variant, int row) {
    return variant == 0 ? row + 1 : row;
}
int row_of_category(int variant, int category) {
    return variant == 0 ? category - 1 : category;
}
int rows_of(int variant) {
    return std::clamp(variant, 0, 2) + 2;
}

bool coast_station(const std::string& mmsi) {
    return mmsi.starts_with("00");
}

// UP and DOWN move the cursor within the list; the list shows the call's category and the
// category follows the cursor, and an all-ships call works on channel 16 unless it is routine.
void choose_and_draw(Controller& c, CallKind kind) {
    ScreenTexts& texts = c.texts();
    EtherRecord& call = c.station().outgoingCall;
    const int variant = texts.priorityVariant;
    const int rows = rows_of(variant);
    int row = std::clamp(row_of_category(variant, call.category), 1, rows);
    const char key = c.state().passKey;
    if (key == KEY_DOWN && row < rows) ++row;
    if (key == KEY_UP && row > 1) --row;
    texts.priorityCursor = row;
    priority_list(c.lcd(), texts);
    call.category = static_cast<std::uint8_t>(category_of_row(variant, row));
    if (kind == CallKind::AllShips) call.channel = call.category == CATEGORY_ROUTINE ? 1 : 16;
}

}  // namespace

void category_step(Controller& c) {
    if (!c.path().path_ends_with("PR")) return;
    const CallKind kind = call_kind(c.path().text());
    if (kind == CallKind::None) return;

    ControllerState& s = c.state();
    EtherRecord& call = c.station().outgoingCall;
    switch (s.passKey) {
        case KEY_SOFT1:
            c.path().clear();
            break;
        case KEY_SOFT2:
        case KEY_CLEAR: {
            const std::string& path = c.path().text();
            c.path().set(path.substr(0, path.size() - 2));
            // The all-ships call starts here: back means back to DSC CALLS.
            if (c.path() == "M0A4") c.path().set("M0");
            break;
        }
        case KEY_ENT:
        case KEY_SOFT4:
            if (coast_station(call.destination)) {
                call.channel = 0;
                c.path().extend("VBSC");
            } else {
                c.path().push_mask("CH");
            }
            break;
        default:
            choose_and_draw(c, kind);
            break;
    }
    s.passKey = KEY_CONSUMED;
}

}  // namespace brelvan
