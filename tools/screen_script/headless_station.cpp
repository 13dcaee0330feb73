#include "tools/screen_script/headless_station.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "station/config_file.h"
#include "station/log_files.h"

namespace brelvan {

void ToolHost::load_activation_values(Station& station) {
    read_activation_config(config_, station);
}

void ToolHost::transmit_call() {
    station_.outgoingCall.channel %= 100;
}

HeadlessStation::HeadlessStation(const HeadlessOptions& options) : clock(options.startTime) {
    load_lcd_pictures(pictures);
    if (!options.dataFolder.empty()) {
        station.dataFolder = options.dataFolder;
        config.load(std::filesystem::path(station.configuration_file()));
        read_start_config(config, station);
        load_logs(station);
    }
    if (options.controllerVersion >= 1 && options.controllerVersion <= 6)
        station.settings.controllerVersion = options.controllerVersion;
    if (options.white) station.settings.displayColour = 1;
}

void HeadlessStation::activate() {
    controller.FormActivate();
    while (!controller.state().keyBuffer.empty())
        controller.SessionTimerTimer();
}

namespace {

// The knob picture at its design size, and a point on it for a knob position number.
constexpr int kKnobWidth = 53;
constexpr int kKnobHeight = 58;
constexpr double kGripRadius = 22.0;  // outside the push centre

void knob_point(int position, int& x, int& y) {
    const double angle = (position - 18.5) / 7.0;
    x = kKnobWidth / 2 + static_cast<int>(std::lround(kGripRadius * std::sin(angle)));
    y = kKnobHeight / 2 - static_cast<int>(std::lround(kGripRadius * std::cos(angle)));
}

}  // namespace

void HeadlessStation::press(const PanelKey& key) {
    switch (key.kind) {
        case PanelKey::Kind::Picture:
            keyInput.picture_pressed(key.picture);
            break;
        case PanelKey::Kind::Knob:
            keyInput.knob_pressed(kKnobWidth / 2, kKnobHeight / 2, kKnobWidth, kKnobHeight,
                                  MouseButton::Left);
            break;
        case PanelKey::Kind::Distress:
            keyInput.distress_pressed();
            break;
    }
}

void HeadlessStation::release(const PanelKey& key) {
    switch (key.kind) {
        case PanelKey::Kind::Picture:
            keyInput.picture_released(key.picture);
            break;
        case PanelKey::Kind::Knob:
            keyInput.knob_released();
            break;
        case PanelKey::Kind::Distress:
            keyInput.distress_released();
            break;
    }
}

bool HeadlessStation::turn(bool left) {
    // A step needs four position numbers; counter-clockwise lowers them, down to -3.
    const int from = keyInput.knob_position();
    const int to = left ? std::max(from - 8, -3) : std::min(from + 8, 40);
    if (std::abs(from - to) < 4) return false;
    int x = 0, y = 0;
    knob_point(from, x, y);
    keyInput.knob_pressed(x, y, kKnobWidth, kKnobHeight, MouseButton::Left);
    knob_point(to, x, y);
    keyInput.knob_moved(x, y, kKnobWidth, kKnobHeight);
    keyInput.knob_released();
    return keyInput.knob_position() == to;
}

void HeadlessStation::wait(double seconds) {
    const int steps = static_cast<int>(seconds * 100.0 + 0.5);
    for (int i = 0; i < steps; ++i) {
        clock.advance_seconds(0.01);
        controller.SessionTimerTimer();
    }
}

void HeadlessStation::receive(const EtherRecord& call) {
    station.incomingCall = call;
    log_incoming_call(station, clock.now());
    if (station.settings.otherBeeps) sounds.alarm().play();
    controller.present_received_call(individual_name_or_mmsi(station, call.sender));
    controller.SessionTimerTimer();
}

}  // namespace brelvan
