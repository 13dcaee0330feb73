#include "controller/distress/waiting_for_ack.h"

#include <array>
#include <string>

#include "controller/controller.h"
#include "controller/distress/distress_call.h"
#include "panel/core/writers.h"
#include "station/text.h"

namespace brelvan {
namespace {

constexpr const char* kPausePath = "DISTRESS|WAITACK|PAUSE";
constexpr std::array<const char*, kRingFunctions> kRingNames{"CANCEL", "RESEND", "PAUSE", "INFO"};

int next_in_ring(int function) {
    return function % kRingFunctions + 1;
}

int previous_in_ring(int function) {
    return function == 1 ? kRingFunctions : function - 1;
}

// The function chosen by a soft key; false when it leaves the waiting screen as it is (INFO).
bool choose(Controller& c, int function) {
    switch (function) {
        case kRingCancel:
            c.path().push_mask("CANCEL");
            return true;
        case kRingResend:
            // The alert goes out again at once; the next automatic one keeps its time.
            c.path().push_mask("SEND");
            return true;
        case kRingPause:
            c.state().distress.pauseStart = c.now();
            c.path().push_mask("PAUSE");
            return true;
        default:
            return false;
    }
}

void draw_waiting(Controller& c, int ring) {
    Lcd& lcd = c.lcd();
    lcd.clear_monitor();
    title_bar(lcd, c.texts().screenTitle);
    lcd.monitor_image_cenTextout(37, "Waiting for ACK");
    lcd.monitor_image_cenTextout(53, "Next TX after");
    const std::int64_t seconds = milliseconds_left(c.now(), c.state().distressDeadline) / 1000;
    lcd.monitor_image_cenTextout(69, zero_pad(static_cast<int>(seconds / 60 % 60), 2) + " min. " +
                                         zero_pad(static_cast<int>(seconds % 60), 2) + " sec.");
    two_soft_keys(lcd, ring_function_name(ring), ring_function_name(next_in_ring(ring)));
    lcd.zeige_menue_band_pfeile();
    lcd.aktualisiere_display();
}

}  // namespace

const char* ring_function_name(int function) {
    if (function < 1 || function > kRingFunctions) return "";
    return kRingNames[static_cast<std::size_t>(function - 1)];
}

void distress_waiting(Controller& c) {
    if (c.path() != kDistressWaitingPath) return;
    ControllerState& s = c.state();
    int& ring = s.distress.ringPosition;
    if (ring < 1 || ring > kRingFunctions) ring = kRingCancel;
    s.knobMode = 1;
    c.texts().screenTitle = kDistressTitle;

    const char key = s.passKey;
    s.passKey = KEY_CONSUMED;
    switch (key) {
        case KEY_RIGHT:
            ring = next_in_ring(ring);
            break;
        case KEY_LEFT:
            ring = previous_in_ring(ring);
            break;
        case KEY_SOFT1:
        case KEY_SOFT2:
            if (choose(c, ring)) return;
            break;
        case KEY_SOFT3:
        case KEY_SOFT4:
            if (choose(c, next_in_ring(ring))) return;
            break;
        default:
            break;
    }

    draw_waiting(c, ring);
    if (!deadline_reached(c.now(), s.distressDeadline)) return;
    // The alert goes out again unchanged; the next one follows 4 minutes from now, however
    // long the set was kept from looking, so a late pass sends once and not twice.
    c.path().set(kDistressSendPath);
    s.distressDeadline = c.now() + days_from_seconds(kDistressRepeatSeconds);
}

void distress_pause(Controller& c) {
    if (c.path() != kPausePath) return;
    ControllerState& s = c.state();
    if (is_soft_key(s.passKey)) {
        // The countdown goes on where it stopped.
        s.distressDeadline = c.now() + s.distressDeadline - s.distress.pauseStart;
        c.path().pop_mask();
        s.passKey = KEY_CONSUMED;
        return;
    }
    s.passKey = KEY_CONSUMED;
    Lcd& lcd = c.lcd();
    lcd.clear_monitor();
    title_bar(lcd, c.texts().screenTitle);
    lcd.monitor_image_cenTextout(37, "Waiting for ACK");
    lcd.monitor_image_cenTextout(53, "Next TX is Paused");
    wide_soft_key(lcd, "RESUME COUNTDOWN");
    lcd.aktualisiere_display();
}

}  // namespace brelvan
