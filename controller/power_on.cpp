/*
 * Steps the controller through its start-up masks, one function for each. A function returns at
 * once unless the path is its own, and hands over by setting the path to the next mask. The first
 * two draw a screen and set the time mark that the following function waits on; the third draws no
 * text, so the MMSI screen stays up until it clears the path and the display.
 */
#include "controller/power_on.h"

#include "controller/controller.h"

namespace brelvan {
namespace {

constexpr const char* kVersionRow = "      Ver 1.50";
// A power-on screen stays more than 2 whole seconds, that is beyond 2.5 s.
constexpr int kPowerOnSeconds = 2;

void set_row(Lcd& lcd, int row, const std::string& text) {
    // Rows are counted from 1 here and from 0 in the buffer; row 0 would index outside it.
    lcd.buffer().text[static_cast<std::size_t>(row - 1)] = text;
}

void set_attributes(Lcd& lcd, int row, const std::string& attributes) {
    lcd.buffer().attr[static_cast<std::size_t>(row - 1)] = attributes;
}

}  // namespace

void power_on_1(Controller& c) {
    if (c.path() != "POWERON1") return;
    Lcd& lcd = c.lcd();
    lcd.clear_display();
    set_row(lcd, 3, "    Brelvan-Sim");
    set_row(lcd, 5, "      Kolvra4");
    set_attributes(lcd, 5, std::string(23, 'B'));
    set_row(lcd, 7, kVersionRow);
    lcd.show_display(c.state().powered, c.state().channelNumber);
    c.set_state_mark();
    c.path().set("POWERON2");
}

void power_on_2(Controller& c) {
    if (c.path() != "POWERON2" || c.seconds_since_mark() <= kPowerOnSeconds) return;
    Lcd& lcd = c.lcd();
    lcd.clear_display();
    set_row(lcd, 2, "       <MMSI>");
    set_row(lcd, 3, "    DSC: " + c.station().ownMmsi);
    // Seven characters reach exactly to the end of the padded label "    DSC", and likewise "
    // ATIS" below, leaving the colon and the number without an attribute.
    set_attributes(lcd, 3, "BBBBBBB");
    set_row(lcd, 4, "   ATIS: " + c.station().atisId);
    set_attributes(lcd, 4, "BBBBBBB");
    set_row(lcd, 7, kVersionRow);
    lcd.show_display(c.state().powered, c.state().channelNumber);
    c.set_state_mark();
    c.path().set("POWERON3");
}

void power_on_3(Controller& c) {
    if (c.path() != "POWERON3" || c.seconds_since_mark() <= kPowerOnSeconds) return;
    c.path().clear();
    c.lcd().clear_display();
}

}  // namespace brelvan
