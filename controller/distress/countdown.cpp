#include "controller/distress/countdown.h"

#include <string>
#include <utility>

#include "controller/controller.h"
#include "controller/distress/distress_call.h"
#include "panel/core/writers.h"
#include "station/text.h"

namespace brelvan {
namespace {

constexpr const char* kCountdownMask = "DISTRESS";

}  // namespace

void distress_held_call(Controller& c) {
    DistressState& d = c.state().distress;
    if (!d.heldCallerName || c.last_masken_weg() == kCountdownMask) return;
    const std::string callerName = std::move(*d.heldCallerName);
    d.heldCallerName.reset();
    c.show_held_call(callerName);
}

void distress_countdown(Controller& c) {
    if (c.last_masken_weg() != kCountdownMask) return;
    ControllerState& s = c.state();
    Lcd& lcd = c.lcd();
    // The knob stays as the screen under the countdown set it: every key is taken here, and
    // a key let go early finds that screen as it was. The screen title is the alert's only
    // once the alert goes out, for the same reason.
    lcd.clear_monitor();
    title_bar(lcd, kDistressTitle);
    lcd.monitor_image_cenTextout(37, "Hold Down");
    const auto seconds = static_cast<int>(milliseconds_left(c.now(), s.distressDeadline) / 1000);
    lcd.monitor_image_cenTextout(53, "for " + zero_pad(seconds % 60, 2));
    lcd.aktualisiere_display();
    s.passKey = KEY_CONSUMED;
    if (!deadline_reached(c.now(), s.distressDeadline)) return;

    // Whatever screen the key was held on is left; the repetition counts from here. A call
    // that came in while the key was held arrived before the alert went out: it stays in the
    // log (the envelope shows it) and does not end the waiting; only a later one does.
    s.distress.heldCallerName.reset();
    compose_distress_alert(c.station(), s.distressNature);
    c.path().set(kDistressSendPath);
    s.distressDeadline = c.now() + days_from_seconds(kDistressRepeatSeconds);
    c.texts().screenTitle = kDistressTitle;
}

}  // namespace brelvan
