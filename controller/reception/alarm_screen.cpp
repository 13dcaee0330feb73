#include "controller/reception/alarm_screen.h"

#include "controller/controller.h"
#include "station/code_tables.h"
#include "station/text.h"

namespace brelvan {
namespace {

constexpr int kHeadlineTop = 10;
constexpr std::size_t kMaxHeadlineLength = 25;

}  // namespace

void receive_alarm_screen(Controller& c) {
    if (c.path() != "RECEIVE") return;
    ControllerState& s = c.state();
    s.knobMode = 1;
    if (is_soft_key(s.passKey)) {
        c.sounds().alarm().stop();
        c.path().clear();
        s.passKey = KEY_NONE;
        return;
    }
    Lcd& lcd = c.lcd();
    lcd.clear_monitor();
    const std::string headline =
        "RCVD " + call_type_reception_name(c.station().incomingCall.callType);
    lcd.monitor_image_cenTextout(kHeadlineTop, cut(headline, kMaxHeadlineLength));
    lcd.aktualisiere_display();
}

}  // namespace brelvan
