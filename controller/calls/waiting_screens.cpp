/*
 * Draws the screens that follow a sent or an accepted call and formats the elapsed time they show.
 * The two blocks look at their keys first and otherwise redraw from the outgoing or the incoming
 * call, which is how the elapsed time moves on from pass to pass. The drawing helpers share one
 * surface, and a font selected by one stays in force for the next, so their order matters.
 * finish_call_screen has to come last, since it copies the finished picture to the display.
 */
#include "controller/calls/waiting_screens.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "controller/controller.h"
#include "panel/core/writers.h"
#include "station/code_tables.h"
#include "station/text.h"

namespace brelvan {

void select_arial(Lcd& lcd, int pointSize) {
    lcd.select_font(FontFace::Arial, pointSize, lcd.surface().font().bold);
}

// Leaves Arial 26 selected, so a caller must choose its size again before it writes more text.
void power_and_channel(Lcd& lcd, int channel) {
    LcdSurface& surface = lcd.surface();
    select_arial(lcd, 8);
    surface.text_out(40, 30, "25W");
    select_arial(lcd, 26);
    surface.text_out(150, 18, zero_pad(channel, 2));
}

// The box takes top, left, bottom, right, while text_out takes x before y. The second box, from
// row 54 to 84, encloses the call's lines at y = 56 and 70.
void line_frames(Lcd& lcd) {
    lcd.male_box(1, 1, 84, kLcdWidth - 2);
    lcd.male_box(1, 54, 84, kLcdWidth - 2);
}

void finish_call_screen(Controller& c, const char* band) {
    ScreenTexts& texts = c.texts();
    texts.bandText = band;
    texts.bandOffset = 0;
    soft_key_band(c.lcd(), texts);
    c.lcd().aktualisiere_display();
}

namespace {

// Title bar and the frame round the whole display.
void frame_screen(Controller& c) {
    Lcd& lcd = c.lcd();
    title_bar(lcd, c.texts().screenTitle);
    lcd.male_box(0, 0, kLcdHeight - 1, kLcdWidth - 1);
}

// The layout depends on the call. Individual and test requests show only the waiting text and the
// time, a distress alert only power and channel, and group, all-ships, relay and individual
// acknowledgement calls show the channel with two framed lines.
void draw_waiting(Controller& c) {
    Lcd& lcd = c.lcd();
    LcdSurface& surface = lcd.surface();
    const Station& station = c.station();
    const EtherRecord& call = station.outgoingCall;
    const int type = call.callType;
    const bool acknowledgement = call.acknowledgement == 1;
    const bool toStation = !trim(call.destination).empty();
    // Counted from the end of the TRANSMITTING screen, where after_transmission sets the time, so
    // the seconds of sending are not included.
    const std::string elapsed =
        "Elapsed: " + elapsed_text(c.state().calls.transmissionTime, c.now());

    frame_screen(c);
    const bool expectsAck = (type == CALL_INDIVIDUAL || type == CALL_TEST) && !acknowledgement;
    if (expectsAck || (type == CALL_DISTRESS_RELAY && toStation)) {
        select_arial(lcd, 8);
        surface.text_out(48, 37, "Waiting for ACK");
        // A relay to one station also shows the waiting text, but gets its elapsed time with the
        // call lines below; drawing it here as well would show it twice.
        if (expectsAck) surface.text_out(48, 67, elapsed);
    }
    const bool callLines = type == CALL_GROUP || (type == CALL_INDIVIDUAL && acknowledgement) ||
                           type == CALL_ALL_SHIPS || type == CALL_DISTRESS_RELAY;
    if (type == CALL_DISTRESS || callLines) power_and_channel(lcd, call.channel);
    if (callLines) {
        select_arial(lcd, 10);
        // A relay with a blank destination is addressed to all ships.
        const bool allShips = type == CALL_ALL_SHIPS || (type == CALL_DISTRESS_RELAY && !toStation);
        surface.text_out(10, 56,
                         allShips ? "To: All Ships"
                                  : "To: " + individual_name_or_mmsi(station, call.destination));
        surface.text_out(10, 70, elapsed);
        line_frames(lcd);
    }
    finish_call_screen(c, "EXIT||||");
}

// Counterpart of draw_waiting for a call that came in: it names the sender, and the time runs from
// the reception, not from the moment of acceptance.
void draw_acceptance(Controller& c) {
    Lcd& lcd = c.lcd();
    LcdSurface& surface = lcd.surface();
    const Station& station = c.station();
    const EtherRecord& call = station.incomingCall;
    frame_screen(c);
    if (call.callType == CALL_DISTRESS || call.callType == CALL_ALL_SHIPS) {
        power_and_channel(lcd, call.channel);
        select_arial(lcd, 10);
    }
    surface.text_out(10, 56, "From: " + individual_name_or_mmsi(station, call.sender));
    surface.text_out(10, 70, "Elapsed: " + elapsed_text(station.receptionTime, c.now()));
    line_frames(lcd);
    finish_call_screen(c, "EXIT|INFO|||");
}

}  // namespace

namespace {

// Whole seconds from one date-time to another, counted from whole milliseconds.
std::int64_t whole_seconds_between(double from, double to) {
    // A clock set back shows nothing elapsed; a wait of years is not shown in full.
    constexpr double kLongestDays = 1e6;
    // The upper limit keeps the conversion in range: 1e6 days are 8.64e13 milliseconds, which fits
    // easily into 64 bits.
    const double days = to > from ? std::min(to - from, kLongestDays) : 0.0;
    // Rounding to milliseconds comes before the cut to seconds. Five seconds held as a fraction of
    // a day may come out as 4999.9999 ms; rounded, that is 5000 and gives 5, where cutting at once
    // would give 4. 5.9 s still shows as 5.
    return static_cast<std::int64_t>(std::llround(days * kSecondsPerDay * 1000.0)) / 1000;
}

std::string hours_minutes_seconds(std::int64_t seconds) {
    // The remainder keeps each part at two digits, so 100 hours show as 00. As an example of the
    // whole, 3725 seconds give "01:02:05".
    const auto part = [](std::int64_t value) { return zero_pad(static_cast<int>(value % 100), 2); };
    return part(seconds / 3600) + ":" + part(seconds / 60 % 60) + ":" + part(seconds % 60);
}

}  // namespace

std::string elapsed_text(double from, double to) {
    return hours_minutes_seconds(whole_seconds_between(from, to));
}

std::string elapsed_text_of_day(double from, double to) {
    constexpr std::int64_t kSecondsOfDay = 86400;
    // 25 hours are 90000 seconds, which leave 3600 and show as "01:00:00"; elapsed_text shows
    // "25:00:00" for the same span.
    return hours_minutes_seconds(whole_seconds_between(from, to) % kSecondsOfDay);
}

void waiting_for_acknowledgement(Controller& c) {
    if (c.path() != "WFA") return;
    if (c.state().passKey == KEY_SOFT1) {
        c.path().clear();
        // The path is now empty, and a later block of this pass that recognises it must not take
        // the same key again.
        c.state().passKey = KEY_CONSUMED;
        return;
    }
    draw_waiting(c);
}

void acceptance_screen(Controller& c) {
    // Only the last mask counts here, unlike "WFA", which must be the whole path; the masks before
    // "ACPT" may differ.
    if (c.last_masken_weg() != "ACPT") return;
    ControllerState& s = c.state();
    switch (s.passKey) {
        case KEY_SOFT1:
            c.path().clear();
            s.passKey = KEY_CONSUMED;
            return;
        case KEY_SOFT2:
        case KEY_CLEAR:
            c.path().push_mask("RECEIVE-INFO");
            s.passKey = KEY_CONSUMED;
            return;
        // Any other key stays unconsumed for later blocks, and the redraw brings the elapsed time
        // up to date.
        default:
            draw_acceptance(c);
            return;
    }
}

}  // namespace brelvan
