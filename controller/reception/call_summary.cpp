/*
 * Draws the incoming call and turns the soft keys into changes of the path, whose text selects the
 * screen that follows. A run either draws or handles a key: a handled key changes the path and is
 * then marked consumed, while without one the screen is drawn from the station's incoming call and
 * the stored caller name. Answering sorts the call by type and acknowledgement flag, and where a
 * reply is due it fills the outgoing call before the path leads to the menu.
 */
#include "controller/reception/call_summary.h"

#include <string>

#include "controller/calls/own_call.h"
#include "controller/calls/waiting_screens.h"
#include "controller/controller.h"
#include "controller/reception/reception_texts.h"
#include "panel/core/writers.h"
#include "station/code_tables.h"

namespace brelvan {
namespace {

// Kinds that are accepted without preparing an outgoing call; a cancelled distress counts too,
// since its type is still CALL_DISTRESS.
bool is_accepted_kind(int callType) {
    return callType == CALL_DISTRESS || callType == CALL_ALL_SHIPS ||
           callType == CALL_DISTRESS_RELAY;
}

std::string headline(const EtherRecord& call) {
    if (call.callType == CALL_INDIVIDUAL && call.acknowledgement != 0) return "RCVD INDIVIDUAL ACK";
    return "RCVD " + call_type_reception_name(call.callType) +
           (call.acknowledgement != 0 ? " ACK" : "");
}

// Labels are split by position: the empty third field leaves soft key 3 unlabelled, so ACK or ACPT
// belongs to soft key 4.
const char* band_of(const EtherRecord& call) {
    if (call.callType == CALL_INDIVIDUAL) return "IGN|INFO||ACPT";
    if (is_accepted_kind(call.callType)) {
        return is_self_cancel(call) || call.callType == CALL_ALL_SHIPS ? "IGN|INFO||ACPT"
                                                                       : "IGN|BACK||ACPT";
    }
    return "IGN|BACK||ACK";
}

void draw_summary(Controller& c) {
    Lcd& lcd = c.lcd();
    const EtherRecord& call = c.station().incomingCall;
    lcd.clear_monitor();
    lcd.monitor_image_cenTextout(10, headline(call));
    lcd.monitor_image_cenTextout(30, "FROM: " + c.state().callerName);
    std::string third;
    if (call.callType == CALL_DISTRESS) {
        third = is_self_cancel(call) ? "CANCELLED" : nature_name(call.nature);
    } else {
        third = reception_channel_text(call.channel);
    }
    lcd.monitor_image_cenTextout(50, third);
    lcd.monitor_image_cenTextout(70, "ELAPSED: " + since_reception_text(c));
    finish_call_screen(c, band_of(call));
}

// The acknowledgement as far as the call decides it; the menu's answer does the rest.
void prepare_acknowledgement(Controller& c) {
    Station& station = c.station();
    const EtherRecord& call = station.incomingCall;
    EtherRecord& answer = start_own_call(station, CALL_INDIVIDUAL);
    answer.channel = call.channel;
    answer.destination = call.sender;
    answer.category = call.category;
    answer.acknowledgement = 1;
    c.state().callerName = individual_name_or_mmsi(station, call.sender);
}

}  // namespace

void open_acknowledgement_menu(Controller& c, const std::string& menuPath) {
    prepare_acknowledgement(c);
    c.path().set(menuPath);
    c.path().push_mask("RECEIVEACK");
}

const char* acceptance_title(const EtherRecord& call) {
    switch (call.callType) {
        case CALL_DISTRESS:
            // Tested first because a cancel also carries the acknowledgement flag and would
            // otherwise be titled "RCVD DISTRESS ACK".
            if (is_self_cancel(call)) return "RCVD DISTRESS CANCEL";
            return call.acknowledgement != 0 ? "RCVD DISTRESS ACK" : "RCVD DISTRESS";
        case CALL_ALL_SHIPS:
            return "RCVD ALL SHIPS";
        case CALL_DISTRESS_RELAY:
            return "RCVD DISTRESS RELAY";
        default:
            return "RCVD CALL";
    }
}

void answer_received_call(Controller& c, const std::string& menuPath) {
    const EtherRecord& call = c.station().incomingCall;
    MenuView& menu = c.state().menuView;
    // Whatever menu follows starts at its first row, not where an earlier one was left.
    menu.top = 0;
    menu.cursor = 0;
    if (call.callType == CALL_INDIVIDUAL && call.acknowledgement != 0) {
        c.path().set(call.comply != 0 ? "RECEIVE_ACKABL" : "RECEIVE_ACKUNABL");
    } else if (is_accepted_kind(call.callType)) {
        c.texts().screenTitle = acceptance_title(call);
        if (is_self_cancel(call)) {
            c.path().set("ACPT");
        } else {
            // Setting the path anew drops a details mask when the answer came from there, giving
            // "RECEIVE1|ACPT" in both cases.
            c.path().set("RECEIVE1");
            c.path().push_mask("ACPT");
        }
    } else {
        open_acknowledgement_menu(c, menuPath);
    }
}

void received_call_summary(Controller& c) {
    if (c.path() != "RECEIVE1") return;
    ControllerState& s = c.state();
    switch (s.passKey) {
        case KEY_SOFT1:
            c.path().clear();
            break;
        case KEY_SOFT2:
            c.path().push_mask("RECEIVEINFO");
            break;
        case KEY_SOFT4:
            answer_received_call(c, "RECEIVE1");
            break;
        default:
            // The elapsed time is read again with each draw, so repeated passes keep it current;
            // the key is left unconsumed.
            draw_summary(c);
            return;
    }
    s.passKey = KEY_CONSUMED;
}

}  // namespace brelvan
