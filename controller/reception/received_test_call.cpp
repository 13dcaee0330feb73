#include "controller/reception/received_test_call.h"

#include "controller/calls/own_call.h"
#include "controller/calls/waiting_screens.h"
#include "controller/controller.h"
#include "controller/reception/reception_texts.h"
#include "panel/core/writers.h"
#include "station/code_tables.h"

namespace brelvan {
namespace {

void draw_test_call(Controller& c) {
    Lcd& lcd = c.lcd();
    const bool acknowledgement = c.station().incomingCall.acknowledgement != 0;
    lcd.clear_monitor();
    if (acknowledgement) {
        title_bar(lcd, "TEST ACK");
    } else {
        lcd.monitor_image_cenTextout(10, "RCVD TEST CALL");
    }
    lcd.male_box(0, 0, kLcdHeight - 1, kLcdWidth - 1);
    lcd.monitor_image_cenTextout(30, "FROM: " + c.state().callerName);
    lcd.monitor_image_cenTextout(50, "Elapsed: " + since_reception_text(c));
    finish_call_screen(c, acknowledgement ? "EXIT||||" : "IGN|INFO||ACK|");
}

// The test acknowledgement: the test call returned to its sender.
void answer_test_call(Controller& c) {
    Station& station = c.station();
    // The call's category and channel; nothing else of what its sender put into it.
    const EtherRecord& call = station.incomingCall;
    EtherRecord& answer = start_own_call(station, CALL_TEST);
    answer.destination = call.sender;
    answer.category = call.category;
    answer.channel = call.channel;
    answer.acknowledgement = 1;
    c.path().extend("VBSC");
}

}  // namespace

void received_test_call(Controller& c) {
    if (c.path() != "RECEIVE_TEST") return;
    ControllerState& s = c.state();
    switch (s.passKey) {
        case KEY_CLEAR:
        case KEY_SOFT1:
            c.path().clear();
            break;
        case KEY_SOFT2:
            c.path().push_mask("RECEIVE-INFO");
            break;
        case KEY_SOFT4:
            // Also on a test acknowledgement, where the key has no label.
            answer_test_call(c);
            break;
        default:
            draw_test_call(c);
            return;
    }
    s.passKey = KEY_CONSUMED;
}

}  // namespace brelvan
