/*
 * Shows and sounds the alarm for station.incomingCall until a soft key ends it. Each pass clears
 * the picture, looks at the key, restarts a finished sound and draws the texts in half of each
 * second. On a soft key the type, acknowledgement and comply fields of the call select the next
 * path.
 */
#include "controller/reception/alarm_screen.h"

#include "controller/calls/waiting_screens.h"
#include "controller/controller.h"
#include "controller/reception/reception_texts.h"
#include "panel/core/writers.h"
#include "station/clock.h"
#include "station/code_tables.h"
#include "station/text.h"

namespace brelvan {
namespace {

// "RCVD " takes 5 of the 25 characters, which leaves 20 for the name of the call type.
constexpr std::size_t kMaxHeadlineLength = 25;
constexpr int kBlinkOnMillisecond = 500;
constexpr char kAlarmOff[] = "             ALARM OFF             ";

void centred(Lcd& lcd, int y, const std::string& text) {
    lcd.monitor_image_cenTextout(y, text);
}

// The texts of the alarm, by the kind of call; false when the time since the reception is
// not among them.
bool draw_call_texts(Controller& c) {
    Lcd& lcd = c.lcd();
    const EtherRecord& call = c.station().incomingCall;
    const std::string from = "FROM: " + c.state().callerName;
    // Calls that are no acknowledgement share one layout; a distress call shows its nature where
    // the others show their channel.
    if (call.acknowledgement == 0) {
        centred(lcd, 10,
                cut("RCVD " + call_type_reception_name(call.callType), kMaxHeadlineLength));
        centred(lcd, 30, from);
        centred(lcd, 50,
                call.callType == CALL_DISTRESS ? nature_name(call.nature)
                                               : reception_channel_text(call.channel));
        return true;
    }
    switch (call.callType) {
        case CALL_INDIVIDUAL:
            centred(lcd, 10, "RCVD INDIVIDUAL ACK");
            centred(lcd, 30, from);
            centred(lcd, 50, reception_channel_text(call.channel));
            return true;
        case CALL_DISTRESS:
            centred(lcd, 10, "RCVD DISTRESS ACK");
            centred(lcd, 30, from);
            centred(lcd, 50, is_self_cancel(call) ? "CANCELLED" : "?????");
            return true;
        case CALL_DISTRESS_RELAY:
            title_bar(lcd, "!! DISTRESS !!");
            select_arial(lcd, 10);
            centred(lcd, 30, "Received ACK ");
            centred(lcd, 50, from);
            return true;
        default: {
            // A test acknowledgement counts as complying whatever its comply field holds.
            const bool comply = call.callType == CALL_TEST || call.comply != 0;
            lcd.surface().text_out(32, 30, comply ? "Received ACK " : "Received Unable ACK");
            return false;
        }
    }
}

void draw_alarm(Controller& c) {
    Lcd& lcd = c.lcd();
    if (draw_call_texts(c)) centred(lcd, 70, "ELAPSED: " + since_reception_text(c));
    // The inverse colours are meant for the key text alone, so normal colours must be restored
    // directly after it.
    lcd.do_inverse_color();
    lcd.surface().text_out(10, 90, kAlarmOff);
    lcd.do_normal_Color();
}

}  // namespace

std::string path_after_alarm(const EtherRecord& call) {
    // Tested first, because a test call without acknowledgement would otherwise match the next
    // condition and open "RECEIVE1". An individual acknowledgement goes to "RECEIVE1" too, so
    // comply is read only for the remaining kinds, such as a group call.
    if (call.callType == CALL_TEST) return "RECEIVE_TEST";
    if (call.callType == CALL_INDIVIDUAL || call.callType == CALL_DISTRESS ||
        call.acknowledgement == 0)
        return "RECEIVE1";
    return call.comply != 0 ? "RECEIVE_ACKABL" : "RECEIVE_ACKUNABL";
}

void receive_alarm_screen(Controller& c) {
    if (c.path() != "RECEIVE") return;
    ControllerState& s = c.state();
    Lcd& lcd = c.lcd();
    s.knobMode = 1;
    // Clearing on each pass makes the dark half of the blink, when nothing is drawn afterwards.
    lcd.clear_monitor();
    SoundPlayer& alarm = c.sounds().alarm();
    if (is_soft_key(s.passKey)) {
        // The player ignores a stop it cannot carry out.
        alarm.stop();
        // A new call: no answer of an earlier one to go back to.
        s.reception = ReceptionState{};
        c.path().set(path_after_alarm(c.station().incomingCall));
        s.passKey = KEY_NONE;
        return;
    }
    // The alarm repeats while it stands; with the other beeps off it was never started.
    if (c.settings().otherBeeps && has_ended(alarm)) alarm.play();
    // Milliseconds 0 to 499 leave the picture empty and 500 to 999 show it.
    if (decode_date_time(c.now()).millisecond >= kBlinkOnMillisecond) draw_alarm(c);
    lcd.aktualisiere_display();
}

}  // namespace brelvan
