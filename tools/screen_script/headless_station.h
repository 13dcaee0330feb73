// A whole station run headless for the screen tool: the controller on a fake clock that
// moves only when the script waits, silent sounds, and the Qt LCD surface in memory.
#pragma once

#include <QImage>
#include <string>

#include "controller/controller.h"
#include "controller/controller_host.h"
#include "controller/key_input.h"
#include "controller/sound.h"
#include "panel/core/lcd.h"
#include "panel/core/recording_surface.h"
#include "panel/qt/lcd_fonts.h"
#include "panel/qt/picture_store.h"
#include "panel/qt/qt_lcd_surface.h"
#include "station/clock.h"
#include "station/ini_file.h"
#include "station/random.h"
#include "station/station.h"
#include "tools/screen_script/key_script.h"

namespace brelvan {

// Reads the activation values from the data folder's configuration file, if there is one.
// A call sent goes into no exchange folder; its channel is reduced as the program's
// transmission does, so the screens after it are those of the program.
class ToolHost final : public ControllerHost {
  public:
    ToolHost(const IniFile& config, Station& station) : config_(config), station_(station) {}
    void show_display_picture(bool) override {}
    void fill_display_picture() override {}
    void set_main_caption(const std::string&) override {}
    void load_activation_values(Station& station) override;
    void open_ether_and_start_poll() override {}
    void transmit_call() override;
    void lay_out_window() override {}
    void start_session_timer() override {}
    void restore_pointer() override {}

  private:
    const IniFile& config_;
    Station& station_;
};

struct HeadlessOptions {
    std::string dataFolder;     // empty: the defaults of a first start
    int controllerVersion = 0;  // 0: as configured
    bool white = false;
    double startTime = 0.0;  // days; the tool passes the computer's time
};

class HeadlessStation {
  public:
    explicit HeadlessStation(const HeadlessOptions& options);
    HeadlessStation(const HeadlessStation&) = delete;
    HeadlessStation& operator=(const HeadlessStation&) = delete;

    // The controller start-up and the keyless passes that follow it.
    void activate();
    // A key, the knob centre or the distress key pressed down and let go again.
    void press(const PanelKey& key);
    void release(const PanelKey& key);
    void type_digit(char digit) { keyInput.character(digit); }
    // One knob step counter-clockwise (left) or clockwise; false when the knob cannot turn
    // that way from where it stands (it starts at the lower left).
    bool turn(bool left);
    // Lets simulated time pass in steps of 10 ms, a tick after each.
    void wait(double seconds);
    // A call for this station, handed over as the reception poll does: the incoming call,
    // the reception time, the call time text, entry 1 of its received log (unread), the alarm
    // and the controller's reception; then a tick.
    void receive(const EtherRecord& call);

    std::string path() const { return controller.path().text(); }
    const QImage& image() const { return qtSurface.image(); }
    std::string drawn_texts() const { return surface.dump(); }

    IniFile config;
    Station station;
    FakeClock clock;
    SeededRandom random{20261220};
    Sounds sounds;
    ToolHost host{config, station};
    LcdFonts fonts;
    PictureStore pictures;
    QtLcdSurface qtSurface{fonts, pictures};
    RecordingSurface surface{qtSurface};
    Lcd lcd{surface, station};
    Controller controller{station, lcd, clock, random, sounds, host};
    NullPanelView panel;
    KeyInput keyInput{controller, panel};
};

}  // namespace brelvan
