#include "controller/radio/favourites.h"

#include <algorithm>

#include "controller/controller.h"
#include "controller/radio/radio_sounds.h"

namespace brelvan {
namespace {

bool any_soft_key_held(const Controller& c) {
    const auto& held = c.state().softKeyHeld;
    return std::any_of(held.begin(), held.end(), [](bool h) { return h; });
}

double seconds_since_press(const Controller& c) {
    return (c.now() - c.state().lastKeyTime) * kSecondsPerDay;
}

// With the stars of some channels set, all are cleared; with none set, all are set.
void toggle_all_stars(StationSettings& settings) {
    const bool any =
        std::any_of(settings.favourite.begin(), settings.favourite.end(), [](bool f) { return f; });
    settings.favourite.fill(!any);
}

// The hold is complete when the star beep has played to its end, or after 5 s when it was
// not started. A beep that cannot sound (its file is missing) never ends; it counts as
// not started.
bool hold_complete(Controller& c) {
    const SoundPlayer& beep = c.sounds().stern_beep();
    const bool beeping = c.state().starBeepStarted && beep.length() > 0;
    if (beeping) return has_ended(beep);
    return seconds_since_press(c) > kStarSilentHoldSeconds;
}

}  // namespace

void set_stern(Controller& c) {
    if (c.path() != "SETSTERN") return;
    if (!any_soft_key_held(c)) {
        c.path().set("SETSTERNFLAG");
        return;
    }
    if (seconds_since_press(c) <= kStarHoldSeconds) return;
    // The flag of an earlier hold never carries over: with the sounds off the 5 s count.
    ControllerState& s = c.state();
    s.starBeepStarted = false;
    if (c.settings().otherBeeps) {
        SoundPlayer& beep = c.sounds().stern_beep();
        beep.rewind();
        beep.play();
        s.starBeepStarted = true;
    }
    c.path().set("SETSTERNPLAY");
}

void set_stern_play(Controller& c) {
    if (c.path() != "SETSTERNPLAY") return;
    if (!any_soft_key_held(c)) {
        c.sounds().stern_beep().stop();
        c.path().set("SETSTERNFLAG");
        return;
    }
    if (!hold_complete(c)) return;
    toggle_all_stars(c.settings());
    c.path().clear();
}

void set_stern_flag(Controller& c) {
    if (c.path() != "SETSTERNFLAG") return;
    const int slot = c.state().channelSlot;
    // A channel outside the ITU slots has no star.
    if (slot >= 1 && slot <= kItuSlots) {
        bool& star = c.settings().favourite[static_cast<std::size_t>(slot - 1)];
        star = !star;
    }
    c.path().clear();
}

}  // namespace brelvan
