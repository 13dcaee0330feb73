// The controller on the Qt surface as the benchmarks run it, with fake time and no sounds.
#pragma once

#include "controller/controller.h"
#include "panel/core/frame_filter_surface.h"
#include "panel/core/lcd.h"
#include "panel/qt/lcd_fonts.h"
#include "panel/qt/picture_store.h"
#include "panel/qt/qt_lcd_surface.h"
#include "station/clock.h"
#include "station/random.h"
#include "station/station.h"

namespace brelvan {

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

    // One pass of a screen's block 10 ms on, without a key.
    void pass(StateRule block) {
        clock.advance_seconds(0.01);
        controller.state().passKey = KEY_NONE;
        block(controller);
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

}  // namespace brelvan
