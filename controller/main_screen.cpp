/*
 * Runs the main channel screen for as long as the mask path is empty, and answers CH16 and MENU
 * under other masks. One pass of main_channel_screen first lets the keys and the rules of
 * MainScreenRules change the controller state and then draws the whole picture from that state and
 * the station. The channel number leads and the slot is derived from it, so the slot is looked up
 * both before the rules and after them. Softkey labels and softkey functions share the band page,
 * which is why the two tables must keep the same order.
 */
#include "controller/main_screen.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "controller/controller.h"
#include "station/channel_table.h"
#include "station/position.h"
#include "station/text.h"

namespace brelvan {
namespace {

constexpr int kCh16Slot = 16;
// The value of the star's one-character label "\x0B" in the band tables; the same number selects
// the star's glyph in draw_glyph.
constexpr char kStarGlyph = 11;
constexpr int kStarCode = 11;
constexpr int kLeftArrowCode = 21;
constexpr int kRightArrowCode = 22;
constexpr std::string_view kDegreeSign = "\xB0";
// Not printed as it stands: draw_soft_key_band compares labels with this text and then draws "RX"
// and the speaker picture.
constexpr std::string_view kRxSpeakerLabel = "RX~";
constexpr const char* kSmallSpeakerPicture = "Lautspecher_Menue_Image";

// Soft-key labels of the main screen; the star stands for the favourite function.
constexpr std::array<std::string_view, 9> kM323Band{"SCAN", "DW",   "HI/LO", "CHAN", "AQUA",
                                                    "\x0B", "NAME", "BKLT",  "LOG"};
// The order must match softKeyFunctions in MainScreenRules, because soft_key_function uses the
// position in the band as its index.
constexpr std::array<std::string_view, kMainBandFunctions> kM423Band{
    "SCAN", "DW",   "HI/LO", "CHAN", "PA",   "RX~", "HORN",
    "INCM", "AQUA", "\x0B",  "NAME", "BKLT", "LOG"};

bool is_atis(const Station& station) {
    return station.settings.channelGroup == GROUP_ATIS;
}

// Channel 16 has a switch of its own outside ATIS: with highPower off and ch16HighPower on, slot
// 16 still shows 25W. In ATIS that switch has no effect, and the channel's own entry must be
// exactly 1.
bool high_power_now(const Station& station, int slot) {
    const StationSettings& s = station.settings;
    const ChannelSlot& channel = channel_slot(slot);
    if (is_atis(station)) return s.highPower && channel.highPowerAtis == 1;
    return (s.highPower && channel.highPowerIntDsc) || (slot == kCh16Slot && s.ch16HighPower);
}

bool duplex_now(const Station& station, int slot) {
    // This must come before the table lookup, so that slots from kNoChannelSlot upwards are not
    // used as an index.
    if (slot >= kNoChannelSlot) return false;
    const ChannelSlot& channel = channel_slot(slot);
    return is_atis(station) ? channel.duplexAtis : channel.duplexIntDsc;
}

// The favourites are stored from index 0, so slot 1 reads entry 0. Slots outside 1 to kItuSlots
// have no entry and count as not favourite.
bool favourite_now(const Station& station, int slot) {
    return slot >= 1 && slot <= kItuSlots &&
           station.settings.favourite[static_cast<std::size_t>(slot - 1)];
}

// Only calls count: an unused entry can never be opened, so its read byte must not keep the
// envelope up for good (a damaged log file may hold unused entries with read byte 0).
bool any_unread(const CallLog& log) {
    for (const CallLogEntry& entry : log) {
        if (entry.is_used() && entry.read == 0) return true;
    }
    return false;
}

void fixedsys(Lcd& lcd, int pointSize, bool bold) {
    lcd.select_font(FontFace::Fixedsys, pointSize, bold);
}

std::string two_digits(int value) {
    return zero_pad_unsigned(value, 2);
}

void draw_status_line(Controller& c) {
    Lcd& lcd = c.lcd();
    LcdSurface& surface = c.surface();
    const Station& station = c.station();
    const int slot = c.state().channelSlot;
    fixedsys(lcd, 4, true);
    if (c.state().busyFlag) surface.text_out(1, 1, "Busy");
    surface.text_out(38, 1, high_power_now(station, slot) ? "25W" : "1W");
    surface.text_out(72, 1, channel_group_name(station.settings.channelGroup));
    if (duplex_now(station, slot)) surface.text_out(110, 1, "DUP");
    if (favourite_now(station, slot)) lcd.draw_glyph(kStarCode, 138, 1, 11);
}

void draw_position(Controller& c) {
    LcdSurface& surface = c.surface();
    const StationSettings& s = c.station().settings;
    const PositionRecord& position = c.station().ownPosition;
    // A negative hour marks a record without even a time, so neither line below may be formatted
    // from it.
    if (position.hour < 0) {
        surface.text_out(0, 40, "NO POSITION");
        surface.text_out(0, 52, "NO TIME");
        return;
    }
    // A time without latitude and longitude: the time shows, the position does not.
    if (has_coordinates(position)) {
        surface.text_out(6, 40, latitude_text(position));
        surface.text_out(0, 52, longitude_text(position));
    } else {
        surface.text_out(0, 40, "NO POSITION");
    }
    // Local time needs both a GPS and an offset other than zero. Otherwise the hour and minute are
    // shown as stored, marked "MNL" when there is no GPS.
    if (s.gpsPresent && s.utcOffset != 0) {
        surface.text_out(6, 64, local_time_text(position.hour, position.minute, s.utcOffset));
        surface.text_out(58, 64, "LOCAL");
    } else {
        surface.text_out(6, 64, two_digits(position.hour) + ":" + two_digits(position.minute));
        if (!s.gpsPresent) surface.text_out(58, 64, "MNL");
    }
}

// The unread-call envelope shows in the second half of every second.
void draw_unread_envelope(Controller& c) {
    const Station& station = c.station();
    if (!any_unread(station.otherRxLog) && !any_unread(station.distressRxLog)) return;
    if (decode_date_time(c.now()).millisecond < 500) return;
    LcdSurface& surface = c.surface();
    surface.set_pen_width(1);
    surface.set_pen_colour(kBlack);
    // One stroke draws the body back to its upper left corner and then the flap, down to the
    // middle and up to the right corner.
    surface.polyline({{148, 3}, {148, 12}, {162, 12}, {162, 3}, {148, 3}, {156, 8}, {162, 3}});
}

// The label of band item n (1-based) of the controller's family; the band wraps round.
std::string_view band_label(int controllerVersion, int n) {
    // Gives an index from 0. With 13 labels, item 14 gives 0 and item 0 gives 12; adding count
    // before the second remainder keeps the index from going negative.
    const auto wrap = [](int item, int count) { return ((item - 1) % count + count) % count; };
    if (is_m423_family(controllerVersion)) {
        return kM423Band[static_cast<std::size_t>(wrap(n, kMainBandFunctions))];
    }
    return kM323Band[static_cast<std::size_t>(wrap(n, static_cast<int>(kM323Band.size())))];
}

void draw_soft_key_band(Controller& c) {
    Lcd& lcd = c.lcd();
    LcdSurface& surface = c.surface();
    const int version = c.station().settings.controllerVersion;
    lcd.do_inverse_color();
    for (int i = 0; i < 4; ++i) {
        // The keys repeat every 44 pixels: the first covers 12 to 54, the second starts at 56, and
        // the fourth ends at 186.
        const int x0 = 44 * i;
        surface.fill_rect(x0 + 12, 88, x0 + 54, 104);
        const std::string_view label = band_label(version, c.state().mainBandPage + i);
        if (label == kRxSpeakerLabel) {
            lcd.select_font(FontFace::Arial, 10, false);
            surface.text_out(x0 + 18, 88, "RX");
            // The speaker in the colour of the label's text: combined by AND it would vanish
            // into the black key.
            surface.set_copy_mode(CopyMode::Ink);
            surface.stretch_picture(kSmallSpeakerPicture, x0 + 38, 88, x0 + 50, 102);
            // Back to plain copying, so that the ink mode does not carry over to pictures drawn
            // later.
            surface.set_copy_mode(CopyMode::Copy);
        } else if (label.size() == 1 && label[0] == kStarGlyph) {
            const std::string& table = c.station().glyphTable;
            // The star is entry 10 of the table. A shorter table has no such entry, and the key
            // then stays blank.
            if (table.size() < static_cast<std::size_t>(kStarCode)) continue;
            lcd.select_font(lcd.own_font_in_use() ? FontFace::BrelvanSim : FontFace::Wingdings2, 11,
                            false);
            // The font is chosen before this, because the width that centres the star on x0 + 34
            // depends on it.
            const int w = surface.text_width(std::string(1, table[kStarCode - 1]));
            lcd.draw_glyph(kStarCode, x0 + 34 - w / 2, 88, 11);
        } else {
            lcd.select_font(FontFace::Arial, 10, false);
            const std::string text(label);
            surface.text_out(x0 + 34 - surface.text_width(text) / 2, 88, text);
        }
    }
    lcd.do_normal_Color();
}

// The band page steps through the thirteen functions in both families.
void page_band(ControllerState& s) {
    // The page stays within 1 to kMainBandFunctions: LEFT from 1 goes to the last function, and
    // RIGHT from the last goes to 1.
    if (s.passKey == KEY_LEFT) {
        s.mainBandPage = s.mainBandPage <= 1 ? kMainBandFunctions : s.mainBandPage - 1;
    } else if (s.passKey == KEY_RIGHT) {
        s.mainBandPage = s.mainBandPage >= kMainBandFunctions ? 1 : s.mainBandPage + 1;
    }
}

// An entry of the rules may be null, which means that nothing happens for that key or step.
void run(StateRule rule, Controller& c) {
    if (rule != nullptr) rule(c);
}

// Soft keys choose a function of the band; the M323 family has none on the main screen.
void soft_key_function(Controller& c) {
    ControllerState& s = c.state();
    if (!is_soft_key(s.passKey) || !is_m423_family(c.station().settings.controllerVersion)) {
        return;
    }
    // On page 12 the third soft key gives 12 + 2 = 14 and wraps to 1, SCAN, the label drawn on
    // that key. One subtraction is enough, since the page is at most 13 and the key adds at most
    // 3. The sum relies on consecutive soft-key codes.
    int f = s.mainBandPage + (s.passKey - KEY_SOFT1);
    if (f > kMainBandFunctions) f -= kMainBandFunctions;
    if (f < 1 || f > kMainBandFunctions) return;
    run(c.main_screen_rules().softKeyFunctions[static_cast<std::size_t>(f - 1)], c);
}

void advance_gps_position(Controller& c) {
    Station& station = c.station();
    if (!station.settings.gpsPresent) return;
    // The copy holds the position from before the call, so that the old values do not change while
    // the station's record is being updated.
    const PositionRecord own = station.ownPosition;
    simulate_position(station.ownPosition, true, own, c.clock(), c.random());
}

}  // namespace

// Degrees and minutes share one number: 5412 with fraction 3456 and N gives 54, the degree sign
// and 12.3456N. The fraction is padded to four digits, so 12 prints as 0012 and not as a larger
// fraction.
std::string latitude_text(const PositionRecord& p, std::string_view beforeHemisphere) {
    return two_digits(p.latitude / 100) + std::string(kDegreeSign) + two_digits(p.latitude % 100) +
           "." + zero_pad_unsigned(p.latitudeFraction, 4) + std::string(beforeHemisphere) +
           p.latitudeHemisphere;
}

// Works like latitude_text but with three digits for the degrees: 703 gives 007 degrees and 03
// minutes.
std::string longitude_text(const PositionRecord& p, std::string_view beforeHemisphere) {
    return zero_pad_unsigned(p.longitude / 100, 3) + std::string(kDegreeSign) +
           two_digits(p.longitude % 100) + "." + zero_pad_unsigned(p.longitudeFraction, 4) +
           std::string(beforeHemisphere) + p.longitudeHemisphere;
}

// The minutes of the offset carry into the hours, so 23:45 with +0:30 is 00:15.
std::string local_time_text(int hour, int minute, int utcOffset) {
    constexpr std::int64_t kMinutesPerDay = 24 * 60;
    // Division and remainder both keep the sign in C++, so -330 becomes -180 - 30 = -210 minutes.
    const std::int64_t offset = std::int64_t{utcOffset / 100} * 60 + utcOffset % 100;
    std::int64_t total = std::int64_t{hour} * 60 + minute + offset;
    // The total can be negative: 01:00 with -210 minutes is -150, and the added day turns it into
    // 1290, which is 21:30.
    total = ((total % kMinutesPerDay) + kMinutesPerDay) % kMinutesPerDay;
    return two_digits(static_cast<int>(total / 60)) + ":" +
           two_digits(static_cast<int>(total % 60));
}

void ch16_rule(Controller& c) {
    ControllerState& s = c.state();
    if (s.passKey != KEY_CH16 || c.path().starts_with("POWER")) return;
    c.path().clear();
    s.channelNumber = is_atis(c.station()) ? 10 : 16;
    // Cleared here as well, because call_channel_rule does nothing once the path is empty.
    s.callChannel = false;
}

// Tests the path and not a key, so it does not matter how the main screen was left.
void call_channel_rule(Controller& c) {
    if (!c.path().empty()) c.state().callChannel = false;
}

// Changes only the flag. The channel screen runs scanStep on every pass, whether scanning is on or
// off.
void toggle_scan(Controller& c) {
    c.state().scanOn = !c.state().scanOn;
}

void toggle_dual_watch(Controller& c) {
    c.settings().watchOn = !c.settings().watchOn;
}

void main_channel_screen(Controller& c) {
    ControllerState& s = c.state();
    if (!c.path().empty()) {
        if (s.passKey == KEY_MENU) {
            // During an alert the path stays, but MENU is consumed all the same and so has no
            // effect there.
            if (!c.path().starts_with("DISTRESS|")) c.path().clear();
            s.passKey = KEY_CONSUMED;
        }
        return;
    }
    const MainScreenRules& rules = c.main_screen_rules();
    // The rules below may read the slot, so it must match the channel number before they run.
    s.channelSlot = slot_of_channel(s.channelNumber);

    if (s.ch16KeyState == 1) run(rules.ch16HoldRules, c);
    advance_gps_position(c);
    s.knobMode = 1;
    page_band(s);
    run(rules.scanStep, c);
    if (s.passKey == KEY_UP) run(rules.channelStepUp, c);
    if (s.passKey == KEY_DOWN) run(rules.channelStepDown, c);
    soft_key_function(c);
    if (s.passKey == KEY_MENU) {
        run(rules.menuKey, c);
        // Consumed so that a handler later in the same pass does not take MENU a second time. The
        // picture below is still drawn in this pass, even if the rule has set a path.
        s.passKey = KEY_CONSUMED;
    }
    c.lcd().buffer().levelOverlay = false;
    // The steps above may have changed the channel number; without this second lookup the picture
    // could pair the new number with the old slot's power, duplex sign and name.
    s.channelSlot = slot_of_channel(s.channelNumber);
    draw_main_channel_screen(c);
}

// Clears the picture and rebuilds all of it on each call, so a text that no longer applies needs
// no erasing. The display gets the picture only at the end, when it is complete.
void draw_main_channel_screen(Controller& c) {
    Lcd& lcd = c.lcd();
    LcdSurface& surface = c.surface();
    const ControllerState& s = c.state();
    const StationSettings& settings = c.station().settings;

    lcd.clear_monitor();
    lcd.do_normal_Color();
    draw_status_line(c);

    fixedsys(lcd, 12, false);
    if (settings.watchOn) {
        const bool tri = settings.watchMode == 1;
        if (is_atis(c.station())) {
            surface.text_out(0, 28, tri ? "TRI 10" : "DUAL 10");
        } else {
            surface.text_out(0, 28, tri ? "TRI 16" : "DUAL 16");
        }
    }
    draw_position(c);
    if (s.callChannel) surface.text_out(72, 14, "CALL");
    // The name list starts at index 0, so slot 1 reads entry 0, and the range test protects that
    // access. While scanning no name is shown.
    if (!s.scanOn && s.channelSlot >= 1 && s.channelSlot <= kItuSlots) {
        surface.text_out(100, 72,
                         settings.channelName[static_cast<std::size_t>(s.channelSlot - 1)]);
    }
    draw_unread_envelope(c);

    // Opening a menu clears this flag in MenuView::render_menu, so it is set again with each
    // drawing of the channel screen.
    lcd.buffer().bigChannel = true;
    lcd.paint_channel(s.channelNumber);
    draw_soft_key_band(c);
    // The band ends in normal colours, which the arrows need, and its keys leave the space left of
    // 12 and right of 186 free for them.
    lcd.draw_glyph(kLeftArrowCode, 1, 90, 8);
    lcd.draw_glyph(kRightArrowCode, 187, 90, 8);
    lcd.aktualisiere_display();
}

}  // namespace brelvan
