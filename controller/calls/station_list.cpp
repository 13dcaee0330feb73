/*
 * Lets the user pick the destination of a call from the stored stations, with a first row that
 * leads to typing an ID instead. On a pass that finds a "TS" path, the list takes at most one key,
 * which moves the cursor, chooses or leaves, and it is drawn again only while the path still has
 * that ending. Both ways of choosing write outgoingCall.destination before they move the path on,
 * because the summary step reads it from there. The typed way finishes later, in call_id_finished,
 * which works out the call kind from the path again.
 */
#include "controller/calls/station_list.h"

#include "controller/calls/call_start.h"
#include "controller/controller.h"
#include "controller/editor/editor.h"
#include "panel/core/writers.h"
#include "station/text.h"

namespace brelvan {
namespace {

constexpr int kListRows = 4;

// A test call does not get here, since choose_entry sends it to the summary first; what is not
// individual is therefore a group call. The two rules differ in version 2: an individual call goes
// to the category step, a group call to the channel step.
bool chosen_from_list_asks_category(CallKind kind, int controllerVersion) {
    const int v = controllerVersion;
    if (kind == CallKind::Individual) return !(v == 1 || v == 4);
    return v == 3 || v == 6;  // a group call
}

// Not the same rule as for a group chosen from the list, so the two cannot be merged: in version 1
// a typed group asks for the category and a listed one does not, in version 3 it is the other way
// round.
bool typed_group_asks_category(int controllerVersion) {
    return controllerVersion == 1 || controllerVersion == 4;
}

void go_to_category(Controller& c) {
    c.path().extend("PR");
}
void go_to_channel(Controller& c) {
    c.path().push_mask("CH");
}
// summary_prepare recognises this ending and builds the page from the outgoing call, so the
// destination has to be stored before this runs.
void go_to_summary(Controller& c) {
    c.path().extend("VBSC");
}

// Test calls share the individual book. The result refers to the station's own settings and is not
// a copy.
const AddressBook& book_of(const Controller& c, CallKind kind) {
    const StationSettings& s = c.station().settings;
    return kind == CallKind::Group ? s.groupBook : s.individualBook;
}

// The entry counts from 1 because list position 0 is "Manual Input": entry 1 reads book[0]. The
// caller must have checked that it lies in 1..stationCount, as nothing here does.
void choose_entry(Controller& c, CallKind kind, int entry) {
    const AddressBook& book = book_of(c, kind);
    c.station().outgoingCall.destination = book[static_cast<std::size_t>(entry - 1)].mmsi;
    if (kind == CallKind::Test) {
        go_to_summary(c);
    } else if (chosen_from_list_asks_category(kind, c.settings().controllerVersion)) {
        go_to_category(c);
    } else {
        go_to_channel(c);
    }
}

void open_manual_input(Controller& c, CallKind kind) {
    IdInputRequest request;
    request.mode = kModeDigits;
    request.onFinish = call_id_finished;
    if (kind == CallKind::Group) {
        request.value = "0--------";  // a group MMSI begins with 0, which stays
        request.cursor = 2;
        request.prompt = "GRP ID:";
        request.screenTitle = "GROUP CALL";
    } else {
        request.value = "---------";
        request.cursor = 1;
        request.prompt = "IND ID:";
        request.screenTitle = kind == CallKind::Test ? "TEST CALL" : "INDIVIDUAL CALL";
    }
    // The start position is also the lower limit of the cursor. Positions count from 1, so a group
    // entry starts at 2, on the first dash, and its leading 0 stays out of reach.
    request.lowestCursor = request.cursor;
    request.savedValue = request.value;
    open_id_input(c, request);
}

void draw_station_list(Controller& c, CallKind kind) {
    Lcd& lcd = c.lcd();
    LcdSurface& surface = lcd.surface();
    ScreenTexts& texts = c.texts();
    const AddressBook& book = book_of(c, kind);
    lcd.clear_display();
    title_bar(lcd, texts.selectionTitle);
    for (int i = 0; i < kListRows; ++i) {
        const int y = 16 * i + 17;
        const int position = texts.stationTop + i;
        // The cursor is a position in the whole list, not a row. With stationTop 2 and
        // stationCursor 3, row 1 at y = 33 is inverted and shows book[2].
        if (i == texts.stationCursor - texts.stationTop) {
            lcd.do_inverse_color();
        } else {
            lcd.do_normal_Color();
        }
        surface.fill_rect(2, y, surface.width(), y + 16);
        lcd.select_font(FontFace::Arial, 10, surface.font().bold);
        if (position == 0) {
            surface.text_out(2, y, "Manual Input");
        } else if (position <= texts.stationCount) {
            const std::string& name = book[static_cast<std::size_t>(position - 1)].name;
            // A row without a name, or past the end of the list, stays as the cleared bar.
            if (!trim(name).empty()) surface.text_out(2, y, name);
        }
    }
    // With the cursor on the last row the loop ends in inverse colours, which must not carry over
    // to the soft-key band.
    lcd.do_normal_Color();
    texts.bandText = "EXIT|BACK||ENT";
    texts.bandOffset = 0;
    soft_key_band(lcd, texts);
    lcd.aktualisiere_display();
}

}  // namespace

void station_list(Controller& c) {
    if (!c.path().path_ends_with("TS")) return;
    const CallKind kind = call_kind(c.path().text());
    if (kind == CallKind::None || kind == CallKind::AllShips) return;

    ControllerState& s = c.state();
    ScreenTexts& texts = c.texts();
    switch (s.passKey) {
        case KEY_SOFT1:
            c.path().clear();
            break;
        case KEY_SOFT2:
        case KEY_CLEAR:
            c.path().set("M0");
            break;
        case KEY_DOWN:
            station_step_down(texts);
            break;
        case KEY_UP:
            station_step_up(texts);
            break;
        case KEY_ENT:
        case KEY_SOFT4:
            // Position 0 fails this test and so opens the hand entry.
            if (texts.stationCursor >= 1 && texts.stationCursor <= texts.stationCount) {
                choose_entry(c, kind, texts.stationCursor);
            } else {
                open_manual_input(c, kind);  // draws the editor and consumes the key
                return;
            }
            break;
        // No key, or one the list does not use: the picture is refreshed and the key stays
        // available to later blocks of the pass.
        default:
            draw_station_list(c, kind);
            return;
    }
    // The path may have changed above, and a later block of the same pass can already recognise
    // the new one. Without this it would act on the same key press.
    s.passKey = KEY_CONSUMED;
    if (c.path().path_ends_with("TS")) draw_station_list(c, kind);
}

void call_id_finished(Controller& c, std::string value) {
    Station& station = c.station();
    switch (call_kind(c.path().text())) {
        case CallKind::Individual:
            // Returning before anything is stored leaves both the old destination and the path as
            // they were.
            if (!is_individual_mmsi(value)) return;
            station.outgoingCall.destination = value;
            go_to_category(c);
            break;
        case CallKind::Group:
            // A group ID is taken as typed, dashes and all.
            station.outgoingCall.destination = value;
            if (typed_group_asks_category(c.settings().controllerVersion)) {
                go_to_category(c);
            } else {
                go_to_channel(c);
            }
            break;
        case CallKind::Test:
            station.outgoingCall.destination = value;
            go_to_summary(c);
            break;
        // station_list turns these two kinds away before it can open the entry, so there is
        // nothing to store.
        case CallKind::AllShips:
        case CallKind::None:
            break;
    }
}

}  // namespace brelvan
