/*
 * Tells short from long presses of the CH16/C key and tunes the call channel. While the key is
 * down, ch16_hold_rules() acts as soon as a limit is reached; do_c16() decides on release. Both
 * measure from the same press time in the controller state and mark the press as handled, so that
 * one press has one effect. The call channel itself lives in the settings, one slot for each
 * channel group.
 */
#include "controller/radio/call_channel_key.h"

#include <cmath>

#include "controller/controller.h"
#include "controller/radio/channel_steps.h"
#include "controller/radio/radio_sounds.h"
#include "station/channel_table.h"
#include "station/clock.h"
#include "station/station.h"

namespace brelvan {
namespace {

constexpr int kNewCallChannelHoldSeconds = 1;
constexpr int kCallChannelHoldSeconds = 2;
constexpr int kCh16Handled = 2;

// The press time and the clock are days: a whole second measured from them can come out a
// hair short (1.9999999 s), so the held time is taken in whole milliseconds first.
long long held_milliseconds(const Controller& c) {
    const double seconds = (c.now() - c.state().ch16PressTime) * kSecondsPerDay;
    // Written as a negated comparison so that a NaN gives 0 as well as a negative time.
    if (!(seconds > 0.0)) return 0;
    // Rounding to milliseconds turns 1.9999999 s into 2000 ms, which counts as 2 whole seconds,
    // while 1.9994 s gives 1999 ms and still counts as 1.
    return std::llround(seconds * 1000.0);
}

void play_star_beep(Controller& c) {
    play_radio_sound(c, c.sounds().stern_beep());
}

}  // namespace

int& call_channel_slot(StationSettings& settings) {
    const int group = settings.channelGroup;
    // The group is checked before it is used as an index; a value outside the known groups falls
    // back to the DSC slot.
    if (group < GROUP_INT || group > GROUP_ATIS) return settings.callChannelSlot[GROUP_DSC];
    return settings.callChannelSlot[static_cast<std::size_t>(group)];
}

int settled_call_channel_slot(StationSettings& settings) {
    // A reference, so the settled slot is written back to the settings. A stored 24 becomes 29,
    // and a stored 60 becomes 1.
    int& slot = call_channel_slot(settings);
    if (slot < 1 || slot > kItuSlots || channel_slot(slot).number == 0) {
        slot = next_selectable_slot(slot);
    }
    return slot;
}

void select_call_channel(Controller& c) {
    ControllerState& s = c.state();
    // The last channel slot in the settings is left alone, so the CHAN function can still return
    // to the channel used before.
    s.channelSlot = settled_call_channel_slot(c.settings());
    s.channelNumber = channel_slot(s.channelSlot).number;
    s.callChannel = true;
}

int ch16_held_seconds(const Controller& c) {
    return static_cast<int>(held_milliseconds(c) / 1000);
}

void ch16_hold_rules(Controller& c) {
    ControllerState& s = c.state();
    // Only state 1 is still being timed; without this test the rules below would fire again on
    // each pass while the key stays down.
    if (s.ch16KeyState != 1) return;
    const int held = ch16_held_seconds(c);
    if (s.callChannel && held >= kNewCallChannelHoldSeconds) {
        // SETCALLCHANNEL1 waits for the end of this same player, so the beep has to start from its
        // beginning.
        c.sounds().stern_beep().rewind();
        play_star_beep(c);
        c.path().set("SETCALLCHANNEL1");
        s.ch16KeyState = kCh16Handled;
    } else if (!s.callChannel && held >= kCallChannelHoldSeconds) {
        select_call_channel(c);
        // Needed because the call channel is now shown: still in state 1, the same press would
        // meet the 1 s rule on the next pass and open the setting of a new call channel.
        s.ch16KeyState = kCh16Handled;
    }
}

void do_c16(Controller& c) {
    ControllerState& s = c.state();
    const int held = ch16_held_seconds(c);
    s.ch16KeyState = kCh16Handled;
    // A release after 1.5 s is still a short press here; the 1 s limit applies only in
    // ch16_hold_rules() while the call channel is shown.
    if (held < kCallChannelHoldSeconds) {
        c.put_buffer(KEY_CH16);
    } else if (!s.callChannel) {
        select_call_channel(c);
    } else {
        play_star_beep(c);
    }
}

}  // namespace brelvan
