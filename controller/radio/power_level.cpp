/*
 * Flips the stored power flags; on slot 16 the general flag follows ch16HighPower, so both agree
 * afterwards whatever highPower held before.
 */
#include "controller/radio/power_level.h"

#include "controller/controller.h"

namespace brelvan {
namespace {

constexpr int kCh16Slot = 16;

}  // namespace

void toggle_power(Controller& c) {
    StationSettings& settings = c.settings();
    if (c.state().channelSlot == kCh16Slot) {
        settings.ch16HighPower = !settings.ch16HighPower;
        settings.highPower = settings.ch16HighPower;
    } else {
        settings.highPower = !settings.highPower;
    }
}

}  // namespace brelvan
