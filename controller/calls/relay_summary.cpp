/*
 * Turns the outgoing relay call into text lines and shows them as a scrolling page. The prepare
 * step builds the lines and extends the path by "A"; the display step then only scrolls and draws
 * the stored lines, so a change to the call shows only once they are filled again.
 */
#include "controller/calls/relay_summary.h"

#include <array>
#include <string>

#include "controller/calls/summary.h"
#include "controller/controller.h"
#include "controller/distress/position_lines.h"
#include "panel/core/writers.h"
#include "station/code_tables.h"

namespace brelvan {

void fill_relay_summary(ScreenTexts& texts, const Station& station) {
    const EtherRecord& call = station.outgoingCall;
    const PositionRecord& p = call.position;
    const bool position = has_position(p);
    const std::array<std::string, 8> lines{
        "Distress ID",
        call.distressMmsi.empty() ? "  UNKNOWN" : "  " + call.distressMmsi,
        call.destination.empty() ? "To: All Ships" : "To: " + call.destination,
        distress_nature_name(call.nature),
        position ? distress_latitude_text(p) : "No Position Data",
        position ? distress_longitude_text(p) : "No Time Data",
        position ? distress_time_text(p) : "Telephony",
        position ? "Telephony" : "",
    };
    for (std::size_t i = 0; i < lines.size(); ++i)
        texts.summaryLines[i] = lines[i];
    texts.summaryLineCount = position ? 8 : 7;
    texts.firstSummaryLine = 1;
}

void relay_summary_prepare(Controller& c) {
    if (c.last_masken_weg() != "SHOWDRCALL") return;
    fill_relay_summary(c.texts(), c.station());
    c.path().extend("A");
    c.state().passKey = KEY_CONSUMED;
}

void relay_summary(Controller& c) {
    if (c.last_masken_weg() != "SHOWDRCALLA") return;
    ControllerState& s = c.state();
    ScreenTexts& texts = c.texts();
    // The title of the summary, of TRANSMITTING and of the waiting screen after it.
    texts.screenTitle = "DISTRESS-RELAY";
    switch (s.passKey) {
        case KEY_SOFT1:
            c.path().clear();
            break;
        case KEY_SOFT2:
        case KEY_CLEAR:
            c.path().pop_mask();  // the position step
            break;
        case KEY_SOFT4:
            c.path().extend("SEND");
            break;
        default:
            scroll_summary(texts, s.passKey);
            break;
    }
    s.passKey = KEY_CONSUMED;
    // SEND turns the last mask into "SHOWDRCALLASEND", and EXIT and BACK change it too; the page
    // is drawn only while the path still names it.
    if (c.last_masken_weg() != "SHOWDRCALLA") return;
    summary_page(c.lcd(), texts);
}

}  // namespace brelvan
