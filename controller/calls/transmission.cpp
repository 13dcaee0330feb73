#include "controller/calls/transmission.h"

#include "controller/controller.h"
#include "controller/distress/distress_call.h"
#include "panel/core/writers.h"
#include "station/code_tables.h"
#include "station/text.h"

namespace brelvan {
namespace {

std::string headline(const Station& station) {
    const EtherRecord& call = station.outgoingCall;
    const bool ownCancel = call.callType == CALL_DISTRESS && call.acknowledgement == 1 &&
                           call.distressMmsi == station.ownMmsi;
    return ownCancel ? "DISTRESS CANCEL" : call_type_name(call);
}

// The end of the TRANSMITTING screen.
void after_transmission(Controller& c) {
    c.state().calls.transmissionTime = c.now();
    const std::string next = path_after_transmission(c.station().outgoingCall);
    // Every distress alert sent, the first, a RESEND or a repetition, returns to waiting with
    // CANCEL and RESEND on the soft keys.
    if (next == kDistressWaitingPath) c.state().distress.ringPosition = kRingCancel;
    c.path().set(next);
}

}  // namespace

void log_transmission(Station& station) {
    CallLogEntry entry;
    entry.call = station.outgoingCall;
    const PositionRecord& p = station.ownPosition;
    entry.time = p.hour < 0 ? "----" : zero_pad(p.hour, 2) + zero_pad(p.minute, 2);
    insert_log_entry(station.txLog, entry);
}

std::string path_after_transmission(const EtherRecord& call) {
    const bool acknowledgement = call.acknowledgement == 1;
    switch (call.callType) {
        case CALL_DISTRESS:
            return acknowledgement ? "WFA" : kDistressWaitingPath;
        case CALL_INDIVIDUAL:
            // Unable to Comply expects nothing back.
            return acknowledgement && call.comply == 0 ? "" : "WFA";
        case CALL_TEST:
            return acknowledgement ? "" : "WFA";
        default:
            return "WFA";
    }
}

void transmission(Controller& c) {
    if (!c.path().path_ends_with("SEND")) return;
    Station& station = c.station();
    Lcd& lcd = c.lcd();
    lcd.clear_monitor();
    title_bar(lcd, c.texts().screenTitle);
    lcd.male_box(0, 0, kLcdHeight - 1, kLcdWidth - 1);
    lcd.monitor_image_cenTextout(37, "TRANSMITTING");
    lcd.monitor_image_cenTextout(53, headline(station));
    // The log keeps the call as composed: an intership channel stays above 100 there, while
    // the host reduces it for the ether.
    log_transmission(station);
    lcd.aktualisiere_display();
    c.state().passKey = KEY_CONSUMED;
    // The wait begins before the host sends: a call its event processing hands over while
    // sending is held like one that arrives during the 3 s.
    c.wait_seconds(kTransmittingSeconds, after_transmission);
    c.transmit_call();
}

}  // namespace brelvan
