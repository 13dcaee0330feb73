/*
 * Shows the outcome of an own call from two records: incomingCall holds the acknowledgement and
 * outgoingCall the call it answers. Each screen first looks for a leaving key and draws only when
 * there was none.
 */
#include "controller/reception/acknowledgement_result.h"

#include "controller/calls/waiting_screens.h"
#include "controller/controller.h"
#include "controller/reception/reception_texts.h"
#include "panel/core/writers.h"
#include "station/code_tables.h"

namespace brelvan {
namespace {

// EXIT or CLEAR leave for the channel screen; true when the key did.
bool leave_on_exit(Controller& c) {
    // Consuming the key with the path change keeps the same press from acting on the next screen.
    ControllerState& s = c.state();
    if (s.passKey != KEY_SOFT1 && s.passKey != KEY_CLEAR) return false;
    c.path().clear();
    s.passKey = KEY_CONSUMED;
    return true;
}

void draw_able(Controller& c) {
    Lcd& lcd = c.lcd();
    LcdSurface& surface = lcd.surface();
    const Station& station = c.station();
    const EtherRecord& received = station.incomingCall;
    const EtherRecord& own = station.outgoingCall;
    lcd.clear_monitor();
    title_bar(lcd, received.callType == CALL_DISTRESS_RELAY ? "RCVD DISTRESS ACK"
                                                            : "RCVD INDIVIDUAL ACK");
    lcd.male_box(0, 0, kLcdHeight - 1, kLcdWidth - 1);
    // The channel comes from the acknowledgement, as it may differ from the one in the own call.
    power_and_channel(lcd, received.channel);
    select_arial(lcd, 10);
    // The type of the own call decides the addressee line; types not named here, such as an
    // individual call, get none.
    if (own.callType == CALL_GROUP) {
        surface.text_out(10, 56, "To: " + individual_name_or_mmsi(station, own.destination));
    } else if (own.callType == CALL_ALL_SHIPS || own.callType == CALL_DISTRESS_RELAY) {
        surface.text_out(10, 56, "To: All Ships");
    }
    surface.text_out(10, 70, "Elapsed: " + since_reception_text(c));
    line_frames(lcd);
    finish_call_screen(c, "EXIT||||");
}

void draw_unable(Controller& c) {
    Lcd& lcd = c.lcd();
    lcd.clear_monitor();
    title_bar(lcd, "INDIVIDUAL CALL");
    lcd.monitor_image_cenTextout(40, "INDIVIDUAL CALL");
    lcd.monitor_image_cenTextout(55, "FAILED");
    finish_call_screen(c, "EXIT||||");
}

}  // namespace

void acknowledgement_able(Controller& c) {
    if (c.path() != "RECEIVE_ACKABL") return;
    // A pass that leaves draws nothing, so the old screen is not painted over the next one.
    if (!leave_on_exit(c)) draw_able(c);
}

void acknowledgement_unable(Controller& c) {
    if (c.path() != "RECEIVE_ACKUNABL") return;
    if (!leave_on_exit(c)) draw_unable(c);
}

}  // namespace brelvan
