/*
 * Runs a whole station without a window and drives it by script steps. play_step turns one step
 * into key, knob, digit, time or ether calls on HeadlessStation, which passes input on as mouse
 * and key events, just as a panel would. Time stands still unless wait moves it, and wait then
 * ticks the controller. Results come out two ways: image() gives the picture, and PictureTexts
 * keeps the texts of the last presented one for text_listing. activate() belongs before the first
 * step, since it also lines up the mouse grip with the knob.
 */
#include "tools/screen_script/headless_station.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "ether/random_mmsi.h"
#include "panel/qt/lcd_symbols.h"
#include "panel/qt/tfrm_images.h"
#include "station/config_file.h"
#include "station/cp1252.h"
#include "station/log_files.h"
#include "tools/screen_script/received_call.h"

namespace brelvan {

void ToolHost::load_activation_values(Station& station) {
    // The number is drawn from the station's seeded source, so a repeated run with the same book
    // and the same earlier draws gets the same one.
    station.ownMmsi = random_mmsi(station.settings.individualBook, random_);
    read_activation_config(config_, station);
}

void ToolHost::open_ether_and_start_poll() {
    // The pointer is null until attach() is called: the ether is built after the host, so the host
    // cannot get it in its constructor. Requests before that are dropped.
    if (ether_ != nullptr) ether_->open_ether_and_start_poll();
}

void ToolHost::transmit_call() {
    if (ether_ != nullptr) ether_->transmit_call();
}

void ToolHost::debug_message(const std::string& text) {
    std::cerr << "brelvan-screens: " << text << "\n";
}

// A picture's texts are those drawn since the display was last wiped whole: a screen may show
// its picture more than once while it is drawn (a summary, then its soft keys).
void PictureTexts::fill_rect(int x1, int y1, int x2, int y2) {
    // The far edges must reach width() and height(); a fill that ends at width() - 1 counts as
    // partial and does not clear the records here.
    if (x1 <= 0 && y1 <= 0 && x2 >= width() && y2 >= height()) clear_records();
    RecordingSurface::fill_rect(x1, y1, x2, y2);
}

void PictureTexts::present() {
    RecordingSurface::present();
    // Copied before the limit below can clear the records, so the picture just presented is listed
    // in full. Between two calls of present() the listing stays that of the earlier one.
    shown_ = texts();
    // A screen that never wipes the display keeps the listing bounded all the same.
    if (texts().size() > kMaxPictureTexts) clear_records();
}

namespace {

const char* face_name(FontFace face) {
    switch (face) {
        case FontFace::Arial:
            return "Arial";
        case FontFace::Fixedsys:
            return "Fixedsys";
        case FontFace::Wingdings:
            return "Wingdings";
        case FontFace::Wingdings2:
            return "Wingdings 2";
        case FontFace::Wingdings3:
            return "Wingdings 3";
        case FontFace::BrelvanSim:
            return "BrelvanSim";
    }
    return "?";
}

const char* symbol_name(LcdSymbol symbol) {
    switch (symbol) {
        case LcdSymbol::Envelope:
            return "envelope";
        case LcdSymbol::Star:
            return "star";
        case LcdSymbol::LeftArrow:
            return "left arrow";
        case LcdSymbol::RightArrow:
            return "right arrow";
        case LcdSymbol::CursorLeftKey:
            return "cursor-left key";
        case LcdSymbol::CursorRightKey:
            return "cursor-right key";
        case LcdSymbol::UpArrow:
            return "up arrow";
        case LcdSymbol::DownArrow:
            return "down arrow";
        case LcdSymbol::CheckMark:
            return "check mark";
        case LcdSymbol::None:
            break;
    }
    return nullptr;
}

// The knob picture at its design size, and a point on it for a knob position number.
constexpr int kKnobWidth = 53;
constexpr int kKnobHeight = 58;
constexpr double kGripRadius = 22.0;  // outside the push centre
// A drag moves the mouse by this many position numbers between two of its move events; a
// whole turn round the knob is 44 of them.
constexpr double kDragStep = 1.0;
// One position number is 1/7 radian, and 44 / 7 = 6.286 is just over a full circle of 6.283.
constexpr int kMovesPerTurn = 44;

// The angle runs clockwise from the top. Position 18.5 is straight up at (26, 7); position 0 gives
// -2.64 radians and the point (15, 48) at the lower left; -3.5 and 40.5 both meet at the bottom.
void knob_point(double position, int& x, int& y) {
    const double angle = (position - 18.5) / 7.0;
    x = kKnobWidth / 2 + static_cast<int>(std::lround(kGripRadius * std::sin(angle)));
    y = kKnobHeight / 2 - static_cast<int>(std::lround(kGripRadius * std::cos(angle)));
}

}  // namespace

std::string text_listing(const std::vector<DrawnText>& texts) {
    std::string out;
    for (const DrawnText& drawn : texts) {
        out += std::to_string(drawn.x) + ',' + std::to_string(drawn.y) + " \"" +
               cp1252_to_utf8(drawn.text) + "\" " + face_name(drawn.font.face) + ' ' +
               std::to_string(drawn.font.pointSize) + (drawn.font.bold ? " bold" : " regular");
        if (drawn.inverse) out += " inverse";
        // Only a text of a single byte can be a symbol. The cast keeps codes above 127 positive
        // where char is signed: 0xFC is looked up as 252, not -4.
        if (drawn.text.size() == 1) {
            const char* name =
                symbol_name(symbol_for(drawn.font.face, static_cast<unsigned char>(drawn.text[0])));
            if (name != nullptr) out += std::string(" (") + name + ")";
        }
        out += '\n';
    }
    return out;
}

HeadlessStation::HeadlessStation(const HeadlessOptions& options)
    : clock(options.startTime), host(config, random, options.fontTest) {
    // Settings build up in order: defaults, then the data folder's configuration, then the
    // options, so that an option given wins over the file.
    clock.set_utc_offset_minutes(options.utcOffsetMinutes);
    load_lcd_pictures(pictures);
    if (!options.dataFolder.empty()) {
        station.dataFolder = options.dataFolder;
        config.load(std::filesystem::path(station.configuration_file()));
        read_start_config(config, station);
        load_logs(station);
    }
    // Any value outside 1 to 6, such as the default 0, leaves the configured version in place.
    if (options.controllerVersion >= 1 && options.controllerVersion <= 6)
        station.settings.controllerVersion = options.controllerVersion;
    // A false option does not reset the colour; the configured one stays.
    if (options.white) station.settings.displayColour = 1;
    host.attach(ether);
    if (!options.etherFolder.empty()) {
        ether.enabled = true;
        station.exchangeDirectory = options.etherFolder;
    }
    // The window shows the skin's empty display while the set is off.
    const Tfrm_Images images;
    const PanelRect display = designer_rectangle(PICTURE_DISPLAY);
    switchedOff_ = images.skin().copy(display.left, display.top, display.width, display.height);
}

void HeadlessStation::activate() {
    // The start-up's buffered keys are worked off by ticks alone, with the clock standing still.
    // The loop relies on the ticks emptying the buffer.
    controller.FormActivate();
    while (!controller.state().keyBuffer.empty())
        controller.SessionTimerTimer();
    grip_ = keyInput.knob_position();
}

QImage HeadlessStation::image() const {
    return host.display_shown() ? qtSurface.image() : switchedOff_;
}

void HeadlessStation::press(const PanelKey& key) {
    switch (key.kind) {
        case PanelKey::Kind::Picture:
            keyInput.picture_pressed(key.picture);
            break;
        case PanelKey::Kind::Knob:
            // The centre of the picture, (26, 29), is the push button; turns grip the rim 22
            // pixels away from it.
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

// The mouse takes the knob's rim where it let go of it and drags it round, a little at a
// time, until the knob has taken a step (or the set, switched off, ignores a whole turn).
void HeadlessStation::turn(bool left) {
    int x = 0, y = 0;
    knob_point(grip_, x, y);
    keyInput.knob_pressed(x, y, kKnobWidth, kKnobHeight, MouseButton::Left);
    // Read after the press, so that only a change made by the drag ends the loop.
    const int before = keyInput.knob_position();
    for (int move = 0; move < kMovesPerTurn; ++move) {
        grip_ += left ? -kDragStep : kDragStep;
        // Once round the knob is 44 position numbers; the grip stays within one turn.
        if (grip_ > 40.5) grip_ -= kMovesPerTurn;
        // Stepping right from 40 gives 41, which becomes -3; stepping left from -3 gives -4, which
        // becomes 40. Both name nearly the same point on the rim.
        if (grip_ < -3.5) grip_ += kMovesPerTurn;
        knob_point(grip_, x, y);
        keyInput.knob_moved(x, y, kKnobWidth, kKnobHeight);
        if (keyInput.knob_position() != before) break;
    }
    keyInput.knob_released();
}

void HeadlessStation::turn_to(int position) {
    int x = 0, y = 0;
    knob_point(grip_, x, y);
    keyInput.knob_pressed(x, y, kKnobWidth, kKnobHeight, MouseButton::Left);
    // The grip jumps in a single move, without the points between, and is kept as the start of the
    // next drag. The position is not checked against its range here.
    grip_ = position;
    knob_point(grip_, x, y);
    keyInput.knob_moved(x, y, kKnobWidth, kKnobHeight);
    keyInput.knob_released();
}

void HeadlessStation::wait(double seconds) {
    // Rounded to the nearest 10 ms, because a product such as 0.29 * 100 can fall just below 29
    // and would be cut to 28. Less than 5 ms gives no step.
    const int steps = static_cast<int>(seconds * 100.0 + 0.5);
    for (int i = 0; i < steps; ++i) {
        // The clock moves first, so the ether and the tick both see the new time. The 0.01 s here
        // and the 10 ms below must stay equal.
        clock.advance_seconds(0.01);
        ether.time_passed(10);
        controller.SessionTimerTimer();
    }
}

void HeadlessStation::receive(const EtherRecord& call) {
    // Stored before the logging, which is handed only the station and the time and not the call.
    station.incomingCall = call;
    log_incoming_call(station, clock.now());
    if (station.settings.otherBeeps) sounds.alarm().play();
    controller.present_received_call(individual_name_or_mmsi(station, call.sender));
    controller.SessionTimerTimer();
}

void play_step(HeadlessStation& radio, const ScriptStep& step,
               const std::function<void(double seconds)>& wait) {
    // Both Hold and Wait go through this, so a caller's own wait also covers the time a key is
    // held.
    const auto pause = [&](double seconds) {
        if (wait) {
            wait(seconds);
        } else {
            radio.wait(seconds);
        }
    };
    switch (step.kind) {
        case ScriptStep::Kind::Press:
            // No time passes between press and release; a key held for a while needs Hold, or
            // KeyDown and KeyUp with a Wait between.
            radio.press(step.key);
            radio.release(step.key);
            break;
        case ScriptStep::Kind::Hold:
            radio.press(step.key);
            pause(step.seconds);
            radio.release(step.key);
            break;
        case ScriptStep::Kind::KeyDown:
            radio.press(step.key);
            break;
        case ScriptStep::Kind::KeyUp:
            radio.release(step.key);
            break;
        case ScriptStep::Kind::Digits:
            for (char digit : step.digits)
                radio.type_digit(digit);
            break;
        case ScriptStep::Kind::TurnLeft:
        case ScriptStep::Kind::TurnRight:
            radio.turn(step.kind == ScriptStep::Kind::TurnLeft);
            break;
        case ScriptStep::Kind::Wait:
            pause(step.seconds);
            break;
        case ScriptStep::Kind::Receive:
            radio.receive(received_call_record(step.received, radio.station));
            break;
        // Changes nothing on the station; taking the picture is left to the caller.
        case ScriptStep::Kind::Shot:
            break;
        case ScriptStep::Kind::EtherCall:
            radio.ether.append(ether_call_record(step.call, radio.station));
            break;
        case ScriptStep::Kind::Poll:
            radio.ether.poll();
            break;
        case ScriptStep::Kind::EtherList:
            radio.ether.list_records();
            break;
        case ScriptStep::Kind::Simulate:
            // Shares the random source with the controller and the own MMSI, so adding or moving
            // such a step can change later draws.
            radio.ether.simulate(step.simulated, radio.random);
            break;
    }
}

}  // namespace brelvan
