// The controller tick on the Qt surface: one pass of the main channel screen, a whole tick
// with nothing queued (what the 10-ms timer costs while the trainee looks at the screen), and
// one pass of a settings menu and of a settings level screen.
#include <benchmark/benchmark.h>

#include "bench/bench_controller.h"
#include "controller/main_screen.h"
#include "controller/settings/display_levels.h"
#include "controller/settings/settings_menus.h"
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

// CONFIGURATION ("M3A") with its cursor on UTC Offset, redrawn without a key.
void BM_ConfigurationMenuPass(benchmark::State& state) {
    BenchController b;
    b.controller.state().menuMemories.configuration = {1, 4};
    b.controller.path().set("M3");
    b.controller.SessionTimerTimer();
    for (auto _ : state) {
        b.controller.state().passKey = KEY_NONE;
        configuration_menu(b.controller);
    }
}
BENCHMARK(BM_ConfigurationMenuPass)->Unit(benchmark::kMicrosecond);

// BACKLIGHT: the title bar and the level bar between the frame and the soft keys.
void BM_BacklightScreenPass(benchmark::State& state) {
    BenchController b;
    b.controller.path().set("M3|BACKLIGHT");
    for (auto _ : state) {
        b.controller.state().passKey = KEY_NONE;
        display_level_screen(b.controller);
    }
}
BENCHMARK(BM_BacklightScreenPass)->Unit(benchmark::kMicrosecond);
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
