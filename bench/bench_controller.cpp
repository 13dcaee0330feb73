// The controller tick on the Qt surface: one pass of the main channel screen, and a whole tick
// with nothing queued (what the 10-ms timer costs while the trainee looks at the screen).
#include <benchmark/benchmark.h>

#include "controller/controller.h"
#include "controller/main_screen.h"
#include "panel/core/frame_filter_surface.h"
#include "panel/core/lcd.h"
#include "panel/qt/lcd_fonts.h"
#include "panel/qt/picture_store.h"
#include "panel/qt/qt_lcd_surface.h"
#include "station/clock.h"
#include "station/random.h"
#include "station/station.h"

namespace brelvan {
namespace {

// A controller on its main screen with everything the screen can show switched on; drawing
// straight on the Qt surface, or through the filter that leaves out a picture seen before,
// as the program does.
struct BenchController {
    explicit BenchController(bool filtered = false)
        : lcd(filtered ? static_cast<LcdSurface&>(frames) : surface, station) {
        load_lcd_pictures(pictures);
        station.ownMmsi = "211234560";
        station.settings.watchOn = true;
        PositionRecord& p = station.ownPosition;
        p.hour = 9;
        p.minute = 5;
        p.latitude = 5412;
        p.latitudeFraction = 3456;
        p.longitude = 735;
        p.longitudeFraction = 12;
        station.otherRxLog[3].read = 0;  // the unread envelope blinks
        controller.FormActivate();
        while (!controller.state().keyBuffer.empty())
            controller.SessionTimerTimer();
    }

    Station station;
    FakeClock clock{45'000.0};
    SeededRandom random{1};
    Sounds sounds;
    NullControllerHost host;
    LcdFonts fonts;
    PictureStore pictures;
    QtLcdSurface surface{fonts, pictures};
    FrameFilterSurface frames{surface};
    Lcd lcd;
    Controller controller{station, lcd, clock, random, sounds, host};
};

void BM_MainScreenPass(benchmark::State& state) {
    BenchController b;
    for (auto _ : state) {
        b.clock.advance_seconds(0.01);
        main_channel_screen(b.controller);
    }
}
BENCHMARK(BM_MainScreenPass)->Unit(benchmark::kMicrosecond);

void BM_IdleTick(benchmark::State& state) {
    BenchController b;
    for (auto _ : state) {
        b.clock.advance_seconds(0.01);
        b.controller.SessionTimerTimer();
    }
}
BENCHMARK(BM_IdleTick)->Unit(benchmark::kMicrosecond);

// The idle tick of the program: the same picture on every pass is neither drawn nor shown
// again (the unread envelope is left out here, since its blinking changes the picture).
void BM_IdleTickFiltered(benchmark::State& state) {
    BenchController b(true);
    b.station.otherRxLog[3].read = 1;
    for (auto _ : state) {
        b.clock.advance_seconds(0.01);
        b.controller.SessionTimerTimer();
    }
    state.counters["drawn"] = b.frames.presented();
    state.counters["left out"] = b.frames.skipped();
}
BENCHMARK(BM_IdleTickFiltered)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brelvan
