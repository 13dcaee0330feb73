// A whole station run headless for the screen tool: the controller on a fake clock that
// moves only when the script waits, silent sounds, the Qt LCD surface in memory, and the
// ether of an exchange folder when one is given.
#pragma once

#include <QImage>
#include <functional>
#include <string>
#include <vector>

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
#include "tools/screen_script/tool_ether.h"

namespace brelvan {

// Draws the own MMSI as the program does and reads the activation values from the data
// folder's configuration file, if there is one; hands the ether's requests to the tool's
// ether; remembers whether the display is shown (the set is on).
class ToolHost final : public ControllerHost {
  public:
    ToolHost(const IniFile& config, RandomSource& random, bool fontTest)
        : config_(config), random_(random), fontTest_(fontTest) {}
    void attach(ToolEther& ether) { ether_ = &ether; }
    void show_display_picture(bool visible) override { displayShown_ = visible; }
    void fill_display_picture() override {}
    void set_main_caption(const std::string&) override {}
    void load_activation_values(Station& station) override;
    void open_ether_and_start_poll() override;
    void transmit_call() override;
    void lay_out_window() override {}
    void start_session_timer() override {}
    void restore_pointer() override {}
    bool font_test_on() const override { return fontTest_; }
    void debug_message(const std::string& text) override;

    bool display_shown() const { return displayShown_; }

  private:
    const IniFile& config_;
    RandomSource& random_;
    ToolEther* ether_ = nullptr;
    bool fontTest_;
    bool displayShown_ = true;
};

// A recording surface that keeps what the last presented picture was drawn with: the texts
// a step's picture shows, drawn since the display was last wiped whole. What was drawn
// before is forgotten, and at most kMaxPictureTexts are kept, so that the records stay small
// however long a script runs.
inline constexpr std::size_t kMaxPictureTexts = 4096;

class PictureTexts final : public RecordingSurface {
  public:
    explicit PictureTexts(LcdSurface& inner) : RecordingSurface(inner) {}
    void fill_rect(int x1, int y1, int x2, int y2) override;
    void present() override;
    const std::vector<DrawnText>& shown_texts() const { return shown_; }

  private:
    std::vector<DrawnText> shown_;
};

// The texts of a picture, one a line: "x,y "text" face size weight" with " inverse" for
// light text on dark, the text in UTF-8. A symbol of a glyph font is named after the text.
std::string text_listing(const std::vector<DrawnText>& texts);

struct HeadlessOptions {
    std::string dataFolder;     // empty: the defaults of a first start
    int controllerVersion = 0;  // 0: as configured
    bool white = false;
    bool fontTest = false;    // as the main window's "Font-Test": CONFIGURATION offers Display-Test
    std::string etherFolder;  // empty: no ether
    double startTime = 0.0;   // days; the tool passes the computer's time
    int utcOffsetMinutes = 0;  // how far the start time is ahead of UTC; the tool passes its zone's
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
    // The knob dragged round by the mouse, counter-clockwise (left) or clockwise, until it
    // has taken one step; the knob turns round without end. Where the drag crosses the bottom
    // of the knob the panel counts the step the other way, as it does for the mouse.
    void turn(bool left);
    // The knob taken at its rim and dragged to the point of knob position number `position`
    // (-3 to 40), and let go: a step when it is far enough from the last one.
    void turn_to(int position);
    // Lets simulated time pass in steps of 10 ms, a tick after each (and the reception poll
    // whenever a simulated second has passed).
    void wait(double seconds);
    // A call for this station, handed over as the reception poll does: the incoming call,
    // the reception time, the call time text, entry 1 of its received log (unread), the alarm
    // and the controller's reception; then a tick.
    void receive(const EtherRecord& call);

    std::string path() const { return controller.path().text(); }
    // The display as the window shows it: the LCD, or, while the set is off, the panel's
    // empty display window of the skin.
    QImage image() const;
    std::string drawn_texts() const { return text_listing(surface.shown_texts()); }

    IniFile config;
    Station station;
    FakeClock clock;
    SeededRandom random{20261220};
    Sounds sounds;
    ToolHost host;
    LcdFonts fonts;
    PictureStore pictures;
    QtLcdSurface qtSurface{fonts, pictures};
    PictureTexts surface{qtSurface};
    Lcd lcd{surface, station};
    Controller controller{station, lcd, clock, random, sounds, host};
    NullPanelView panel;
    KeyInput keyInput{controller, panel};
    ToolEther ether{station, clock, controller};

  private:
    double grip_ = 0.0;  // where the mouse holds the knob, in knob position numbers
    QImage switchedOff_;
};

// One step of a key script on the station: keys, knob, digits, waits, a call placed for it, and
// the exchange folder's steps through its ether. `wait` takes the step's waiting when given (an
// exercise lets its other stations' calls go out meanwhile); else the station waits itself.
void play_step(HeadlessStation& radio, const ScriptStep& step,
               const std::function<void(double seconds)>& wait = nullptr);

}  // namespace brelvan
