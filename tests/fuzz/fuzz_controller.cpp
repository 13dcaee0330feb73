// The controller driven by any sequence of panel keys, PC keys, knob movements, the distress
// key and the passing of time (forwards in ticks or jumps, and backwards as the local clock
// does when summer time ends). After every input and every tick the mask path and the key
// buffer hold at most 255 characters, the tick came to an end by itself, and nothing was
// drawn outside the display.
#include <array>
#include <cstddef>
#include <cstdint>

#include "controller/key_input.h"
#include "fuzz/support/controller_ops.h"
#include "fuzz/support/fuzz_station.h"
#include "panel/core/panel_layout.h"
#include "station/records.h"

using namespace brelvan;

namespace {

// The input, byte by byte; zero once it is used up.
class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The knob picture at its design size.
constexpr int kKnobWidth = 53;
constexpr int kKnobHeight = 58;

// A turn of the knob from where it stands by a number of position steps (negative:
// counter-clockwise), as a mouse drag on its rim.
void turn_knob(KeyInput& keys, int steps) {
    const int from = keys.knob_position();
    const PanelPoint start = knob_pointer_centre(kKnobWidth, kKnobHeight, from);
    const PanelPoint end = knob_pointer_centre(kKnobWidth, kKnobHeight, from + steps);
    keys.knob_pressed(start.x, start.y, kKnobWidth, kKnobHeight, MouseButton::Left);
    keys.knob_moved(end.x, end.y, kKnobWidth, kKnobHeight);
    keys.knob_released();
}

// A few calls in the received logs, so that the screens that list them have entries.
void receive_calls(Station& station, std::uint8_t flags) {
    for (int i = 0; i < (flags & 7); ++i) {
        CallLogEntry entry;
        entry.call.sender = "21100000" + std::to_string(i);
        entry.call.destination = i % 2 == 0 ? station.ownMmsi : std::string();
        entry.call.callType = static_cast<std::uint8_t>(1 + i);
        entry.call.category = static_cast<std::uint8_t>(1 + i % 4);
        entry.call.channel = static_cast<std::uint8_t>(6 + i);
        entry.read = static_cast<std::uint8_t>(i % 2);
        entry.time = "1234";
        insert_log_entry(i % 3 == 0 ? station.distressRxLog : station.otherRxLog, entry);
        insert_log_entry(station.txLog, entry);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzz;
    Input in(data, size);
    FuzzStation radio;
    StationSettings& settings = radio.station.settings;
    settings.controllerVersion = 1 + in.byte() % 6;
    const std::uint8_t flags = in.byte();
    settings.channelGroup = flags % 3;
    settings.gpsPresent = (flags & kFlagGps) != 0;
    settings.displayColour = (flags & kFlagWhite) != 0 ? 1 : 0;
    settings.watchOn = (flags & kFlagWatch) != 0;
    settings.intDsc = (flags & kFlagIntDsc) != 0;
    settings.otherBeeps = (flags & kFlagOtherBeeps) != 0;
    radio.station.ownMmsi = "211234560";
    receive_calls(radio.station, in.byte());
    radio.activate();

    KeyInput& keys = radio.keyInput;
    while (!in.empty()) {
        const std::uint8_t op = in.byte();
        if (op < kOpRelease) {
            keys.picture_pressed(kPictures[op - kOpPress]);
        } else if (op < kOpKeyDown) {
            keys.picture_released(kPictures[op - kOpRelease]);
        } else if (op < kOpKeyUp) {
            keys.key_down(kPcKeys[op - kOpKeyDown], (in.byte() & 1) != 0);
        } else if (op < kOpDigit) {
            keys.key_up(kPcKeys[op - kOpKeyUp], (in.byte() & 1) != 0);
        } else if (op < kOpTurnLeft) {
            keys.character(static_cast<char>('0' + (op - kOpDigit)));
        } else {
            switch (op) {
                case kOpTurnLeft:
                    turn_knob(keys, -(4 + in.byte() % 8));
                    break;
                case kOpTurnRight:
                    turn_knob(keys, 4 + in.byte() % 8);
                    break;
                case kOpKnobCentreDown:
                    keys.knob_pressed(kKnobWidth / 2, kKnobHeight / 2, kKnobWidth, kKnobHeight,
                                      MouseButton::Left);
                    break;
                case kOpKnobCentreUp:
                    keys.knob_released();
                    break;
                case kOpKnobDrag: {
                    // Anywhere on a knob picture of any size, with either button.
                    const int width = 1 + in.byte();
                    const int height = 1 + in.byte();
                    const int x = in.byte() - 64;
                    const int y = in.byte() - 64;
                    const MouseButton button =
                        (in.byte() & 1) != 0 ? MouseButton::Left : MouseButton::Other;
                    keys.knob_pressed(x, y, width, height, button);
                    keys.knob_moved(in.byte() - 64, in.byte() - 64, width, height);
                    break;
                }
                case kOpDistressDown:
                    keys.distress_pressed();
                    break;
                case kOpDistressUp:
                    keys.distress_released();
                    break;
                case kOpTicks:
                    radio.advance_ticks(1 + in.byte() % 64);
                    break;
                case kOpSeconds:
                    radio.clock.advance_seconds(in.byte());
                    radio.tick();
                    break;
                case kOpMinutes:
                    radio.clock.advance_seconds(60.0 * in.byte());
                    radio.tick();
                    break;
                case kOpClockBack:
                    radio.clock.advance_seconds(-1.0 * in.byte());
                    radio.tick();
                    break;
                case kOpActivate:
                    radio.controller.FormActivate();
                    break;
                default:
                    radio.tick();
                    break;
            }
        }
        radio.check();
    }
    return 0;
}
