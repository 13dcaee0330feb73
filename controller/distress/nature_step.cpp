/*
 * Lets the trainee pick the nature of distress from a scrolling list, for an own alert or a relay.
 * Opening the list sets the cursor and window in ScreenTexts; later passes move them, or put the
 * nature under the cursor into the outgoing call and go on. The list must be opened first, as
 * nature_step relies on a cursor in range.
 */
#include "controller/distress/nature_step.h"

#include <algorithm>

#include "controller/controller.h"
#include "panel/core/writers.h"

namespace brelvan {
namespace {

constexpr const char* kMenuList = "M0A5A";
constexpr const char* kRelayList = "DRREASONA";
constexpr int kRows = 4;

void step_down(ScreenTexts& texts) {
    if (texts.natureCursor < kChoosableNatures) ++texts.natureCursor;
    // natureTop counts the natures above the window, so natureTop + 1 to natureTop + 4 show.
    // Moving to 5 with top 0 makes top 1, showing 2 to 5.
    if (texts.natureCursor - texts.natureTop > kRows) ++texts.natureTop;
}

void step_up(ScreenTexts& texts) {
    if (texts.natureCursor > 1) --texts.natureCursor;
    if (texts.natureTop >= texts.natureCursor) texts.natureTop = texts.natureCursor - 1;
}

// ENT: the nature goes into the call, then the alert's position step (its summary with GPS)
// or the relay's position step.
void choose_nature(Controller& c, bool relay) {
    Station& station = c.station();
    station.outgoingCall.nature = static_cast<std::uint8_t>(c.texts().natureCursor);
    if (relay) {
        c.path().push_mask("DRPOSITION");
        c.texts().selectionTitle = "DISTRESS RELAY";
    } else {
        // With GPS the own position copied in by designated_alert_start stands, so the position
        // step is skipped.
        c.path().push_mask(station.settings.gpsPresent ? "WAITFORDISTRESS" : "SHOWPOSITION");
    }
}

}  // namespace

void open_nature_list(Controller& c) {
    open_nature_list(c, c.state().distressNature);
}

void open_nature_list(Controller& c, int nature) {
    if (nature < 1 || nature > kChoosableNatures)
        nature = std::clamp(c.state().distressNature, 1, kChoosableNatures);
    ScreenTexts& texts = c.texts();
    texts.natureCursor = nature;
    // A nature beyond the fourth opens on the bottom row: 6 gives top 2, showing 3 to 6.
    texts.natureTop = nature > kRows ? nature - kRows : 0;
}

void designated_alert_start(Controller& c) {
    if (c.path() != "M0A5") return;
    Station& station = c.station();
    open_nature_list(c);
    c.texts().selectionTitle = "DISTRESS CALL";
    station.outgoingCall.position = station.ownPosition;
    station.outgoingCall.sender = station.ownMmsi;
    // The path becomes kMenuList, which nature_step handles; consuming the key keeps it from also
    // acting on the list.
    c.path().extend("A");
    c.state().passKey = KEY_CONSUMED;
}

void nature_step(Controller& c) {
    const bool relay = c.path() != kMenuList;
    if (relay && c.last_masken_weg() != kRelayList) return;
    ControllerState& s = c.state();
    ScreenTexts& texts = c.texts();
    switch (s.passKey) {
        case KEY_SOFT1:
            c.path().clear();
            break;
        case KEY_SOFT2:
        case KEY_CLEAR:
            if (relay) {
                c.path().pop_mask();
            } else {
                c.path().set("M0");  // DSC CALLS
            }
            break;
        case KEY_ENT:
        case KEY_SOFT4:
            choose_nature(c, relay);
            break;
        default:
            if (s.passKey == KEY_DOWN) step_down(texts);
            if (s.passKey == KEY_UP) step_up(texts);
            // Drawn on passes without a key too, since a consumed key also lands here.
            nature_list(c.lcd(), texts);
            break;
    }
    s.passKey = KEY_CONSUMED;
}

}  // namespace brelvan
