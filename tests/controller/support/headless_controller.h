// The controller run headless: a fake clock, a seeded random source, fake sounds, a host that
// remembers what it was asked, and the Qt LCD surface (offscreen) behind a recording surface,
// so that tests read a screen by the texts drawn on it and where.
#pragma once

#include <QImage>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/test_application.h"
#include "controller/controller.h"
#include "controller/support/fake_sounds.h"
#include "panel/core/lcd.h"
#include "panel/core/recording_surface.h"
#include "panel/qt/lcd_fonts.h"
#include "panel/qt/picture_store.h"
#include "panel/qt/qt_lcd_surface.h"
#include "station/clock.h"
#include "station/random.h"
#include "station/station.h"

namespace brelvan {

// Remembers the window requests of the controller.
class RecordingHost final : public ControllerHost {
  public:
    void show_display_picture(bool visible) override { displayVisible = visible; }
    void fill_display_picture() override { ++displayFills; }
    void set_main_caption(const std::string& caption) override { mainCaption = caption; }
    void load_activation_values(Station& station) override;
    void open_ether_and_start_poll() override { ++etherOpens; }
    // Remembers the outgoing call as it was handed over, then reduces its channel byte to
    // the two digits the ether carries, as the program's transmission does.
    void transmit_call() override;
    void lay_out_window() override { ++layouts; }
    void start_session_timer() override { ++timerStarts; }
    void restore_pointer() override {}
    bool font_test_on() const override { return fontTest; }
    void store_key_beep(const Station& station) override {
        storedKeyBeeps.push_back(station.settings.keyBeep);
    }
    void debug_message(const std::string& text) override { debugMessages.push_back(text); }

    bool displayVisible = false;
    int displayFills = 0;
    std::string mainCaption;
    int activations = 0;
    int etherOpens = 0;
    int transmissions = 0;
    std::vector<EtherRecord> sentCalls;  // the outgoing call at each transmission
    std::function<void()> whileSending;  // what happens while the host sends, if anything
    Station* sender = nullptr;           // whose outgoing call is sent
    // The paths the blocks of path_recording_catalogue() saw, each change once.
    std::vector<std::string> pathsSeen;
    int layouts = 0;
    int timerStarts = 0;
    std::string storedMmsi = "211234560";  // what the configuration file holds
    bool fontTest = false;                 // the main window's "Font-Test"
    std::vector<bool> storedKeyBeeps;      // each KEYBEEP written at once
    std::vector<std::string> debugMessages;
};

// The standard catalogue with a block before and after every block that notes the path in
// the RecordingHost's pathsSeen whenever it changed, so that a test reads every step of a
// route, also those that last only part of a pass.
const Catalogue& path_recording_catalogue();

// 2024-05-06 10:00:00.000 local time.
double headless_start_time();

// Constructed first in the fixture: the Qt parts need the application object.
struct GuiApplicationGuard {
    GuiApplicationGuard() { test_application(); }
};

class HeadlessController {
  public:
    explicit HeadlessController(const Catalogue& catalogue = standard_catalogue());
    HeadlessController(const HeadlessController&) = delete;
    HeadlessController& operator=(const HeadlessController&) = delete;

    // The controller start-up, then the ticks that take its four keyless codes.
    void activate();

    // Queues keys without a tick (as if pressed while a tick was busy elsewhere).
    void queue(std::string_view keys);
    // A key press: put_buffer, which runs a tick at once.
    void press(char key);
    // One tick; the recorded drawing is that of this tick only.
    void tick();
    // Lets time pass in steps of 10 ms with a tick after each step.
    void advance(double seconds);
    // Ticks in steps of 10 ms until done() holds, at most maxSeconds; the seconds that passed.
    template <class Done>
    double advance_until(Done done, double maxSeconds) {
        double passed = 0.0;
        while (!done() && passed < maxSeconds) {
            advance(0.01);
            passed += 0.01;
        }
        return passed;
    }
    // The knob centre pressed down (power hold from now) and released.
    void hold_knob_centre();
    void release_knob_centre();

    std::string path() const { return controller.path().text(); }
    ControllerState& state() { return controller.state(); }
    int passes() const { return controller.passes_in_last_tick(); }

    // What the last tick drew.
    const std::vector<DrawnText>& texts() const { return surface.texts(); }
    // The text drawn last with its top-left corner at (x, y); "" when none.
    std::string text_at(int x, int y) const;
    const DrawnText* find_text(std::string_view text) const { return surface.find_text(text); }
    bool has_text(std::string_view text) const { return surface.has_text(text); }
    std::string dump() const { return surface.dump(); }
    QImage image() const { return qtSurface.image(); }
    FakeSoundPlayer* fake(SoundId id) const { return fakeSounds[static_cast<std::size_t>(id)]; }

    GuiApplicationGuard guard;
    Station station;
    FakeClock clock{headless_start_time()};
    SeededRandom random{7};
    // Every sound is a fake player that counts what it is asked to do.
    std::array<FakeSoundPlayer*, kSoundCount> fakeSounds{};
    Sounds sounds{make_sounds(fakeSounds)};
    FakeSoundPlayer* noise = fake(SoundId::Noise);
    FakeSoundPlayer* keyBeep = fake(SoundId::KeyBeep);
    RecordingHost host;
    LcdFonts fonts;
    PictureStore pictures;
    QtLcdSurface qtSurface{fonts, pictures};
    RecordingSurface surface{qtSurface};
    Lcd lcd{surface, station};
    Controller controller;

  private:
    static Sounds make_sounds(std::array<FakeSoundPlayer*, kSoundCount>& fakes);
};

}  // namespace brelvan
