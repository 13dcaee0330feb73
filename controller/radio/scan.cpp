#include "controller/radio/scan.h"

#include <algorithm>

#include "controller/controller.h"
#include "controller/radio/channel_steps.h"
#include "controller/radio/radio_sounds.h"
#include "station/channel_table.h"

namespace brelvan {
namespace {

constexpr double kScanStepDays = 1.0 / 15.0 / kSecondsPerDay;
// A busy channel clears when Random(300) exceeds this (19 in 300 per step) ...
constexpr int kClearRange = 300;
constexpr int kClearAbove = 280;
constexpr int kClearMinimumSquelch = 2;
// ... and a free one becomes busy when Random(64000) exceeds squelch * 500 + 56000.
constexpr int kBusyRange = 64000;
constexpr int kBusyBase = 56000;
constexpr int kBusyPerSquelch = 500;
constexpr int kBusyMaximumSquelch = 16;

bool is_favourite(const StationSettings& settings, int slot) {
    return slot >= 1 && slot <= kItuSlots && settings.favourite[static_cast<std::size_t>(slot - 1)];
}

bool any_favourite(const StationSettings& settings) {
    return std::any_of(settings.favourite.begin(), settings.favourite.end(),
                       [](bool f) { return f; });
}

bool busy_clears(Controller& c) {
    return c.settings().squelch >= kClearMinimumSquelch &&
           c.random().random(kClearRange) > kClearAbove;
}

bool channel_turns_busy(Controller& c) {
    const int squelch = c.settings().squelch;
    return squelch <= kBusyMaximumSquelch &&
           c.random().random(kBusyRange) > squelch * kBusyPerSquelch + kBusyBase;
}

void simulate_busy_channel(Controller& c) {
    if (c.state().busyFlag) {
        if (busy_clears(c)) clear_busy(c);
    } else if (channel_turns_busy(c)) {
        set_busy(c);
    }
}

// A step that finds no favourite with a channel keeps the channel.
void move_to_next_favourite(Controller& c) {
    ControllerState& s = c.state();
    const int slot = next_favourite_slot(c, step_start_slot(s.channelNumber));
    if (slot != 0) s.channelNumber = channel_slot(slot).number;
}

}  // namespace

int next_favourite_slot(const Controller& c, int slot) {
    const StationSettings& settings = c.station().settings;
    if (slot < 1 || slot > kItuSlots) slot = kItuSlots;
    for (int i = 0; i < kItuSlots; ++i) {
        slot = slot >= kItuSlots ? 1 : slot + 1;
        if (is_favourite(settings, slot) && channel_slot(slot).number != 0) return slot;
    }
    return 0;
}

void scan_step(Controller& c) {
    ControllerState& s = c.state();
    if (!s.scanOn) {
        if (s.busyFlag && busy_clears(c)) clear_busy(c);
        return;
    }
    const double now = c.now();
    // A clock set back does not hold the scan until it has caught up again.
    if (now - s.scanStepTime <= kScanStepDays && now >= s.scanStepTime) return;
    if (any_favourite(c.settings())) {
        simulate_busy_channel(c);
        if (!s.busyFlag) move_to_next_favourite(c);
    }
    s.scanStepTime = now;
}

}  // namespace brelvan
