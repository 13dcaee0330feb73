// The program draws the LCD through a filter that leaves out a picture made of the same
// drawing as the one before. Two radios fed the same keys, one drawing through the filter,
// one straight on its surface, show the same picture after every tick.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <string>

#include "common/test_application.h"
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
namespace {

struct Radio {
    explicit Radio(bool filtered)
        : lcd(filtered ? static_cast<LcdSurface&>(frames) : surface, station) {
        load_lcd_pictures(pictures);
        station.ownPosition.hour = 9;
        station.ownPosition.latitude = 5412;
        station.ownPosition.longitude = 735;
        controller.FormActivate();
    }
    void tick() {
        clock.advance_seconds(0.01);
        controller.SessionTimerTimer();
    }

    QGuiApplication& application = test_application();  // first: the fonts need it
    Station station;
    FakeClock clock{45000.25};
    SeededRandom random{5};
    Sounds sounds;
    NullControllerHost host;
    LcdFonts fonts;
    PictureStore pictures;
    QtLcdSurface surface{fonts, pictures};
    FrameFilterSurface frames{surface};
    Lcd lcd;
    Controller controller{station, lcd, clock, random, sounds, host};
};

TEST(StillScreens, TheFilteredDisplayShowsWhatTheDirectOneShows) {
    Radio direct(false), filtered(true);
    const char* paths[] = {
        "",     "M",    "M0A", "|VOLUME",   "|SQUELCH",       "|MCHANNEL",      "PA",       "HORN",
        "AQUA", "CHAN", "RX",  "HORN|BEEP", "CHANNAME|INPUT", "M1|POSINPUTLAT", "POWERON1", ""};
    const std::string keys = std::string(1, KEY_NONE) + KEY_DOWN + KEY_RIGHT + KEY_NONE;
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        for (Radio* radio : {&direct, &filtered}) {
            radio->controller.path().set(path);
            radio->controller.state().lastKeyTime = radio->clock.now();
        }
        for (const char key : keys) {
            for (Radio* radio : {&direct, &filtered}) {
                if (key != KEY_NONE) radio->controller.state().keyBuffer += key;
                radio->tick();
            }
            ASSERT_EQ(filtered.controller.path(), direct.controller.path());
            EXPECT_EQ(filtered.surface.image(), direct.surface.image())
                << "after key " << static_cast<int>(key) << " on "
                << direct.controller.path().text();
        }
    }
    EXPECT_GT(filtered.frames.skipped(), 10) << "still pictures were left out";
}

}  // namespace
}  // namespace brelvan
