/*
 * Starts a distress relay, settles whom it goes to and takes the typed IDs of addressee and ship
 * in distress. The path selects the function that acts, and each step hands over by extending it
 * or pushing a mask. The ID entries work in one shared editor state, so a finished entry is copied
 * to the calls state and restored when BACK reaches its path while the editor holds something
 * else. Both entries end in the same callback, which tells them apart by the path.
 */
#include "controller/calls/relay_to_station.h"

#include <string_view>

#include "controller/calls/own_call.h"
#include "controller/calls/relay_distress_list.h"
#include "controller/controller.h"
#include "controller/editor/editor.h"
#include "controller/editor/id_input.h"
#include "controller/menus/menu_keys.h"
#include "panel/core/writers.h"
#include "station/code_tables.h"

namespace brelvan {
namespace {

constexpr char kRelayTitle[] = "DISTRESS-RELAY";
constexpr std::string_view kToStation = "M0A0A";
constexpr std::string_view kToIndividual = "M0A0A|0";
constexpr std::string_view kToAllShips = "M0A0A|1";
constexpr std::string_view kAddresseeEntry = "M0A0A|0IM";
constexpr std::string_view kDistressIdEntry = "DRDTRSIDIM";
constexpr int kChannelSixteen = 16;
constexpr int kAllShipsRow = 1;
constexpr int kRightArrowGlyph = 22;
constexpr int kArrowPointSize = 7;

// The addressee: a coast station's "00" stands, the rest is typed.
IdInputRequest addressee_request() {
    IdInputRequest request;
    request.mode = kModeDigits;
    request.value = "00-------";
    request.savedValue = request.value;
    // Positions count from 1: the third is the first dash after "00", and as the lowest position
    // too it keeps the cursor off the prefix.
    request.cursor = 3;
    request.lowestCursor = 3;
    request.prompt = "MMSI:";
    request.onFinish = relay_id_finished;
    return request;
}

void draw_to_station(Controller& c) {
    Lcd& lcd = c.lcd();
    LcdSurface& surface = lcd.surface();
    ScreenTexts& texts = c.texts();
    texts.screenTitle = kRelayTitle;
    lcd.clear_monitor();
    title_bar(lcd, texts.screenTitle);
    surface.set_pen_colour(kBlack);
    surface.set_pen_width(1);
    const int bottom = kLcdHeight - 23;
    surface.polyline({{0, 0}, {0, bottom}, {kLcdWidth, bottom}, {kLcdWidth, 0}});
    lcd.select_font(FontFace::Arial, 8, false);
    surface.text_out(5, 20, "To Station");
    lcd.male_box(4, 35, kLcdHeight - 58, kLcdWidth - 8);
    const int cursor = c.state().calls.toStationCursor;
    for (int i = 0; i < 2; ++i) {
        // Row 0 starts at y 37 and its highlight ends at 51; row 1 starts at 52, so the bars do
        // not overlap.
        const int y = 15 * i + 37;
        if (i == cursor) {
            lcd.do_inverse_color();
            surface.fill_rect(7, y, kLcdWidth - 12, y + 14);
        } else {
            lcd.do_normal_Color();
        }
        lcd.select_font(FontFace::Arial, 8, false);
        surface.text_out(8, y, i == 0 ? "Individual" : "All Ships");
        if (i == 0) {
            // The pen takes the colour of the row's text, so the arrow matches it on the inverted
            // row as well.
            surface.set_pen_colour(surface.font().colour);
            lcd.draw_glyph(kRightArrowGlyph, 178, y, kArrowPointSize);
        }
    }
    // With All Ships chosen the loop ends in inverse colours, which must not carry over into the
    // soft key band.
    lcd.do_normal_Color();
    surface.set_pen_colour(kBlack);
    texts.bandText = "EXIT|BACK||ENT|";
    texts.bandOffset = 0;
    soft_key_band(lcd, texts);
    lcd.aktualisiere_display();
}

// A typed ID with a dash left in it (or put back by NO ID) names no station.
std::string known_id(const std::string& value) {
    return value.find('-') == std::string::npos ? value : std::string();
}

// Whether the editor state is that of the entry the request opens.
bool holds_entry(const EditorState& e, const IdInputRequest& entry) {
    // Both relay entries share the same finish callback, so mode and prompt are what separate
    // them: "MMSI:" for the addressee, "DTRS ID:" for the ship.
    return e.idFinish == entry.onFinish && e.mode == entry.mode && e.prompt == entry.prompt;
}

}  // namespace

void relay_start(Controller& c) {
    if (c.path() != "M0A0") return;
    ControllerState& s = c.state();
    s.passKey = KEY_CONSUMED;
    s.knobMode = 1;
    c.texts().screenTitle = kRelayTitle;
    // The ship in distress, its nature and position come from the relay's next steps.
    EtherRecord& call = start_own_call(c.station(), CALL_DISTRESS_RELAY);
    // A relay is a distress call whatever the call before it was.
    call.category = CATEGORY_DISTRESS;
    call.channel = kChannelSixteen;
    // A new relay begins on Individual; BACK from the distress list of an all-ships relay puts the
    // cursor on row 1 instead.
    s.calls.toStationCursor = 0;
    c.path().extend("A");
}

void relay_to_station(Controller& c) {
    if (c.path() != kToStation) return;
    ControllerState& s = c.state();
    int& cursor = s.calls.toStationCursor;
    switch (s.passKey) {
        case KEY_DOWN:
            if (cursor == 0) cursor = kAllShipsRow;
            break;
        case KEY_UP:
            if (cursor == kAllShipsRow) cursor = 0;
            break;
        default:
            switch (menu_choice(s.passKey)) {
                case MenuChoice::Exit:
                    c.path().clear();
                    break;
                case MenuChoice::Back:
                    c.path().set("M0");  // DSC CALLS
                    break;
                case MenuChoice::Select:
                    // The pushed digit makes the path "M0A0A|0" or "M0A0A|1", the two whole paths
                    // relay_addressee compares with.
                    c.path().push_mask(cursor == 0 ? "0" : "1");
                    break;
                case MenuChoice::None:
                    break;
            }
            break;
    }
    s.passKey = KEY_CONSUMED;
    if (c.path() == kToStation) draw_to_station(c);
}

void relay_addressee(Controller& c) {
    if (c.path() == kToIndividual) {
        c.lcd().clear_display();
        open_id_input(c, addressee_request());  // extends "IM" and takes the key
    } else if (c.path() == kToAllShips) {
        // An empty destination stands for all ships; the summary prints it as "To: All Ships".
        c.station().outgoingCall.destination.clear();
        c.path().push_mask(kDistressListMask);
    }
}

void relay_id_entry_return(Controller& c) {
    const bool addressee = c.path() == kAddresseeEntry;
    // The ship's entry is known by its last mask because the path before it varies:
    // "M0A0A|0IM|DISTRESSLIST" after a typed addressee, "M0A0A|1|DISTRESSLIST" for all ships.
    if (!addressee && c.last_masken_weg() != kDistressIdEntry) return;
    ControllerState& s = c.state();
    const EditorState& finished =
        addressee ? s.calls.relayAddresseeEntry : s.calls.relayDistressIdEntry;
    const IdInputRequest request = addressee ? addressee_request() : distress_id_request();
    if (holds_entry(s.editor, request)) return;
    // Opened again from its first state, then given the value it was finished with.
    const std::string& path = c.path().text();
    // open_id_input appends "IM" itself, so it is cut off first: "M0A0A|0IM" becomes "M0A0A|0" and
    // then "M0A0A|0IM" again, not "M0A0A|0IMIM".
    c.path().set(path.substr(0, path.size() - kIdInputMask.size()));
    const char key = s.passKey;
    open_id_input(c, request);
    s.passKey = key;  // the entry's own keys follow in this pass
    // A saved state that is not of this entry is passed over, and the entry stays in its first
    // state.
    if (holds_entry(finished, request)) s.editor = finished;
}

void relay_id_finished(Controller& c, std::string value) {
    ControllerState& s = c.state();
    EtherRecord& call = c.station().outgoingCall;
    if (c.path() == kAddresseeEntry) {
        // The copy is taken before the path moves on, since the next entry overwrites the shared
        // editor.
        s.calls.relayAddresseeEntry = s.editor;
        call.destination = known_id(value);
        c.path().push_mask(kDistressListMask);
    } else if (c.last_masken_weg() == kDistressIdEntry) {
        s.calls.relayDistressIdEntry = s.editor;
        call.distressMmsi = known_id(value);
        c.path().push_mask(kRelayNatureMask);
    }
}

}  // namespace brelvan
