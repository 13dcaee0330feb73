#include "tools/screen_script/headless_station.h"

#include <filesystem>

#include "station/config_file.h"
#include "station/log_files.h"

namespace brelvan {

void ToolHost::load_activation_values(Station& station) {
    read_activation_config(config_, station);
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

void HeadlessStation::wait(double seconds) {
    const int steps = static_cast<int>(seconds * 100.0 + 0.5);
    for (int i = 0; i < steps; ++i) {
        clock.advance_seconds(0.01);
        controller.SessionTimerTimer();
    }
}

}  // namespace brelvan
